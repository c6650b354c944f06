#include "core/CoreLogging.h"
#include "core/MainLogic.h"
#include "files/SettingsFile.h"
#include "lang/LanguageRules.h"

QString MainLogic::SettingsPath() const {
    const QString folder =
        environment_.settingsFolder.isEmpty() ? GetSettingsFolder() : environment_.settingsFolder;
    return GetSettingsPath(folder);
}

void MainLogic::WriteSettingsFile() {
    if (!environment_.useSettingsFile) return;
    const QString folder =
        environment_.settingsFolder.isEmpty() ? GetSettingsFolder() : environment_.settingsFolder;
    if (!EnsureSettingsFolder(folder)) return;
    SettingsValues values;
    values.COM = portState.intComPort.Display();
    values.LNG = language.German() ? QStringLiteral("DE") : QStringLiteral("EN");
    values.OP1 = options.chkResetBeforeTransmit ? 1 : 0;
    values.OP2 = options.ChkSendNewDataOnly ? 1 : 0;
    values.OP3 = options.ChkEraseStringsAfterWrite ? 1 : 0;
    values.OP4 = LongDelaySettingText(options.ChkLongDelay, options.txtLongDelay);
    values.AUT = level.blnAuthLevelFileString;
    // Deliberately silent on failure: the settings are a convenience, the atomic write keeps the old file
    // whole.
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
        // Any delay other than 0 switches the option on, also one that rounds to 0 whole seconds
        // (the reset then waits its ordinary time); the field keeps its text while the option is off.
        const bool on = values.OP4->toDouble() != 0.0;
        options.ChkLongDelay = on;
        if (on) options.txtLongDelay = *values.OP4;
        options.LongDelayValue = static_cast<qint16>(on ? LongDelaySeconds(*values.OP4) : 0);
        controls_.SetVisible(QStringLiteral("txtLongDelay"), on);
        controls_.SetVisible(QStringLiteral("lblSek"), on);
    }
    if (values.AUT) {
        level.blnAuthLevelFileString = values.AUT->trimmed();
        const int restored = LevelForPassword(level.blnAuthLevelFileString, passwords);
        level.blnAuthLevel = static_cast<qint16>(restored);
        qCInfo(lcCore, "level %d restored from the settings", restored);
        // The level menu's check mark follows the restored level whatever it is, so the menu never
        // shows a level other than the one in force.
        const int slot = UserLevelState::SlotOf(restored);
        for (int s = 1; s <= 6; ++s) level.blnKeyLevel[s] = s == slot;
        level.blnUpdateKey = true;
        level.blnTerminalEnable = restored == 60;
        level.blnContatcViewEnable = restored == 60;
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
