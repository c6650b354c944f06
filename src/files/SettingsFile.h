#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "files/LevelPasswords.h"

// The settings file "settings.cfg": seven lines "KEY=value" (a four-character key, then the value),
// Latin-1 with CR LF line ends. Each field below is set when its line is present, so a reader
// applies only what the file holds; the writer writes all seven lines, an unset field as "0" or empty.
struct SettingsValues {
    std::optional<QString> COM;  // the port as stored: a COM number ("3"; "0" = none) or a device path
    std::optional<QString> LNG;  // "DE" or "EN" (written as "1" or "0")
    std::optional<int> OP1;      // chkResetBeforeTransmit: 0 or 1
    std::optional<int> OP2;      // ChkSendNewDataOnly: 0 or 1
    std::optional<int> OP3;      // ChkEraseStringsAfterWrite: 0 or 1
    std::optional<QString> OP4;  // the long reset delay in seconds as decimal text; "0" = option off
    std::optional<QString> AUT;  // the password text that last unlocked a level
};

// The reader looks at no more than this many bytes: the real file is about a hundred bytes long, and
// anything larger is not ours, so it must not make start-up read or allocate without bound.
constexpr qsizetype kSettingsReadCap = 64 * 1024;

// The seven lines in the fixed order COM, LNG, OP1, OP2, OP3, OP4, AUT.
QByteArray FormatSettings(const SettingsValues& values);

// Lines in any order, split at CR LF, LF or CR; keys are case-sensitive, unknown lines are skipped,
// and a later line overrides an earlier one with the same key. Never fails.
SettingsValues ParseSettings(const QByteArray& bytes);

// The "OP4=" value for the long-delay option: "0" when it is off, else the number in its text field.
QString LongDelaySettingText(bool ChkLongDelay, const QString& txtLongDelay);

// The long delay in whole seconds as a 16-bit value: 0..32767, halves rounded to the even neighbour.
int LongDelaySeconds(const QString& value);

// The level that a stored password text unlocks: 60, 50, 40, 30 or 20 for the first password it
// matches (letter case ignored) in the order Development, Production, Service, Level 3, Level 2;
// 10 for anything else, the empty text included.
int LevelForPassword(const QString& text, const LevelPasswords& passwords);

// "<user configuration folder>/Velmora": %APPDATA%\Velmora on Windows, $XDG_CONFIG_HOME/Velmora
// (or ~/.config/Velmora) elsewhere. QStandardPaths' test mode moves it away from the real one.
QString GetSettingsFolder();
// Creates `folder` when it does not exist; true when it exists afterwards.
bool EnsureSettingsFolder(const QString& folder);
QString GetSettingsPath(const QString& folder);

// Replaces the file atomically: it holds either the old or the new bytes, never a part. False on any error.
bool WriteSettingsBytes(const QString& path, const QByteArray& bytes);
// The first kSettingsReadCap bytes of the file; nullopt when it is missing or cannot be read.
std::optional<QByteArray> ReadSettingsBytes(const QString& path);
