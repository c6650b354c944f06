#pragma once

#include <QString>

// The description of a parameter as the window shows it. The catalogue's English texts keep a few
// German abbreviations ("Typ=", "z.B."), which files and reports carry byte for byte; on screen
// they are shown in English.
QString ShownParamInfo(int slot, const QString& info, int ActLanguage);
