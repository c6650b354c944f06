/*
 * Holds the run's shared state (shadow memory, levels, language, loaded file, device info) and
 * wires the collaborators that work on it. The constructor hands detection, reader, writer and
 * overview a callback into ClearFileData. It also routes port events to OnComm. Start runs the
 * start-up sequence once; it starts a repeating timer whose MainTick pumps the next transmission
 * and refreshes the views after SetUserLevel has flagged a level change. Labels are changed
 * through ControlTexts, which stores each value and passes it on to the view.
 */
#include "core/MainLogic.h"

#include <QDir>

#include "core/ControlNames.h"
#include "core/CoreLogging.h"
#include "lang/CaptionTable.h"
#include "lang/LanguageRules.h"
#include "link/LinkConstants.h"
#include "params/ParamCatalog.h"

// Members are built in their declaration order in the header, so engine exists before progress,
// portState and link bind to its parts. The lambdas capture `this` and only call back later; the
// `now` lambdas fall back to the system clock when the environment gives no clock.
MainLogic::MainLogic(SerialPort& port, Clock& clock, MainView& view, Dialogs& dialogs, PortLister& lister,
                     Environment environment)
    : port_(port),
      clock_(clock),
      view_(view),
      dialogs_(dialogs),
      lister_(lister),
      environment_(std::move(environment)),
      controls_(view),
      responses(shadow, info, events_),
      events_(view, controls_, dialogs, language, level, responses, clock),
      engine(port, clock, options, &events_),
      progress(engine.Progress()),
      portState(engine.Ports()),
      link(engine.Link()),
      detection(engine, shadow, events_, [this] { ClearFileData(); }),
      reader(engine, shadow, info, events_, level, language, detection, [this] { ClearFileData(); }),
      extData(engine, events_, language, file),
      writer(engine, shadow, info, events_, dialogs, level, language, file, detection, extData,
             [this] { ClearFileData(); }),
      overview(
          shadow, language, events_, dialogs_, [this] { ClearFileData(); }, &level),
      journalRecorder(
          dialogs, language, meta.MetaInfo2, [this] { return JournalFolder(); },
          [this] { return environment_.now ? environment_.now() : QDateTime::currentDateTime(); }),
      recordRecorder(dialogs, language, clock,
                     {[this](QString* error) { return OpenRecords(error); },
                      [this] { return QDir(RecordsFolder()).filePath(QStringLiteral("records.sqlite")); },
                      [this] { return RecordFrame(); }, [this] { return journalRecorder.Current().id; },
                      [this] { return environment_.now ? environment_.now() : QDateTime::currentDateTime(); },
                      [this](const QString& text) { NoteRecords(text); }}),
      writeSinks({&recordRecorder, &journalRecorder}) {
    events_.AttachProgress(engine.Progress());
    // Every serial event, incoming data included, enters through OnComm.
    port_.setEventHandler([this](CommEvent event) { OnComm(event); });
    // Before each write the writer calls back here to read the device's values and save the
    // backup.
    writer.SetBackupSteps({[this] { return ReadValuesForBackup(); }, [this] { return SaveBackup(); }});
    writer.SetJournal(&writeSinks);
}

void MainLogic::StartMainTimer() {
    // The guard keeps a second call from starting a second "tmrMain" timer.
    if (mainTimerStarted_) return;
    mainTimerStarted_ = true;
    clock_.StartRepeating("tmrMain", Link::kTickMs, [this] { MainTick(); });
}

QStringList MainLogic::UnknownControls() const {
    QStringList unknown;
    // Each core name the view cannot find is reported; Start logs them as warnings.
    for (const QString& name : CoreControlNames())
        if (!view_.HasControl(name)) unknown.append(name);
    return unknown;
}

