/*
 * Creates journal entries for a station's slots one at a time under one mutex, and tracks which
 * entry ids still have a write under way.
 */
#include "station/SharedJournal.h"

bool SharedJournal::Start(WriteJournalRecorder& recorder, const WritePlan& plan) {
    const QMutexLocker lock(&mutex_);
    if (!recorder.WriteStarting(plan)) return false;
    underWay_.insert(recorder.Current().id);
    return true;
}

void SharedJournal::Ended(const QString& id) {
    const QMutexLocker lock(&mutex_);
    underWay_.remove(id);
}

bool SharedJournal::UnderWay(const QString& id) const {
    const QMutexLocker lock(&mutex_);
    return underWay_.contains(id);
}
