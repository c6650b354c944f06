// The records at 100,000: appending one more, the history of one serial number and verifying every
// chain, in the station's SQLite file alone and with a plant's PostgreSQL (a throw-away cluster the
// benchmark starts itself). The books are filled once, through the keeper, before the measurements.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <memory>

#include "records/RecordKeeper.h"
#include "support/PostgresCluster.h"

namespace {

// VELMORA_BENCH_RECORDS overrides the size for a quick run.
int RecordCount() {
    const int count = qEnvironmentVariableIntValue("VELMORA_BENCH_RECORDS");
    return count > 0 ? count : 100000;
}
constexpr int kRecordsPerSerial = 10;

UnitRecord Record(int number) {
    UnitRecord r;
    r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.kind = UnitRecord::kWrite;
    r.toolVersion = QStringLiteral("3.0.1");
    r.level = 40;
    r.osUser = QStringLiteral("tech");
    r.serial = QStringLiteral("98 20%1").arg(number / kRecordsPerSerial, 6, 10, QChar('0'));
    r.configId = 3;
    r.source = UnitRecord::kFile;
    r.sourceFile = QStringLiteral("line4.scd");
    r.sourceCrc = QStringLiteral("1A2B3C4D");
    r.changes = {{QStringLiteral("TransmitPower"), QStringLiteral("27"), QStringLiteral("20")},
                 {QStringLiteral("ShutdownDelay"), QStringLiteral("600"), QStringLiteral("300")}};
    r.outcome = UnitRecord::kDone;
    r.started = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(qint64(number) * 37);
    r.durationMs = 4000;
    return r;
}

// The station's book, filled once through RecordKeeper::Append (fsync per record, as a station writes).
struct StationBook {
    StationBook() {
        QString error;
        RecordKeeper filler(folder.path(), QString());
        if (!filler.Open(&error)) qFatal("%s", qPrintable(error));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < RecordCount(); ++i) {
            if (!filler.Append(Record(i), &error)) qFatal("%s", qPrintable(error));
        }
        fillSeconds = double(timer.nsecsElapsed()) / 1e9;
    }
    QTemporaryDir folder;
    double fillSeconds = 0;
};

// A keeper of that book, alone or with a plant's database that gets the whole book by Sync, in its
// batches, as a station coming back online would send it.
struct Keeper {
    Keeper(const StationBook& book, bool withPlant) {
        QString error;
        if (withPlant && !cluster.Start(&error)) qFatal("%s", qPrintable(error));
        keeper = std::make_unique<RecordKeeper>(book.folder.path(), withPlant ? cluster.Url() : QString());
        if (!keeper->Open(&error)) qFatal("%s", qPrintable(error));
        if (!withPlant) return;
        QElapsedTimer timer;
        timer.start();
        if (keeper->Sync(&error) < RecordCount()) qFatal("sync: %s", qPrintable(error));
        syncSeconds = double(timer.nsecsElapsed()) / 1e9;
    }
    PostgresCluster cluster;
    std::unique_ptr<RecordKeeper> keeper;
    double syncSeconds = 0;
};

StationBook& Station() {
    static StationBook book;
    return book;
}

Keeper& Book(bool withPlant) {
    static Keeper local(Station(), false);
    if (!withPlant) return local;
    static Keeper plant(Station(), true);
    return plant;
}

void BM_Fill(benchmark::State& state) {
    const Keeper& book = Book(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(book.syncSeconds);
    state.counters["records"] = RecordCount();
    state.counters["local_appends_per_s"] = RecordCount() / Station().fillSeconds;
    if (book.syncSeconds > 0) state.counters["sync_records_per_s"] = RecordCount() / book.syncSeconds;
}
BENCHMARK(BM_Fill)->ArgName("plant")->Arg(0)->Arg(1)->Iterations(1);

// One more record on top of the filled book; with the plant, each is also sent at once.
void BM_Append(benchmark::State& state) {
    Keeper& book = Book(state.range(0) != 0);
    int number = RecordCount();
    for (auto _ : state) {
        QString error;
        QString note;
        if (!book.keeper->Append(Record(number++), &error, &note) || !note.isEmpty())
            state.SkipWithError(qPrintable(error + note));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append)->ArgName("plant")->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_History(benchmark::State& state) {
    Keeper& book = Book(state.range(0) != 0);
    int serial = 0;
    for (auto _ : state) {
        QString error;
        const QString wanted = Record((serial++ * 7919) % RecordCount()).serial;
        const QList<UnitRecord> history = book.keeper->History(wanted, &error);
        if (history.size() != kRecordsPerSerial) state.SkipWithError(qPrintable("history: " + error));
    }
}
BENCHMARK(BM_History)->ArgName("plant")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Verify(benchmark::State& state) {
    Keeper& book = Book(state.range(0) != 0);
    for (auto _ : state) {
        QString error;
        const ChainCheck check = book.keeper->Verify(&error);
        if (!check.ok) state.SkipWithError(qPrintable(check.reason + error));
        state.counters["records_checked"] = double(check.recordsChecked);
    }
}
BENCHMARK(BM_Verify)->ArgName("plant")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
