// Help menu: About, Diagnostics (the port doctor's findings) and the support bundle.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>

#include "shell/DiagnosticsDialog.h"
#include "support/WindowRig.h"
#include "support/ZipArchive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Stands in for the real ports: the port is refused to a user outside its group.
QList<PortDiagnosis> Refused(const QStringList& names) {
    // Builds one diagnosis per port name, each refused because the user is not in the port's
    // group. Tests install it as runDoctor so no real port is probed.
    QList<PortDiagnosis> diagnoses;
    for (const QString& name : names) {
        PortDiagnosis d;
        d.name = name;
        d.access.denied = true;
        d.access.group = u"dialout"_s;
        d.access.userInGroup = false;
        d.access.error = u"Permission denied"_s;
        diagnoses.append(d);
    }
    return diagnoses;
}

TEST(SupportMenu, TheMenuThatHoldsAboutOffersDiagnosticsAndTheBundle) {
    WindowRig rig;
    rig.logic.Start();
    auto* menu = rig.Find<QMenu>(u"mnuHelpMenu"_s);
    ASSERT_TRUE(menu);
    QStringList names;
    // Separators are skipped, and the order of the remaining actions must match.
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) names.append(action->objectName());
    EXPECT_EQ(names, (QStringList{u"mnuHelp"_s, u"mnuDiagnostics"_s, u"mnuSupportBundle"_s}));
    EXPECT_EQ(rig.Action(u"mnuDiagnostics"_s)->text(), u"Diagnostics"_s);
    EXPECT_EQ(rig.Action(u"mnuSupportBundle"_s)->text(), u"Create support bundle..."_s);
}

TEST(SupportMenu, DiagnosticsLetsThePortGoExaminesItAndConnectsAgain) {
    WindowRig rig;
    // Puts a serial port ahead of the simulated transmitter, so the doctor has a system port to
    // examine.
    rig.lister.entries.prepend(PortEntry{u"/dev/ttyUSB7"_s, u"FT232R USB UART"_s});
    rig.logic.Start();
    rig.Action(u"mnuCOM(1)"_s)->trigger();
    rig.RunUntilIdle();
    ASSERT_EQ(rig.logic.checkedComEntry, 0);
    ASSERT_EQ(rig.logic.shadow.DeviceConfigID, 3);

    QStringList examined;
    bool openMeanwhile = true;
    // The stub records which ports it was given and whether the link's port was still open while
    // it ran.
    rig.window.runDoctor = [&](const QStringList& names) {
        examined = names;
        openMeanwhile = rig.logic.port().isOpen();
        return Refused(names);
    };
    rig.Action(u"mnuDiagnostics"_s)->trigger();

    // The simulated transmitter is no port of the system's.
    EXPECT_EQ(examined, QStringList{u"/dev/ttyUSB7"_s});
    // The port is released during the examination and reopened afterwards on the same entry, with
    // the same configuration.
    EXPECT_FALSE(openMeanwhile);
    EXPECT_EQ(rig.logic.checkedComEntry, 0);
    EXPECT_TRUE(rig.logic.port().isOpen());
    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 3);
    DiagnosticsDialog* shown = rig.window.DiagnosticsWindow();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->Report().startsWith(u"/dev/ttyUSB7\n"_s));
    // The report turns the refused group access into the command that adds the user to the group.
    EXPECT_TRUE(shown->Report().contains(u"sudo usermod -aG dialout $USER"_s))
        << shown->Report().toStdString();
}

TEST(SupportMenu, CreateSupportBundleWritesTheZipAndNamesIt) {
    WindowRig rig;
    rig.logic.Start();
    // The bundle also runs the doctor, and Refused keeps real ports out of it.
    rig.window.runDoctor = Refused;
    const QString path = rig.settingsDir.filePath(u"support.zip"_s);
    QString filter;
    // Records the file filter offered and answers with a fixed path.
    rig.window.askBundlePath = [&](const QString& f) {
        filter = f;
        return path;
    };
    rig.Action(u"mnuSupportBundle"_s)->trigger();

    EXPECT_EQ(filter, u"Zip files (*.zip)"_s);
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].text, u"Support bundle written: "_s + path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    // The written file must parse as a zip, with versions.txt as its first member.
    const std::optional<QList<ZipMember>> members = ReadZip(file.readAll(), &error);
    ASSERT_TRUE(members) << error.toStdString();
    ASSERT_GE(members->size(), 2);
    EXPECT_EQ(members->at(0).name, u"versions.txt"_s);
    EXPECT_TRUE(members->at(0).data.startsWith("velmora "));

    // Cancelled: nothing is written, nothing said.
    rig.window.askBundlePath = [](const QString&) { return QString(); };
    // An empty path counts as a cancel, so the message count stays at one.
    rig.Action(u"mnuSupportBundle"_s)->trigger();
    EXPECT_EQ(rig.dialogs.shown.size(), 1);
}

}  // namespace
