/*
 * Turns incoming characters into frames, and frames into stored device data. ReceiveData cuts the
 * buffer into 20-character frames. ProcessFrame checks each frame against the request the pump has
 * open in TransferState. Matching download responses are routed by index range to information
 * text, parameter values or interpreter details, and the view is then refreshed from the shadow.
 * Damaged frames and ChkError answers set RetryPending so the pump resends the request; other
 * answers close it, clear TimeoutCounter and may run a pending device reset.
 */
#include "link/ReceiveHandler.h"

#include "link/AnswerMatching.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"

ReceiveHandler::ReceiveHandler(LinkContext& ctx) : ctx_(ctx) {}

void ReceiveHandler::ReceiveData(const QByteArray& chunk) {
    ctx_.transfer.RxBuffer.append(chunk);
    // Chunk boundaries are the line's, not ours: take every complete frame in order, keep the rest.
    for (;;) {
        QByteArray& buffer = ctx_.transfer.RxBuffer;
        const qsizetype start = buffer.indexOf('@');
        if (start < 0) {
            buffer.clear();  // noise: it would be dropped at the next "@" anyway
            return;
        }
        // Drops leading noise so that a frame, if there is one, begins at index 0.
        if (start > 0) buffer.remove(0, start);
        // A partial frame stays buffered until a later chunk completes it.
        if (buffer.size() < Link::kFrameLength) return;
        const QByteArray frame = buffer.left(Link::kFrameLength);
        if (frame.at(Link::kFrameLength - 1) != '\r') {
            // An "@" inside noise: look for the next one.
            buffer.remove(0, 1);
            continue;
        }
        buffer.remove(0, Link::kFrameLength);
        ProcessFrame(frame);
    }
}

void ReceiveHandler::ProcessFrame(const QByteArray& frame) {
    // The packet is decoded before the check so that it can still be logged when the check fails.
    const QByteArray packet = DecodeFrame(frame);
    if (!FrameCheckOk(frame)) {
        // Nothing in a damaged frame can be trusted, not even whether it is the answer: ask again.
        LogReceived(packet, QStringLiteral("RxBadCheck: "));
        RetryOpenRequest();
        return;
    }
    if (!ctx_.transfer.RequestOpen || !AnswersRequest(ctx_.transfer.TxPacket, packet)) {
        // Answers nothing in flight (a late duplicate, another object's answer): never stored.
        ++ctx_.transfer.StrayCount;
        LogReceived(packet, QStringLiteral("RxStray: "));
        return;
    }
    const int type = GetPacketType(packet);
    // When RetryOpenRequest refuses (no tries left, or retries off), the ChkError falls through
    // and closes the request like any other answer, and it is then recorded as a refusal if
    // IsRefusal accepts it.
    if (type == PacketType::ChkError && RetryOpenRequest()) {
        // The device received a damaged request: it acted on nothing, so the request goes again.
        LogReceived(packet, QString());
        return;
    }
    // Closing the request before storing means a later duplicate of this answer fails the
    // RequestOpen test above and is counted as stray.
    ctx_.transfer.RequestOpen = false;
    ctx_.transfer.RetryPending = false;
    // Still counted as outstanding unless the pump gave it up already.
    if (ctx_.transfer.TimeoutCounter == 0) ctx_.transfer.NoteLateAnswer(ctx_.transfer.TxPacket);
    if (type == PacketType::DownloadResponse) {
        ProcessResponse(packet);
        // All three views are refreshed after every download response, whichever index range it
        // fell into.
        ctx_.view.ShadowToGui();
        ctx_.view.ShadowToDip();
        ctx_.view.ShadowToTable();
    } else if (IsRefusal(type)) {
        ctx_.transfer.NoteRefused(ctx_.transfer.TxPacket);
    }
    LogReceived(packet, QString());
    // A zero counter also makes RetryOpenRequest refuse, so after an accepted answer no later
    // frame can ask for a resend.
    ctx_.transfer.TimeoutCounter = 0;
    if (ctx_.transfer.AutoResetPending) {
        ctx_.transfer.AutoResetPending = false;
        // ResetDevice blocks for several seconds of waits; it runs only after the answer has been
        // stored and logged.
        ctx_.link.ResetDevice();
    }
}

bool ReceiveHandler::RetryOpenRequest() {
    TransferState& t = ctx_.transfer;
    // Refuses when nothing is awaited, when the counter is already 0, when retries are off, or
    // after kMaxTries tries; the caller then drops the frame or treats the answer as final.
    if (!t.RequestOpen || t.TimeoutCounter == 0 || !t.RetriesAllowed ||
        t.TryCount >= TransferState::kMaxTries)
        return false;
    t.RetryPending = true;
    // Zeroing the counter also stops a second bad frame from asking for another retry before the
    // pump has counted again.
    t.TimeoutCounter = 0;
    return true;
}

void ReceiveHandler::LogReceived(const QByteArray& packet, const QString& debugPrefix) {
    if (!debugPrefix.isEmpty()) ctx_.view.SetDebugText(debugPrefix + QString::fromLatin1(BytesToHex(packet)));
    // Contact dumps are written only at authorisation level 50 and above; the debug line only
    // appears for prefixed (bad or stray) frames.
    if (ctx_.level.blnAuthLevel >= 50) ctx_.view.AddContactDump(packet, QStringLiteral("Receive"));
}

