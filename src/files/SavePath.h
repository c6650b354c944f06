#pragma once

#include <QString>

// A saved file carries the extension its dialog's filter names, so the tool finds and opens it
// again: the open commands take only names ending in ".scd", in exactly that case.

// The extension named by a filter, dot included: "Velmora files (*.scd)|*.scd" and
// "Excel files (*.xls)" give ".scd" and ".xls"; empty when the filter names none.
QString FilterExtension(const QString& filter);

// `path` as chosen when it ends with `extension` (letter case included), else with it appended:
// "Backup_9810004660" and "notes.txt" become "Backup_9810004660.scd" and "notes.txt.scd".
QString WithExtension(const QString& path, const QString& extension);
