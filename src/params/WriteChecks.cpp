// The checks around a write: the preview before anything is queued, and the read-back after
// FlashConfig that proves the device kept what was written.

#include <QSet>
#include <algorithm>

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

// The device reports a 32-bit value above 2147483647 as a negative number; the tool shows and takes
// it unsigned.
QString ShownDeviceValue(int slot, const QString& value) {
    if (ParamCatalog::At(slot).DSize != 32) return value;
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    return ok && v < 0 ? QString::number(quint32(v)) : value;
}

bool IsCalibration(int slot) {
    using namespace ParamCatalog;
    return slot == FreqComp || slot == GainComp || slot == PhaseComp;
}

}  // namespace

QString WriteProcedure::SentText(int slot) const {
    const QString& value = shadow_.ShadowValues[slot];
    if (value.isEmpty() && MembersOf(slot).size() > 1) return QStringLiteral("0");
    return value;
}

QList<WritePreviewRow> WriteProcedure::Preview() const {
    QList<WritePreviewRow> rows;
    QList<WritePreviewRow> identity;  // listed apart, after what is written
    QSet<int> listed;
    const QList<int> kept = KeptIdentity();
    for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot) {
        if (!WouldSend(slot) || listed.contains(slot)) continue;
        // A calibration value already refused is not sent.
        const std::optional<bool>& allowed =
            slot == ParamCatalog::FreqComp ? freqCompAllowed_ : gainPhaseAllowed_;
        if (IsCalibration(slot) && allowed == false) continue;
        const QList<int> members = MembersOf(slot);
        const bool packetSent = SharedPacketStillSent(slot, kept);
        for (int m : members) {
            listed.insert(m);
            if (kept.contains(m)) {
                identity.append({ParamCatalog::At(m).Name, ShownDeviceValue(m, shadow_.UnitValue(m)),
                                 SentText(m), false, true});
                continue;
            }
            if (!packetSent) continue;
            const QString sent = SentText(m);
            rows.append({ParamCatalog::At(m).Name, ShownDeviceValue(m, shadow_.DeviceValues[m]), sent,
                         sent == ParamCatalog::At(m).NonInitVal});
        }
    }
    return rows + identity;
}

bool WriteProcedure::IdentityChange(int slot) const {
    if (!ShadowMemory::IsIdentity(slot) || shadow_.ParamTyped[slot] || !shadow_.ParamForDevice[slot])
        return false;
    // An empty member of the serial number's packet goes out as 0.
    const QString value = SentText(slot);
    if (value.isEmpty()) return false;
    const QString unit = shadow_.UnitValue(slot);
    return unit.isEmpty() || !SameValue(slot, value, unit);
}

QList<int> WriteProcedure::KeptIdentity() const {
    QList<int> kept;
    for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot) {
        if (!WouldSend(slot)) continue;
        for (int m : MembersOf(slot))
            if (IdentityKept(m) && !kept.contains(m)) kept.append(m);
    }
    return kept;
}

bool WriteProcedure::SharedPacketStillSent(int slot, const QList<int>& kept) const {
    const QList<int> members = MembersOf(slot);
    if (std::none_of(members.begin(), members.end(), [&](int m) { return kept.contains(m); })) return true;
    // The packet carries every member: a kept one goes with the unit's own value, which must be known.
    bool asked = false;
    for (int m : members) {
        if (kept.contains(m)) {
            if (shadow_.UnitValue(m).isEmpty()) return false;
            continue;
        }
        const QString unit = shadow_.UnitValue(m);
        asked |= shadow_.ParamTyped[m] || unit.isEmpty() || !SameValue(m, SentText(m), unit);
    }
    return asked;
}

QList<int> WriteProcedure::KeepIdentity() {
    const QList<int> kept = KeptIdentity();
    if (kept.isEmpty()) return {};

    QList<int> leftOut;
    for (int slot : kept) {
        const QList<int> members = MembersOf(slot);
        if (!SharedPacketStillSent(slot, kept))
            for (int m : members) {
                if (!leftOut.contains(m)) leftOut.append(m);
                shadow_.ParamSent[m] = true;
            }
        // The working copy shows what the unit holds after the write: its own identity.
        if (const QString unit = shadow_.UnitValue(slot); !unit.isEmpty()) {
            shadow_.ShadowValues[slot] = unit;
            shadow_.ParamModified[slot] = false;
        }
        if (!leftOut.contains(slot)) leftOut.append(slot);
    }
    events_.ShadowToTable();
    events_.ShadowToDip();
    events_.ShadowToGui();
    return leftOut;
}