void MainLogic::Start() {
    // A control the window lacks would silently show nothing: say so once, at once.
    for (const QString& name : UnknownControls())
        qCWarning(lcCore, "the window has no control \"%s\"", qPrintable(name));
    StartMainTimer();

    engine.DisarmAutoReset();
    for (const char* name : {"InternalAddress", "ValueHigh", "ValueLow", "DirectAddress"})
        controls_.SetText(QString::fromLatin1(name), QString());
    // Zero until detection has run; it takes the device's ID at the end of Start.
    shadow.DataConfigID = 0;

    // The language is taken from the locale first; ReadSettingsFile and SetLanguage run
    // afterwards.
    language.RegLang = GetSystemLanguage(environment_.locale);
    controls_.SetText(QStringLiteral("lblSprache"), language.RegLang);

    // Tabs and file controls start hidden; ApplyUserLevel, through InitParamTables, shows those
    // the level allows.
    for (int tab = 1; tab <= 3; ++tab) controls_.SetVisible(QStringLiteral("SSTab.%1").arg(tab), false);
    for (const char* name : {"lblConfigFileHeader", "lblConfigFileName", "cmdFileOpen", "lblConfigFileInfo",
                             "lblProductionNumberHeader", "txtProductionNumber"})
        controls_.SetVisible(QString::fromLatin1(name), false);
    file.ExtDataLocked = true;
    shadow.FV_Flag = false;

    // An unset level (0) starts at the lowest level, 10.
    if (level.blnAuthLevel == 0) level.blnAuthLevel = 10;
    view_.UpdateStatusBar();
    view_.LevelMenuChanged();

    ReadSettingsFile();
    SetLanguage();

    for (int slot = 1; slot <= 6; ++slot) level.blnKeyLevel[slot] = false;
    controls_.SetVisible(QStringLiteral("lblCRC"), false);
    controls_.SetVisible(QStringLiteral("ConfigFileIDLabel"), false);

    // Waits one second before the first full detection.
    clock_.WaitMs(1000);
    detection.FullDetection();

    // The tables are built after FullDetection, then drawn.
    InitParamTables();
    RefreshViews();

    view_.ShowDiagnosticWindows(level.blnTerminalEnable, level.blnContatcViewEnable);
    view_.UpdateStatusBar();
    view_.ArrangeWindows();

    engine.ResetDevice();
    // The contact log is emptied after the reset, and auto reset is disarmed again.
    view_.ClearContactLog();
    engine.DisarmAutoReset();
    shadow.DataConfigID = shadow.DeviceConfigID;

    BuildComMenu();
    // The COM menu is built before the last port can be selected from it.
    ReselectLastPort();
}

void MainLogic::MainTick() {
    engine.TransmitStep();
    UpdateBusy();
    if (!level.blnUpdateKey) return;
    level.blnUpdateKey = false;
    view_.LevelMenuChanged();
    // A level change waiting from SetUserLevel is handled once, since the flag is cleared first.
    // Production (level 50 or key slot 5) takes precedence over development. For example, at level
    // 60 without key 5 both diagnostic windows are shown; below both levels both are hidden.
    const bool production = level.blnAuthLevel == 50 || level.blnKeyLevel[5];
    const bool development = level.blnAuthLevel == 60 || level.blnKeyLevel[6];
    if (production)
        view_.ShowDiagnosticWindows(true, false);
    else
        view_.ShowDiagnosticWindows(development, development);
    view_.ShadowToDip();
    view_.ShadowToGui();
    view_.ShadowToTable();
}

void MainLogic::OnComm(CommEvent event) {
    // The language is read once so every message of this event uses the same one.
    const int lang = language.ActLanguage;
    switch (event) {
        case CommEvent::Receive: {
            const QByteArray chunk = port_.readAll();
            if (chunk.isEmpty()) return;
            // Raw received bytes are echoed to the terminal only from level 50 up.
            if (level.blnAuthLevel >= 50) view_.AddToTerminal(chunk);
            engine.ReceiveData(chunk);
            // The next packet leaves as soon as its predecessor is answered, not at the next tick.
            engine.AnswerArrived();
            break;
        }
        case CommEvent::RxOver:
            dialogs_.MsgBox(Caption(QStringLiteral("msg.rxOver"), lang), MsgButtons::Ok, MsgIcon::None,
                            QString());
            break;
        case CommEvent::TxFull:
            dialogs_.MsgBox(Caption(QStringLiteral("msg.txFull"), lang), MsgButtons::Ok, MsgIcon::None,
                            QString());
            break;
        case CommEvent::PortFailed:
            PortFailed();
            break;
    }
}

