// Appends records through one RecordKeeper, as one of several programs writing on one station:
//   velmora_records_appender DATA_FOLDER CENTRAL_URL COUNT TAG
// Each record goes through Begin and Finish. Exit 0 when every record was kept; the notes of a
// plant database that could not take them go to standard error.
#include <QCoreApplication>
#include <QTextStream>

#include "records/RecordKeeper.h"
#include "records/RecordSamples.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 1;
    QTextStream err(stderr);
    RecordKeeper keeper(args[1], args[2]);
    QString error;
    if (!keeper.Open(&error)) {
        err << error << '\n';
        return 2;
    }
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        UnitRecord record = SampleRecord(QStringLiteral("%1-%2").arg(args[4]).arg(i), At(17, 9).addSecs(i));
        QString note;
        if (!keeper.Begin(record, &error) || !keeper.Finish(record, &error, &note)) {
            err << error << '\n';
            return 3;
        }
        if (!note.isEmpty()) err << note << '\n';
    }
    return 0;
}
