#pragma once

#include <QString>

// Program name, version and release date, shown in the title, the About box and written files.
struct ProgramIdentity {
    QString MetaInfo1 = QStringLiteral("Velmora");
    QString MetaInfo2 = QStringLiteral("3.0.1");
    QString MetaInfo3 = QStringLiteral("16.04.2026");
    QString MetaInfo4;
};
