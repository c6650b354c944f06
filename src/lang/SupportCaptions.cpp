/*
 * Supplies the English and German texts of the help and diagnostics side of the program. These
 * cover the session-log warning, the Help menu with Diagnostics and the support bundle, and the
 * diagnostics window's title and Close button. They also cover what the port check reports for
 * each port, the advice for each problem it finds, and the support bundle's messages. Menu
 * captions come from a local helper that builds frmMain entries with role Caption. The diagnostics
 * window's entries and one tool tip are written out in full, and the rest go through TextEntry
 * with a key alone.
 */
#include "lang/SupportCaptions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the caption entry of one menu item on frmMain. For example, MenuEntry("mnuHelpMenu", ...)
// gives the key "frmMain.mnuHelpMenu", role Caption, form "frmMain" and control "mnuHelpMenu".
// Unlike the ToolTip helper in SafetyCaptions, the key has no suffix.
CaptionEntry MenuEntry(const char* control, const QString& en, const QString& de) {
    // The control names are ASCII literals, so the Latin-1 conversion keeps each byte as one
    // character. The key and the control field then spell the name the same way.
    const QString name = QString::fromLatin1(control);
    // -1 and the two texts follow the form and control fields in the same field order as every
    // written-out CaptionEntry in these files.
    return {u"frmMain."_s + name, CaptionRole::Caption, u"frmMain"_s, name, -1, en, de};
}

}  // namespace

