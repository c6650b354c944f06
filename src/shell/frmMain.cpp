/*
 * Main window shell that builds the four tabs, the debug box, the status bar and its helper
 * windows. It forwards user commands to an attached MainLogic and lets that logic drive the
 * widgets by name. The forwarded commands and the views do nothing until Attach stores the logic.
 * Controls are found through FindControl, which resolves plain names in this window and
 * "Window.Control" names in the helper windows; "SSTab.n" addresses tabs. Placement asks
 * ArrangeWindowsGeometry for rectangles from the screen, the level and minimum sizes. Closing sets
 * closed_, after which no window is shown again.
 */
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "consoles/CaptionApplier.h"
#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "core/AboutText.h"
#include "core/MainLogic.h"
#include "core/WindowArrangement.h"
#include "lang/CaptionTable.h"
#include "params/ParamShownInfo.h"
#include "shell/DiagnosticsDialog.h"
#include "shell/ElidedLabel.h"
#include "shell/RecordSearchWindow.h"
#include "shell/frmCfgFileInfo.h"
#include "shell/frmRedetect.h"
#include "shell/frmWriteInfo.h"

namespace {

Q_LOGGING_CATEGORY(lcShell, "velmora.shell")

// The debug box keeps the newest lines only, so a long transfer cannot grow it without limit.
constexpr int kDebugLines = 2000;

// Draws a transparent 12-pixel pixmap holding an antialiased filled circle with a darker outline,
// used for the two level icons in the overview list.
QIcon DotIcon(const QColor& colour) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

// Outer size of a window, its frame included, as the layout measures windows.
void SetOuterSize(QWidget* window, int width, int height) {
    const QSize frame = window->frameGeometry().size() - window->size();
    // Subtracts the frame the window system adds, so width and height are outer sizes, and never
    // goes below 1 pixel. Example: 800 outer with an 8-pixel frame width resizes to 792.
    window->resize(std::max(1, width - frame.width()), std::max(1, height - frame.height()));
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    const OsNames os = SystemOsNames();
    WinVer = os.WinVer;
    WinVerShort = os.WinVerShort;
    imageAbove_ = DotIcon(QColor(0x9e, 0x9e, 0x9e));
    imageAvailable_ = DotIcon(QColor(0x43, 0xa0, 0x47));

    BuildMenus();

    auto* central = new QWidget(this);
    SSTab = new QTabWidget(central);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    // Tab indices are fixed by this order (0 Configuration to 3 Tools). The Build calls below,
    // CaptionsChanged's setCurrentIndex(0) and "SSTab.n" names all use them.
    const char* pages[] = {"Configuration", "Overview", "Infos", "Tools"};
    for (const char* page : pages) {
        auto* widget = new QWidget(SSTab);
        widget->setObjectName(QStringLiteral("SSTabPage%1").arg(QString::fromLatin1(page)));
        SSTab->addTab(widget, QString::fromLatin1(page));
    }
    BuildConfigurationTab(SSTab->widget(0));
    BuildOverviewTab(SSTab->widget(1));
    BuildInfosTab(SSTab->widget(2));
    BuildToolsTab(SSTab->widget(3));

    txtDebug = new QPlainTextEdit(central);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    txtDebug->setMaximumBlockCount(kDebugLines);
    txtDebug->setMaximumHeight(90);
    txtDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Stays hidden until ApplyLevelToWindow shows it at level 50 or more.
    txtDebug->hide();

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(SSTab, 1);
    layout->addWidget(txtDebug);
    setCentralWidget(central);
    BuildStatusBar();

    writeInfo_ = new frmWriteInfo(this);
    // The progress window only shows; the keyboard stays with the main window.
    writeInfo_->setAttribute(Qt::WA_ShowWithoutActivating);
    redetect_ = new frmRedetect(this);
    terminal_ = new frmTerminal(this);
    contact_ = new frmContact(this);
    cfgFileInfo_ = new frmCfgFileInfo(this);

    // The connect calls use SSTab and other members, so they must follow construction.
    ConnectControls();
    ConnectFileControls();
    ConnectOptions();
    ConnectConsoles();
    ConnectSupport();
    ConnectSafety();
    // The starting size comes from the arrangement's twips constants at this window's logical DPI,
    // counted as the outer size.
    const double dpi = logicalDpiX();
    SetOuterSize(this, TwipsToPixels(Arrange::kMainWidthTwips, dpi),
                 TwipsToPixels(Arrange::kMainHeightTwips, dpi));
}

frmMain::~frmMain() = default;

// Stores the logic for every later call, titles the window with the two meta strings joined by a
// space, and gives both consoles the logic's clock.
void frmMain::Attach(MainLogic& logic) {
    logic_ = &logic;
    setWindowTitle(logic.meta.MetaInfo1 + QLatin1Char(' ') + logic.meta.MetaInfo2);
    terminal_->SetClock(&logic.clock());
    contact_->SetClock(&logic.clock());
    // The language is decided at start-up; until then the windows show the default captions.
    ApplyCaptionsToWindows();
    UpdateStatusBar();
}

void frmMain::ConnectControls() {
    // A click is dropped while no logic is attached; each connection owns its own moved copy of
    // the command.
    auto forward = [this](QAbstractButton* button, std::function<void(MainLogic&)> command) {
        connect(button, &QAbstractButton::clicked, this, [this, command = std::move(command)] {
            if (logic_) command(*logic_);
        });
    };
    forward(cmdRead, [](MainLogic& l) { l.cmdRead(); });
    // Picture1 and Picture2 are second triggers for read and config write.
    forward(Picture1, [](MainLogic& l) { l.cmdRead(); });
    forward(cmdRedetectDevice, [](MainLogic& l) { l.cmdRedetectDevice(); });
    forward(cmdResetMe, [](MainLogic& l) { l.cmdResetMe(); });
    forward(cmdInfoRead, [](MainLogic& l) { l.cmdInfoRead(); });
    forward(cmdIR, [](MainLogic& l) { l.cmdIR(); });
    forward(CmdClearFileData, [](MainLogic& l) { l.CmdClearFileData(); });
    forward(CmdSaveOptions, [](MainLogic& l) { l.WriteSettingsFile(); });
    forward(cmdConfigWrite, [](MainLogic& l) { l.cmdConfigWrite(); });
    forward(Picture2, [](MainLogic& l) { l.cmdConfigWrite(); });
    connect(cmdGenReport, &QAbstractButton::clicked, this, [this] { cmdGenReport_Click(); });
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    // Any tab change rebuilds the overview list from the shadow.
    connect(SSTab, &QTabWidget::currentChanged, this, [this] { ShadowToTable(); });
}

// --- Views of the working copy ------------------------------------------------------------------

void frmMain::MakeOverviewColumns() {
    const int lang = logic_->language.ActLanguage;
    lstOverview->setHeaderLabels({Caption(QStringLiteral("overview.col.value"), lang),
                                  Caption(QStringLiteral("overview.col.name"), lang),
                                  Caption(QStringLiteral("overview.col.description"), lang)});
    SizeOverviewColumns();
}

void frmMain::SizeOverviewColumns() {
    const int width = lstOverview->viewport()->width();
    // The viewport is shared 18, 28 and 53 percent with integer division; 1000 pixels gives 180,
    // 280 and 530, leaving 10 unused.
    lstOverview->setColumnWidth(0, width * 18 / 100);
    lstOverview->setColumnWidth(1, width * 28 / 100);
    lstOverview->setColumnWidth(2, width * 53 / 100);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The list is laid out only when its tab is first shown; the columns keep their shares of it.
    if (watched == lstOverview->viewport() && event->type() == QEvent::Resize) SizeOverviewColumns();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::ShadowToTable() {
    if (!logic_) return;
    const ShadowMemory& shadow = logic_->shadow;
    // The scroll position and current row index survive the clear. The current row is restored by
    // its position among the rows, not by slot.
    const int scrolled = lstOverview->verticalScrollBar()->value();
    const int current = lstOverview->indexOfTopLevelItem(lstOverview->currentItem());

    // Updates stay off during the rebuild so the list repaints once.
    lstOverview->setUpdatesEnabled(false);
    lstOverview->clear();
    QList<QTreeWidgetItem*> rows;
    // Only slots 2 to 62 with ParamForDevice set become rows, so row and slot differ. For example,
    // if only slots 2 and 4 qualify, row 1 is slot 4.
    for (int slot = 2; slot <= 62; ++slot) {
        if (!shadow.ParamForDevice[slot]) continue;
        const QString info = ShownParamInfo(slot, shadow.ParamInfo[slot], logic_->language.ActLanguage);
        auto* row = new QTreeWidgetItem({shadow.ShadowValues[slot], shadow.ParamName[slot], info});
        row->setIcon(0, shadow.ParamLevelOK[slot] ? imageAvailable_ : imageAbove_);
        row->setFlags(row->flags() | Qt::ItemIsEditable);  // the core decides when an edit starts
        MarkRow(row, slot);
        rows.append(row);
    }
    lstOverview->addTopLevelItems(rows);
    // If there are now fewer rows, no item is made current.
    if (current >= 0 && current < rows.size()) lstOverview->setCurrentItem(rows[current]);
    lstOverview->verticalScrollBar()->setValue(scrolled);
    lstOverview->setUpdatesEnabled(true);

    // The interpreter image label shows the included caption when strInterperterImage is non-empty
    // and a dash otherwise, set through the logic's controls.
    const bool included = !logic_->file.strInterperterImage.isEmpty();
    logic_->controls().SetText(QStringLiteral("lblInterpreterImage"),
                               included ? Caption(QStringLiteral("frmMain.lblInterpreterImage.included"),
                                                  logic_->language.ActLanguage)
                                        : QStringLiteral("-"));
}

void frmMain::ShadowToGui() {
    if (logic_) logic_->ShadowToGui();
}

// --- Status bar and debug box -------------------------------------------------------------------

void frmMain::UpdateStatusBar() {
    if (!logic_) return;
    const PortId& port = logic_->portState.intComPort;
    const int lang = logic_->language.ActLanguage;
    // A device that stopped answering is not shown as connected, nor by its old ConfigID.
    const bool gone = logic_->DeviceGone();
    // A gone device shows id 0, which like any id below 1 gets the unknown caption.
    const int id = gone ? 0 : logic_->shadow.DeviceConfigID;
    QString state = QStringLiteral("status.disconnected");
    // No port gives disconnected; a port with a gone device gives noDevice; otherwise connected.
    if (port.IsSet()) state = gone ? QStringLiteral("status.noDevice") : QStringLiteral("status.connected");
    Panels[1]->setText(Caption(state, lang));
    // The panel's own "COM=" stays whole; only the port's name is cut.
    const QString portText = Caption(QStringLiteral("status.port"), lang);
    // The second argument is the index of %1 in the caption, or -1 if it has none. With no port
    // the panel is emptied.
    portPanel_->SetFullText(port.IsSet() ? portText.arg(port.Display()) : QString(),
                            int(portText.indexOf(QStringLiteral("%1"))));
    Panels[3]->setText(id >= 1 ? Caption(QStringLiteral("status.id"), lang).arg(id)
                               : Caption(QStringLiteral("status.idUnknown"), lang));
    // Shows eight times QueuedBytes().
    Panels[4]->setText(Caption(QStringLiteral("status.bytes"), lang).arg(8 * logic_->engine.QueuedBytes()));
    Panels[5]->setText(WinVerShort);
    Panels[6]->setText(LevelText());
    Panels[7]->setText(DeviceText());
}

QString frmMain::StatusPanelText(int panel) const {
    // Panel 2 returns the port panel's full text even where the screen shows it cut. Panels 1 and
    // 3 to 7 are read directly; any other number gives an empty string.
    if (panel == 2) return portPanel_->FullText();
    return panel >= 1 && panel <= 7 ? Panels[panel]->text() : QString();
}

void frmMain::SetDebugText(const QString& text) {
    const QTime now = QTime::currentTime();
    // Milliseconds become two-digit hundredths: 7 ms gives "00", 345 ms gives "34", so a line
    // reads "12:03:04.34 : text".
    const QString hundredths = QStringLiteral("%1").arg(now.msec() / 10, 2, 10, QLatin1Char('0'));
    txtDebug->appendPlainText(now.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('.') + hundredths +
                              QStringLiteral(" : ") + text);
}

// --- Diagnostic windows -------------------------------------------------------------------------

void frmMain::ShowDiagnosticWindows(bool terminal, bool console) {
    // The wanted flags are stored even after closing. Placement runs only when a flag changed,
    // logic is attached and the window is visible.
    const bool changed = terminalWanted_ != terminal || consoleWanted_ != console;
    terminalWanted_ = terminal;
    consoleWanted_ = console;
    if (closed_) return;
    // The main window makes room for a docked window that appears.
    if (changed && logic_ && isVisible()) PlaceWindows(ArrangementInput());
    terminal_->setVisible(terminal);
    contact_->setVisible(console);
}

// --- Progress window ----------------------------------------------------------------------------

void frmMain::ProgressChanged() {
    if (!logic_) return;
    const ProgressState& progress = logic_->progress;
    writeInfo_->ShowState(progress);
    const bool shown = progress.Shown();
    // On each hidden-to-shown change, captions are reapplied and the window is placed by the two
    // consoles' outer widths; this never happens after closing. The window hides as soon as
    // Shown() is false.
    if (shown && !writeInfo_->isVisible() && !closed_) {
        ApplyCaptions(writeInfo_, QStringLiteral("frmWriteInfo"), logic_->language.ActLanguage);
        writeInfo_->Place(terminal_->frameGeometry().width(), contact_->frameGeometry().width());
        writeInfo_->show();
    } else if (!shown && writeInfo_->isVisible()) {
        writeInfo_->hide();
    }
}

// --- Controls by name ---------------------------------------------------------------------------

QList<QWidget*> frmMain::OwnWindows() const {
    // FindControl searches these windows by object name and closeEvent closes them; the
    // diagnostics and record search windows are not in the list.
    return {writeInfo_, redetect_, terminal_, contact_, cfgFileInfo_};
}

QObject* frmMain::FindControl(const QString& name) const {
    // Only a dot after the first character splits the name. An unknown window prefix gives null
    // rather than a search of the main window.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        // "frmContact.Label1": a control of another window.
        const QString window = name.left(dot);
        const QString control = name.mid(dot + 1);
        for (QWidget* own : OwnWindows())
            if (own->objectName() == window) return own->findChild<QObject*>(control);
        return nullptr;
    }
    return findChild<QObject*>(name);
}

bool frmMain::HasControl(const QString& name) const {
    // A tab exists only when the text after "SSTab." parses as an integer in range: with four tabs
    // "SSTab.3" does, "SSTab.4" and "SSTab.x" do not.
    if (name.startsWith(QStringLiteral("SSTab."))) {
        bool ok = false;
        const int tab = name.mid(6).toInt(&ok);
        return ok && tab >= 0 && tab < SSTab->count();
    }
    return FindControl(name) != nullptr;
}

void frmMain::SetControlText(const QString& name, const QString& text) {
    if (name.startsWith(QStringLiteral("SSTab."))) {
        SSTab->setTabText(name.mid(6).toInt(), text);
        return;
    }
    QObject* control = FindControl(name);
    // Tried in order: label, line edit, any button, plain text box, action. Anything else, or
    // nothing found, is only logged at debug level.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else
        qCDebug(lcShell) << "no control for text" << name;
}

void frmMain::SetControlVisible(const QString& name, bool visible) {
    if (name.startsWith(QStringLiteral("SSTab."))) {
        SSTab->setTabVisible(name.mid(6).toInt(), visible);
        return;
    }
    QObject* control = FindControl(name);
    // Widgets and actions are handled; anything else is only logged.
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setVisible(visible);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setVisible(visible);
    else
        qCDebug(lcShell) << "no control to show or hide" << name;
}

void frmMain::SetControlEnabled(const QString& name, bool enabled) {
    if (name.startsWith(QStringLiteral("SSTab."))) {
        SSTab->setTabEnabled(name.mid(6).toInt(), enabled);
        return;
    }
    QObject* control = FindControl(name);
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(enabled);
    else
        qCDebug(lcShell) << "no control to enable or disable" << name;
}

// --- Language and level -------------------------------------------------------------------------

void frmMain::ApplyCaptionsToWindows() {
    // Reads logic_ unchecked; Attach and CaptionsChanged call it only with logic set. Each window
    // gets captions under its own table name, then Qt's texts and the menu mnemonics follow the
    // language.
    const int lang = logic_->language.ActLanguage;
    ApplyCaptions(this, QStringLiteral("frmMain"), lang);
    ApplyCaptions(writeInfo_, QStringLiteral("frmWriteInfo"), lang);
    ApplyCaptions(redetect_, QStringLiteral("frmRedetect"), lang);
    ApplyCaptions(contact_, QStringLiteral("frmContact"), lang);
    ApplyCaptions(cfgFileInfo_, QStringLiteral("frmCfgFileInfo"), lang);
    ApplyCaptions(terminal_, QStringLiteral("frmTerminal"), lang);
    ApplyCaptions(diagnostics_, QStringLiteral("frmDiagnostics"), lang);
    contact_->SetLanguage(lang);
    // The record search window may not exist yet.
    if (recordSearch_) recordSearch_->SetLanguage(lang);
    ApplyQtTranslations(lang);
    SetMenuMnemonics();
}

void frmMain::CaptionsChanged() {
    if (!logic_) return;
    ApplyCaptionsToWindows();
    // The columns are named in the language in force, like every other caption.
    MakeOverviewColumns();
    ComMenuChanged();  // the entry that says there are no ports
    // With no port, the port label is reset in the new language.
    if (!logic_->portState.intComPort.IsSet())
        lblComPort->setText(Caption(QStringLiteral("port.noPort"), logic_->language.ActLanguage));
    // Every language change returns to the Configuration tab.
    SSTab->setCurrentIndex(0);
    // The options were read from the settings file just before the language is applied.
    OptionsToWidgets();
}

void frmMain::ApplyQtTranslations(int ActLanguage) {
    // Any installed translator is removed first, so switching away from language 1 drops Qt's
    // German texts.
    if (qtTranslatorInstalled_) {
        QCoreApplication::removeTranslator(&qtTranslator_);
        qtTranslatorInstalled_ = false;
    }
    if (ActLanguage != 1) return;
    // Loaded once and kept. A failed load leaves Qt's texts untranslated and is retried on the
    // next switch to language 1.
    if (qtTranslator_.isEmpty() &&
        !qtTranslator_.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qCWarning(lcShell) << "no German translation of Qt's own texts found";
        return;
    }
    qtTranslatorInstalled_ = QCoreApplication::installTranslator(&qtTranslator_);
}

void frmMain::ApplyLevelToWindow() {
    // The packet log is for the two highest levels only.
    txtDebug->setVisible(logic_ && logic_->level.blnAuthLevel >= 50);
}

ArrangeInput frmMain::ArrangementInput() const {
    // Falls back to the primary screen, and with no screen at all to a 1024 by 768 area at 96 dpi;
    // without logic the level is taken as 10.
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    ArrangeInput input;
    input.screen = display ? display->geometry() : QRect(0, 0, 1024, 768);
    input.available = display ? display->availableGeometry() : input.screen;
    input.dpi = display ? display->logicalDotsPerInchX() : 96.0;
    input.blnAuthLevel = logic_ ? logic_->level.blnAuthLevel : 10;
    // The layout decides how small the window can really be: its controls, not the plan.
    const QSize frame = frameGeometry().size() - size();
    // The larger of the layout's minimum hint and any set minimum, plus the frame. A 600 by 400
    // minimum with a 16 by 39 frame gives 616 by 439.
    input.mainFrame = minimumSizeHint().expandedTo(minimumSize()) + frame;
    const int level = input.blnAuthLevel;
    // Levels 50 and up force the terminal, and 60 and up the console, whatever was asked.
    input.terminalShown = terminalWanted_ || level >= 50;
    input.consoleShown = consoleWanted_ || level >= 60;
    // A dock's least outer width is the wider of its minimum hint and minimum size, plus its
    // border.
    auto leastOuterWidth = [](const QWidget* window) {
        const int border = window->frameGeometry().width() - window->width();
        return window->minimumSizeHint().expandedTo(window->minimumSize()).width() + border;
    };
    input.terminalMinWidth = leastOuterWidth(terminal_);
    input.consoleMinWidth = leastOuterWidth(contact_);
    return input;
}

void frmMain::PlaceWindows(const ArrangeInput& input) {
    auto place = [](QWidget* window, const QRect& outer) {
        SetOuterSize(window, outer.width(), outer.height());
        window->move(outer.topLeft());
    };
    WindowArrangement arranged = ArrangeWindowsGeometry(input);
    place(this, arranged.main);
    // Where the window system kept the window larger than asked, the docks follow its real frame.
    if (frameGeometry().size() != arranged.main.size()) {
        // The main frame only grows here, never shrinks, and the second result's main rectangle is
        // placed again.
        ArrangeInput real = input;
        real.mainFrame = real.mainFrame.expandedTo(frameGeometry().size());
        arranged = ArrangeWindowsGeometry(real);
        place(this, arranged.main);
    }
    place(terminal_, arranged.terminal);
    place(contact_, arranged.console);
    // An undocked window is an ordinary window: the main window stays in front of it.
    if (!arranged.terminalDocked || !arranged.consoleDocked) raise();
}

void frmMain::ArrangeWindows() {
    if (!logic_) return;
    // The debug box is shown or hidden for the level before measuring, since a hidden widget does
    // not count in the layout's minimum.
    ApplyLevelToWindow();
    PlaceWindows(ArrangementInput());
}

// --- Closing ------------------------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent* event) {
    // Only the first close asks whether edits may go; later closes pass straight through.
    if (!closed_ && logic_ && !logic_->ConfirmEditsMayGo(MainLogic::EditsAt::Closing)) {
        event->ignore();  // Cancel: the window stays with its edits
        return;
    }
    // Runs once: closed_ is set first so no window is shown afterwards, then any mouse grab is
    // released, the logic shut down and every helper window closed.
    if (!closed_) {
        closed_ = true;
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        if (logic_) logic_->Shutdown();
        for (QWidget* window : OwnWindows()) window->close();
    }
    QMainWindow::closeEvent(event);
}
