#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/ControlTexts.h"
#include "core/MainView.h"
#include "core/ProgramIdentity.h"
#include "core/WindowEvents.h"
#include "core/WriteJournalRecorder.h"
#include "core/WriteRecordRecorder.h"
#include "core/WriteSinkFanOut.h"
#include "files/ConfigFileText.h"
#include "files/LevelPasswords.h"
#include "files/WriteJournal.h"
#include "files/ZrtUtils.h"
#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/ProgressState.h"
#include "link/SerialLink.h"
#include "link/TransferEngine.h"
#include "params/DeviceDetection.h"
#include "params/DeviceInfo.h"
#include "params/DeviceReader.h"
#include "params/DeviceResponses.h"
#include "params/Dialogs.h"
#include "params/ExtDataWriter.h"
#include "params/LoadedFile.h"
#include "params/OverviewEditing.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"
#include "params/WriteProcedure.h"
#include "ports/PortEntry.h"

// The logical half of the main window: owns the state of the run and implements the commands.
// The window (or the command-line tool, or a test) shows that state through MainView and answers
// questions through Dialogs.
class MainLogic {
  public:
    // `settingsFolder` empty: the platform's settings folder; `locale`: the system's.
    struct Environment {
        QString settingsFolder;
        QLocale locale = QLocale::system();
        bool useSettingsFile = true;
        std::function<QDate()> today;    // the local date; unset: the system's
        QString backupFolder;            // empty: BackupFolder's default
        std::function<QDateTime()> now;  // local time for backup names; unset: the system's
    };

    MainLogic(SerialPort& port, Clock& clock, MainView& view, Dialogs& dialogs, PortLister& lister,
              Environment environment);
    MainLogic(SerialPort& port, Clock& clock, MainView& view, Dialogs& dialogs, PortLister& lister)
        : MainLogic(port, clock, view, dialogs, lister, Environment{}) {}

    // State of the run, under the names the rest of the tool knows them by.
    ProgramIdentity meta;
    LevelPasswords passwords;
    Options options;
    LanguageState language;
    UserLevelState level;
    ShadowMemory shadow;
    LoadedFile file;
    DeviceInfo info;
    QList<PortEntry> comEntries;  // the port entries of the Interface menu, in list order
    int checkedComEntry = -1;     // index into comEntries of the connected port, -1 for none

    // Start-up, main loop and shutdown. Start() starts the main timer itself.
    void StartMainTimer();
    void Start();
    void MainTick();
    void OnComm(CommEvent event);
    void Shutdown();

    // The controls the core addresses by name that the view does not have; checked at start-up.
    QStringList UnknownControls() const;

    // Shared procedures.
    void ClearFileData();
    void InitParamTables();
    void ApplyUserLevel();
    void SetUserLevel(int newLevel);
    void RefreshViews();

    // Level menu: RequestLevel tells whether the password dialog must be shown for the requested
    // level (10..60); the dialog's OK calls PasswordOk; every request ends with AfterLevelRequest.
    bool RequestLevel(int requested);
    bool PasswordOk(const QString& TypedPassword);
    void AfterLevelRequest(int requested);

    // Port menu.
    // Opens the port chosen in portState; when it cannot be used, says why (and, where the system
    // refused for lack of rights, who may open it) and returns false.
    bool OpenPort();
    void BuildComMenu();
    void ChooseComEntry(int index);
    void ReselectLastPort();
    // The operating system gave up on the port in use: it is marked unusable, the transfer ends and
    // the user is told once; the port menu can connect again.
    void PortFailed();

    // Settings file and language.
    void ReadSettingsFile();
    void WriteSettingsFile();
    void SetLanguage();
    QString SettingsPath() const;

    // Buttons. Each does nothing while another command or a transfer is under way (Busy), so no
    // click can cut a transfer short or change the working copy under it.
    void cmdRead();
    void cmdInfoRead() {
        RunCommand([this] { reader.cmdInfoRead(); }, "info");
    }
    void cmdIR() {
        RunCommand([this] { reader.cmdIR(); }, "interpreter info");
    }
    void cmdConfigWrite() {
        RunCommand([this] { writer.cmdConfigWrite(); }, "write");
    }
    void cmd_int_write() {
        RunCommand([this] { extData.cmd_int_write(); }, "extended data write");
    }
    void cmdRedetectDevice() {
        RunCommand(
            [this] {
                if (!ConfirmEditsMayGo(EditsAt::Redetecting)) return;
                detection.cmdRedetectDevice();
                if (OffersJournalEntries) OfferJournalEntries();
            },
            "re-detect");
    }
    void cmdResetMe() {
        RunCommand([this] { engine.ResetDevice(); }, "reset");
    }
    void CmdClearFileData();

