#pragma once

#include <QString>

// Parameter names as typed on the command line: letter case does not matter, and a misspelt name
// gets the nearest catalogue name as a suggestion.

// Catalogue number of the parameter, or -1 when no name matches.
int FindParameterIgnoringCase(const QString& typed);
// The catalogue name closest to `typed` (at most three letters apart, case ignored), or "".
QString SuggestParameterName(const QString& typed);
