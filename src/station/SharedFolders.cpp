/*
 * Serialises backup saving and journal-entry creation across a station's slots with one mutex, and
 * tracks the ids of journal entries whose writes are still under way.
 */
#include "station/SharedFolders.h"

QString SharedFolders::SaveBackup(const std::function<QString()>& save) {
    const QMutexLocker lock(&mutex_);
    return save();
}

bool SharedFolders::Start(WriteJournalRecorder& recorder, const WritePlan& plan) {
    const QMutexLocker lock(&mutex_);
    if (!recorder.WriteStarting(plan)) return false;
    underWay_.insert(recorder.Current().id);
    return true;
}

void SharedFolders::Ended(const QString& id) {
    const QMutexLocker lock(&mutex_);
    underWay_.remove(id);
}

bool SharedFolders::UnderWay(const QString& id) const {
    const QMutexLocker lock(&mutex_);
    return underWay_.contains(id);
}
