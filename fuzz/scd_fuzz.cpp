// The configuration file parser and the frequency table on arbitrary bytes: never fails, and what it
// returns stays inside the bounds the loader relies on.
#include <QSet>

#include "FuzzInput.h"
#include "files/ScdParser.h"
#include "params/ParamCatalog.h"

namespace {

// ParseFreqTable is checked on two texts: the FreqTab section the parser cut out, and the whole
// raw input. The count must lie between -1 and the table size minus one, so indexing the table
// with count stays inside it; a 16-entry table allows counts -1 to 15. An unusable table must
// report -1.
void CheckFreqTable(const QByteArray& text) {
    const FreqTableResult freq = ParseFreqTable(text);
    FUZZ_CHECK(freq.count >= -1 && freq.count < int(freq.table.size()), "frequency table count %d",
               freq.count);
    if (!freq.usable) FUZZ_CHECK(freq.count == -1, "unusable table with count %d", freq.count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScdParseResult scd = ParseScd(bytes);

    FUZZ_CHECK(scd.headerLines.size() <= 6, "%d header lines", int(scd.headerLines.size()));
    QSet<int> seen;
    // Each stored slot must lie from SystemAddress to kLast, appear only once, and be what ValueOf
    // returns, so the list and the lookup agree.
    for (const ScdParseResult::KeyValue& kv : scd.values) {
        FUZZ_CHECK(kv.slot >= ParamCatalog::SystemAddress && kv.slot <= ParamCatalog::kLast, "slot %d",
                   kv.slot);
        FUZZ_CHECK(!seen.contains(kv.slot), "slot %d given twice", kv.slot);
        seen.insert(kv.slot);
        FUZZ_CHECK(scd.ValueOf(kv.slot) == kv.value, "ValueOf(%d)", kv.slot);
    }
    const int configId = ScdConfigIdValue(scd.configIdText);
    // Whatever the text, the ConfigID must fit a signed 16-bit range.
    FUZZ_CHECK(configId >= -32768 && configId <= 32767, "ConfigID %d", configId);
    (void)scd.HeaderText();
    // A section whose start was never seen must carry no text.
    for (int s = 0; s < ScdParseResult::kSectionCount; ++s)
        if (!scd.sectionSeen[s]) FUZZ_CHECK(scd.sectionText[s].isEmpty(), "text of a section never started");

    CheckFreqTable(scd.sectionText[ScdParseResult::FreqTab]);
    CheckFreqTable(bytes);
    return 0;
}