void MainLogic::Shutdown() {
    link.ClosePort();
    WriteSettingsFile();
}

void MainLogic::ClearFileData() {
    loadedPath_.clear();
    loadedCrc_.clear();
    // Also passed as a callback to detection, reader, writer and overview. Info labels get "-";
    // name and number fields are emptied.
    shadow.ClearTables();
    shadow.RefreshShadowFromDevice = false;
    file.Clear();
    info.InfoText.fill(QString());
    const QString dash = QStringLiteral("-");
    controls_.SetText(QStringLiteral("lblInterpreterImage"), dash);
    controls_.SetText(QStringLiteral("txtSource"), dash);
    for (int i = 1; i <= 7; ++i) controls_.SetText(QStringLiteral("lblInfo(%1)").arg(i), dash);
    for (const char* name : {"lblConfigFileName", "lblConfigFileInfo", "ConfigFileIDLabel", "lblCRC",
                             "txtSerialnumber", "txtProductionNumber"})
        controls_.SetText(QString::fromLatin1(name), QString());
    // lblCRC and ConfigFileIDLabel are both emptied and hidden.
    for (const char* name : {"lblI", "lblD", "lblF", "lblCRC", "ConfigFileIDLabel"})
        controls_.SetVisible(QString::fromLatin1(name), false);
    controls_.SetText(QStringLiteral("lblOpHours"), dash);
}

void MainLogic::CmdClearFileData() {
    // Through RunCommand this does nothing while Busy; unlike the callback path, it also empties
    // the contact log.
    RunCommand(
        [this] {
            ClearFileData();
            view_.ClearContactLog();
        },
        "clear file data");
}

void MainLogic::InitParamTables() {
    shadow.InitTables();
    // The device-flag text ends up in ConfigFileIDLabel; ApplyUserLevel then runs before the
    // parameters' enabling and texts (in ActLanguage) are set.
    controls_.SetText(QStringLiteral("ConfigFileIDLabel"), shadow.SetParamDeviceFlags());
    ApplyUserLevel();
    shadow.UpdateParamEnabled();
    shadow.LoadParamTexts(language.ActLanguage);
}

void MainLogic::RefreshViews() {
    view_.ShadowToTable();
    view_.ShadowToDip();
    view_.ShadowToGui();
}

void MainLogic::ApplyUserLevel() {
    const int current = level.blnAuthLevel;
    shadow.ApplyLevelFlags(current);
    // A control is shown when the current level reaches its threshold. For example, at 40: tabs 1
    // and 2 and the production number are shown, while tab 3, lblCRC and the 60-level buttons are
    // hidden.
    auto show = [this, current](const char* name, int fromLevel) {
        controls_.SetVisible(QString::fromLatin1(name), current >= fromLevel);
    };
    show("SSTab.1", 20);
    show("SSTab.2", 30);
    show("SSTab.3", 50);
    for (const char* name : {"cmdFileOpen", "CmdClearFileData", "cmdSicherung", "lblConfigFileHeader",
                             "lblConfigFileName", "lblConfigFileInfo"})
        show(name, 30);
    show("cmdCompareFile", 30);
    show("lblProductionNumberHeader", 40);
    show("txtProductionNumber", 40);
    show("lblCRC", 50);
    show("ConfigFileIDLabel", 50);
    for (const char* name : {"cmdConvertChecksum", "cmdGenReport", "CmdCopyToConfig"}) show(name, 60);
    SetUserLevel(current);
}

void MainLogic::SetUserLevel(int newLevel) {
    // Only 10, 20, …, 60 are accepted; anything else leaves the flags untouched.
    if (newLevel < 10 || newLevel > 60 || newLevel % 10 != 0) return;
    const int given = UserLevelState::SlotOf(newLevel);
    // Exactly the given slot becomes the key level and every slot above it a test level;
    // blnUpdateKey makes the next MainTick redraw.
    for (int slot = 1; slot <= 6; ++slot) {
        level.blnTestLevel[slot] = slot > given;
        level.blnKeyLevel[slot] = slot == given;
    }
    level.blnUpdateKey = true;
}
