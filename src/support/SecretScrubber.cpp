#include "support/SecretScrubber.h"

#include <QRegularExpression>

#include "files/LevelPasswords.h"

namespace {

const QString kHidden = QStringLiteral("***");

QRegularExpression LevelPasswordPattern() {
    const LevelPasswords passwords;
    const QStringList words = {passwords.Passwd_Level2, passwords.Passwd_Level3, passwords.Passwd_LevelSrv,
                               passwords.Passwd_LevelProd, passwords.Passwd_LevelEW};
    QStringList alternatives;
    for (const QString& word : words) alternatives << QRegularExpression::escape(word);
    return QRegularExpression(QStringLiteral("(?:%1)").arg(alternatives.join(QLatin1Char('|'))),
                              QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

QString ScrubSecrets(const QString& text) {
    // "--password=x", "VELMORA_PASSWORD=x", "password = 'x y'", "pwd=x"; and "--password x".
    static const QRegularExpression setting(
        QStringLiteral(R"(((?:password|passwd|pwd)\s*[=:]\s*|--password\s+)('[^']*'|"[^"]*"|[^\s&;,]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // scheme://user:secret@host
    static const QRegularExpression urlPassword(
        QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*://[^/\s:@]*):[^@\s/]*@)"));
    static const QRegularExpression levelPasswords = LevelPasswordPattern();

    QString scrubbed = text;
    scrubbed.replace(setting, QStringLiteral("\\1") + kHidden);
    scrubbed.replace(urlPassword, QStringLiteral("\\1:") + kHidden + QLatin1Char('@'));
    scrubbed.replace(levelPasswords, kHidden);
    return scrubbed;
}

QStringList ScrubArguments(const QStringList& arguments) {
    QStringList scrubbed;
    bool valueFollows = false;
    for (const QString& argument : arguments) {
        scrubbed << (valueFollows ? kHidden : ScrubSecrets(argument));
        valueFollows = argument == QLatin1String("--password");
    }
    return scrubbed;
}
