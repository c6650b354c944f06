#pragma once

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTranslator>
#include <array>
#include <functional>

#include "core/MainView.h"
#include "core/WindowArrangement.h"
#include "support/PortDiagnosis.h"

class MainLogic;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class DiagnosticsDialog;
class DipView;
class ElidedLabel;
class QTreeWidgetItem;
class frmCfgFileInfo;
class RecordSearchWindow;
class RecordsWindow;
class frmContact;
class frmRedetect;
class frmTerminal;
class frmWriteInfo;

// The desktop face of the main window: shows the core's state and forwards clicks to it. The
// window is built first and attached to its MainLogic afterwards, because the logic holds a
// reference to the window as its view; until then it shows nothing and forwards nothing.
class frmMain : public QMainWindow, public MainView {
    Q_OBJECT

  public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    void Attach(MainLogic& logic);

    // MainView.
    void ShadowToTable() override;
    void ShadowToDip() override;
    void ShadowToGui() override;
    void UpdateStatusBar() override;
    void SetDebugText(const QString& text) override;
    void AddToTerminal(const QByteArray& text) override;
    void ClearTerminal() override;
    void AddContactDump(const QByteArray& packet, const QString& direction) override;
    void ClearContactLog() override;
    void ProgressChanged() override;
    void SetControlText(const QString& name, const QString& text) override;
    void SetControlVisible(const QString& name, bool visible) override;
    void SetControlEnabled(const QString& name, bool enabled) override;
    void SetControlHighlight(const QString& name, ControlHighlight highlight) override;
    void SetFieldEditable(const QString& name, bool editable) override;
    bool HasControl(const QString& name) const override;
    void ShowCfgFileInfo() override;
    void ArrangeWindows() override;
    void ShowDiagnosticWindows(bool terminal, bool console) override;
    void LevelMenuChanged() override;
    void LanguageMenuChanged() override;
    void ComMenuChanged() override;
    void CaptionsChanged() override;
    void BusyChanged(bool busy) override;
    void StatusMessage(const QString& text) override;
    void ShowRecords(const RecordsTable& table) override;
    void ShowRecordSearch() override;

    // Shows the option controls as the core's options hold them (after the settings file was read).
    void OptionsToWidgets();

    frmWriteInfo* WriteInfoWindow() const { return writeInfo_; }
    frmRedetect* RedetectWindow() const { return redetect_; }
    frmTerminal* TerminalWindow() const { return terminal_; }
    frmContact* ContactWindow() const { return contact_; }
    // The records windows, once opened (nullptr before).
    RecordsWindow* HistoryWindow() const { return history_; }
    RecordSearchWindow* RecordSearch() const { return recordSearch_; }
    frmCfgFileInfo* CfgFileInfoWindow() const { return cfgFileInfo_; }
    QString StatusPanelText(int panel) const;  // 1..7

    // What the window arrangement is computed from now, and placing the windows by it.
    ArrangeInput ArrangementInput() const;
    void PlaceWindows(const ArrangeInput& input);

    // Draws `v` on the DIP-switch box; at Service level and above also the two byte labels.
    void DrawDip(DipView* box, qint64 v);
    // The About box's text as it would show now.
    QString AboutBoxText() const;

    // Asks for the report file's name ("" = cancelled). A file dialog by default; tests replace it.
    std::function<QString(const QString& filter)> askReportPath;

    // Menus.
    QMenu* mnuSettings;
    QList<QAction*> mnuCOM;  // entry 0 and one per port
    QAction* mnuSeperator2;
    QAction* mnuCOMredetect;
    QMenu* mnuRights;
    std::array<QAction*, 6> mnuLevel{};  // mnuLevel10 .. mnuLevel60
    QMenu* mnuLanguage;
    QAction* mnuGerman;
    QAction* mnuEnglish;
    QAction* mnuHelp;
    QMenu* mnuHelpMenu;  // holds About, Diagnostics and the support bundle
    QAction* mnuDiagnostics;
    QAction* mnuSupportBundle;

    // The port doctor over the ports named (frmMainSupport.cpp): real ports in real time by default;
    // tests replace it.
    std::function<QList<PortDiagnosis>(const QStringList& names)> runDoctor;
    // Asks for the support bundle's file name ("" = cancelled). A file dialog by default.
    std::function<QString(const QString& filter)> askBundlePath;
    DiagnosticsDialog* DiagnosticsWindow() const { return diagnostics_; }

    QTabWidget* SSTab;

    // Configuration tab.
    QLabel* lblConfigFileHeader;
    QLabel* lblConfigFileName;
    QLabel* lblConfigFileInfo;
    QLabel* ConfigFileIDLabel;
    QLabel* lblCRC;
    QLabel* lblSerialNumberHeader;
    QLineEdit* txtSerialnumber;
    QLabel* lblProductionNumberHeader;
    QLineEdit* txtProductionNumber;
    QLabel* ValueLow;
    QLabel* ValueHigh;
    QLabel* DirectAddress;
    QLabel* InternalAddress;
    QLabel* lblI;
    QLabel* lblD;
    QLabel* lblF;
    DipView* pbxDip;
    QLabel* Label9;
    QLabel* Label10;
    QPushButton* cmdRead;
    QToolButton* Picture1;
    QPushButton* cmdConfigWrite;
    QToolButton* Picture2;
    QPushButton* cmdFileOpen;
    QPushButton* CmdClearFileData;
    QPushButton* cmdSicherung;
    QPushButton* cmdCompareFile;
    QPushButton* cmdHistory;
    QPushButton* cmdResetMe;
    QPushButton* cmdRedetectDevice;

