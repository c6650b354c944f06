/*
 * Checks the write journal through command-line runs against a simulated transmitter, with the
 * journal kept in a temporary directory that every run of a test shares. A write is broken with
 * SimFaults so that its entry stays open, and `journal --json` lists the open entries. Later runs
 * show which commands refuse, which only warn, and how `journal --resolve ID` with restore,
 * rewrite or dismiss closes an entry. FirstUploadOf finds the request number a fault must hit by
 * running the same write on a separate model.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CliRig.h"
#include "files/WriteJournal.h"
#include "link/LinkConstants.h"

namespace {

// Splits on spaces and drops empty pieces, so the trailing space of kOn adds no empty argument; no
// argument can hold a space.
QStringList Args(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

const QString kOn = QStringLiteral("--simulate 3 --password Kordel --lang en ");

// Request number of the first Upload of `line`'s write, from the same write on a fresh transmitter.
quint64 FirstUploadOf(const QString& line) {
    // Counts requests on a fresh model so the journaled model's log is untouched. The +2 turns the
    // 0-based index of ConfigEnable into the 1-based number of the request after it: with
    // ConfigEnable at index 4 it is request 5, so 6 is returned. Without any ConfigEnable the
    // result lies past every logged request.
    TransmitterModel fresh(3);
    RunCli(fresh, Args(line));
    const std::vector<int> types = RequestTypes(fresh);
    const auto enable = std::find(types.begin(), types.end(), PacketType::ConfigEnable);
    return static_cast<quint64>(enable - types.begin()) + 2;
}

QJsonArray ListedEntries(TransmitterModel& model, const QString& journal) {
    const CliRun list = RunCli(model, Args(QStringLiteral("journal --json")), {}, nullptr, journal);
    EXPECT_EQ(list.status, kExitSuccess) << list.err.toStdString();
    return QJsonDocument::fromJson(list.out.toUtf8()).object().value(QStringLiteral("entries")).toArray();
}

// A write cut short by a lost link leaves its entry open. The next write and restore stop at
// detection with status 7 and send nothing; read and info only warn. `--resolve ... restore` writes
// the backup back, after which the unit holds its old values and the entry is closed.
TEST(CliJournal, AnInterruptedWriteIsNamedUntilItsBackupIsRestored) {
    const QTemporaryDir journal;
    TransmitterModel model(3);
    const QMap<int, QString> before = ExpectedParameters(model);
    const QString write = kOn + QStringLiteral("write TransmitPower=20 ChannelStop=3");
    SimFaults cut;
    cut.portLostAt = FirstUploadOf(write) + 2;  // ConfigEnable and two Uploads reach the device
    const CliRun interrupted = RunCli(model, Args(write), cut, nullptr, journal.path());
    ASSERT_EQ(interrupted.status, kExitTransferFailed) << interrupted.err.toStdString();

    const QJsonArray entries = ListedEntries(model, journal.path());
    ASSERT_EQ(entries.size(), 1);
    const QJsonObject entry = entries.first().toObject();
    // keys() comes back sorted, so the list is alphabetical, and any extra field in the listing
    // fails this check.
    EXPECT_EQ(entry.keys(), (QStringList{"configId", "id", "phase", "serial", "started"}));
    EXPECT_EQ(entry.value("phase").toString(), "parameters");
    EXPECT_EQ(entry.value("configId").toInt(), 3);
    const QString id = entry.value("id").toString();
    const QString serial = entry.value("serial").toString();
    EXPECT_FALSE(serial.isEmpty());

    // The restore names a file that does not exist and still gets kExitJournalOpen, so the open
    // entry is refused before the file is looked at.
    for (const char* command : {"write TransmitPower=21", "restore /no/such/file.scd"}) {
        SCOPED_TRACE(command);
        // Cleared so that RequestTypes sees only this run; the refused command may send detection
        // reads and nothing else.
        model.ClearLog();
        const CliRun refused =
            RunCli(model, Args(kOn + QString::fromLatin1(command)), {}, nullptr, journal.path());
        EXPECT_EQ(refused.status, kExitJournalOpen) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(id)) << refused.err.toStdString();
        for (int type : RequestTypes(model)) EXPECT_EQ(type, PacketType::DownloadRequest);
    }
    for (const char* command : {"read", "info"}) {
        const CliRun warned =
            RunCli(model, Args(kOn + QString::fromLatin1(command)), {}, nullptr, journal.path());
        EXPECT_EQ(warned.status, kExitSuccess) << warned.err.toStdString();
        EXPECT_TRUE(warned.err.contains(QStringLiteral("warning: ")) && warned.err.contains(id))
            << warned.err.toStdString();
    }

    // Resolving by restore writes to the device, so it carries the kOn options like any write.
    const CliRun restore =
        RunCli(model, Args(kOn + QStringLiteral("journal --resolve ") + id + QStringLiteral(" restore")), {},
               nullptr, journal.path());
    ASSERT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    EXPECT_TRUE(ListedEntries(model, journal.path()).isEmpty());
    // A closed entry leaves the listing but can still be found by its id, now with its outcome.
    EXPECT_EQ(WriteJournal(journal.path()).Find(id)->outcome, "restored");
    // Read back: the unit is its backup again.
    const CliRun read = RunCli(model, Args(kOn + QStringLiteral("read")), {}, nullptr, journal.path());
    ASSERT_EQ(read.status, kExitSuccess);
    // Empty standard error shows that the warning about the open entry is gone.
    EXPECT_TRUE(read.err.isEmpty()) << read.err.toStdString();
    const QMap<int, QStringList> rows = ParameterLines(read.out);
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(rows.value(it.key()).value(1), it.value()) << ParamCatalog::At(it.key()).Name.toStdString();
}

TEST(CliJournal, RewriteDismissIgnoreAndUnknownEntries) {
    const QTemporaryDir journal;
    TransmitterModel model(3);
    const QString write = kOn + QStringLiteral("write TransmitPower=20");
    SimFaults refused;
    // The first Upload is answered with OperationFailed, so the write fails early and its entry
    // stays open.
    refused.answerTypeFor = {{FirstUploadOf(write), PacketType::OperationFailed}};
    ASSERT_EQ(RunCli(model, Args(write), refused, nullptr, journal.path()).status, kExitTransferFailed);
    const QString id = ListedEntries(model, journal.path()).first().toObject().value("id").toString();

    // --ignore-journal writes over the open entry (and says so); the entry stays open.
    const CliRun ignoring = RunCli(model, Args(kOn + QStringLiteral("--ignore-journal write ChannelStop=50")),
                                   {}, nullptr, journal.path());
    EXPECT_EQ(ignoring.status, kExitSuccess) << ignoring.err.toStdString();
    EXPECT_TRUE(ignoring.err.contains(id));
    EXPECT_EQ(model.Param(ParamCatalog::ChannelStop), 50);

    // The plan written again: TransmitPower=20 arrives, and the entry is closed.
    const CliRun rewrite =
        RunCli(model, Args(kOn + QStringLiteral("journal --resolve ") + id + QStringLiteral(" rewrite")), {},
               nullptr, journal.path());
    EXPECT_EQ(rewrite.status, kExitSuccess) << rewrite.err.toStdString();
    // The value 20 from the journaled plan is now on the device, although the last write before it
    // was ChannelStop=50.
    EXPECT_EQ(model.Param(7), 20);
    EXPECT_TRUE(ListedEntries(model, journal.path()).isEmpty());

    // A closed, unknown or malformed id is refused; dismiss needs no transmitter.
    for (const QString& line : {QStringLiteral("journal --resolve ") + id + QStringLiteral(" dismiss"),
                                QStringLiteral("journal --resolve nosuchentry dismiss"),
                                QStringLiteral("journal --resolve ../x dismiss")}) {
        // These lines lack kOn and so name no port. Each is refused as input, including the id
        // just closed by the rewrite and an id with a path in it.
        const CliRun r = RunCli(model, Args(line), {}, nullptr, journal.path());
        EXPECT_EQ(r.status, kExitInputRefused) << line.toStdString();
    }
    // A second failed write gives a new open entry to dismiss.
    ASSERT_EQ(RunCli(model, Args(write), refused, nullptr, journal.path()).status, kExitTransferFailed);
    const QString second = ListedEntries(model, journal.path()).first().toObject().value("id").toString();
    EXPECT_EQ(RunCli(model, Args(QStringLiteral("journal --resolve ") + second + QStringLiteral(" dismiss")),
                     {}, nullptr, journal.path())
                  .status,
              kExitSuccess);
    EXPECT_TRUE(ListedEntries(model, journal.path()).isEmpty());
}

}  // namespace
