#include "support/SysfsPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ReadLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(file.read(256)).trimmed();
}

std::optional<quint16> ReadHexId(const QString& path) {
    bool ok = false;
    const uint id = ReadLine(path).toUInt(&ok, 16);
    if (!ok || id > 0xFFFF) return std::nullopt;
    return static_cast<quint16>(id);
}

// The USB device a tty hangs on is the nearest folder above it that names a vendor; the walk stops
// at the tree's root.
QString UsbDeviceFolder(const QString& deviceFolder, const QString& root) {
    QDir dir(deviceFolder);
    for (int up = 0; up < 6 && dir.absolutePath().startsWith(root) && dir.absolutePath() != root; ++up) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("idVendor")))) return dir.absolutePath();
        if (!dir.cdUp()) break;
    }
    return QString();
}

}  // namespace

SysfsPort ReadSysfsPort(const QString& devicePath, const QString& sysfsRoot) {
    SysfsPort port;
    // The kernel names a device by its path below /dev: "ttyUSB0", "pts/3".
    const QString dev = QStringLiteral("/dev/");
    port.name = devicePath.startsWith(dev) ? devicePath.mid(dev.size()) : QFileInfo(devicePath).fileName();
    const QString root = QFileInfo(sysfsRoot).canonicalFilePath();
    if (root.isEmpty() || port.name.isEmpty()) return port;
    const QString link = root + QStringLiteral("/class/tty/") + port.name + QStringLiteral("/device");
    const QString device = QFileInfo(link).canonicalFilePath();
    if (device.isEmpty()) return port;  // a pseudo-terminal or a virtual console

    port.driver = QFileInfo(QFileInfo(device + QStringLiteral("/driver")).canonicalFilePath()).fileName();
    // FTDI chips keep the timer on the tty's own device; other drivers one level up, on the interface.
    for (const QString& candidate : {link + QStringLiteral("/latency_timer"),
                                     QFileInfo(device).absolutePath() + QStringLiteral("/latency_timer")}) {
        bool ok = false;
        const int ms = ReadLine(candidate).toInt(&ok);
        if (!ok) continue;
        port.latencyTimerMs = ms;
        port.latencyTimerPath = candidate;
        break;
    }

    const QString usb = UsbDeviceFolder(device, root);
    if (usb.isEmpty()) return port;
    port.vendorId = ReadHexId(usb + QStringLiteral("/idVendor"));
    port.productId = ReadHexId(usb + QStringLiteral("/idProduct"));
    port.product = ReadLine(usb + QStringLiteral("/product"));
    if (port.vendorId && port.productId) port.chip = FindUsbSerialChip(*port.vendorId, *port.productId);
    return port;
}
