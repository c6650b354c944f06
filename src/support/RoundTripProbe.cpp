#include "support/RoundTripProbe.h"

#include <algorithm>
#include <cmath>

#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"

namespace {

constexpr int kTries = 3;  // a lost or damaged answer is asked for twice more
constexpr qint64 kPowerUpMs = 1000;

enum class Answer { Good, Damaged, None };

// Collects what the port receives and notes when the first frame ended.
class Receiver {
  public:
    Receiver(SerialPort& port, Clock& clock) : port_(port), clock_(clock) {
        port_.setEventHandler([this](CommEvent event) {
            if (event == CommEvent::Receive) Take();
        });
    }
    ~Receiver() { port_.setEventHandler({}); }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    void Clear() {
        (void)port_.readAll();
        bytes_.clear();
        endNs_ = -1;
    }
    bool FrameEnded() const { return endNs_ >= 0; }
    qint64 EndNs() const { return endNs_; }
    // The frame from its "@" to its carriage return.
    QByteArray Frame() const {
        const qsizetype start = bytes_.indexOf('@');
        const qsizetype end = bytes_.indexOf('\r', std::max<qsizetype>(start, 0));
        return start < 0 || end < 0 ? QByteArray() : bytes_.mid(start, end - start + 1);
    }

  private:
    void Take() {
        bytes_ += port_.readAll();
        if (endNs_ < 0 && !Frame().isEmpty()) endNs_ = clock_.NowNs();
    }

    SerialPort& port_;
    Clock& clock_;
    QByteArray bytes_;
    qint64 endNs_ = -1;
};

// One try: the request out, then its answer or the answer time.
Answer Ask(SerialPort& port, Clock& clock, Receiver& receiver, const QByteArray& frame, double* ms) {
    receiver.Clear();
    const qint64 startNs = clock.NowNs();
    if (!port.write(frame)) return Answer::None;
    clock.WaitFor([&receiver] { return receiver.FrameEnded(); }, Link::kTimeoutMs);
    if (!receiver.FrameEnded()) return Answer::None;
    const QByteArray answer = receiver.Frame();
    if (answer.size() != Link::kFrameLength || !FrameCheckOk(answer)) return Answer::Damaged;
    *ms = static_cast<double>(receiver.EndNs() - startNs) / 1e6;
    return Answer::Good;
}

// Up to three tries; counts what went wrong on the way. True when an answer came.
bool AskWithRetries(SerialPort& port, Clock& clock, Receiver& receiver, const QByteArray& frame,
                    RoundTrip* trip) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0 && trip) ++trip->retries;
        double ms = 0;
        const Answer answer = Ask(port, clock, receiver, frame, &ms);
        if (answer == Answer::Good) {
            if (trip) trip->timesMs.append(ms);
            return true;
        }
        if (answer == Answer::Damaged && trip) ++trip->checkErrors;
    }
    return false;
}

}  // namespace

void SummariseRoundTrip(RoundTrip& trip) {
    QList<double> sorted = trip.timesMs;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    trip.answered = static_cast<int>(n);
    if (n == 0) {
        trip.medianMs = trip.p99Ms = 0;
        return;
    }
    trip.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    const auto rank = static_cast<qsizetype>(std::ceil(0.99 * static_cast<double>(n)));
    trip.p99Ms = sorted[std::clamp<qsizetype>(rank, 1, n) - 1];
}

std::optional<RoundTrip> MeasureRoundTrip(SerialPort& port, Clock& clock, int requests) {
    port.setSettings(QString::fromLatin1(Link::kLineSettings));
    port.setRts(true);
    port.setDtr(true);
    Receiver receiver(port, clock);
    const QByteArray frame = EncodeFrame(MakePacket(PacketType::DownloadRequest, 0x2000, 0));

    // A transmitter that the port's DTR line has just powered up answers once it has booted; the
    // figures start with the first answer.
    if (!AskWithRetries(port, clock, receiver, frame, nullptr)) {
        clock.WaitMs(kPowerUpMs);
        if (!AskWithRetries(port, clock, receiver, frame, nullptr)) return std::nullopt;
    }
    RoundTrip trip;
    trip.requests = requests;
    for (int i = 0; i < requests; ++i) AskWithRetries(port, clock, receiver, frame, &trip);
    SummariseRoundTrip(trip);
    return trip;
}