bool WriteProcedure::ConfirmPreview() {
    const int lang = language_.ActLanguage;
    const QList<WritePreviewRow> rows = Preview();
    // Values the write was started with that no longer apply (another device type answers now) are
    // not "nothing changed": the preview goes on, and the outcome names them.
    if (!rows.isEmpty() || !meantToSend_.isEmpty()) {
        const bool identityRows =
            std::any_of(rows.begin(), rows.end(), [](const WritePreviewRow& row) { return row.identity; });
        const WritePreview preview{rows, identityRows && level_.blnAuthLevel >= kCloneIdentityLevel};
        const WriteConfirmation answer = dialogs_.ConfirmWrite(preview, lang);
        cloneIdentity_ = answer.write && answer.cloneIdentity && preview.identityOffered;
        return answer.write;
    }
    // Only the frame would go out: worth doing on purpose, not by accident.
    return dialogs_.MsgBox(Caption(QStringLiteral("msg.write.nothingChanged.text"), lang), MsgButtons::YesNo,
                           MsgIcon::Question,
                           Caption(QStringLiteral("msg.write.nothingChanged.title"), lang)) == MsgAnswer::Yes;
}

void WriteProcedure::DecideCalibration() {
    for (int slot : {int(ParamCatalog::FreqComp), int(ParamCatalog::GainComp), int(ParamCatalog::PhaseComp)})
        if (WouldSend(slot)) CalibrationAllowed(slot);
}

bool WriteProcedure::CalibrationAllowed(int slot) {
    std::optional<bool>& allowed = slot == ParamCatalog::FreqComp ? freqCompAllowed_ : gainPhaseAllowed_;
    if (!allowed) allowed = AskCalibration(slot);
    return *allowed;
}

bool WriteProcedure::AskCalibration(int slot) {
    const int authLevel = level_.blnAuthLevel;
    // Values read from the device or typed in at the lower levels never overwrite its calibration.
    if (!shadow_.FV_Flag && authLevel <= 30) return false;
    if (authLevel <= 30) return true;

    const int lang = language_.ActLanguage;
    bool changes = false;
    QStringList lines;
    for (int m : MembersOf(slot)) {
        const QString& device = shadow_.DeviceValues[m];
        const QString sent = SentText(m);
        if (device.isEmpty() || !SameValue(m, sent, device)) changes = true;
        lines.append(
            QStringLiteral("%1: %2 -> %3")
                .arg(ParamCatalog::At(m).Name,
                     device.isEmpty() ? Caption(QStringLiteral("overview.noDeviceValue"), lang) : device,
                     sent));
    }
    // Writing the value the device holds overwrites nothing.
    if (!changes) return true;
    const QString key = slot == ParamCatalog::FreqComp ? QStringLiteral("msg.write.freqComp")
                                                       : QStringLiteral("msg.write.gainPhase");
    const QString text = Caption(QStringLiteral("msg.write.calibration.values"), lang) +
                         QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n") + Caption(key + QStringLiteral(".text"), lang);
    return dialogs_.MsgBox(text, MsgButtons::YesNo, MsgIcon::Critical,
                           Caption(key + QStringLiteral(".title"), lang)) == MsgAnswer::Yes;
}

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
    JournalPhase(QString::fromLatin1(WriteJournalSink::kReadBack));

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
        const QString written = SentText(slot);
        QString& read = shadow_.DeviceValues[slot];
        const bool answered = shadow_.ParamReceived[slot] || !read.isEmpty();
        if (answered && SameValue(slot, written, read)) continue;
        const QString held = answered ? ShownDeviceValue(slot, read)
                                      : Caption(QStringLiteral("msg.write.mismatch.noAnswer"), lang);
        mismatches_.append(Caption(QStringLiteral("msg.write.mismatch.item"), lang)
                               .arg(ParamCatalog::At(slot).Name, ShownDeviceValue(slot, written), held));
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
        // The desktop's device was reset by the pump at FlashConfig's answer.
        if (ResetBeforeReadBack || !engine_.TransferOptions().DisAutoRes)
            JournalPhase(QString::fromLatin1(WriteJournalSink::kReset));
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
