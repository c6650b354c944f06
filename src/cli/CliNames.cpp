/*
 * Matches a typed parameter name against the catalogue numbers kFirst to kLast. An exact match
 * ignoring case gives the number; otherwise the name with the smallest edit distance, case
 * ignored, is offered if it is close enough.
 */
#include "cli/CliNames.h"

#include <QList>
#include <algorithm>

#include "params/ParamCatalog.h"

namespace {

// Names four or more edits away are never suggested.
constexpr int kMaxSuggestionDistance = 3;

// Letters to insert, delete or replace to turn one text into the other.
int EditDistance(const QString& a, const QString& b) {
    // Levenshtein distance kept in one row: `diagonal` holds the previous row's value at j-1. For
    // example, "kitten" and "sitting" give 3.
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j) row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// The first catalogue number whose name matches wins; -1 when none matches.
int FindParameterIgnoringCase(const QString& typed) {
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (ParamCatalog::At(n).Name.compare(typed, Qt::CaseInsensitive) == 0) return n;
    return -1;
}

QString SuggestParameterName(const QString& typed) {
    const QString lower = typed.toLower();
    QString best;
    int bestDistance = kMaxSuggestionDistance + 1;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        const QString& name = ParamCatalog::At(n).Name;
        const int distance = EditDistance(lower, name.toLower());
        // Strictly less keeps the earlier catalogue name on a tie. The starting value of 4 means a
        // name only counts at distance 3 or less, so with no such name the result is an empty
        // string.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}