    // A command is running or the pump has a transfer under way.
    bool Busy() const;
    // Runs `command` unless Busy(); the view's transfer controls stay locked until it and the
    // transfer it started have ended. False when it was not run. `name` goes into the session log.
    bool RunCommand(const std::function<void()>& command, const char* name = "command");
    // Tells the view when Busy() changes; at the end of a read, checks that it is complete.
    void UpdateBusy();
    // After a parameter read has ended: true when every parameter of the device was answered;
    // otherwise (once per read) the message naming how far it got. True when no read was watched.
    bool CheckReadOutcome();
    // Before a level or language change, which empties the working copy: true when there are no
    // unsaved edits or the user agrees to discard them.
    bool ConfirmDiscardEdits();
    // The commands that empty the working copy, as the question before them names them.
    enum class EditsAt { Closing, ChoosingPort, Redetecting, OpeningFile, Reading };
    // Before such a command (MainLogicEdits.cpp): true when no unsaved edit is lost by it. With edits
    // the user is asked: Save writes them to the device first (offered while a write can reach the
    // device) and goes on only once every one is written; Discard goes on without them; Cancel, the
    // default, keeps them and the command does nothing.
    bool ConfirmEditsMayGo(EditsAt command);
    // The desktop names an incomplete read in a message; the command-line tool reports it itself.
    bool ReportIncompleteReads = true;
    // Before every write the device's values are saved in the backup folder (MainLogicBackup.cpp).
    // They are read from the device first, unless the caller has just read them completely itself.
    bool BackupReadsDevice = true;
    bool ReadValuesForBackup();
    QString SaveBackup();
    // The last write stopped because the device's values could not be read for its backup (the
    // other stop: the backup could not be saved).
    bool BackupReadFailed() const { return backupReadFailed_; }
    // The device stopped answering in the last transfer and has not been detected since.
    bool DeviceGone() const { return deviceGone_; }
    // Configuration files (MainLogicFiles.cpp).
    void cmdFileOpen();
    void FilesDropped(const QStringList& paths);  // onto cmdFileOpen
    // The one loader behind opening and dropping a file: verdict, load, views. False when the file
    // could not be read (the user was told; nothing of it is used).
    bool LoadConfigFile(const QString& path);
    // Applies a file's bytes; CRC_Failure must already hold their verdict.
    void LoadConfigBytes(const QByteArray& bytes, const QString& path);
    void cmdConvertChecksum();
    void CmdCopyToConfig();
    // The description window's OK: asks for the path, writes. False when cancelled or failed.
    bool cmdWriteConfigFile(const QStringList& description);
    bool cmdSicherung();
    // "Compare with file..." (MainLogicCompare.cpp): the values last read from the device against a
    // file the user picks, as a table; the file is read under the level rule that opening one follows.
    void cmdCompareFile();
    // The writers behind the two commands, to a given path; false with the reason on failure (the
    // file is then unchanged). A backup holds the working values, or with `deviceValues` the values
    // last read from the device and its own production date (what a safety copy before a write wants).
    bool WriteConfigFileTo(const QString& path, const QStringList& description, QString* error = nullptr);
    bool WriteBackupFile(const QString& path, QString* error = nullptr, bool deviceValues = false);
    QString ProposedBackupName() const;
    QDate Today() const;
    // A save dialog's answer as the path to write: with the extension `filter` names. When that
    // extension was added and a file of the new name exists, the user is asked first; No gives an
    // empty path, as a cancelled dialog does.
    QString SavePathFor(const QString& chosen, const QString& filter);
    // Confirms a written file in the status bar with its full path.
    void ConfirmSaved(const QString& path);

    // Serial and production number fields (MainLogicSerial.cpp).
    void ShadowToGui();
    // The serial number of a table of values, unless its address, OEM code or product group is missing.
    static std::optional<ZrtUtils::SerialNumber> SerialNumberOf(const SlotTable<QString>& values,
                                                                int configId);
    void txtSerialnumber_Change(const QString& text);
    void txtProductionNumber_Change(const QString& text);
    bool ShadowFlag = false;

    SerialPort& port() { return port_; }
    Clock& clock() { return clock_; }
    const QLocale& systemLocale() const { return environment_.locale; }
    MainView& view() { return view_; }
    Dialogs& dialogs() { return dialogs_; }
    ControlTexts& controls() { return controls_; }
    const ControlTexts& controls() const { return controls_; }

