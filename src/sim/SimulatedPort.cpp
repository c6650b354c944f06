/*
 * Implements the simulated port. write() feeds bytes through the frame assembler and schedules
 * each complete frame on the clock for when its last character has arrived plus the processing
 * time. Handle() then gets an answer from the model, with the fault settings in faults_ applied by
 * request number, places it on the answer line and schedules its delivery in chunks. Deliver()
 * fills the receive buffer and fires the event handler. Two line-free times keep traffic in each
 * direction one after another. Epoch counters and a weak reference to alive_ let callbacks still
 * queued notice a reset, a close or a destroyed port, and then do nothing.
 */
#include "sim/SimulatedPort.h"

#include <algorithm>

#include "link/LinkConstants.h"
#include "sim/SimFrameCodec.h"
#include "sim/SimWireTiming.h"

// The default time source holds the clock by reference, as clock_ does, so the clock must outlive
// the port.
SimulatedPort::SimulatedPort(Clock& clock, TransmitterModel& model)
    : clock_(clock),
      model_(&model),
      nowNs_([&clock] { return clock.NowNs(); }),
      processingNs_(SimWireTiming::kDefaultProcessingMs * 1'000'000),
      bootNs_(SimWireTiming::kDefaultBootMs * 1'000'000) {}

// The model is allocated before delegating so that the other constructor can bind to it. ownModel_
// then takes ownership of the same object that model_ points at.
SimulatedPort::SimulatedPort(Clock& clock, int configId)
    : SimulatedPort(clock, *new TransmitterModel(configId)) {
    ownModel_.reset(model_);
}

SimulatedPort::~SimulatedPort() = default;

void SimulatedPort::setSettings(const QString& settings) { settings_ = settings; }

// Accepts only four comma-separated parts, trimmed, with a case-insensitive parity. For example
// "38400, n, 8, 1" matches, while "38400,N,8" or "19200,N,8,1" do not. On a mismatch, write()
// still occupies the line, but the device makes nothing of the bytes.
bool SimulatedPort::LineSettingsMatch() const {
    const QStringList parts = settings_.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    return parts[0].trimmed().toInt() == SimWireTiming::kBaudRate &&
           parts[1].trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
           parts[2].trimmed().toInt() == 8 && parts[3].trimmed().toInt() == 1;
}

// Opening a port that is already open succeeds and clears nothing. failOpen is checked before the
// name list, so it fails even for a served name.
bool SimulatedPort::open() {
    if (open_) return true;
    if (faults_.failOpen) {
        error_ = QStringLiteral("Permission denied");
        return false;
    }
    if (!served_.isEmpty() && !served_.contains(name_)) {
        error_ = QStringLiteral("No such file or directory");
        return false;
    }
    error_.clear();
    open_ = true;
    rx_.clear();
    return true;
}

// Bumping portEpoch_ drops answer chunks that are still scheduled for delivery. Frames already on
// their way to the device are still handled and still change the model.
void SimulatedPort::close() {
    if (!open_) return;
    open_ = false;
    ++portEpoch_;
    rx_.clear();
}

// The boot deadline starts at 0, so the device is ready from construction until DTR or presence is
// next raised.
bool SimulatedPort::deviceReady() const { return present_ && dtr_ && nowNs_() >= bootUntilNs_; }

// On falling DTR, the current log length is recorded before the reset, so resetsAt_[k] is the log
// position of the first packet after the k-th reset. Rising DTR starts a boot of bootNs_, during
// which Handle ignores frames.
void SimulatedPort::setDtr(bool on) {
    if (on == dtr_) return;
    dtr_ = on;
    if (!on) {
        resetsAt_.push_back(model_->LogSize());
        PowerDown();
    } else {
        bootUntilNs_ = nowNs_() + bootNs_;
    }
}

// Works like setDtr but records no reset position. Removing the unit resets the model in the same
// way.
void SimulatedPort::SetUnitPresent(bool present) {
    if (present == present_) return;
    present_ = present;
    if (!present)
        PowerDown();
    else
        bootUntilNs_ = nowNs_() + bootNs_;
}

// Bumping deviceEpoch_ cancels frames still waiting to be handled and answers not yet delivered.
// Clearing the assembler drops a partly received frame.
void SimulatedPort::PowerDown() {
    model_->Reset();
    ++deviceEpoch_;
    assembler_.Clear();
}