void ReceiveHandler::ProcessResponse(const QByteArray& packet) {
    const int index = GetPacketIndex(packet);
    const int sub = GetPacketSubindex(packet);
    // 0x1000..0x1FFF carries information texts, 0x2000..0x2FFF parameters and 0x6000..0x6FFF
    // interpreter details; above 0x7000, only the index held in InfoIndex counts as interpreter
    // information.
    if (index >= 0x1000 && index < 0x2000) {
        StoreInformation(index, sub, packet);
    } else if (index >= 0x2000 && index < 0x3000) {
        if (StoreParameters(index, sub, packet)) {
            ctx_.shadow.ParamAnswerArrived = true;
            ctx_.info.DeviceNotFound = false;
            // The answer counts as proof that the device is present only when at least one catalog
            // parameter matched it.
            if (ctx_.shadow.RefreshShadowFromDevice) ctx_.shadow.CopyDeviceToShadow();
        }
    } else if ((index >= 0x6000 && index < 0x7000) || (index > 0x7000 && index == ctx_.info.InfoIndex)) {
        StoreInterpreterInformation(sub, packet);
    }
}

void ReceiveHandler::StoreInformation(int index, int sub, const QByteArray& packet) {
    switch (index) {
        case 0x1001:
            AppendPacketText(ctx_.info.InfoText[0], packet);
            // The source text is pushed to txtSource only when subindex 64 arrives, after the
            // earlier slices have been collected.
            if (sub == 64) ctx_.controls.SetText(QStringLiteral("txtSource"), ctx_.info.InfoText[0]);
            break;
        case 0x1002:
        case 0x1003:
        case 0x1004: {
            // The slot follows the index: 0x1003 fills InfoText[2] and lblInfo(2).
            const int slot = index - 0x1001;
            AppendPacketText(ctx_.info.InfoText[slot], packet);
            ctx_.controls.SetText(QStringLiteral("lblInfo(%1)").arg(slot), ctx_.info.InfoText[slot]);
            break;
        }
        case 0x1101: {
            // Data bytes 2-3 hold hours, byte 1 minutes and byte 0 seconds: bytes 05 1E 0A 00 show
            // "10:30:05" and "10 h 30 min".
            const int hours = GetPacketWord(packet, 2);
            const QString minutes =
                QStringLiteral("%1").arg(GetPacketByte(packet, 1), 2, 10, QLatin1Char('0'));
            const QString seconds =
                QStringLiteral("%1").arg(GetPacketByte(packet, 0), 2, 10, QLatin1Char('0'));
            ctx_.controls.SetText(QStringLiteral("lblInfo(4)"),
                                  QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, seconds));
            ctx_.controls.SetText(QStringLiteral("lblOpHours"),
                                  QStringLiteral("%1 h %2 min").arg(hours).arg(minutes));
            break;
        }
        default:
            break;
    }
}

bool ReceiveHandler::StoreParameters(int index, int sub, const QByteArray& packet) {
    bool stored = false;
    // Slot 0 is included: its value must be read so that a full write can send it back unchanged.
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        const ParamDef& def = ParamCatalog::At(n);
        // Several catalog entries may share one index and subindex, each reading its own bytes, so
        // the loop continues after a match.
        if (def.HexAdd != index || def.SubAdd != sub) continue;
        if (n == ParamCatalog::ConfigID) {
            StoreConfigId(packet);
        } else if (n == ParamCatalog::InterpreterSelect) {
            ctx_.info.InterpreterNumber = GetPacketByte(packet, 0);
            ctx_.shadow.DeviceValues[n] = QString::number(ctx_.info.InterpreterNumber);
        } else if (!ctx_.shadow.ParamReceived[n]) {
            QString value;
            switch (def.DSize) {
                case 8: {
                    int byte = GetPacketByte(packet, def.SByte);
                    // A signed 8-bit value above 127 wraps, so 200 becomes -56.
                    if (def.isSigned() && byte > 127) byte -= 256;
                    value = QString::number(byte);
                    break;
                }
                case 16:
                    value = QString::number(GetPacketWord(packet, def.SByte));
                    break;
                case 32:
                    // A 32-bit value always takes data bytes 0..3, whatever SByte says.
                    value = QString::number(GetPacketLong(packet));
                    break;
                // DSize 1 marks a date in data bytes 0..2; an implausible date is stored as an
                // empty string.
                case 1:
                    value = FormatPacketDate(GetPacketByte(packet, 0), GetPacketByte(packet, 1),
                                             GetPacketByte(packet, 2));
                    break;
                default:
                    break;
            }
            if (n == ParamCatalog::FreqComp) {
                const int v = value.toInt();
                // Values up to 20 are shifted down by 10, so 13 becomes 3 and 5 becomes -5; larger
                // values stay as received.
                if (v <= 20) value = QString::number(v - 10);
            }
            ctx_.shadow.DeviceValues[n] = value;
            ctx_.shadow.ParamReceived[n] = true;
        } else {
            // A value received earlier is neither replaced nor counted as stored.
            continue;
        }
        stored = true;
    }
    return stored;
}

