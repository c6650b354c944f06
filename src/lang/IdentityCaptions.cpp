/*
 * Returns the texts of the identity rule as caption entries built through TextEntry. They cover
 * the rows that list the identity fields a write keeps or takes from the file, the write preview's
 * headings, column titles and clone choice, and the command line's notes on --clone-identity. The
 * list is rebuilt on each call, in the order written.
 */
#include "lang/IdentityCaptions.h"

using namespace Qt::Literals::StringLiterals;

// identity.keptRow fills its three placeholders in order. With %1 = "Address", %2 = "5" and %3 =
// "9" it reads "Address: kept 5, file 9". identity.clonedMark instead marks a field written from
// the file.
QList<CaptionEntry> IdentityCaptionEntries() {
    // preview.identity.kept and preview.identity.cloned are alternative headings over the same two
    // columns. cli.identityKept.text takes the kept fields as %1 and names Production as the
    // lowest level at which --clone-identity is accepted.
    return {
        // One identity field that the write leaves as the unit has it: name, unit's value, file's value.
        TextEntry("identity.keptRow", u"%1: kept %2, file %3"_s, u"%1: bleibt %2, Datei %3"_s),
        // An identity field written because the user gave the unit the file's identity.
        TextEntry("identity.clonedMark", u"(identity from the file)"_s, u"(Identität aus der Datei)"_s),

        // The write preview's identity part.
        TextEntry("preview.identity.kept",
                  u"Identity: this transmitter keeps its own values; the file holds others:"_s,
                  u"Identität: dieser Sender behält seine eigenen Werte; die Datei enthält andere:"_s),
        TextEntry("preview.identity.cloned", u"Identity: this transmitter takes the values from the file:"_s,
                  u"Identität: dieser Sender übernimmt die Werte aus der Datei:"_s),
        TextEntry("preview.identity.col.unit", u"This transmitter"_s, u"Dieser Sender"_s),
        TextEntry("preview.identity.col.file", u"File"_s, u"Datei"_s),
        TextEntry("preview.identity.clone",
                  u"Give this transmitter the identity from the file (two transmitters may then share a "
                  u"system address)"_s,
                  u"Diesem Sender die Identität aus der Datei geben (zwei Sender können dann dieselbe "
                  u"Systemadresse haben)"_s),

        // The command line.
        TextEntry("cli.identityKept.title", u"Identity kept"_s, u"Identität beibehalten"_s),
        TextEntry("cli.identityKept.text",
                  u"This transmitter keeps its own %1; the file's values are not written. "
                  u"--clone-identity (Production level and above) gives it the file's identity."_s,
                  u"Dieser Sender behält seine eigenen Werte für %1; die Werte der Datei werden nicht "
                  u"geschrieben. --clone-identity (ab Stufe Produktion) gibt ihm die Identität aus der "
                  u"Datei."_s),
        TextEntry("cli.cloneIdentityLevel",
                  u"--clone-identity needs Production level or above: the transmitter keeps its identity "
                  u"unless it is given at that level."_s,
                  u"--clone-identity erfordert die Stufe Produktion oder höher: der Sender behält seine "
                  u"Identität, solange es nicht auf dieser Stufe angegeben wird."_s),
    };
}
