#pragma once

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>

#include "shell/SlotTileWidget.h"
#include "shell/StationWindow.h"
#include "station/StationRig.h"
#include "support/ScriptedDialogs.h"

// The operator window on a station of simulated slots in virtual time (see StationRig): each slot
// stops after one verdict. The profile is written beside the line's file, not yet opened.
struct StationWindowRig {
    explicit StationWindowRig(int slots = 2) : station(slots), window(dialogs, station.Setup(), 0) {
        WriteProfile();
    }

    void WriteProfile() {
        QFile file(profilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(station.Profile()).toJson());
    }
    void Open() { ASSERT_TRUE(window.OpenProfile(profilePath)) << dialogs.Texts().join(u'\n').toStdString(); }

    // Shown and active, as a worker's window is, with the focus on the first slot's field.
    void ShowActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        window.Tile(0)->scanField()->setFocus();
    }

    SlotTileWidget& Tile(int slot) const { return *window.Tile(slot); }

    StationRig station;
    ScriptedDialogs dialogs;
    StationWindow window;
    QString profilePath = station.dir.filePath(QStringLiteral("line7.json"));
};
