/*
 * Returns the English and German lines the command-line tool prints about records. These say that
 * there are none, how many were exported, checked or sent, how many are still waiting, that a
 * record does not match, or that no central database is configured. Each line is a TextEntry of a
 * key and two texts whose placeholders take counts, names and reasons.
 */
#include "lang/RecordsCliCaptions.h"

using namespace Qt::Literals::StringLiterals;

// Builds a new list on each call, with no state kept between calls.
QList<CaptionEntry> RecordsCliCaptionEntries() {
    // Placeholders are matched by their number, not their position. So "cli.records.mismatch" can
    // name the record %2 before the database %1, and the caller still passes the database first.
    // The "noCentral" text lists three ways to configure the database, with %1 standing for the
    // configuration file.
    return {
        TextEntry("cli.records.noDataFolder", u"the system names no data folder to keep records.sqlite in"_s,
                  u"das System nennt keinen Datenordner für records.sqlite"_s),
        TextEntry("cli.records.none", u"no records of %1"_s, u"keine Aufzeichnungen von %1"_s),
        TextEntry("cli.records.exported", u"%1 records written to %2"_s,
                  u"%1 Aufzeichnungen in %2 geschrieben"_s),
        TextEntry("cli.records.checked", u"%1 records checked: every chain is whole"_s,
                  u"%1 Aufzeichnungen geprüft: jede Kette ist vollständig"_s),
        // %1 the database (local or central), %2 the record's id, %3 why.
        TextEntry("cli.records.mismatch", u"record %2 in the %1 database does not match: %3"_s,
                  u"Aufzeichnung %2 in der Datenbank %1 stimmt nicht: %3"_s),
        TextEntry("cli.records.sent", u"%1 records sent to %2"_s, u"%1 Aufzeichnungen an %2 gesendet"_s),
        TextEntry("cli.records.waiting", u"%1 records wait in the local database for the next sync"_s,
                  u"%1 Aufzeichnungen warten in der lokalen Datenbank auf den nächsten Abgleich"_s),
        // %1 the records.conf file.
        TextEntry("cli.records.noCentral",
                  u"no central records database is configured: give --records-url, set VELMORA_RECORDS_URL "
                  u"or write the URL into %1"_s,
                  u"keine zentrale Aufzeichnungsdatenbank eingerichtet: --records-url angeben, "
                  u"VELMORA_RECORDS_URL setzen oder die URL in %1 eintragen"_s),
    };
}
