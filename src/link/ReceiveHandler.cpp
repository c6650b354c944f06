#include "link/ReceiveHandler.h"

#include "link/AnswerMatching.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"

ReceiveHandler::ReceiveHandler(TransferState& transfer, ShadowMemory& shadow, DeviceInfo& info,
                               const UserLevelState& level, ControlTexts& controls, MainView& view,
                               SerialLink& link)
    : transfer_(transfer), shadow_(shadow), info_(info), level_(level), controls_(controls), view_(view),
      link_(link) {}

void ReceiveHandler::ReceiveData(const QByteArray& chunk) {
    transfer_.RxBuffer.append(chunk);
    // Chunk boundaries are the line's, not ours: take every complete frame in order, keep the rest.
    for (;;) {
        QByteArray& buffer = transfer_.RxBuffer;
        const qsizetype start = buffer.indexOf('@');
        if (start < 0) {
            buffer.clear();  // noise: it would be dropped at the next "@" anyway
            return;
        }
        if (start > 0) buffer.remove(0, start);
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
    const QByteArray packet = DecodeFrame(frame);
    if (!FrameCheckOk(frame)) {
        // Nothing in a damaged frame can be trusted, not even whether it is the answer: ask again.
        LogReceived(packet, QStringLiteral("RxBadCheck: "));
        RetryOpenRequest();
        return;
    }
    if (!transfer_.RequestOpen || !AnswersRequest(transfer_.TxPacket, packet)) {
        // Answers nothing in flight (a late duplicate, another object's answer): never stored.
        ++transfer_.StrayCount;
        LogReceived(packet, QStringLiteral("RxStray: "));
        return;
    }
    const int type = GetPacketType(packet);
    if (type == PacketType::ChkError && RetryOpenRequest()) {
        // The device received a damaged request: it acted on nothing, so the request goes again.
        LogReceived(packet, QString());
        return;
    }
    transfer_.RequestOpen = false;
    transfer_.RetryPending = false;
    // Still counted as outstanding unless the pump gave it up already.
    if (transfer_.TimeoutCounter == 0) transfer_.NoteLateAnswer(transfer_.TxPacket);
    if (type == PacketType::DownloadResponse) {
        ProcessResponse(packet);
        view_.ShadowToGui();
        view_.ShadowToDip();
        view_.ShadowToTable();
    } else if (IsRefusal(type)) {
        transfer_.NoteRefused(transfer_.TxPacket);
    }
    LogReceived(packet, QString());
    transfer_.TimeoutCounter = 0;
    if (transfer_.AutoResetPending) {
        transfer_.AutoResetPending = false;
        link_.ResetDevice();
    }
}

bool ReceiveHandler::RetryOpenRequest() {
    TransferState& t = transfer_;
    if (!t.RequestOpen || t.TimeoutCounter == 0 || !t.RetriesAllowed || t.TryCount >= TransferState::kMaxTries)
        return false;
    t.RetryPending = true;
    t.TimeoutCounter = 0;
    return true;
}

void ReceiveHandler::LogReceived(const QByteArray& packet, const QString& debugPrefix) {
    if (!debugPrefix.isEmpty()) view_.SetDebugText(debugPrefix + QString::fromLatin1(BytesToHex(packet)));
    if (level_.blnAuthLevel >= 50) view_.AddContactDump(packet, QStringLiteral("Receive"));
}

void ReceiveHandler::ProcessResponse(const QByteArray& packet) {
    const int index = GetPacketIndex(packet);
    const int sub = GetPacketSubindex(packet);
    if (index >= 0x1000 && index < 0x2000) {
        StoreInformation(index, sub, packet);
    } else if (index >= 0x2000 && index < 0x3000) {
        if (StoreParameters(index, sub, packet)) {
            shadow_.ParamAnswerArrived = true;
            info_.DeviceNotFound = false;
            if (shadow_.RefreshShadowFromDevice) shadow_.CopyDeviceToShadow();
        }
    } else if ((index >= 0x6000 && index < 0x7000) || (index > 0x7000 && index == info_.InfoIndex)) {
        StoreInterpreterInformation(sub, packet);
    }
}

void ReceiveHandler::StoreInformation(int index, int sub, const QByteArray& packet) {
    switch (index) {
        case 0x1001:
            AppendPacketText(info_.InfoText[0], packet);
            if (sub == 64) controls_.SetText(QStringLiteral("txtSource"), info_.InfoText[0]);
            break;
        case 0x1002:
        case 0x1003:
        case 0x1004: {
            const int slot = index - 0x1001;
            AppendPacketText(info_.InfoText[slot], packet);
            controls_.SetText(QStringLiteral("lblInfo(%1)").arg(slot), info_.InfoText[slot]);
            break;
        }
        case 0x1101: {
            const int hours = GetPacketWord(packet, 2);
            const QString minutes = QStringLiteral("%1").arg(GetPacketByte(packet, 1), 2, 10, QLatin1Char('0'));
            const QString seconds = QStringLiteral("%1").arg(GetPacketByte(packet, 0), 2, 10, QLatin1Char('0'));
            controls_.SetText(QStringLiteral("lblInfo(4)"), QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, seconds));
            controls_.SetText(QStringLiteral("lblOpHours"), QStringLiteral("%1 h %2 min").arg(hours).arg(minutes));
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
        if (def.HexAdd != index || def.SubAdd != sub) continue;
        if (n == ParamCatalog::ConfigID) {
            StoreConfigId(packet);
        } else if (n == ParamCatalog::InterpreterSelect) {
            info_.InterpreterNumber = GetPacketByte(packet, 0);
            shadow_.DeviceValues[n] = QString::number(info_.InterpreterNumber);
        } else if (!shadow_.ParamReceived[n]) {
            QString value;
            switch (def.DSize) {
                case 8: {
                    int byte = GetPacketByte(packet, def.SByte);
                    if (def.isSigned() && byte > 127) byte -= 256;
                    value = QString::number(byte);
                    break;
                }
                case 16: value = QString::number(GetPacketWord(packet, def.SByte)); break;
                case 32: value = QString::number(GetPacketLong(packet)); break;
                case 1:
                    value = FormatPacketDate(GetPacketByte(packet, 0), GetPacketByte(packet, 1), GetPacketByte(packet, 2));
                    break;
                default: break;
            }
            if (n == ParamCatalog::FreqComp) {
                const int v = value.toInt();
                if (v <= 20) value = QString::number(v - 10);
            }
            shadow_.DeviceValues[n] = value;
            shadow_.ParamReceived[n] = true;
        } else {
            continue;
        }
        stored = true;
    }
    return stored;
}

void ReceiveHandler::StoreConfigId(const QByteArray& packet) {
    const int id = GetPacketByte(packet, 0);
    shadow_.DeviceValues[ParamCatalog::ConfigID] = QString::number(id);
    shadow_.DeviceConfigID = id;
    controls_.SetText(QStringLiteral("lblcfid"), QStringLiteral("ConfigID = %1").arg(id));
    info_.DeviceNotFound = false;
    controls_.SetText(QStringLiteral("ConfigFileIDLabel"), shadow_.SetParamDeviceFlags());
    shadow_.UpdateParamEnabled();
}

void ReceiveHandler::StoreInterpreterInformation(int sub, const QByteArray& packet) {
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
            for (int k = 0; k < 4; ++k) info_.InterpreterStamp0[k] = GetPacketByte(packet, k);
            break;
        case 1: {
            for (int k = 0; k < 4; ++k) info_.InterpreterStamp1[k] = GetPacketByte(packet, k);
            const int second = info_.InterpreterStamp0[2], minute = info_.InterpreterStamp0[3];
            const int hour = info_.InterpreterStamp1[0], day = info_.InterpreterStamp1[1];
            const int month = info_.InterpreterStamp1[2], year = info_.InterpreterStamp1[3];
            const bool plausible = hour < 25 && minute < 60 && second < 60 && day >= 1 && day <= 31 &&
                                   month >= 1 && month <= 12;
            if (plausible) {
                info_.InterpreterDateText = QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year + 2000);
                info_.InterpreterTimeText = QStringLiteral("%1:%2:%3")
                                                .arg(hour, 2, 10, QLatin1Char('0'))
                                                .arg(minute, 2, 10, QLatin1Char('0'))
                                                .arg(second, 2, 10, QLatin1Char('0'));
            } else {
                info_.InterpreterDateText = QStringLiteral("-");
                info_.InterpreterTimeText.clear();
            }
            break;
        }
        case 2: case 3: case 4: case 5: case 6: case 7:
            // Placed by subindex, so a repeated slice cannot garble the name; sub 2 starts a new one.
            if (sub == 2) info_.InterpreterNameParts.fill(QString());
            info_.InterpreterNameParts[std::size_t(sub - 2)] = pairText(0) + pairText(2);
            info_.InterpreterName = QStringList(info_.InterpreterNameParts.begin(), info_.InterpreterNameParts.end()).join(QString());
            if (sub == 7) ShowInterpreterInformation();
            break;
        default:
            break;
    }
}

void ReceiveHandler::ShowInterpreterInformation() {
    // The device's own number: the working copy is not filled by an information read.
    controls_.SetText(QStringLiteral("lblInfo(5)"), shadow_.DeviceValues[ParamCatalog::InterpreterSelect]);
    if (info_.InterpreterDateText == QLatin1String("-") && info_.InterpreterTimeText.isEmpty()) {
        controls_.SetText(QStringLiteral("lblInfo(6)"), QStringLiteral("???"));
        controls_.SetText(QStringLiteral("lblInfo(7)"), QStringLiteral("???"));
        return;
    }
    controls_.SetText(QStringLiteral("lblInfo(6)"), info_.InterpreterName);
    controls_.SetText(QStringLiteral("lblInfo(7)"), info_.InterpreterDateText + QStringLiteral("  ") + info_.InterpreterTimeText);
    info_.ActualInterpreterName = info_.InterpreterName;
    info_.ActualInterpreterDate = info_.InterpreterDateText + QStringLiteral("/") + info_.InterpreterTimeText;
}
