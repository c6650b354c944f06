/*
 * Supplies the English and German texts of the production station's operator window. These cover
 * its title with and without a profile, the level names, the buttons and their Alt letters, the
 * lines of a slot's tile, the password prompt and the questions the window asks. Each text is a
 * TextEntry of a key and its two texts, returned together from one function.
 */
#include "lang/StationWindowCaptions.h"

using namespace Qt::Literals::StringLiterals;

// Builds a new list on each call, and the entries need no particular order.
QList<CaptionEntry> StationWindowCaptionEntries() {
    // The level-name keys end in 10 through 60 in steps of ten. In each language, the letters
    // marked with "&" are all different: O, L, K, D, S and P in English, and P, S, N, E, T and H
    // in German. Each Alt key therefore reaches only one button. The language button shows the
    // language not in force, so it reads "&Deutsch" in English and "&English" in German. The
    // profile filter holds a description and a pattern split by "|" in one text.
    return {
        TextEntry("stationWindow.title", u"Production station"_s, u"Fertigungsstation"_s),
        TextEntry("stationWindow.titleWithProfile", u"Production station: %1"_s, u"Fertigungsstation: %1"_s),
        TextEntry("stationWindow.noProfile", u"No profile opened."_s, u"Kein Profil geöffnet."_s),
        TextEntry("stationWindow.profile", u"Profile: %1"_s, u"Profil: %1"_s),
        TextEntry("stationWindow.level", u"Level: %1"_s, u"Stufe: %1"_s),
        TextEntry("stationWindow.level.10", u"Level 1"_s, u"Stufe 1"_s),
        TextEntry("stationWindow.level.20", u"Level 2"_s, u"Stufe 2"_s),
        TextEntry("stationWindow.level.30", u"Level 3"_s, u"Stufe 3"_s),
        TextEntry("stationWindow.level.40", u"Service"_s, u"Kundendienst"_s),
        TextEntry("stationWindow.level.50", u"Production"_s, u"Produktion"_s),
        TextEntry("stationWindow.level.60", u"Development"_s, u"Entwicklung"_s),
        // Buttons; the marked letter goes with Alt.
        TextEntry("stationWindow.cmdProfile", u"&Open profile..."_s, u"&Profil öffnen..."_s),
        TextEntry("stationWindow.cmdProfile.toolTip", u"Needs Production level; not while a slot runs"_s,
                  u"Erfordert die Stufe Produktion; nicht während ein Platz läuft"_s),
        TextEntry("stationWindow.cmdUnlock", u"&Level..."_s, u"&Stufe..."_s),
        TextEntry("stationWindow.cmdLock", u"Loc&k"_s, u"Sperre&n"_s),
        TextEntry("stationWindow.cmdLanguage", u"&Deutsch"_s, u"&English"_s),
        TextEntry("stationWindow.cmdStartAll", u"&Start all (F5)"_s, u"Alle s&tarten (F5)"_s),
        TextEntry("stationWindow.cmdStopAll", u"Sto&p all (F6)"_s, u"Alle an&halten (F6)"_s),
        TextEntry("stationWindow.cmdStart", u"Start"_s, u"Starten"_s),
        TextEntry("stationWindow.cmdStop", u"Stop"_s, u"Anhalten"_s),
        TextEntry(
            "stationWindow.keys",
            u"Scan each unit's label into its slot's field (Ctrl+1, Ctrl+2, ... go to a slot's field)."_s,
            u"Das Etikett jedes Geräts in das Feld seines Platzes scannen (Strg+1, Strg+2, ... springen zum Feld eines Platzes)."_s),
        // A slot's tile.
        TextEntry("stationWindow.scan.placeholder", u"Scan the label here"_s, u"Etikett hier scannen"_s),
        TextEntry("stationWindow.scan.accessibleName", u"Label of slot %1"_s, u"Etikett von Platz %1"_s),
        TextEntry("stationWindow.tile.label", u"Label: %1"_s, u"Etikett: %1"_s),
        TextEntry("stationWindow.tile.serial", u"Serial number: %1"_s, u"Seriennummer: %1"_s),
        TextEntry("stationWindow.tile.step", u"Step: %1"_s, u"Schritt: %1"_s),
        TextEntry("stationWindow.tile.timeLeft", u"About %1 s left"_s, u"Noch etwa %1 s"_s),
        TextEntry("stationWindow.tile.takeOut", u"Take the unit out."_s, u"Gerät entnehmen."_s),
        // The password prompt.
        TextEntry("stationWindow.password.title", u"Password"_s, u"Passwort"_s),
        TextEntry("stationWindow.password.prompt", u"Password of the level to unlock:"_s,
                  u"Passwort der freizugebenden Stufe:"_s),
        TextEntry("stationWindow.password.ok", u"OK"_s, u"OK"_s),
        TextEntry("stationWindow.password.cancel", u"Cancel"_s, u"Abbrechen"_s),
        // Messages and questions.
        TextEntry("stationWindow.msg.profileRefused.title", u"Profile refused"_s, u"Profil abgelehnt"_s),
        TextEntry("stationWindow.msg.profileFilter", u"Station profiles (*.json)|*.json"_s,
                  u"Stationsprofile (*.json)|*.json"_s),
        TextEntry("stationWindow.msg.closeWhileRunning",
                  u"Slots are still running. Stop them and close once their units are done?"_s,
                  u"Es laufen noch Plätze. Anhalten und schließen, sobald ihre Geräte fertig sind?"_s),
    };
}
