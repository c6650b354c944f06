#pragma once

#include <QString>
#include <QStringList>

// The About box: product, version and date, the maker, and what a service technician asks for on
// the telephone (system, language, port, device type).

struct AboutInfo {
    QString MetaInfo2;      // version
    QString MetaInfo3;      // release date
    QString WinVer;         // operating system name
    QString processorBits;  // "(32bit)", "(64bit)" or ""
    QString lblSprache;     // the system language code shown on the Tools tab
    QString systemLocale;   // the system locale's name ("fr_FR"), named when lblSprache is empty
    QString intComPort;     // the connected port as shown elsewhere: "0" when none
    int DataConfigID = 0;
};

// "(32bit)" when the last environment entry named PROCESSOR_ARCHITECTURE (any letter case) holds
// "x86", "(64bit)" for any other value, "" without such an entry. Entries are "NAME=value".
QString GetProcessorBits(const QStringList& environment);

QString AboutTitle(int ActLanguage);
// The box's text, every line ended by CR LF.
QString AboutText(const AboutInfo& info, int ActLanguage);

// The running system's name and version: WinVer for the About box and the Tools tab, WinVerShort
// for the status bar.
struct OsNames {
    QString WinVer;
    QString WinVerShort;
};
OsNames SystemOsNames();
