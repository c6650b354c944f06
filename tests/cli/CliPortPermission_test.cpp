// A port the system refuses for lack of rights: the open-port message says which group owns the
// device and how to join it, in the desktop's message box and on velmora-cli's standard error
// (exit status 2).

#include <gtest/gtest.h>

#include <QTextStream>

#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"
#include "support/SimRig.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A device file the user may not open: opening fails as the system reports a permission error.
class DeniedPort : public SimulatedPort {
  public:
    // failOpen makes every open attempt fail; the overrides below then make that failure read as a
    // denied permission on a fixed device path.
    DeniedPort(Clock& clock, QString group) : SimulatedPort(clock, 3), group_(std::move(group)) {
        SimFaults faults;
        faults.failOpen = true;
        setFaults(faults);
    }
    bool accessDenied() const override { return true; }
    QString devicePath() const override { return u"/dev/ttyUSB0"_s; }
    // The group fills the group-name and usermod lines; an empty group gives the line asking the
    // administrator instead, as the third case shows.
    QString deviceGroup() const override { return group_; }

  private:
    QString group_;
};

// One language and group, with the message lines OpenPort is expected to produce for them.
struct Case {
    int language;
    QString group;
    QStringList expectedLines;
};

// Language 0 is English and 1 is German, matching the '--lang' chosen in the command-line test.
// Each expected message has one entry per line, with an empty entry for the blank line.
const Case kCases[] = {
    {0,
     u"dialout"_s,
     {u"COM=/dev/ttyUSB0 already in use or not available !"_s, u""_s,
      u"Access to /dev/ttyUSB0 was denied: only members of the group \"dialout\" may open it."_s,
      u"Join the group with"_s, u"    sudo usermod -aG dialout $USER"_s, u"then log out and in again."_s}},
    {1,
     u"uucp"_s,
     {u"COM=/dev/ttyUSB0 wird bereits benutzt!"_s, u""_s,
      u"Zugriff auf /dev/ttyUSB0 verweigert: nur Mitglieder der Gruppe \"uucp\" dürfen es öffnen."_s,
      u"In die Gruppe eintreten mit"_s, u"    sudo usermod -aG uucp $USER"_s,
      u"danach ab- und wieder anmelden."_s}},
    {0,
     QString(),
     {u"COM=/dev/ttyUSB0 already in use or not available !"_s, u""_s,
      u"Access to /dev/ttyUSB0 was denied. Ask the administrator for read and write access to it."_s}},
};

}  // namespace

TEST(PortPermission, TheOpenPortMessageNamesTheGroupAndHowToJoinIt) {
    for (const Case& c : kCases) {
        VirtualClock clock;
        DeniedPort port(clock, c.group);
        RecordingView view;
        ScriptedDialogs dialogs;
        FixedPortLister lister;
        MainLogic logic(port, clock, view, dialogs, lister);
        logic.portState.intComPort = PortId(u"/dev/ttyUSB0"_s);
        // Port and language are set straight on the logic, so OpenPort needs no earlier setup.
        logic.language.ActLanguage = static_cast<qint16>(c.language);

        EXPECT_FALSE(logic.OpenPort());

        ASSERT_EQ(dialogs.shown.size(), 1);
        // The dialog gets the lines joined by CRLF.
        EXPECT_EQ(dialogs.shown[0].text, c.expectedLines.join(u"\r\n"_s))
            << c.language << c.group.toStdString();
        EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Critical);
    }
}

TEST(PortPermission, OtherOpenFailuresKeepTheirPlainMessage) {
    VirtualClock clock;
    SimulatedPort port(clock, 3);
    // Opening fails here for a missing device, not for rights, so the text stops after its first
    // line.
    port.setServedPortNames({u"/dev/ttyS0"_s});  // /dev/ttyUSB0 is missing
    RecordingView view;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic(port, clock, view, dialogs, lister);
    logic.portState.intComPort = PortId(u"/dev/ttyUSB0"_s);

    EXPECT_FALSE(logic.OpenPort());

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, u"COM=/dev/ttyUSB0 already in use or not available !"_s);
}

TEST(PortPermission, VelmoraCliExitsTwoWithTheSameText) {
    for (const Case& c : kCases) {
        const CliParseResult parsed = ParseCliArguments(
            {u"--port"_s, u"/dev/ttyUSB0"_s, u"--lang"_s, c.language == 1 ? u"de"_s : u"en"_s, u"detect"_s});
        ASSERT_TRUE(parsed.options);
        VirtualClock clock;
        DeniedPort port(clock, c.group);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // The same DeniedPort, reached through the command-line runner instead of MainLogic.
        CliRunner runner(port, clock, outStream, errStream, *parsed.options);

        EXPECT_EQ(runner.Run(), kExitNoDevice);
        // Flushed so that err holds the whole text before it is searched. Trimming leaves the
        // blank line empty, and an empty string is contained in any text.
        errStream.flush();
        // Standard error shows the message's lines indented under its title.
        for (const QString& line : c.expectedLines)
            EXPECT_TRUE(err.contains(line.trimmed()))
                << err.toStdString() << "\nlacks: " << line.toStdString();
        // Nothing reaches standard output on this failure.
        EXPECT_TRUE(out.isEmpty());
    }
}
