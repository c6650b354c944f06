#pragma once

#include <QString>

// The fixed passwords that unlock the user levels above Level 1. Compared without regard to letter case.
struct LevelPasswords {
    QString Passwd_Level2 = QStringLiteral("Kordel");
    QString Passwd_Level3 = QStringLiteral("Tulpen");
    QString Passwd_LevelSrv = QStringLiteral("Reis");
    QString Passwd_LevelProd = QStringLiteral("Gurken");
    QString Passwd_LevelEW = QStringLiteral("Tannen4711");
};
