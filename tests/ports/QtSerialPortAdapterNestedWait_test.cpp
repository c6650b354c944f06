// A receive handler that waits (a device reset, an open message box) still gets the characters that
// arrive during its wait, inside that wait, as it does with the simulated port.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "ports/QtSerialPortAdapter.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The master side of a pseudo-terminal; the adapter opens the slave side like a serial port.
class PseudoTerminal {
  public:
    PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
        if (master_ >= 0 && (grantpt(master_) != 0 || unlockpt(master_) != 0)) {
            ::close(master_);
            master_ = -1;
        }
    }
    ~PseudoTerminal() {
        if (master_ >= 0) ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return QString::fromLocal8Bit(ptsname(master_)); }
    bool Send(const QByteArray& bytes) const {
        return ::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

  private:
    int master_;
};

TEST(QtSerialPortAdapter, CharactersArrivingWhileTheHandlerWaitsAreDeliveredInsideThatWait) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.isOpen());
    QtSerialPortAdapter port;
    port.setPortName(pty.slavePath());
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();

    const QByteArray first("first answer");
    const QByteArray second("second answer");
    QByteArray beforeWait, duringWait, afterWait;
    int depth = 0;
    bool waited = false;
    QEventLoop* wait = nullptr;
    QEventLoop test;

    port.setEventHandler([&](CommEvent event) {
        if (event != CommEvent::Receive) return;
        ++depth;
        const QByteArray bytes = port.readAll();
        if (depth > 1) {
            duringWait += bytes;
            if (duringWait == second && wait) wait->quit();
        } else if (waited) {
            afterWait += bytes;
        } else {
            beforeWait += bytes;
            if (beforeWait == first) {
                // Waits as a modal box does; the fail-safe only keeps a broken build from hanging.
                waited = true;
                QEventLoop nested;
                wait = &nested;
                QTimer::singleShot(3000, &nested, &QEventLoop::quit);
                QTimer::singleShot(50, &nested, [&] { EXPECT_TRUE(pty.Send(second)); });
                nested.exec();
                wait = nullptr;
                test.quit();
            }
        }
        --depth;
    });

    ASSERT_TRUE(pty.Send(first));
    QTimer::singleShot(3000, &test, &QEventLoop::quit);
    test.exec();

    EXPECT_EQ(beforeWait.toStdString(), first.toStdString());
    EXPECT_TRUE(waited);
    EXPECT_EQ(duringWait.toStdString(), second.toStdString()) << "delivered during the wait";
    EXPECT_EQ(afterWait.toStdString(), "") << "delivered only after the handler returned";
}

}  // namespace
#endif
