// The checks around a write: the preview before anything is queued, and the read-back after
// FlashConfig that proves the device kept what was written.

#include <QSet>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "params/ValueRange.h"
#include "params/WriteProcedure.h"

namespace {

// The targets whose values travel in the slot's packet.
QList<int> MembersOf(int slot) {
    using namespace ParamCatalog;
    if (slot == SystemAddress || slot == OemCode || slot == ProdGrp) return {SystemAddress, OemCode, ProdGrp};
    if (slot == GainComp || slot == PhaseComp) return {GainComp, PhaseComp};
    return {slot};
}

// Whether the device's answer stands for the value written. Texts differ where the value does not:
// a 32-bit value above 2147483647 comes back negative, and the date "0.0.0000" comes back empty.
bool SameValue(int slot, const QString& written, const QString& read) {
    if (written == read) return true;
    const ParamDef& def = ParamCatalog::At(slot);
    if (def.DSize == 1) return written.trimmed() == QLatin1String("0.0.0000") && read.isEmpty();
    bool okWritten = false, okRead = false;
    const qint64 a = written.trimmed().toLongLong(&okWritten);
    const qint64 b = read.toLongLong(&okRead);
    if (!okWritten || !okRead) return false;
    if (def.DSize == 32) return quint32(a) == quint32(b);
    return a == b;
}

}  // namespace

QList<WritePreviewRow> WriteProcedure::Preview() const {
    QList<WritePreviewRow> rows;
    QSet<int> listed;
    for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot) {
        if (!WouldSend(slot) || listed.contains(slot)) continue;
        for (int m : MembersOf(slot)) {
            listed.insert(m);
            rows.append({ParamCatalog::At(m).Name, shadow_.DeviceValues[m], shadow_.ShadowValues[m],
                         shadow_.ParamUninit[m]});
        }
    }
    return rows;
}

bool WriteProcedure::ConfirmPreview() { return dialogs_.ConfirmWrite(Preview(), language_.ActLanguage); }

QList<int> WriteProcedure::WrittenSlots() const {
    QList<int> targets;
    for (qsizetype p = 0; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        const QByteArray packet = parameterPackets_.mid(p, Link::kPacketLength);
        if (GetPacketType(packet) != PacketType::Upload) continue;
        for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot) {
            const ParamDef& def = ParamCatalog::At(slot);
            if (def.HexAdd == GetPacketIndex(packet) && def.SubAdd == GetPacketSubindex(packet) &&
                shadow_.ParamForDevice[slot] && !targets.contains(slot))
                targets.append(slot);
        }
    }
    return targets;
}

void WriteProcedure::VerifyWrittenValues() {
    const QList<int> targets = WrittenSlots();
    if (targets.isEmpty()) return;
    events_.JobStep(JobPhase::ReadBack);

    // The answers go to the device values only: the working copy keeps what was written.
    shadow_.RefreshShadowFromDevice = false;
    engine_.Hold();
    QStringList before;
    QSet<QPair<int, int>> queued;
    for (int slot : targets) {
        before.append(shadow_.DeviceValues[slot]);
        shadow_.DeviceValues[slot].clear();
        shadow_.ParamReceived[slot] = false;
        const ParamDef& def = ParamCatalog::At(slot);
        if (queued.contains({def.HexAdd, def.SubAdd})) continue;
        queued.insert({def.HexAdd, def.SubAdd});
        engine_.SendPacket(PacketType::DownloadRequest, def.HexAdd, def.SubAdd);
    }
    engine_.SetTimeoutMessageSuppressed(true);  // a missing answer is named below, once
    engine_.Start();
    WaitTransferDone();

    const int lang = language_.ActLanguage;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int slot = targets[i];
        const QString& written = shadow_.ShadowValues[slot];
        QString& read = shadow_.DeviceValues[slot];
        const bool answered = shadow_.ParamReceived[slot] || !read.isEmpty();
        if (answered && SameValue(slot, written, read)) continue;
        const QString held = answered ? read : Caption(QStringLiteral("msg.write.mismatch.noAnswer"), lang);
        mismatches_.append(Caption(QStringLiteral("msg.write.mismatch.item"), lang)
                               .arg(ParamCatalog::At(slot).Name, written, held));
        // Not kept: marked again, so that the next write sends it.
        shadow_.ParamModified[slot] = true;
        if (!answered) read = before[i];
    }
    events_.ShadowToTable();
}

void WriteProcedure::ShowOutcome(bool parametersSent) {
    const int lang = language_.ActLanguage;
    if (Failed()) {
        ShowFailure();
        return;
    }
    if (parametersSent) {
        if (ResetBeforeReadBack) engine_.ResetDevice();
        VerifyWrittenValues();
    }
    if (!mismatches_.isEmpty()) {
        ShowFinal(Caption(QStringLiteral("msg.write.mismatch.text"), lang)
                      .arg(mismatches_.join(QStringLiteral("\r\n"))),
                  MsgIcon::Critical, Caption(QStringLiteral("msg.write.failed.title"), lang));
        return;
    }
    ShowFinal(Caption(QStringLiteral("msg.write.done"), lang), MsgIcon::None, QString());
}
