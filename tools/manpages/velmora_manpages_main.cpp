// Writes the man pages velmora.1, velmora-cli.1, velmora-sim.1 and velmora-station.1 into the folder given,
// from the same manuals that --help prints. Run by the build.

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "app/manual/Manuals.h"

namespace {

bool WritePage(const QDir& folder, const ProgramManual& manual) {
    QSaveFile file(folder.filePath(manual.name + QStringLiteral(".1")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(ManPage(manual).toUtf8());
    return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: velmora-manpages FOLDER\n");
        return 1;
    }
    const QDir folder(arguments[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velmora-manpages: cannot create %s\n", qPrintable(arguments[1]));
        return 1;
    }
    for (const ProgramManual* manual :
         {&VelmoraManual(), &VelmoraCliManual(), &VelmoraSimManual(), &VelmoraStationManual()}) {
        if (!WritePage(folder, *manual)) {
            std::fprintf(stderr, "velmora-manpages: cannot write the page of %s\n", qPrintable(manual->name));
            return 1;
        }
    }
    return 0;
}
