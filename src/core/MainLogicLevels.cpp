#include "core/CoreLogging.h"
#include "core/MainLogic.h"
#include "lang/CaptionTable.h"

bool MainLogic::RequestLevel(int requested) {
    if (requested < 10 || requested > 60 || requested % 10 != 0) return false;
    if (level.blnAuthLevel < requested) {
        const int slot = UserLevelState::SlotOf(requested);
        for (int s = 1; s <= 6; ++s) level.blnTestLevel[s] = s == slot;
        return true;  // the caller shows the password dialog, then calls AfterLevelRequest()
    }
    // Lowering needs no password. ApplyUserLevel moves the key flags along, so the menu's check mark
    // and the diagnostic windows follow the lowered level at the next tick; the stored unlock text
    // stays, and the next start restores the level it unlocks.
    level.blnAuthLevel = static_cast<qint16>(requested);
    qCInfo(lcCore, "level lowered to %d", requested);
    ApplyUserLevel();
    shadow.UpdateParamEnabled();
    level.blnUpdateKey = true;
    return false;
}

bool MainLogic::PasswordOk(const QString& TypedPassword) {
    level.OldAuthLevel = level.blnAuthLevel;
    for (int s = 1; s <= 6; ++s) level.blnKeyLevel[s] = false;
    const struct {
        const QString& password;
        int level;
    } tests[] = {{passwords.Passwd_Level2, 20},
                 {passwords.Passwd_Level3, 30},
                 {passwords.Passwd_LevelSrv, 40},
                 {passwords.Passwd_LevelProd, 50},
                 {passwords.Passwd_LevelEW, 60}};
    bool accepted = false;
    for (const auto& test : tests) {
        const int slot = UserLevelState::SlotOf(test.level);
        if (test.password.toLower() != TypedPassword.toLower() || !level.blnTestLevel[slot]) continue;
        for (int s = 1; s <= slot; ++s) level.blnTestLevel[s] = false;
        level.blnKeyLevel[slot] = true;
        level.blnUpdateKey = true;
        level.blnAuthLevel = static_cast<qint16>(test.level);
        level.blnAuthLevelFileString = TypedPassword;
        WriteSettingsFile();
        accepted = true;
        break;
    }
    // The typed password itself never goes into the log.
    if (accepted)
        qCInfo(lcCore, "level %d unlocked", int(level.blnAuthLevel));
    else
        qCInfo(lcCore, "password refused; level stays %d", int(level.OldAuthLevel));
    if (!accepted) {
        level.blnAuthLevel = level.OldAuthLevel;
        const int lang = language.ActLanguage;
        dialogs_.MsgBox(Caption(QStringLiteral("msg.wrongPassword.text"), lang), MsgButtons::Ok,
                        MsgIcon::None, Caption(QStringLiteral("msg.wrongPassword.title"), lang));
    }
    SetUserLevel(level.blnAuthLevel);
    ApplyUserLevel();
    shadow.UpdateParamEnabled();
    return accepted;
}

void MainLogic::AfterLevelRequest(int requested) {
    ClearFileData();
    // Level 1 leaves the view refresh to the next main timer tick, which the raised key flag triggers.
    if (requested != 10) {
        view_.ShadowToGui();
        view_.ShadowToDip();
        view_.ShadowToTable();
    }
    view_.ArrangeWindows();
}
