// The settings file from arbitrary bytes: reading never fails, and what the tool writes back reads
// as the same settings, in the parser alone and through the core's own read and write.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FuzzInput.h"
#include "QuietCore.h"
#include "files/SettingsFile.h"

namespace {

QString Show(const SettingsValues& v) {
    auto text = [](const auto& field) {
        if (!field) return QStringLiteral("-");
        if constexpr (std::is_same_v<std::decay_t<decltype(*field)>, int>)
            return QString::number(*field);
        else
            return QLatin1Char('"') + *field + QLatin1Char('"');
    };
    return QStringList{text(v.COM), text(v.LNG), text(v.OP1), text(v.OP2),
                       text(v.OP3), text(v.OP4), text(v.AUT)}
        .join(QLatin1Char(' '));
}

// What a run took from the file, besides the port (the writer stores the port in use instead). The
// level and the language only when the file held them: the writer always writes them.
QString Applied(const MainLogic& l, const SettingsValues& file) {
    const Options& o = l.options;
    QString text = QStringLiteral("options %1 %2 %3 long=%4 '%5' %6")
                       .arg(o.chkResetBeforeTransmit)
                       .arg(o.ChkSendNewDataOnly)
                       .arg(o.ChkEraseStringsAfterWrite)
                       .arg(o.ChkLongDelay)
                       .arg(o.txtLongDelay)
                       .arg(o.LongDelayValue);
    if (file.AUT)
        text +=
            QStringLiteral(" level=%1 '%2'").arg(l.level.blnAuthLevel).arg(l.level.blnAuthLevelFileString);
    if (file.LNG) text += QStringLiteral(" lang=") + l.language.SetFileLang;
    return text;
}

void CheckParser(const QByteArray& bytes) {
    const SettingsValues first = ParseSettings(bytes);
    const QByteArray written = FormatSettings(first);
    const SettingsValues again = ParseSettings(written);
    FUZZ_CHECK(FormatSettings(again) == written, "written again differs:\n%s\n%s", written.constData(),
               FormatSettings(again).constData());
    // Every field the file held survives the write, unchanged.
    SettingsValues expected = again;
    if (!first.COM) expected.COM.reset();
    if (!first.LNG) expected.LNG.reset();
    if (!first.OP1) expected.OP1.reset();
    if (!first.OP2) expected.OP2.reset();
    if (!first.OP3) expected.OP3.reset();
    if (!first.OP4) expected.OP4.reset();
    if (!first.AUT) expected.AUT.reset();
    FUZZ_CHECK(Show(expected) == Show(first), "read %s\nreread %s", qPrintable(Show(first)),
               qPrintable(Show(again)));

    if (first.OP4) {
        const int seconds = LongDelaySeconds(*first.OP4);
        FUZZ_CHECK(seconds >= 0 && seconds <= 32767, "long delay %d", seconds);
    }
    if (first.AUT) {
        const int level = LevelForPassword(*first.AUT, LevelPasswords{});
        FUZZ_CHECK(level >= 10 && level <= 60 && level % 10 == 0, "level %d", level);
    }
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Start-up reads the file, closing writes it, the next start-up reads that: the same settings.
void CheckCore(const QByteArray& bytes) {
    // In memory where there is such a folder: the atomic write syncs to disk, which would set the pace.
    static const QString pattern = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                       ? QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/velmora-fuzz-XXXXXX");
    static QTemporaryDir first(pattern), second(pattern);
    if (!WriteFile(first.filePath(QStringLiteral("settings.cfg")), bytes)) return;

    const SettingsValues held = ParseSettings(bytes);
    QuietCore reader(first.path());
    reader.logic.ReadSettingsFile();
    const QString applied = Applied(reader.logic, held);
    // The writer stores the language in force; let it be the one the file asked for.
    reader.logic.language.ActLanguage = reader.logic.language.SetFileLang == QLatin1String("DE") ? 1 : 0;

    QFile::remove(second.filePath(QStringLiteral("settings.cfg")));
    QuietCore writer(second.path());
    writer.logic.level = reader.logic.level;
    writer.logic.options = reader.logic.options;
    writer.logic.language = reader.logic.language;
    writer.logic.WriteSettingsFile();

    QuietCore rereader(second.path());
    rereader.logic.ReadSettingsFile();
    const QString reapplied = Applied(rereader.logic, held);
    FUZZ_CHECK(reapplied == applied, "first run:  %s\nsecond run: %s", qPrintable(applied),
               qPrintable(reapplied));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckParser(bytes);
    CheckCore(bytes);
    return 0;
}
