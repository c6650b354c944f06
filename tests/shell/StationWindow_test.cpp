// The station's operator window: tiles that follow the station, the scanner fields, the keys, and
// the profile kept from anyone below Production level.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "StationWindowRig.h"
#include "lang/CaptionTable.h"

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// A keyboard-wedge scanner: the label's characters, then Enter, into whatever has the focus.
void Scan(const QString& label) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, label);
    QTest::keyClick(focus, Qt::Key_Return);
}

// Two units, one key: the unit whose label matches passes, the other is refused, and each tile
// says so in the language in force.
TEST(StationWindow, TilesShowPassAndFailFromTheStation) {
    StationWindowRig rig;
    rig.Open();
    ASSERT_TRUE(rig.window.Unlock(QStringLiteral("Gurken")));
    rig.ShowActive();

    Scan(StationRig::SerialOf(0));
    Scan(QStringLiteral("9820099999"));  // slot B's unit carries another serial number
    QSignalSpy stopped(rig.window.station(), &Station::allStopped);
    Press(Qt::Key_F5);
    EXPECT_FALSE(rig.Tile(0).startButton()->isEnabled());
    EXPECT_TRUE(rig.window.findChild<QPushButton*>(QStringLiteral("cmdStopAll"))->isEnabled());
    EXPECT_FALSE(rig.window.findChild<QPushButton*>(QStringLiteral("cmdProfile"))->isEnabled());
    ASSERT_TRUE(stopped.wait(120000));  // a guard against a hang only: the slots run in virtual time

    // Each slot stopped after its unit; the verdict stays in sight.
    EXPECT_EQ(rig.Tile(0).tone(), TileTone::Pass) << rig.Tile(0).detail().toStdString();
    EXPECT_EQ(rig.Tile(0).headline(), QStringLiteral("PASS"));
    EXPECT_EQ(rig.Tile(0).state(), QStringLiteral("Stopped"));
    EXPECT_EQ(rig.Tile(1).tone(), TileTone::Fail);
    EXPECT_EQ(rig.Tile(1).headline(), QStringLiteral("FAIL"));
    EXPECT_EQ(rig.Tile(1).detail(),
              QStringLiteral("the label 9820099999 does not match the unit's serial number %1")
                  .arg(StationRig::SerialOf(1)));
    EXPECT_FALSE(StationRig::Received(rig.station.units[1], PacketType::Upload));
    EXPECT_TRUE(rig.Tile(1).startButton()->isEnabled());

    rig.window.SetLanguage(1);
    EXPECT_EQ(rig.Tile(0).headline(), QStringLiteral("BESTANDEN"));
    EXPECT_EQ(rig.Tile(1).headline(), QStringLiteral("FEHLER"));
    EXPECT_TRUE(rig.Tile(1).detail().startsWith(QStringLiteral("das Etikett 9820099999 passt nicht")));
}

TEST(StationWindow, TilesFollowEachStateOfTheirSlot) {
    StationWindowRig rig;
    rig.Open();
    SlotStatus running;
    running.state = SlotState::Running;
    running.phase = SlotPhase::Write;
    running.progress = 40;
    running.timeLeftMs = 2100;
    SlotStatus noAdapter;
    noAdapter.state = SlotState::NoAdapter;
    noAdapter.noteKey = QStringLiteral("station.note.noAdapter");
    noAdapter.noteArgs = {QStringLiteral("/dev/serial/by-path/x")};
    SlotStatus lost;
    lost.state = SlotState::Failed;
    lost.last.outcome = SlotOutcome::Fail;
    lost.last.phase = SlotPhase::Write;
    lost.last.reasonKey = QStringLiteral("station.reason.lost");
    lost.last.reasonArgs = {QStringLiteral("J7")};
    SlotStatus waiting;
    waiting.state = SlotState::WaitingForUnit;
    waiting.label = QStringLiteral("9820000101");

    const struct {
        SlotStatus status;
        TileTone tone;
        const char* headline;
        const char* detail;
        int progress;
        const char* timeLeft;
    } cases[] = {
        {running, TileTone::Busy, "Writing", "", 40, "About 3 s left"},
        {noAdapter, TileTone::Attention, "No adapter",
         "Port /dev/serial/by-path/x is missing; waiting for it.", -1, ""},
        {lost, TileTone::Fail, "FAIL", "the unit stopped answering (journal entry J7 stays open)", -1, ""},
        {waiting, TileTone::Waiting, "Waiting for a unit", "", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        emit rig.window.station()->statusChanged(1, c.status);
        const SlotTileWidget& tile = rig.Tile(1);
        EXPECT_EQ(tile.tone(), c.tone);
        EXPECT_EQ(tile.headline(), QLatin1String(c.headline));
        EXPECT_EQ(tile.detail(), QString::fromUtf8(c.detail));
        EXPECT_EQ(tile.progress(), c.progress);
        EXPECT_EQ(tile.timeLeft(), QLatin1String(c.timeLeft));
    }
    EXPECT_EQ(rig.Tile(1).step(), QString());
    emit rig.window.station()->statusChanged(1, lost);
    EXPECT_EQ(rig.Tile(1).step(), QStringLiteral("Step: Writing"));
    EXPECT_EQ(rig.Tile(0).tone(), TileTone::Idle);  // the other slot's tile is untouched
}

// Each field gives its label to its own slot, then hands the focus on, so a worker scans the units
// in a row; Ctrl+N goes to slot N's field.
TEST(StationWindow, TheScannerFieldsEnterGivesTheLabelToItsSlot) {
    StationWindowRig rig(3);
    rig.Open();
    rig.ShowActive();

    Press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), rig.Tile(1).scanField());
    Scan(QStringLiteral("9820000102"));
    EXPECT_EQ(rig.window.station()->Status(1).label, QStringLiteral("9820000102"));
    EXPECT_EQ(rig.Tile(1).labelLine(), QStringLiteral("Label: 9820000102"));
    EXPECT_TRUE(rig.Tile(1).scanField()->text().isEmpty());
    EXPECT_TRUE(rig.window.station()->Status(0).label.isEmpty());
    EXPECT_TRUE(rig.window.station()->Status(2).label.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), rig.Tile(2).scanField());

    // Tab walks a slot's field, Start and Stop before the next slot's.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rig.Tile(2).startButton());

    // A label scanned before a level change stays with its slot.
    ASSERT_TRUE(rig.window.Unlock(QStringLiteral("Gurken")));
    EXPECT_EQ(rig.window.station()->Status(1).label, QStringLiteral("9820000102"));
}

