// The progress window tells the truth, offscreen in virtual time: open over a whole write (the
// preview aside) naming each step, "ready" only at the real end, and gone however a transfer ends.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "shell/frmWriteInfo.h"
#include "support/WindowRig.h"

namespace {

using P = ParamCatalog::Slot;

// Phase gives the language-0 caption for a key, which is the text compared against lblPhase.
QString Phase(const char* key) { return Caption(QString::fromLatin1(key), 0); }

// The window as the user sees it, every 10 ms of virtual time, also inside the transfers' own waits.
struct Sample {
    // Virtual tick count in milliseconds at which the sample was taken.
    qint64 at;
    bool visible;
    QString text;
    QString phase;
    quint64 requests;  // reached the device so far
    // The link's reset count at that moment, compared before and after "ready".
    int resets;
};

// A Watch registers a repeating 10 ms probe on the rig's clock and appends one Sample per tick. It
// must be built before the click it is meant to observe, and it holds the rig by reference, so the
// rig must outlive it.
struct Watch {
    explicit Watch(WindowRig& rig) {
        frmWriteInfo* window = rig.window.WriteInfoWindow();
        rig.clock.StartRepeating("probe", 10, [this, &rig, window] {
            samples.append({rig.clock.TickCount(), window->isVisible(),
                            window->findChild<QLabel*>(QStringLiteral("lblText"))->text(),
                            window->findChild<QLabel*>(QStringLiteral("lblPhase"))->text(),
                            rig.port.requestsReceived(), rig.logic.link.ResetCount()});
        });
    }
    // The steps shown, each once per stretch it was shown.
    QStringList Phases() const {
        // Consecutive equal phases collapse to one entry, and hidden or empty-phase samples are
        // skipped without ending a stretch. Samples of visible A, hidden A, visible A, visible B
        // give [A, B].
        QStringList phases;
        for (const Sample& s : samples)
            if (s.visible && !s.phase.isEmpty() && (phases.isEmpty() || phases.last() != s.phase))
                phases.append(s.phase);
        return phases;
    }
    // Returns the tick of the first visible "data transfer...ready" sample, or -1 when none was
    // seen.
    qint64 FirstReady() const {
        for (const Sample& s : samples)
            if (s.visible && s.text == QStringLiteral("data transfer...ready")) return s.at;
        return -1;
    }
    QList<Sample> samples;
};

// The level is raised to 40, a full read is run and ShutdownDelay is edited to 1234, so the
// following write has a change to send.
void ReadAndEdit(WindowRig& rig) {
    rig.StartConnected();
    rig.logic.level.blnAuthLevel = 40;
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    ASSERT_TRUE(rig.logic.overview.BeginEdit(QStringLiteral("ShutdownDelay"), QString()));
    rig.logic.overview.EndEdit(QStringLiteral("ShutdownDelay"), QStringLiteral("1234"));
}

TEST(ProgressWindow, AWriteKeepsItOpenFromTheBackupReadToTheEndOfTheReadBackNamingEachStep) {
    WindowRig rig;
    ReadAndEdit(rig);
    frmWriteInfo* window = rig.window.WriteInfoWindow();
    qint64 previewFrom = -1, previewTo = -1;
    bool hiddenForPreview = false;
    // The preview hook records whether the window was hidden during the preview and spends 3000 ms
    // of virtual time. That span is excluded from the visibility checks below.
    rig.dialogs.onPreview = [&] {
        hiddenForPreview = !window->isVisible();
        previewFrom = rig.clock.TickCount();
        rig.clock.WaitMs(3000);  // the user reads the preview
        previewTo = rig.clock.TickCount();
    };
    QString textAtDone;
    bool visibleAtDone = false;
    int barsAtDone = 0;
    // At the "Done!" message the window's state is captured: barsAtDone is ProgressBar1's value
    // plus 100 when ProgressBar2 is at its maximum, so 200 means both bars are full. Every shown
    // message spends kReadingTimeMs.
    rig.dialogs.onShow = [&](const ScriptedDialogs::Shown& shown) {
        if (shown.text.startsWith(QStringLiteral("        Done!"))) {
            visibleAtDone = window->isVisible();
            textAtDone = window->findChild<QLabel*>(QStringLiteral("lblText"))->text();
            const auto* total = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar2"));
            barsAtDone = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value() +
                         (total->value() == total->maximum() ? 100 : 0);
        }
        rig.clock.WaitMs(WindowRig::kReadingTimeMs);
    };
    // The watch starts after ReadAndEdit, so the read's samples are not mixed in with the write's.
    Watch watch(rig);

    rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
    rig.RunUntilIdle();

    ASSERT_EQ(rig.port.model().Param(P::ShutdownDelay), 1234);
    EXPECT_TRUE(hiddenForPreview);
    // Each step named in order: the reset is the one the device's FlashConfig answer starts.
    const QStringList phases = watch.Phases();
    const QStringList steps = {Phase("progress.phase.detecting"), Phase("progress.phase.backupRead"),
                               Phase("progress.phase.transfer"), Phase("progress.phase.reset"),
                               Phase("progress.phase.readBack")};
    // Each search starts at the previous step's position, which enforces order while allowing
    // other phases in between.
    qsizetype from = 0;
    for (const QString& step : steps) {
        from = phases.indexOf(step, from);
        ASSERT_GE(from, 0) << step.toStdString() << " not shown in order: " << phases.join('|').toStdString();
    }

    // Open from the first backup request to the last read-back answer, the preview aside, and not
    // "ready" before that.
    qint64 backupFrom = -1, readBackTo = -1;
    // backupFrom is the first tick showing the backup read, and readBackTo is the last tick
    // showing the read-back.
    for (const Sample& s : watch.samples) {
        if (backupFrom < 0 && s.phase == steps[1]) backupFrom = s.at;
        if (s.phase == steps[4]) readBackTo = s.at;
    }
    ASSERT_GE(backupFrom, 0);
    auto inPreview = [&](qint64 at) { return at >= previewFrom && at <= previewTo; };
    QList<qint64> hidden, readyEarly;
    for (const Sample& s : watch.samples) {
        // Visibility and early "ready" are judged only between those two ticks and outside the
        // preview span.
        if (s.at < backupFrom || s.at > readBackTo || inPreview(s.at)) continue;
        if (!s.visible) hidden.append(s.at);
        if (s.text == QStringLiteral("data transfer...ready")) readyEarly.append(s.at);
    }
    EXPECT_EQ(hidden, QList<qint64>());
    EXPECT_EQ(readyEarly, QList<qint64>());
    // "ready" with full bars behind the final message, and the window gone with it.
    EXPECT_TRUE(visibleAtDone);
    EXPECT_EQ(textAtDone.toStdString(), "data transfer...ready");
    EXPECT_EQ(barsAtDone, 200) << "both bars full";
    // The first visible "ready" must come after the last read-back sample.
    EXPECT_GT(watch.FirstReady(), readBackTo);
    EXPECT_FALSE(window->isVisible());
}

TEST(ProgressWindow, ReadAndInfoSayReadyOnlyAfterTheirLastAnswerAndTheReset) {
    struct Case {
        const char* button;
        const char* phaseKey;
    };
    // Each button gets a fresh rig, so request and reset counts start anew.
    for (const Case c :
         {Case{"cmdRead", "progress.phase.reading"}, Case{"cmdInfoRead", "progress.phase.readingInfo"}}) {
        SCOPED_TRACE(c.button);
        WindowRig rig;
        rig.StartConnected();
        rig.logic.level.blnAuthLevel = 40;
        rig.logic.ApplyUserLevel();
        Watch watch(rig);
        // Captured before the click, so a reset made during the transfer raises the count above
        // it.
        const int resetsBefore = rig.logic.link.ResetCount();

        rig.Find<QPushButton>(QString::fromLatin1(c.button))->click();
        rig.RunUntilIdle();

        EXPECT_TRUE(watch.Phases().contains(Phase(c.phaseKey))) << watch.Phases().join('|').toStdString();
        const qint64 ready = watch.FirstReady();
        ASSERT_GE(ready, 0);
        const Sample& last = watch.samples.last();
        // At the "ready" tick the request count must already be final and at least one reset must
        // have happened.
        for (const Sample& s : watch.samples) {
            if (s.at != ready) continue;
            EXPECT_EQ(s.requests, last.requests) << "ready before the last request";
            EXPECT_GT(s.resets, resetsBefore) << "ready before the device's reset";
        }
        // Visible from the first request to "ready".
        QList<qint64> hidden;
        // Visibility is required from the first sample whose request count exceeds the first
        // sample's count, up to "ready".
        for (const Sample& s : watch.samples)
            if (s.requests > watch.samples[0].requests && s.at < ready && !s.visible) hidden.append(s.at);
        EXPECT_EQ(hidden, QList<qint64>());
        EXPECT_FALSE(rig.window.WriteInfoWindow()->isVisible());
    }
}

TEST(ProgressWindow, ClosesWhenThePortIsLostMidRead) {
    WindowRig rig;
    rig.StartConnected();
    SimFaults faults;
    // The loss is set 15 requests past those already received while connecting, so it falls inside
    // the read.
    faults.portLostAt = rig.port.requestsReceived() + 15;
    rig.port.setFaults(faults);
    Watch watch(rig);

    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();

    EXPECT_TRUE(watch.Phases().contains(Phase("progress.phase.reading")));
    const QString lost = Caption(QStringLiteral("msg.portLost.title"), 0);
    // A message carrying the port-lost title must have been shown.
    EXPECT_TRUE(std::any_of(rig.dialogs.shown.begin(), rig.dialogs.shown.end(),
                            [&](const ScriptedDialogs::Shown& m) { return m.title == lost; }));
    // After the loss the logic is idle, the window is hidden and no "ready" was ever shown.
    EXPECT_FALSE(rig.logic.Busy());
    EXPECT_FALSE(rig.window.WriteInfoWindow()->isVisible());
    EXPECT_LT(watch.FirstReady(), 0) << "a lost port is no ready";
}

}  // namespace