  private:
    SerialPort& port_;
    Clock& clock_;
    MainView& view_;
    Dialogs& dialogs_;
    PortLister& lister_;
    Environment environment_;
    ControlTexts controls_;

  public:
    // Stores what the device's data answers carry.
    DeviceResponses responses;

  private:
    WindowEvents events_;

  public:
    // The transfer engine and the state it owns, under the names the rest of the tool knows them by.
    TransferEngine engine;
    ProgressState& progress;
    PortState& portState;
    SerialLink& link;
    DeviceDetection detection;
    DeviceReader reader;
    ExtDataWriter extData;
    WriteProcedure writer;
    OverviewEditing overview;
    WriteJournalRecorder journalRecorder;

    // The write journal (MainLogicJournal.cpp), in "journal" beside the backup folder unless the
    // override names another.
    QString JournalFolder() const;
    QString JournalFolderOverride;
    struct UnitJournal {
        QList<JournalEntry> open;  // the detected unit's open entries, oldest first
        QStringList damaged;       // entries that cannot be read, by file name: skipped
    };
    // The open entries of the unit just detected. The unit's identity is read from it only when the
    // journal has open entries at all.
    UnitJournal OpenEntriesOfDevice();
    // The desktop, after a detection: names the unit's open entry before anything else and offers to
    // write its plan again, to restore its backup, or to keep it open. The command-line tool asks no
    // question and checks for itself.
    bool OffersJournalEntries = true;
    void OfferJournalEntries();
    // Writes the entry's plan again / its backup back (the ordinary write with its checks and
    // questions); the entry is closed when that write completes. False when the write did not complete.
    bool RewriteJournalPlan(const JournalEntry& entry);
    bool RestoreJournalBackup(const JournalEntry& entry);
    // Closes the entry with the outcome; false when it cannot be stored.
    bool CloseJournalEntry(const JournalEntry& entry, const QString& outcome);

    // The records (MainLogicRecords.cpp): one per write, restore and backup, in records.sqlite beside
    // the backup folder, and in the plant's database when one is configured.
    WriteRecordRecorder recordRecorder;
    // The records, then the journal: a journal that cannot be stored leaves a failed record behind
    // and no open entry.
    WriteSinkFanOut writeSinks;
    // Beside the backup folder unless the override names another.
    QString RecordsFolder() const;
    QString RecordsFolderOverride;
    // The command line's --records-url; empty: records.conf beside the settings file, or the environment.
    void SetRecordsUrl(const QString& option) { recordsUrl_ = option; }
    // The keeper, opened on first use; nullptr with `error` when the local file cannot be used.
    RecordKeeper* OpenRecords(QString* error);
    // The next writes put a backup back (the command line's restore); a file from the backup folder
    // counts as one too.
    bool RestoringBackup = false;
    // Said in passing about records (the plant database away, a record not stored); unset: the
    // status bar.
    std::function<void(const QString&)> RecordsNote;
    // History: the connected unit's records in a window; Records: the search window.
    void cmdHistory();
    void cmdRecords() { view_.ShowRecordSearch(); }
    RecordsTable SearchRecords(const RecordQuery& query);

  private:
    bool SaveFits() const;
    bool WriteEditsFirst();
    void ConnectFollowUp();
    void ChooseComEntryNow(int index);
    void ShowFileError(const char* key, const QString& path, const QString& reason);
    // An open command's chosen name: true for a ".scd" name; otherwise the user is told why not.
    // An empty name (a cancelled dialog) is refused silently.
    bool AcceptScdName(const QString& path, bool nameLongEnough);
    bool WriteFileText(const QString& path, const QByteArray& text, QString* error);
    ConfigFileContent FileContent(ConfigFileContent::Kind kind, bool deviceValues = false) const;
    bool mainTimerStarted_ = false;
    int commandDepth_ = 0;
    bool busyShown_ = false;
    bool readWatched_ = false;
    bool deviceGone_ = false;
    bool backupReadFailed_ = false;
    void DisconnectEntry(int index);
    // Records.
    UnitRecord RecordFrame() const;
    void NoteLoadedSource(const QString& path, const QByteArray& bytes);
    void RecordBackup(const QString& path, bool deviceValues);
    void NoteRecords(const QString& text);
    QString SettingsFolder() const;
    QString recordsUrl_;
    std::unique_ptr<RecordKeeper> records_;
    bool recordsOpen_ = false;
    QString loadedPath_;  // the configuration file the working copy came from, empty for none
    QString loadedCrc_;
};
