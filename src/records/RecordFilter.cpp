#include "records/RecordFilter.h"

#include "records/RecordContent.h"

RecordFilter FilterFor(const RecordQuery& query) {
    RecordFilter filter;
    if (!query.serial.isEmpty()) {
        filter.conditions += " AND serial = ?";
        filter.values << query.serial;
    }
    // The dates are the user's local days; the stored times are UTC text, which sorts as time.
    if (query.from.isValid()) {
        filter.conditions += " AND started >= ?";
        filter.values << StoredTime(query.from.startOfDay());
    }
    if (query.to.isValid()) {
        filter.conditions += " AND started < ?";
        filter.values << StoredTime(query.to.addDays(1).startOfDay());
    }
    if (!query.outcome.isEmpty()) {
        filter.conditions += " AND outcome = ?";
        filter.values << query.outcome;
    }
    return filter;
}
