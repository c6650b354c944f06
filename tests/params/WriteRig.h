#pragma once

#include <QMap>
#include <ostream>
#include <vector>

#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "support/SimRig.h"

// What a write put on the wire, as the transmitter logged it.
struct Sent {
    int type;
    int index;
    int sub;
    bool operator==(const Sent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << std::hex << "{0x" << s.type << ",0x" << s.index << "," << std::dec << s.sub << "}";
}

inline Sent ConfigEnablePacket() { return {PacketType::ConfigEnable, 0, 0}; }
inline Sent FlashConfigPacket() { return {PacketType::FlashConfig, 0, 0}; }
inline Sent UploadOf(int slot) {
    const ParamDef& def = ParamCatalog::At(slot);
    return {PacketType::Upload, def.HexAdd, def.SubAdd};
}

// ConfigEnable, every applicable value once in catalogue order (a shared packet at its first
// member), FlashConfig.
inline std::vector<Sent> EveryValue(const ShadowMemory& s) {
    std::vector<Sent> out{ConfigEnablePacket()};
    for (int i = 0; i <= 62; ++i) {
        if (!s.ParamForDevice[i] || s.ShadowValues[i].isEmpty()) continue;
        if (i == ParamCatalog::OemCode || i == ParamCatalog::ProdGrp || i == ParamCatalog::PhaseComp)
            continue;  // inside the shared packets
        out.push_back(UploadOf(i));
    }
    out.push_back(FlashConfigPacket());
    return out;
}

// The core against a connected simulated transmitter of one type, read at the given level; log,
// resets and messages emptied.
struct WriteRig : SimRig {
    WriteRig(int configId, int authLevel) : SimRig(configId) {
        Connect();
        SetLevel(authLevel);
        logic.cmdRead();
        RunUntilIdle();
        // The values were just read, as the command-line tool's write reads them: the packets and
        // requests counted below are the write's own. The backup's read is tested on its own.
        logic.BackupReadsDevice = false;
        Forget();
    }

    void SetLevel(int authLevel) {
        logic.level.blnAuthLevel = static_cast<qint16>(authLevel);
        logic.ApplyUserLevel();
        logic.shadow.UpdateParamEnabled();
    }

    void Forget() {
        device().ClearLog();
        dialogs.shown.clear();
        port.clearResets();
    }

    // The packets that reached the transmitter, detection's reads left out.
    std::vector<Sent> Written() const {
        std::vector<Sent> out;
        for (const QByteArray& p : WrittenPackets())
            out.push_back({GetPacketType(p), GetPacketIndex(p), GetPacketSubindex(p)});
        return out;
    }
    std::vector<QByteArray> WrittenPackets() const {
        std::vector<QByteArray> out;
        for (const QByteArray& p : port.model().PacketLog())
            if (GetPacketType(p) != PacketType::DownloadRequest) out.push_back(p);
        return out;
    }
    QByteArray DataOf(const Sent& wanted) const {
        for (const QByteArray& p : WrittenPackets())
            if (Sent{GetPacketType(p), GetPacketIndex(p), GetPacketSubindex(p)} == wanted) return p.mid(4, 4);
        return {};
    }
    bool WasWritten(const Sent& wanted) const {
        for (const Sent& s : Written())
            if (s == wanted) return true;
        return false;
    }

    // What loading a config file leaves behind: its values (catalogue number -> text) as the working
    // copy, marked for sending, and the file's ConfigID.
    void LoadValues(const QMap<int, QString>& values, int fileConfigId) {
        ShadowMemory& s = logic.shadow;
        for (int i = 0; i <= 62; ++i) s.FileValues[i].clear();
        s.FileValues[ParamCatalog::ConfigID] = QString::number(fileConfigId);
        for (auto it = values.begin(); it != values.end(); ++it) s.FileValues[it.key()] = it.value();
        s.FileToShadow();
    }

    QStringList Titles() const {
        QStringList titles;
        for (const auto& s : dialogs.shown) titles.append(s.title);
        return titles;
    }
};
