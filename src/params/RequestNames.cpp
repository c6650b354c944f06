/*
 * Produces a readable name for what a request packet addresses. It tries, in order, the fixed
 * packet types, then catalogue entries matching the packet's index and subindex, then
 * extended-data block names, and finally a hexadecimal index/subindex text.
 */
#include "params/RequestNames.h"

#include <QStringList>

#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ExtDataWriter.h"
#include "params/ParamCatalog.h"

QString RequestObjectName(const QByteArray& packet) {
    const int type = GetPacketType(packet);
    const int index = GetPacketIndex(packet), sub = GetPacketSubindex(packet);
    if (type == PacketType::ConfigEnable) return QStringLiteral("ConfigEnable");
    if (type == PacketType::FlashConfig) return QStringLiteral("FlashConfig");
    if (type == PacketType::EraseIL2) return ExtDataWriter::BlockName(ExtDataWriter::kInterpreterIndex);
    if (type == PacketType::Upload || type == PacketType::DownloadRequest) {
        QStringList names;
        // Collects every entry at the same index and subindex, so a request for 0x2101/0 is named
        // "SystemAddress, OemCode, ProdGrp".
        for (int i = ParamCatalog::kFirst; i <= ParamCatalog::kLast; ++i) {
            const ParamDef& def = ParamCatalog::At(i);
            if (def.HexAdd == index && def.SubAdd == sub) names.append(def.Name);
        }
        if (!names.isEmpty()) return names.join(QStringLiteral(", "));
        // Block names are tried only for Upload; a DownloadRequest that matches no catalogue entry
        // falls through to the numeric form.
        if (type == PacketType::Upload) {
            const QString block = ExtDataWriter::BlockName(index);
            if (!block.isEmpty()) return block;
        }
    }
    // Four hexadecimal digits, zero-padded, then the decimal subindex: index 0x1004 with subindex
    // 2 gives "0x1004/2".
    return QStringLiteral("0x%1/%2").arg(index, 4, 16, QLatin1Char('0')).arg(sub);
}