// Returns a new list on each call. The diagnostics window's title entry has an empty control name
// and the WindowTitle role, because the title belongs to the form "frmDiagnostics" itself rather
// than to one of its controls.
QList<CaptionEntry> SupportCaptionEntries() {
    // QString::arg replaces every occurrence of the lowest-numbered placeholder. So in
    // "advice.joinGroup" the group name %2 fills both of its places, while %1 takes the port once.
    // Placeholders go by number, not position: "advice.latency" shows %2, the held time, before
    // %1, the file to write to. "doctor.roundTrip" takes six figures, from the request count %1 to
    // the check-byte errors %6, in the same order in both languages.
    return {
        // The session log. %1: why (the folder and the system's reason); the transfer goes on unlogged.
        TextEntry("status.sessionLog", u"No session log: %1"_s, u"Kein Sitzungsprotokoll: %1"_s),

        // The menu that holds the About box, and what it offers besides.
        MenuEntry("mnuHelpMenu", u"Help"_s, u"Hilfe"_s),
        MenuEntry("mnuDiagnostics", u"Diagnostics"_s, u"Diagnose"_s),
        MenuEntry("mnuSupportBundle", u"Create support bundle..."_s, u"Supportpaket erstellen..."_s),
        // Qt would make a tool tip of the text without its dots.
        {u"frmMain.mnuSupportBundle.toolTip"_s, CaptionRole::ToolTip, u"frmMain"_s, u"mnuSupportBundle"_s, -1,
         u"Create support bundle..."_s, u"Supportpaket erstellen..."_s},
        {u"frmDiagnostics.title"_s, CaptionRole::WindowTitle, u"frmDiagnostics"_s, QString(), -1,
         u"Diagnostics"_s, u"Diagnose"_s},
        {u"frmDiagnostics.cmdClose"_s, CaptionRole::Caption, u"frmDiagnostics"_s, u"cmdClose"_s, -1,
         u"Close"_s, u"Schließen"_s},
        TextEntry("doctor.checking", u"Checking the ports..."_s, u"Die Anschlüsse werden geprüft..."_s),

        // What the doctor found about one port.
        TextEntry("doctor.system", u"System name: %1"_s, u"Systemname: %1"_s),
        TextEntry("doctor.usb", u"USB: vendor %1, product %2: %3"_s, u"USB: Hersteller %1, Produkt %2: %3"_s),
        TextEntry("doctor.chipUnknown", u"chip not in the table"_s, u"Chip nicht in der Tabelle"_s),
        TextEntry("doctor.noUsb", u"USB: none known"_s, u"USB: keiner bekannt"_s),
        TextEntry("doctor.driver", u"Driver: %1"_s, u"Treiber: %1"_s),
        TextEntry("doctor.latency", u"Latency timer: %1 ms"_s, u"Latenz-Timer: %1 ms"_s),
        TextEntry("doctor.member", u"Owned by the group \"%1\"; you are a member."_s,
                  u"Gehört der Gruppe \"%1\"; Sie sind Mitglied."_s),
        TextEntry("doctor.notMember", u"Owned by the group \"%1\"; you are not a member."_s,
                  u"Gehört der Gruppe \"%1\"; Sie sind kein Mitglied."_s),
        TextEntry("doctor.opened", u"Opened."_s, u"Geöffnet."_s),
        TextEntry("doctor.notOpened", u"Not opened: %1"_s, u"Nicht geöffnet: %1"_s),
        TextEntry("doctor.roundTrip",
                  u"Round trip of %1 detection requests: median %2 ms, 99th percentile %3 ms (the line "
                  u"takes %4 ms); retries %5, check-byte errors %6"_s,
                  u"Umlaufzeit von %1 Erkennungsanfragen: Median %2 ms, 99. Perzentil %3 ms (die Leitung "
                  u"braucht %4 ms); Wiederholungen %5, Prüfbytefehler %6"_s),
        TextEntry("doctor.noTransmitter", u"No transmitter answered."_s, u"Kein Sender hat geantwortet."_s),
        TextEntry("doctor.advice", u"Advice:"_s, u"Hinweise:"_s),
        TextEntry("doctor.noProblem", u"No problem found."_s, u"Kein Problem gefunden."_s),

        // Each problem with its fix: %1 the port (or the chip), then the figures.
        TextEntry("advice.joinGroup",
                  u"Only members of the group \"%2\" may open %1. Join it with: sudo usermod -aG %2 $USER, "
                  u"then log out and in again."_s,
                  u"Nur Mitglieder der Gruppe \"%2\" dürfen %1 öffnen. Treten Sie ihr bei mit: sudo usermod "
                  u"-aG %2 $USER, danach ab- und wieder anmelden."_s),
        TextEntry(
            "advice.inUse",
            u"%1 is in use by another program, or access to it was refused. Close the other program "
            u"(a terminal program, a modem manager) or use another port."_s,
            u"%1 wird von einem anderen Programm benutzt, oder der Zugriff wurde verweigert. Schließen "
            u"Sie das andere Programm (ein Terminalprogramm, einen Modem-Manager) oder nehmen Sie einen "
            u"anderen Anschluss."_s),
        TextEntry("advice.cannotOpen",
                  u"%1 cannot be opened (%2). Check that the adapter is plugged in, or use another port."_s,
                  u"%1 kann nicht geöffnet werden (%2). Prüfen Sie, ob der Adapter eingesteckt ist, oder "
                  u"nehmen Sie einen anderen Anschluss."_s),
        TextEntry(
            "advice.latency",
            u"The adapter holds received characters for up to %2 ms before passing them on. Set its "
            u"latency timer to 1 ms: echo 1 | sudo tee %1 (until it is unplugged); the package's udev "
            u"rule does so at every plug-in."_s,
            u"Der Adapter hält empfangene Zeichen bis zu %2 ms zurück. Stellen Sie seinen Latenz-Timer "
            u"auf 1 ms: echo 1 | sudo tee %1 (bis er abgezogen wird); die udev-Regel des Pakets tut das "
            u"bei jedem Einstecken."_s),
        TextEntry("advice.endOfLife",
                  u"The adapter's chip (%1) may be an end-of-life version or a copy that current drivers "
                  u"refuse. If the port drops characters or will not open, use an adapter with another "
                  u"chip."_s,
                  u"Der Chip des Adapters (%1) ist womöglich eine abgekündigte Version oder eine Kopie, die "
                  u"aktuelle Treiber ablehnen. Verliert der Anschluss Zeichen oder lässt er sich nicht "
                  u"öffnen, nehmen Sie einen Adapter mit anderem Chip."_s),
        TextEntry("advice.counterfeit",
                  u"The adapter's chip (%1) is a copy that a driver has disabled. Use another adapter."_s,
                  u"Der Chip des Adapters (%1) ist eine Kopie, die ein Treiber stillgelegt hat. Nehmen Sie "
                  u"einen anderen Adapter."_s),
        TextEntry("advice.noAnswer",
                  u"No transmitter answered on %1. Check the cable and that the transmitter is switched on, "
                  u"or use another port."_s,
                  u"An %1 hat kein Sender geantwortet. Prüfen Sie das Kabel und ob der Sender eingeschaltet "
                  u"ist, oder nehmen Sie einen anderen Anschluss."_s),
        TextEntry("advice.unreliable",
                  u"The line lost or damaged answers (%1 requests sent again, %2 answers damaged). Check the "
                  u"cable and its plugs, or use another USB port or adapter."_s,
                  u"Die Leitung hat Antworten verloren oder verfälscht (%1 Anfragen wiederholt, %2 Antworten "
                  u"beschädigt). Prüfen Sie das Kabel und seine Stecker, oder nehmen Sie einen anderen "
                  u"USB-Anschluss oder Adapter."_s),
        TextEntry("advice.slow",
                  u"Answers take %1 ms (median) where the line needs %2 ms. Set the adapter's latency timer "
                  u"to 1 ms, or use another port or adapter."_s,
                  u"Antworten brauchen %1 ms (Median), die Leitung braucht %2 ms. Stellen Sie den "
                  u"Latenz-Timer des Adapters auf 1 ms, oder nehmen Sie einen anderen Anschluss oder "
                  u"Adapter."_s),

        // The support bundle.
        TextEntry("bundle.written", u"Support bundle written: %1"_s, u"Supportpaket geschrieben: %1"_s),
        TextEntry("bundle.failed", u"The support bundle cannot be written to %1 (%2)."_s,
                  u"Das Supportpaket kann nicht nach %1 geschrieben werden (%2)."_s),
        TextEntry("bundle.title", u"Support bundle"_s, u"Supportpaket"_s),
        TextEntry("bundle.filter", u"Zip files (*.zip)"_s, u"Zip-Dateien (*.zip)"_s),
    };
}