    // Overview tab.
    QTreeWidget* lstOverview;
    QLabel* Label11;
    QLabel* lblInterpreterImage;
    QLabel* lblBetriebsstd;
    QLabel* lblOpHours;

    // Infos tab.
    std::array<QLabel*, 8> lblInfo{};  // elements 1..7
    QLabel* LblInterNumber;
    QLabel* lblInterName;
    QLabel* lblInterDate;
    std::array<QLabel*, 9> LabelN{};  // Label4 .. Label8 at their numbers
    QLineEdit* txtSource;
    QLabel* Picture4;
    QPushButton* cmdIR;
    QPushButton* cmdInfoRead;

    // Tools tab.
    QLabel* lblOptions;
    QCheckBox* chkResetBeforeTransmit;
    QCheckBox* ChkSendNewDataOnly;
    QCheckBox* ChkEraseStringsAfterWrite;
    QCheckBox* ChkLongDelay;
    QLineEdit* txtLongDelay;
    QLabel* lblSek;
    QCheckBox* DisAutoRes;
    QPushButton* CmdSaveOptions;
    QPushButton* CmdCopyToConfig;
    QPushButton* cmdSicherungFertigung_;
    QPushButton* cmdRecords;
    QPushButton* cmdGenReport;
    QPushButton* cmdConvertChecksum;
    QLabel* Label1;
    QLabel* lblWinVer;
    QLabel* lblComPort;
    QLabel* lblcfid;
    QLabel* lblSprache;

    QPlainTextEdit* txtDebug;
    QStatusBar* StatusBar;
    std::array<QLabel*, 8> Panels{};  // 1..7
    QLabel* lblStatusMessage;         // passing notes, right of the panels

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building (frmMainControls.cpp, frmMainMenus.cpp).
    void BuildMenus();
    void BuildConfigurationTab(QWidget* page);
    void BuildOverviewTab(QWidget* page);
    void BuildInfosTab(QWidget* page);
    void BuildToolsTab(QWidget* page);
    void BuildStatusBar();
    void ConnectControls();
    void ConnectOptions();
    void ConnectFileControls();  // frmMainFiles.cpp

    // Handlers.
    void mnuCOM_Click(int index);
    void mnuCOMredetect_Click();
    void mnuLevel_Click(int level);
    void mnuLanguage_Click(const QString& language);
    void ChkLongDelay_Click(bool checked);
    void txtLongDelay_Change();
    void DisAutoRes_Click(bool checked);
    void cmdGenReport_Click();
    void mnuHelp_Click();
    void ConnectSupport();
    void mnuDiagnostics_Click();
    void mnuSupportBundle_Click();
    // The doctor's findings for the listed ports; a port in use is let go meanwhile.
    QList<PortDiagnosis> ExaminePorts();
    void cmdSend_Click();
    void ConnectConsoles();
    void ApplyCaptionsToWindows();
    void ApplyQtTranslations(int ActLanguage);

    // Safeguards (frmMainSafety.cpp): keyboard shortcuts, menu mnemonics, marks on edited rows.
    void ConnectSafety();
    void SetMenuMnemonics();
    void MarkRow(QTreeWidgetItem* row, int slot) const;
    // After an in-place edit of the row named `name`: its mark follows the value now held.
    void MarkEditedRow(const QString& name);
    QString LevelText() const;
    QString DeviceText() const;

    void MakeOverviewColumns();
    void SizeOverviewColumns();
    void ApplyLevelToWindow();
    QObject* FindControl(const QString& name) const;
    QList<QWidget*> OwnWindows() const;

    MainLogic* logic_ = nullptr;
    frmWriteInfo* writeInfo_;
    frmRedetect* redetect_;
    DiagnosticsDialog* diagnostics_ = nullptr;
    frmTerminal* terminal_;
    frmContact* contact_;
    frmCfgFileInfo* cfgFileInfo_;
    RecordsWindow* history_ = nullptr;
    RecordSearchWindow* recordSearch_ = nullptr;
    ElidedLabel* portPanel_ = nullptr;   // status-bar panel 2
    QPointer<QWidget> focusBeforeBusy_;  // the keyboard focus when a transfer locked the controls
    QPointer<QWidget> focusAfterLock_;
    QIcon imageAbove_;      // image 1: the parameter needs a higher level
    QIcon imageAvailable_;  // image 2: available at this level
    bool terminalWanted_ = false;
    bool consoleWanted_ = false;
    bool closed_ = false;
    bool editingLongDelay_ = false;
    QString WinVer;
    QString WinVerShort;
    QTranslator qtTranslator_;  // Qt's own texts (standard buttons) in German
    bool qtTranslatorInstalled_ = false;
};
