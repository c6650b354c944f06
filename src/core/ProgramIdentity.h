#pragma once

#include <QString>

#include "core/ProgramVersion.h"

// Program name, version and release date, shown in the title, the About box and written files.
// Version and date come from the build (the project's version in CMakeLists.txt), so the About box,
// --version and the package agree.
struct ProgramIdentity {
    QString MetaInfo1 = QStringLiteral("Velmora");
    QString MetaInfo2 = QStringLiteral(VELMORA_VERSION);
    QString MetaInfo3 = QStringLiteral(VELMORA_RELEASE_DATE);
    QString MetaInfo4;
};
