// The group named in the permission message comes from the device file itself, and the adapter
// reports a refused open as such.

#include "ports/DeviceFileGroup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ports/QtSerialPortAdapter.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
TEST(DeviceFileGroup, IsTheGroupThatOwnsTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Root can hand the file to the group adapters belong to; anyone else sees their own group.
    const group* dialout = getgrnam("dialout");
    const bool handedOver =
        geteuid() == 0 && dialout &&
        chown(QFile::encodeName(path).constData(), static_cast<uid_t>(-1), dialout->gr_gid) == 0;
    const group* expected = handedOver ? dialout : getgrgid(getegid());
    ASSERT_NE(expected, nullptr);

    EXPECT_EQ(DeviceFileGroup(path), QString::fromLocal8Bit(expected->gr_name));
    EXPECT_EQ(DeviceFileGroup(dir.filePath(QStringLiteral("ttyUSB9"))), QString()) << "missing device";
}

TEST(DeviceFileGroup, TheAdapterReportsARefusedOpenWithTheFileAndItsGroup) {
    if (geteuid() == 0) GTEST_SKIP() << "root may open any file, so no open is refused";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));

    QtSerialPortAdapter port;
    port.setPortName(path);
    EXPECT_FALSE(port.open());
    EXPECT_TRUE(port.accessDenied());
    EXPECT_EQ(port.devicePath(), path);
    EXPECT_EQ(port.deviceGroup(), QString::fromLocal8Bit(getgrgid(getegid())->gr_name));
}
#endif