// A slot's own buttons start and stop that slot alone: slot B waits for a unit that never answers
// until its Stop; slot A is never started.
TEST(StationWindow, StartAndStopActOnTheirOwnSlot) {
    StationWindowRig rig;
    rig.station.faults[1].noAnswers = true;
    rig.Open();
    Station& station = *rig.window.station();
    QSignalSpy stopped(&station, &Station::slotStopped);

    rig.Tile(1).startButton()->click();
    EXPECT_TRUE(station.Running(1));
    EXPECT_FALSE(station.Running(0));
    EXPECT_TRUE(rig.Tile(0).startButton()->isEnabled());
    EXPECT_FALSE(rig.Tile(1).startButton()->isEnabled());
    ASSERT_TRUE(rig.Tile(1).stopButton()->isEnabled());
    rig.Tile(1).stopButton()->click();
    ASSERT_TRUE(stopped.wait(60000));  // a guard against a hang only
    EXPECT_EQ(stopped.takeFirst().at(0).toInt(), 1);
    EXPECT_FALSE(station.AnyRunning());
    EXPECT_TRUE(rig.Tile(1).startButton()->isEnabled());
    EXPECT_EQ(rig.Tile(1).tone(), TileTone::Idle);
}

TEST(StationWindow, TheProfileButtonNeedsProductionLevel) {
    StationWindowRig rig;
    rig.Open();
    auto* button = rig.window.findChild<QPushButton*>(QStringLiteral("cmdProfile"));
    EXPECT_FALSE(button->isEnabled());

    const struct {
        const char* password;
        bool unlocks;
        int level;
    } cases[] = {
        {"Reis", true, 40},   {"Gurke", false, 40},     {"gURKEN", true, 50},
        {"Kordel", true, 20}, {"Tannen4711", true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        rig.dialogs.shown.clear();
        rig.window.askPassword = [&c] { return QString::fromLatin1(c.password); };
        rig.window.findChild<QPushButton*>(QStringLiteral("cmdUnlock"))->click();
        EXPECT_EQ(rig.window.level(), c.level);
        EXPECT_EQ(rig.dialogs.Texts().contains(Caption(QStringLiteral("msg.wrongPassword.text"), 0)),
                  !c.unlocks);
        EXPECT_EQ(button->isEnabled(), c.level >= 50);
    }

    // Below Production level the button asks for no file even when clicked in code.
    rig.window.Lock();
    EXPECT_FALSE(button->isEnabled());
    rig.window.ChooseProfile();
    EXPECT_TRUE(rig.dialogs.filters.isEmpty());

    // At Production level it opens the chosen profile: here one with a third slot.
    rig.station.units.resize(3);
    rig.WriteProfile();
    ASSERT_TRUE(rig.window.Unlock(QStringLiteral("Gurken")));
    rig.dialogs.openPaths = {rig.profilePath};
    button->click();
    EXPECT_EQ(rig.window.TileCount(), 3);
}

}  // namespace