bool SimulatedPort::write(const QByteArray& bytes) {
    if (!open_) {
        error_ = QStringLiteral("Device not open");
        return false;
    }
    if (faults_.failWrites) {
        error_ = QStringLiteral("Input/output error");
        return false;
    }
    // Characters queue behind those still on the wire; a device held in reset or listening at
    // another speed makes nothing of them.
    const qint64 start = std::max(nowNs_(), requestLineFreeNs_);
    // Presence, DTR and settings are judged once, at write time. A later change only matters
    // through the checks in Handle.
    const bool understood = present_ && dtr_ && LineSettingsMatch();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!understood) continue;
        // Frame i's handling is timed from the arrival of its last character, which is i + 1
        // characters after start.
        if (auto frame = assembler_.Push(bytes[i]))
            ScheduleHandling(*frame, start + SimWireTiming::CharsNs(i + 1));
    }
    // The line is busy for every byte, understood or not. Each character takes 260417 ns, so 20
    // bytes written at t on a free line keep it busy until t + 5208340 ns, about t + 5.2 ms.
    requestLineFreeNs_ = start + SimWireTiming::CharsNs(bytes.size());
    return true;
}

// Swapping hands over everything received and leaves rx_ empty.
QByteArray SimulatedPort::readAll() {
    QByteArray bytes;
    bytes.swap(rx_);
    return bytes;
}

// The device epoch is captured now, so a reset between arrival and handling drops this frame. The
// delay is measured from the current time.
void SimulatedPort::ScheduleHandling(const QByteArray& frame, qint64 arrivalNs) {
    const qint64 handledNs = arrivalNs + processingNs_;
    const quint64 epoch = deviceEpoch_;
    std::weak_ptr<int> alive = alive_;
    clock_.CallLaterNs(handledNs - nowNs_(), [this, alive, epoch, frame, handledNs] {
        if (alive.expired() || epoch != deviceEpoch_) return;
        Handle(frame, handledNs);
    });
}

// Does nothing on a closed port. The handler is copied so that it can replace handler_ during the
// call without destroying the function that is running.
void SimulatedPort::Unplug() {
    if (!open_) return;
    close();
    error_ = QStringLiteral("Resource error");
    if (handler_) {
        const EventHandler handler = handler_;
        handler(CommEvent::PortFailed);
    }
}

// requests_ counts every frame that reaches this point, including frames that are silenced or lost
// to an unplug.
void SimulatedPort::Handle(const QByteArray& frame, qint64 handledNs) {
    const quint64 n = ++requests_;
    // portLostAt counts from 1. unplugged_ makes the unplug happen only once. The request that
    // triggers it reaches neither the model nor its log.
    if (faults_.portLostAt != 0 && n >= faults_.portLostAt && !unplugged_) {
        // Pulled out while this request was on its way: the device never sees it.
        unplugged_ = true;
        Unplug();
        return;
    }
    // DTR low or still booting at handling time: the request is counted, but the model never sees
    // it.
    if (!dtr_ || handledNs < bootUntilNs_) return;
    // For example, stopAnsweringAfter = 3 answers requests 1 to 3 and none after them.
    if (faults_.noAnswers || (faults_.stopAnsweringAfter > 0 && n > faults_.stopAnsweringAfter)) return;

    QByteArray answer = AnswerFor(frame, n);
    // A dropped answer has already been produced, so the model's state and log reflect the request
    // even though nothing is sent back.
    if (faults_.dropAnswerTo.count(n)) return;
    answer = ApplyAnswerFaults(answer, n);
    ++answers_;

    // Noise precedes only the first copy. twoFramesInOneChunk appends a copy within the same
    // chunk, while repeatEveryAnswer's copy starts at its own cut.
    QByteArray bytes = faults_.noiseBeforeFrame + answer;
    if (faults_.twoFramesInOneChunk) bytes += answer;
    std::vector<int> cuts;
    if (faults_.repeatEveryAnswer) {
        cuts.push_back(static_cast<int>(bytes.size()));
        bytes += answer;
    }

    qint64 extraMs = faults_.extraDelayMs;
    if (const auto late = faults_.lateAnswerTo.find(n); late != faults_.lateAnswerTo.end())
        extraMs += late->second;
    // Negative extra delays count as zero. Answers queue on their own line: an answer handled at
    // 10 ms while the previous one occupies the line until 12 ms starts at 12 ms.
    const qint64 start = std::max(handledNs + std::max<qint64>(0, extraMs) * 1'000'000, answerLineFreeNs_);
    answerLineFreeNs_ = start + SimWireTiming::CharsNs(bytes.size());

    // Cuts outside 1..size-1 are ignored, and duplicates merge. For example, cuts {5, 5} on a
    // 20-byte answer give the chunks [0,5) and [5,20).
    for (int cut : faults_.splitAnswerAt)
        if (cut > 0 && cut < bytes.size()) cuts.push_back(cut);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(static_cast<int>(bytes.size()));

    const quint64 deviceEpoch = deviceEpoch_;
    const quint64 portEpoch = portEpoch_;
    std::weak_ptr<int> alive = alive_;
    int from = 0;
    for (int cut : cuts) {
        const QByteArray chunk = bytes.mid(from, cut - from);
        // A chunk is delivered when its last character has arrived, which is cut characters after
        // start.
        const qint64 arrivesNs = start + SimWireTiming::CharsNs(cut);
        clock_.CallLaterNs(arrivesNs - nowNs_(), [this, alive, deviceEpoch, portEpoch, chunk] {
            // The port epoch captured above drops the chunk if the port is closed, even if it is
            // reopened before delivery.
            if (alive.expired() || deviceEpoch != deviceEpoch_ || portEpoch != portEpoch_) return;
            Deliver(chunk);
        });
        from = cut;
    }
}

