#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/Clock.h"
#include "sim/SimulatedPort.h"

// A device tree laid out as Linux lays out /sys: a USB device with one interface whose tty is linked
// from class/tty.
class FakeSysfs {
  public:
    struct Adapter {
        QString tty;  // "ttyUSB0"
        QString vendorId, productId, product;
        QString driver;
        QString latencyTimer;           // empty: the driver has none
        bool ttyBelowInterface = true;  // usb-serial drivers: the tty is a device of its own
    };

    QString root() const { return dir_.path(); }

    void Add(const Adapter& a) {
        const QString usb = QStringLiteral("devices/pci0000:00/usb1/1-%1").arg(++count_);
        const QString interface = usb + QStringLiteral("/1-%1:1.0").arg(count_);
        const QString device = a.ttyBelowInterface ? interface + QLatin1Char('/') + a.tty : interface;
        Write(usb + QStringLiteral("/idVendor"), a.vendorId);
        Write(usb + QStringLiteral("/idProduct"), a.productId);
        Write(usb + QStringLiteral("/product"), a.product);
        if (!a.latencyTimer.isEmpty()) Write(device + QStringLiteral("/latency_timer"), a.latencyTimer);
        const QString driver = QStringLiteral("bus/usb/drivers/") + a.driver;
        QDir(root()).mkpath(driver);
        QDir(root()).mkpath(device);
        QFile::link(dir_.filePath(driver), dir_.filePath(device + QStringLiteral("/driver")));
        const QString link = QStringLiteral("class/tty/") + a.tty;
        QDir(root()).mkpath(link);
        QFile::link(QStringLiteral("../../../") + device, dir_.filePath(link + QStringLiteral("/device")));
    }

  private:
    void Write(const QString& relative, const QString& text) {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text.toLatin1() + '\n');
    }

    QTemporaryDir dir_;
    int count_ = 0;
};

// A port the system refuses to open: no permission, or another program holds it.
class DeniedPort : public SimulatedPort {
  public:
    DeniedPort(Clock& clock, QString group) : SimulatedPort(clock, 3), group_(std::move(group)) {
        SimFaults faults;
        faults.failOpen = true;
        setFaults(faults);
    }
    bool accessDenied() const override { return true; }
    QString deviceGroup() const override { return group_; }

  private:
    QString group_;
};

struct SupportRun {
    int status = -1;
    QString out;
    QString err;
};

// velmora-cli's doctor or bundle on `port`, with test-only folders set by `adjust`.
template <typename Adjust>
SupportRun RunSupportCli(SerialPort& port, Clock& clock, const QStringList& arguments, Adjust adjust) {
    SupportRun run;
    const CliParseResult parsed = ParseCliArguments(arguments);
    if (!parsed.options) {
        run.status = kExitUsage;
        run.err = parsed.error;
        return run;
    }
    CliOptions options = *parsed.options;
    adjust(options);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    CliRunner runner(port, clock, out, err, options);
    run.status = runner.Run();
    return run;
}
