#include "sim/SimulatedPort.h"

#include <algorithm>

#include "link/LinkConstants.h"
#include "sim/SimFrameCodec.h"
#include "sim/SimWireTiming.h"

SimulatedPort::SimulatedPort(Clock& clock, TransmitterModel& model)
    : clock_(clock),
      model_(&model),
      nowNs_([&clock] { return clock.TickCount() * 1'000'000; }),
      processingNs_(SimWireTiming::kDefaultProcessingMs * 1'000'000),
      bootNs_(SimWireTiming::kDefaultBootMs * 1'000'000) {}

SimulatedPort::SimulatedPort(Clock& clock, int configId)
    : SimulatedPort(clock, *new TransmitterModel(configId)) {
    ownModel_.reset(model_);
}

SimulatedPort::~SimulatedPort() = default;

void SimulatedPort::setSettings(const QString& settings) { settings_ = settings; }

bool SimulatedPort::LineSettingsMatch() const {
    const QStringList parts = settings_.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    return parts[0].trimmed().toInt() == SimWireTiming::kBaudRate &&
           parts[1].trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
           parts[2].trimmed().toInt() == 8 && parts[3].trimmed().toInt() == 1;
}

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

void SimulatedPort::close() {
    if (!open_) return;
    open_ = false;
    ++portEpoch_;
    rx_.clear();
}

bool SimulatedPort::deviceReady() const { return dtr_ && nowNs_() >= bootUntilNs_; }

void SimulatedPort::setDtr(bool on) {
    if (on == dtr_) return;
    dtr_ = on;
    if (!on) {
        resetsAt_.push_back(model_->LogSize());
        model_->Reset();
        ++deviceEpoch_;
        assembler_.Clear();
    } else {
        bootUntilNs_ = nowNs_() + bootNs_;
    }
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
    const bool understood = dtr_ && LineSettingsMatch();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!understood) continue;
        if (auto frame = assembler_.Push(bytes[i]))
            ScheduleHandling(*frame, start + SimWireTiming::CharsNs(i + 1));
    }
    requestLineFreeNs_ = start + SimWireTiming::CharsNs(bytes.size());
    return true;
}

QByteArray SimulatedPort::readAll() {
    QByteArray bytes;
    bytes.swap(rx_);
    return bytes;
}

void SimulatedPort::ScheduleHandling(const QByteArray& frame, qint64 arrivalNs) {
    const qint64 handledNs = arrivalNs + processingNs_;
    const quint64 epoch = deviceEpoch_;
    std::weak_ptr<int> alive = alive_;
    clock_.CallLater(SimWireTiming::DelayMs(nowNs_(), handledNs), [this, alive, epoch, frame, handledNs] {
        if (alive.expired() || epoch != deviceEpoch_) return;
        Handle(frame, handledNs);
    });
}

void SimulatedPort::Handle(const QByteArray& frame, qint64 handledNs) {
    const quint64 n = ++requests_;
    if (!dtr_ || handledNs < bootUntilNs_) return;
    if (faults_.noAnswers || (faults_.stopAnsweringAfter > 0 && n > faults_.stopAnsweringAfter)) return;

    QByteArray answer = AnswerFor(frame, n);
    if (faults_.dropAnswerTo.count(n)) return;
    answer = ApplyAnswerFaults(answer);
    ++answers_;

    QByteArray bytes = faults_.noiseBeforeFrame + answer;
    if (faults_.twoFramesInOneChunk) bytes += answer;

    qint64 extraMs = faults_.extraDelayMs;
    if (const auto late = faults_.lateAnswerTo.find(n); late != faults_.lateAnswerTo.end())
        extraMs += late->second;
    const qint64 start = std::max(handledNs + std::max<qint64>(0, extraMs) * 1'000'000, answerLineFreeNs_);
    answerLineFreeNs_ = start + SimWireTiming::CharsNs(bytes.size());

    std::vector<int> cuts;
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
        const qint64 arrivesNs = start + SimWireTiming::CharsNs(cut);
        clock_.CallLater(SimWireTiming::DelayMs(nowNs_(), arrivesNs),
                         [this, alive, deviceEpoch, portEpoch, chunk] {
                             if (alive.expired() || deviceEpoch != deviceEpoch_ || portEpoch != portEpoch_)
                                 return;
                             Deliver(chunk);
                         });
        from = cut;
    }
}

QByteArray SimulatedPort::AnswerFor(const QByteArray& frame, quint64 requestNumber) {
    const auto forced = faults_.answerTypeFor.find(requestNumber);
    const auto decoded = SimFrameCodec::Decode(frame);
    const SimPacket request = decoded ? SimPacket::FromBytes(decoded->packet) : SimPacket{};
    const bool ignored = decoded && request.type == PacketType::Upload && faults_.ignoreUploadsTo.count(request.index);
    if (forced == faults_.answerTypeFor.end() && !ignored) return model_->HandleFrame(frame);
    if (decoded) model_->Record(request);
    if (ignored) return SimFrameCodec::Encode(request.AnswerOf(PacketType::UploadComplete, request.data).ToBytes());
    return SimFrameCodec::Encode(request.AnswerOf(forced->second).ToBytes());
}

QByteArray SimulatedPort::ApplyAnswerFaults(QByteArray answer) const {
    if (!faults_.reportConfigIdZero && !faults_.corruptCheckByte) return answer;
    const auto decoded = SimFrameCodec::Decode(answer);
    if (!decoded) return answer;
    SimPacket packet = SimPacket::FromBytes(decoded->packet);
    if (faults_.reportConfigIdZero && packet.type == PacketType::DownloadResponse &&
        packet.index == TransmitterModel::kParamFirst && packet.sub == 0)
        packet.data[0] = 0;
    answer = SimFrameCodec::Encode(packet.ToBytes());
    if (faults_.corruptCheckByte) {
        const quint8 wrong = static_cast<quint8>(SimFrameCodec::CheckByte(packet.ToBytes()) + 1);
        answer.replace(17, 2, QByteArray::number(wrong, 16).rightJustified(2, '0').toUpper());
    }
    return answer;
}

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