// answerIndexFor, which applies only to decodable frames, lets the model handle and log the
// request. It then readdresses the answer to another index, and a download reports that object's
// data instead, or OperationFailed if it has none.
QByteArray SimulatedPort::AnswerFor(const QByteArray& frame, quint64 requestNumber) {
    const auto decoded = SimFrameCodec::Decode(frame);
    if (const auto other = faults_.answerIndexFor.find(requestNumber);
        other != faults_.answerIndexFor.end() && decoded) {
        const SimPacket request = SimPacket::FromBytes(decoded->packet);
        SimPacket answer = model_->HandlePacket(request);
        answer.index = static_cast<quint16>(other->second);
        if (request.type == PacketType::DownloadRequest) {
            const auto data = model_->ObjectData(other->second, request.sub);
            answer.type = data ? PacketType::DownloadResponse : PacketType::OperationFailed;
            answer.data = data ? *data : SimPacket::Data{};
        }
        return SimFrameCodec::Encode(answer.ToBytes());
    }
    const auto forced = faults_.answerTypeFor.find(requestNumber);
    // An undecodable frame leaves request at zero, so a forced type still gets an answer, but
    // nothing is recorded.
    const SimPacket request = decoded ? SimPacket::FromBytes(decoded->packet) : SimPacket{};
    const bool ignored =
        decoded && request.type == PacketType::Upload && faults_.ignoreUploadsTo.count(request.index);
    // Without a forced type or an ignored upload, the model's own frame handling answers,
    // including its check-error replies.
    if (forced == faults_.answerTypeFor.end() && !ignored) return model_->HandleFrame(frame);
    // In the remaining cases the request is logged but not executed. An ignored upload is
    // acknowledged as complete, with its data echoed, yet changes nothing. A forced type answers
    // with zero data.
    if (decoded) model_->Record(request);
    if (ignored)
        return SimFrameCodec::Encode(request.AnswerOf(PacketType::UploadComplete, request.data).ToBytes());
    return SimFrameCodec::Encode(request.AnswerOf(forced->second).ToBytes());
}

QByteArray SimulatedPort::ApplyAnswerFaults(QByteArray answer, quint64 requestNumber) const {
    const bool corrupt = faults_.corruptCheckByte || faults_.corruptAnswerTo.count(requestNumber) > 0;
    // The answer is re-encoded only when one of these faults applies.
    if (!faults_.reportConfigIdZero && !corrupt) return answer;
    const auto decoded = SimFrameCodec::Decode(answer);
    if (!decoded) return answer;
    SimPacket packet = SimPacket::FromBytes(decoded->packet);
    // reportConfigIdZero zeroes byte 0 of the answer to a download of (kParamFirst, 0).
    if (faults_.reportConfigIdZero && packet.type == PacketType::DownloadResponse &&
        packet.index == TransmitterModel::kParamFirst && packet.sub == 0)
        packet.data[0] = 0;
    answer = SimFrameCodec::Encode(packet.ToBytes());
    if (corrupt) {
        // The check byte at offset 17 is replaced by one more than the correct value, in
        // upper-case hex. A correct 0x3F becomes "40", and 0xFF wraps to "00".
        const quint8 wrong = static_cast<quint8>(SimFrameCodec::CheckByte(packet.ToBytes()) + 1);
        answer.replace(17, 2, QByteArray::number(wrong, 16).rightJustified(2, '0').toUpper());
    }
    return answer;
}

// Chunks that reach a closed port are lost. With 4090 bytes waiting, a 20-byte chunk leaves 4096
// bytes, and RxOver follows Receive.
void SimulatedPort::Deliver(const QByteArray& chunk) {
    if (!open_) return;
    rx_.append(chunk);
    const bool overflow = rx_.size() > kRxBufferSize;
    if (overflow) rx_.truncate(kRxBufferSize);
    if (!handler_) return;
    // The handler may wait and so run later deliveries inside this call; nothing here is used after it.
    const EventHandler handler = handler_;
    handler(CommEvent::Receive);
    if (overflow) handler(CommEvent::RxOver);
}
