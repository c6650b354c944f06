#include "station/StationProfile.h"

std::optional<StationProfile> StationProfile::Load(const QString& path, QString* error) {
    Q_UNUSED(path);
    if (error) *error = QStringLiteral("not implemented");
    return std::nullopt;
}

std::optional<StationProfile> StationProfile::Parse(const QByteArray& json, const QString& folder,
                                                    QString* error) {
    Q_UNUSED(json);
    Q_UNUSED(folder);
    if (error) *error = QStringLiteral("not implemented");
    return std::nullopt;
}

int StationProfile::SlotIndex(const QString& name) const {
    for (int i = 0; i < slotList.size(); ++i)
        if (slotList[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
