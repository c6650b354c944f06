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
            rows.append({ParamCatalog::At(m).Name, ctx_.shadow.DeviceValues[m], ctx_.shadow.ShadowValues[m],
                         ctx_.shadow.ParamUninit[m]});
        }
    }
    return rows;
}

bool WriteProcedure::ConfirmPreview() {
    return ctx_.dialogs.ConfirmWrite(Preview(), ctx_.language.ActLanguage);
}

QList<int> WriteProcedure::WrittenSlots() const {
    QList<int> targets;
    for (qsizetype p = 0; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        const QByteArray packet = parameterPackets_.mid(p, Link::kPacketLength);
        if (GetPacketType(packet) != PacketType::Upload) continue;
        for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot) {
            const ParamDef& def = ParamCatalog::At(slot);
            if (def.HexAdd == GetPacketIndex(packet) && def.SubAdd == GetPacketSubindex(packet) &&
                ctx_.shadow.ParamForDevice[slot] && !targets.contains(slot))
                targets.append(slot);
        }
    }
    return targets;
}

void WriteProcedure::VerifyWrittenValues() {
    const QList<int> targets = WrittenSlots();
    if (targets.isEmpty()) return;

    // The answers go to the device values only: the working copy keeps what was written.
    ctx_.shadow.RefreshShadowFromDevice = false;
    ctx_.transfer.TransferActive = false;
    QStringList before;
    QSet<QPair<int, int>> queued;
    for (int slot : targets) {
        before.append(ctx_.shadow.DeviceValues[slot]);
        ctx_.shadow.DeviceValues[slot].clear();
        ctx_.shadow.ParamReceived[slot] = false;
        const ParamDef& def = ParamCatalog::At(slot);
        if (queued.contains({def.HexAdd, def.SubAdd})) continue;
        queued.insert({def.HexAdd, def.SubAdd});
        SendPacket(ctx_.transfer, PacketType::DownloadRequest, def.HexAdd, def.SubAdd);
    }
    ctx_.transfer.SuppressTimeoutMessage = true;  // a missing answer is named below, once
    ctx_.transfer.TransferActive = true;
    WaitTransferDone();

    const int lang = ctx_.language.ActLanguage;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int slot = targets[i];
        const QString& written = ctx_.shadow.ShadowValues[slot];
        QString& read = ctx_.shadow.DeviceValues[slot];
        const bool answered = ctx_.shadow.ParamReceived[slot] || !read.isEmpty();
        if (answered && SameValue(slot, written, read)) continue;
        const QString held = answered ? read : Caption(QStringLiteral("msg.write.mismatch.noAnswer"), lang);
        mismatches_.append(Caption(QStringLiteral("msg.write.mismatch.item"), lang)
                               .arg(ParamCatalog::At(slot).Name, written, held));
        // Not kept: marked again, so that the next write sends it.
        ctx_.shadow.ParamModified[slot] = true;
        if (!answered) read = before[i];
    }
    ctx_.view.ShadowToTable();
}

void WriteProcedure::ShowOutcome(bool parametersSent) {
    const int lang = ctx_.language.ActLanguage;
    if (Failed()) {
        ShowFailure();
        return;
    }
    if (parametersSent) {
        if (ResetBeforeReadBack) ctx_.link.ResetDevice();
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
