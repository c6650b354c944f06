/*
 * Builds a name-keyed Layout for every catalogue entry and for every object in the simulator's
 * TransmitterObjectList, in a common form: size in bytes and device types as a set. It then
 * reports each differing field as one text line. The first test expects no lines. The second
 * plants known faults in a copy of the simulator list and checks the exact lines, so the
 * comparison itself is tested. Because both maps are std::map keyed by name, lines come out
 * ordered by name, with simulator-only names last.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "params/ParamCatalog.h"
#include "sim/TransmitterObjectList.h"

namespace {

// Where an entry lies on the device and in which form, as one side describes it.
struct Layout {
    // The catalogue's Nr, or the object's position in the simulator list.
    int nr = 0;
    int index = 0;
    int sub = 0;
    int startByte = 0;
    int size = 0;  // bytes
    bool isSigned = false;
    std::set<int> configIds;
};
using Layouts = std::map<QString, Layout>;

// DSize counts bits, with 1 standing for a 3-byte date; an unknown size gives 0 so it shows as a difference.
int Bytes(int dsize) {
    switch (dsize) {
        case 1:
            return 3;
        case 8:
            return 1;
        case 16:
            return 2;
        case 32:
            return 4;
        default:
            return 0;
    }
}

// Splits "_3_5_" into {3, 5}. SkipEmptyParts drops the empty pieces around the outer underscores.
std::set<int> DeviceTypes(const QString& cfgId) {
    std::set<int> ids;
    for (const QString& id : cfgId.split(QLatin1Char('_'), Qt::SkipEmptyParts)) ids.insert(id.toInt());
    return ids;
}

Layouts FromCatalogue() {
    Layouts layouts;
    for (int nr = ParamCatalog::kFirst; nr <= ParamCatalog::kLast; ++nr) {
        const ParamDef& def = ParamCatalog::At(nr);
        layouts[def.Name] = {.nr = def.Nr,
                             .index = def.HexAdd,
                             .sub = def.SubAdd,
                             .startByte = def.SByte,
                             .size = Bytes(def.DSize),
                             .isSigned = def.isSigned(),
                             .configIds = DeviceTypes(def.CfgId)};
    }
    return layouts;
}

// The simulator's entry number is the object's index in the list. Any 0 in configIds is erased, so
// it never shows as a device type.
Layouts FromSimulator(std::span<const TransmitterObject> objects) {
    Layouts layouts;
    for (int nr = 0; nr < static_cast<int>(objects.size()); ++nr) {
        const TransmitterObject& o = objects[nr];
        std::set<int> ids(o.configIds.begin(), o.configIds.end());
        ids.erase(0);
        layouts[QString::fromLatin1(o.name)] = {nr, o.index, o.sub, o.startByte, o.size, o.isSigned, ids};
    }
    return layouts;
}

// A std::set iterates in ascending order, so the same ids always print the same way, e.g. "{2, 3,
// 5}".
QString Text(const std::set<int>& ids) {
    QStringList list;
    for (int id : ids) list << QString::number(id);
    return QLatin1Char('{') + list.join(QLatin1String(", ")) + QLatin1Char('}');
}

// Zero-padded to 4 lower-case hex digits: 0x2504 prints as "0x2504".
QString Hex(int value) { return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')); }

// One line per entry and field that differ, and one per entry only one side has.
QStringList Differences(const Layouts& catalogue, const Layouts& simulator) {
    QStringList lines;
    // Adds a line only when the two texts differ, so matching fields leave no trace.
    auto field = [&lines](const QString& name, const char* what, const QString& inCatalogue,
                          const QString& inSimulator) {
        if (inCatalogue == inSimulator) return;
        lines << QStringLiteral("%1: %2 %3 in the catalogue, %4 in the simulator")
                     .arg(name, QLatin1String(what), inCatalogue, inSimulator);
    };
    auto sign = [](bool isSigned) {
        return isSigned ? QStringLiteral("signed") : QStringLiteral("unsigned");
    };
    // Walks the catalogue's names in order. Each field call follows a fixed sequence, so an
    // entry's lines appear in that order.
    for (const auto& [name, c] : catalogue) {
        const auto it = simulator.find(name);
        if (it == simulator.end()) {
            lines << name + QStringLiteral(": in the catalogue only");
            continue;
        }
        const Layout& s = it->second;
        field(name, "entry number", QString::number(c.nr), QString::number(s.nr));
        field(name, "index", Hex(c.index), Hex(s.index));
        field(name, "subindex", QString::number(c.sub), QString::number(s.sub));
        field(name, "start byte", QString::number(c.startByte), QString::number(s.startByte));
        field(name, "size", QString::number(c.size), QString::number(s.size));
        field(name, "signedness", sign(c.isSigned), sign(s.isSigned));
        field(name, "device types", Text(c.configIds), Text(s.configIds));
    }
    // A second pass finds names the catalogue lacks, and those lines come after all others.
    for (const auto& [name, s] : simulator) {
        if (!catalogue.count(name)) lines << name + QStringLiteral(": in the simulator only");
    }
    return lines;
}

TEST(SimDictionaryMatchesCatalog, EveryEntryLiesWhereTheCatalogueSays) {
    const QStringList differences = Differences(FromCatalogue(), FromSimulator(TransmitterObjectList::All()));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
}

// The comparison itself: faults planted in a copy of the simulator's list, held against the list as
// it stands (which the test above holds against the catalogue), so only the planted faults differ.
TEST(SimDictionaryMatchesCatalog, EachFaultIsNamedByEntryAndField) {
    // Planted faults: two fields of GainComp, two of FreqBand, ProductionDate's size and
    // ChannelStop's subindex. The OemCode and ProdGrp objects are swapped, so each one's position,
    // and with it its entry number, changes: 3 becomes 4 and 4 becomes 3. The unmodified list
    // plays the catalogue's part.
    const auto all = TransmitterObjectList::All();
    std::vector<TransmitterObject> objects(all.begin(), all.end());
    objects[ParamCatalog::GainComp].startByte = 2;
    objects[ParamCatalog::GainComp].isSigned = false;
    objects[ParamCatalog::FreqBand].index = 0x2505;
    objects[ParamCatalog::FreqBand].configIds = {2, 3, 5};
    objects[ParamCatalog::ProductionDate].size = 4;
    objects[ParamCatalog::ChannelStop].sub = 0;
    std::swap(objects[ParamCatalog::OemCode], objects[ParamCatalog::ProdGrp]);
    // Renaming the last object, LCDContrast, leaves one catalogue-only and one simulator-only line
    // rather than a field difference.
    objects.back().name = "LcdContrast";
    const QStringList expected{
        QStringLiteral("ChannelStop: subindex 1 in the catalogue, 0 in the simulator"),
        QStringLiteral("FreqBand: index 0x2504 in the catalogue, 0x2505 in the simulator"),
        QStringLiteral("FreqBand: device types {2, 3, 5, 10, 50, 51, 52, 53} in the catalogue, "
                       "{2, 3, 5} in the simulator"),
        QStringLiteral("GainComp: start byte 0 in the catalogue, 2 in the simulator"),
        QStringLiteral("GainComp: signedness signed in the catalogue, unsigned in the simulator"),
        QStringLiteral("LCDContrast: in the catalogue only"),
        QStringLiteral("OemCode: entry number 3 in the catalogue, 4 in the simulator"),
        QStringLiteral("ProdGrp: entry number 4 in the catalogue, 3 in the simulator"),
        QStringLiteral("ProductionDate: size 3 in the catalogue, 4 in the simulator"),
        QStringLiteral("LcdContrast: in the simulator only"),
    };
    // Both sides are joined into std::string so a mismatch prints as two readable blocks of lines.
    EXPECT_EQ(Differences(FromSimulator(all), FromSimulator(objects)).join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

}  // namespace
