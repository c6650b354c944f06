#pragma once

#include <QTextStream>
#include <memory>
#include <optional>

#include "cli/CliDialogs.h"
#include "cli/CliOptions.h"
#include "cli/CliReport.h"
#include "cli/CliView.h"
#include "core/MainLogic.h"
#include "params/ConfigComparison.h"
#include "ports/SerialPortInfoLister.h"
#include "support/PortDiagnosis.h"

class RecordKeeper;

// Runs one command of velmora-cli on the tool's core: connects through the port menu logic, detects,
// reads and writes with the core's own procedures, prints the result to `out` and every message to
// `err`, and returns the exit status. The settings file is neither read nor written.
//
// The core's main timer stays registered with `clock` after Run() returns, so the clock must not run
// events after the runner is gone: give every runner a clock of its own (a simulated transmitter
// keeps its state across runs when its model outlives the port).
class CliRunner {
  public:
    CliRunner(SerialPort& port, Clock& clock, QTextStream& out, QTextStream& err, CliOptions options);

    int Run();

    MainLogic& logic() { return logic_; }
    const CliDialogs& dialogs() const { return dialogs_; }
    // ActLanguage of the run's messages.
    int Language() const { return language_; }

    // The longest a command waits for a transfer beyond the packets' own answer times.
    static constexpr qint64 kIdleMarginMs = 15000;
    // Before the second detection, when the first found nothing: a transmitter powered up by the
    // port's DTR line boots.
    static constexpr qint64 kPowerUpMs = 1000;

  private:
    int RunCommand();
    int Ports();
    int Unlock();
    int Connect();
    int ReadParameters();
    int ReadInformation();
    // After a read command: waits for its transfer; status 3 with a message on a time-out or refusal.
    // `parameters`: the parameter read, where no answer at all means the transmitter is silent.
    int FinishRead(bool parameters);
    int Write();
    // The write journal (CliJournal.cpp). `journal` lists the open entries or dismisses one.
    int Journal();
    // After detection: write and restore stop with status 7 when the unit has an open entry (unless
    // --ignore-journal); read and info warn. A damaged entry is named and skipped.
    int CheckJournal();
    // journal --resolve ID rewrite|restore: becomes a write of the entry's plan or a restore of its
    // backup; the entry is closed when that succeeds.
    int PrepareResolve();
    int FinishResolve(int status);
    void ApplyPlan(const JournalEntry& entry);
    void ReportDamaged(const QStringList& names);
    // Before the device is touched: every NAME=VALUE names a parameter (any letter case), the level
    // may change it and the value lies in its range; names and values are made the catalogue's own.
    int CheckAssignments();
    // The file commands (CliFileCommands.cpp).
    int RunFileCommand();
    int Verify();
    int Show();
    int Convert();
    int Save();
    // Before the device is touched: every --description reads back as the line it is.
    int CheckDescriptions();
    int Backup();
    int LoadFileForWrite();
    // backups [SERIAL] (CliBackups.cpp) and diff A B (CliDiff.cpp).
    int ListBackups();
    // station PROFILE (CliStation.cpp): every slot in parallel, one line per unit, then the summary.
    int RunStation();
    int Diff();
    // history SERIAL and records export|verify|sync (CliRecords.cpp).
    int History();
    int Records();
    int ExportRecords(RecordKeeper& keeper, const QString& url);
    int VerifyRecords(RecordKeeper& keeper, const QString& url);
    int SyncRecords(RecordKeeper& keeper, const QString& url);
    // The central database's URL: --records-url, else the environment, else records.conf.
    QString RecordsUrl() const;
    // False, with the message and status 5, when the local file cannot be used.
    bool OpenRecords(RecordKeeper& keeper, int* status);
    // A records database that failed, named: the central one (status 3, its URL without the
    // password) or the local file (status 5).
    int RecordsFailed(bool central, const QString& url, const QString& error);
    // doctor and bundle (CliSupport.cpp): the ports examined, and one zip file for a bug report.
    int Doctor();
    int Bundle();
    QList<PortDiagnosis> ExaminePorts();
    // One file side of diff into `side`: status 5 (with the message) when it cannot be used.
    int ReadDiffFile(const QString& path, ConfigSide* side);
    int FileUnusable(const QString& path, const QString& reason = QString());
    // Until the pump is idle, no answer is awaited and the queue is empty; false when that does not
    // happen within a bound taken from the queue (the transfer is then stopped).
    bool WaitIdle();
    // The objects a read did not get (given up, refused), by name.
    QString MissingObjects() const;

    PortEntry Entry() const;
    CliReport ParameterReport(const QList<int>& numbers) const;
    QList<CliReport::InfoItem> InfoItems();
    void Print(const CliReport& report);
    void Complain(const QString& text);

    Clock& clock_;
    QTextStream& out_;
    QTextStream& err_;
    CliOptions options_;
    int language_;
    CliView view_;
    CliDialogs dialogs_;
    SerialPortInfoLister lister_;
    MainLogic logic_;
    std::optional<JournalEntry> resolving_;
};
