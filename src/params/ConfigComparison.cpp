/*
 * Builds a row-by-row comparison of two configurations. Each catalogue slot that either side fills
 * gets one row, holding both texts as normalised by Comparable. A row is equal only when both
 * sides give a text and the normalised texts match. DeviceSide builds one such side from the
 * values last read into the shadow memory.
 */
#include "params/ConfigComparison.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The device reports a 32-bit value above 2147483647 as a negative number and files hold either
// form; the catalogue's own encoders read "+5" and "05" as 5.
QString Comparable(int nr, const QString& text) {
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d{1,18}$"));
    const QString trimmed = text.trimmed();
    // Texts that are not whole numbers, or that have more than 18 digits, are compared as trimmed
    // text. A whole number is rewritten, so "+05" becomes "5".
    if (!kWhole.match(trimmed).hasMatch()) return trimmed;
    const qint64 value = trimmed.toLongLong();
    // Example: "-1" for a 32-bit parameter becomes "4294967295", which matches a file holding the
    // unsigned form.
    if (value < 0 && value >= -(qint64(1) << 31) && ParamCatalog::At(nr).DSize == 32)
        return QString::number(quint32(value));
    return QString::number(value);
}

}  // namespace

QList<ComparisonRow> CompareConfigurations(const ConfigSide& a, const ConfigSide& b) {
    QList<ComparisonRow> rows;
    for (int nr = ParamCatalog::ConfigID; nr <= ParamCatalog::kLast; ++nr) {
        if (a[nr].isEmpty() && b[nr].isEmpty()) continue;
        ComparisonRow row{nr, ParamCatalog::At(nr).Name, Comparable(nr, a[nr]), Comparable(nr, b[nr])};
        row.equal = !a[nr].isEmpty() && !b[nr].isEmpty() && row.a == row.b;
        rows.append(row);
    }
    return rows;
}

QList<ComparisonRow> DifferingRows(const QList<ComparisonRow>& rows) {
    QList<ComparisonRow> differing;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(differing),
                 [](const ComparisonRow& row) { return !row.equal; });
    return differing;
}

ConfigSide DeviceSide(const ShadowMemory& shadow) {
    ConfigSide side;
    // A ConfigID of 0 is left empty, so it counts as not given.
    if (shadow.DeviceConfigID != 0) side[ParamCatalog::ConfigID] = QString::number(shadow.DeviceConfigID);
    for (int nr = ParamCatalog::SystemAddress; nr <= ParamCatalog::kLast; ++nr)
        if (shadow.ParamForDevice[nr]) side[nr] = shadow.DeviceValues[nr];
    return side;
}
