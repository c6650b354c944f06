#pragma once

#include <QString>
#include <QStringList>

// What a log may hold of a text that may carry a password: the level passwords (anywhere, even inside
// a word, any letter case: a log that is searched for them must not hold them), the value of --password, of
// VELMORA_PASSWORD and of any "password=" setting, and the password of a URL
// ("postgresql://user:secret@host") each become "***".
QString ScrubSecrets(const QString& text);

// A command line for a log: the argument after "--password" is hidden, and each argument is scrubbed.
QStringList ScrubArguments(const QStringList& arguments);
