/*
 * Bridges a pseudo-terminal's master side to an in-process SerialPort that plays the device. Bytes
 * a client writes to the slave are read from the master, shown frame by frame to the optional tap
 * and written to the port; the port's Receive events send its answers back through WriteMaster,
 * which queues them in out_ and flushes them to the master. Start creates the master and the
 * notifiers that drive reading and writing. A failed read disables the read notifier, and the
 * single-shot retry timer enables it again.
 */
#include "sim/PtyServer.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "link/LinkConstants.h"
#include "sim/ReplayPort.h"
#include "sim/SimulatedPort.h"

namespace {

constexpr int kRetryMs = 50;
// Unsent answers beyond this are dropped, as a line with nobody listening would lose them.
constexpr qsizetype kMaxPending = 64 * 1024;

// Raw mode at 38400 baud; a descriptor whose settings cannot be read is left as it is, and a
// failing tcsetattr is ignored.
void MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return;
    cfmakeraw(&tio);
    cfsetispeed(&tio, B38400);
    cfsetospeed(&tio, B38400);
    tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

PtyServer::PtyServer(TransmitterModel& model, QObject* parent) : QObject(parent), clock_(this) {
    elapsed_.start();
    auto port = std::make_unique<SimulatedPort>(clock_, model);
    port->setTimeSource([this] { return elapsed_.nsecsElapsed(); });
    // A non-owning pointer for Simulated(); ownership moves into port_ through Attach.
    simulated_ = port.get();
    Attach(std::move(port));
}

PtyServer::PtyServer(ReplayScript script, QObject* parent) : QObject(parent), clock_(this) {
    Attach(std::make_unique<ReplayPort>(clock_, std::move(script)));
}

void PtyServer::Attach(std::unique_ptr<SerialPort> port) {
    port_ = std::move(port);
    port_->setPortName(QString::fromLatin1(SimulatedPort::kPortName));
    port_->setSettings(QString::fromLatin1(Link::kLineSettings));
    port_->open();
    // Each Receive event drains all the port holds and sends it towards the client; other events
    // are ignored.
    port_->setEventHandler([this](CommEvent event) {
        if (event == CommEvent::Receive) WriteMaster(port_->readAll());
    });
    retry_.setInterval(kRetryMs);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (readNotifier_) readNotifier_->setEnabled(true);
        ReadMaster();
    });
}

PtyServer::~PtyServer() {
    // The notifiers are deleted before the descriptors they watch are closed; a partial Start
    // leaves descriptors open for this to close.
    delete readNotifier_;
    delete writeNotifier_;
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PtyServer::Start(QString* error) {
    // strerror(errno) is read when the lambda runs, so it must be called right after the failing
    // step.
    auto fail = [error](const char* what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail("posix_openpt");
    if (::grantpt(master_) != 0) return fail("grantpt");
    if (::unlockpt(master_) != 0) return fail("unlockpt");
    // ptsname's buffer may be overwritten by a later call, so the name is copied into slavePath_
    // straight away.
    const char* name = ::ptsname(master_);
    if (!name) return fail("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);

    // Holding a slave handle of our own keeps the master readable between clients; raw mode keeps
    // the line discipline from touching the frames (no echo, CR stays CR).
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return fail("open slave");
    MakeRaw(slave_);
    MakeRaw(master_);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // Since the master is non-blocking, ReadMaster drains it up to EAGAIN on each activation
    // without stalling the event loop.
    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read);
    connect(readNotifier_, &QSocketNotifier::activated, this, [this] { ReadMaster(); });
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write);
    // Write readiness is watched only while out_ holds bytes the master would not take; a writable
    // descriptor would fire it continuously.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { FlushOut(); });
    return true;
}

void PtyServer::ReadMaster() {
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            const QByteArray bytes(buffer, static_cast<qsizetype>(n));
            // requests_ keeps partial frames across reads, so a frame split over two chunks is
            // still reported once it completes.
            Observe(requests_, bytes, &FrameTap::FrameToDevice);
            port_->write(bytes);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // EIO (no client on the slave side) or end of file: look again a little later.
        PauseReading();
        return;
    }
}

void PtyServer::Observe(SimFrameAssembler& assembler, const QByteArray& bytes,
                        void (FrameTap::*report)(const QByteArray&)) {
    if (!tap_) return;
    for (const char c : bytes)
        if (const auto frame = assembler.Push(c)) (tap_->*report)(*frame);
}

void PtyServer::PauseReading() {
    if (readNotifier_) readNotifier_->setEnabled(false);
    retry_.start();
}

void PtyServer::WriteMaster(const QByteArray& bytes) {
    Observe(answers_, bytes, &FrameTap::FrameFromDevice);
    out_.append(bytes);
    // Keeps only the newest 64 KiB: 65000 queued bytes plus 1000 new give 66000, and the oldest
    // 464 are dropped.
    if (out_.size() > kMaxPending) out_.remove(0, out_.size() - kMaxPending);
    FlushOut();
}

void PtyServer::FlushOut() {
    while (!out_.isEmpty()) {
        const ssize_t n = ::write(master_, out_.constData(), static_cast<size_t>(out_.size()));
        if (n > 0) {
            out_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            writeNotifier_->setEnabled(true);
            return;
        }
        out_.clear();  // the line is gone; nothing to deliver to
        break;
    }
    // Reached once the queue is empty or discarded, so the write notifier stops firing.
    if (writeNotifier_) writeNotifier_->setEnabled(false);
}