void ReceiveHandler::StoreConfigId(const QByteArray& packet) {
    const int id = GetPacketByte(packet, 0);
    // Unlike ordinary values, the ConfigID is taken on every answer and also marks the device as
    // found.
    ctx_.shadow.DeviceValues[ParamCatalog::ConfigID] = QString::number(id);
    ctx_.shadow.DeviceConfigID = id;
    ctx_.controls.SetText(QStringLiteral("lblcfid"), QStringLiteral("ConfigID = %1").arg(id));
    ctx_.info.DeviceNotFound = false;
    ctx_.controls.SetText(QStringLiteral("ConfigFileIDLabel"), ctx_.shadow.SetParamDeviceFlags());
    ctx_.shadow.UpdateParamEnabled();
}

void ReceiveHandler::StoreInterpreterInformation(int sub, const QByteArray& packet) {
    // Two data characters starting at position first, with NULs skipped and spaces trimmed: 'A', 0
    // gives "A".
    auto pairText = [&packet](int first) {
        QString text;
        for (int k = first; k < first + 2; ++k) {
            const int byte = GetPacketByte(packet, k);
            if (byte != 0) text.append(QChar(byte));
        }
        return text.trimmed();
    };
    switch (sub) {
        case 0:
            // Subindex 0 is only buffered: its bytes 2 and 3 become second and minute when
            // subindex 1 arrives, so a correct stamp needs 0 before 1.
            for (int k = 0; k < 4; ++k) ctx_.info.InterpreterStamp0[k] = GetPacketByte(packet, k);
            break;
        case 1: {
            for (int k = 0; k < 4; ++k) ctx_.info.InterpreterStamp1[k] = GetPacketByte(packet, k);
            const int second = ctx_.info.InterpreterStamp0[2], minute = ctx_.info.InterpreterStamp0[3];
            const int hour = ctx_.info.InterpreterStamp1[0], day = ctx_.info.InterpreterStamp1[1];
            const int month = ctx_.info.InterpreterStamp1[2], year = ctx_.info.InterpreterStamp1[3];
            // An hour of 24 passes this test, and the year is added to 2000 without any check.
            const bool plausible =
                hour < 25 && minute < 60 && second < 60 && day >= 1 && day <= 31 && month >= 1 && month <= 12;
            if (plausible) {
                ctx_.info.InterpreterDateText =
                    QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year + 2000);
                ctx_.info.InterpreterTimeText = QStringLiteral("%1:%2:%3")
                                                    .arg(hour, 2, 10, QLatin1Char('0'))
                                                    .arg(minute, 2, 10, QLatin1Char('0'))
                                                    .arg(second, 2, 10, QLatin1Char('0'));
            } else {
                ctx_.info.InterpreterDateText = QStringLiteral("-");
                ctx_.info.InterpreterTimeText.clear();
            }
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            // Placed by subindex, so a repeated slice cannot garble the name; sub 2 starts a new one.
            if (sub == 2) ctx_.info.InterpreterNameParts.fill(QString());
            ctx_.info.InterpreterNameParts[std::size_t(sub - 2)] = pairText(0) + pairText(2);
            ctx_.info.InterpreterName =
                QStringList(ctx_.info.InterpreterNameParts.begin(), ctx_.info.InterpreterNameParts.end())
                    .join(QString());
            // Subindex 7 completes the name, so only then are the number, name and stamp shown.
            if (sub == 7) ShowInterpreterInformation();
            break;
        default:
            break;
    }
}

void ReceiveHandler::ShowInterpreterInformation() {
    // The device's own number: the working copy is not filled by an information read.
    ctx_.controls.SetText(QStringLiteral("lblInfo(5)"),
                          ctx_.shadow.DeviceValues[ParamCatalog::InterpreterSelect]);
    // A "-" date with an empty time is the marker for an implausible stamp, set at subindex 1.
    if (ctx_.info.InterpreterDateText == QLatin1String("-") && ctx_.info.InterpreterTimeText.isEmpty()) {
        ctx_.controls.SetText(QStringLiteral("lblInfo(6)"), QStringLiteral("???"));
        ctx_.controls.SetText(QStringLiteral("lblInfo(7)"), QStringLiteral("???"));
        return;
    }
    ctx_.controls.SetText(QStringLiteral("lblInfo(6)"), ctx_.info.InterpreterName);
    ctx_.controls.SetText(QStringLiteral("lblInfo(7)"), ctx_.info.InterpreterDateText + QStringLiteral("  ") +
                                                            ctx_.info.InterpreterTimeText);
    // The Actual fields are updated only for a plausible stamp; otherwise they keep their earlier
    // values.
    ctx_.info.ActualInterpreterName = ctx_.info.InterpreterName;
    ctx_.info.ActualInterpreterDate =
        ctx_.info.InterpreterDateText + QStringLiteral("/") + ctx_.info.InterpreterTimeText;
}
