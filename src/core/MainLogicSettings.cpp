#include "core/MainLogic.h"

#include "files/SettingsFile.h"
#include "lang/LanguageRules.h"

QString MainLogic::SettingsPath() const {
    const QString folder = environment_.settingsFolder.isEmpty() ? GetSettingsFolder() : environment_.settingsFolder;
    return GetSettingsPath(folder);
}

void MainLogic::WriteSettingsFile() {
    if (!environment_.useSettingsFile) return;
    const QString folder = environment_.settingsFolder.isEmpty() ? GetSettingsFolder() : environment_.settingsFolder;
    if (!EnsureSettingsFolder(folder)) return;
    SettingsValues values;
    values.COM = portState.intComPort.Display();
    values.LNG = language.German() ? QStringLiteral("DE") : QStringLiteral("EN");
    values.OP1 = options.chkResetBeforeTransmit ? 1 : 0;
    values.OP2 = options.ChkSendNewDataOnly ? 1 : 0;
    values.OP3 = options.ChkEraseStringsAfterWrite ? 1 : 0;
    values.OP4 = LongDelaySettingText(options.ChkLongDelay, options.txtLongDelay);
    values.AUT = level.blnAuthLevelFileString;
    // Deliberately silent on failure: the settings are a convenience, the atomic write keeps the old file whole.
    WriteSettingsBytes(GetSettingsPath(folder), FormatSettings(values));
}

void MainLogic::ReadSettingsFile() {
    portState.LastComPort = PortId();
    if (!environment_.useSettingsFile) return;
    const std::optional<QByteArray> bytes = ReadSettingsBytes(SettingsPath());
    if (!bytes) return;
    const SettingsValues values = ParseSettings(*bytes);
    if (values.COM) portState.LastComPort = PortId::FromStored(*values.COM);
    if (values.LNG) language.SetFileLang = *values.LNG;
    if (values.OP1) options.chkResetBeforeTransmit = *values.OP1 != 0;
    if (values.OP2) options.ChkSendNewDataOnly = *values.OP2 != 0;
    if (values.OP3) options.ChkEraseStringsAfterWrite = *values.OP3 != 0;
    if (values.OP4) {
        const int seconds = LongDelaySeconds(*values.OP4);
        const bool on = seconds != 0;
        options.ChkLongDelay = on;
        options.txtLongDelay = on ? values.OP4->trimmed() : QString();
        options.LongDelayValue = static_cast<qint16>(seconds);
        controls_.SetVisible(QStringLiteral("txtLongDelay"), on);
        controls_.SetVisible(QStringLiteral("lblSek"), on);
    }
    if (values.AUT) {
        level.blnAuthLevelFileString = values.AUT->trimmed();
        const int restored = LevelForPassword(level.blnAuthLevelFileString, passwords);
        level.blnAuthLevel = static_cast<qint16>(restored);
        level.blnKeyLevel[UserLevelState::SlotOf(restored)] = true;
        if (restored == 60) {
            level.blnTerminalEnable = true;
            level.blnContatcViewEnable = true;
        }
    }
}

void MainLogic::SetLanguage() {
    language.ActLanguage = static_cast<qint16>(
        DecideActLanguage(language.ChosenLanguage, language.SetFileLang, language.RegLang));
    view_.CaptionsChanged();
    view_.LanguageMenuChanged();
    language.BackupFileName = BackupFileNameFor(language.ActLanguage);
    WriteSettingsFile();
    shadow.LoadParamTexts(language.ActLanguage);
}
