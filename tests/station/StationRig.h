#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <array>
#include <map>

#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "link/VirtualClock.h"
#include "params/ParamCatalog.h"
#include "sim/SimulatedPort.h"
#include "sim/TransmitterModel.h"
#include "station/Station.h"
#include "support/SimRig.h"

// A station of simulated slots in virtual time: each slot's thread makes its own clock and an
// in-process port to that slot's unit. The units stay with the rig, so a test looks at them once
// the station has stopped.
struct StationRig {
    using P = ParamCatalog::Slot;
    static constexpr int kShutdownDelay = 900;  // what the line's file sets; a fresh unit has another
    static constexpr int kFreqComp = 15;        // an adjusted value of the file's; a fresh unit has 13

    explicit StationRig(int count = 4) : units(count) {
        for (int i = 0; i < count; ++i) {
            units[i].SetParam(P::SystemAddress, 101 + i);
            units[i].SetParam(P::OemCode, 0);
            units[i].SetParam(P::ProdGrp, 0);
            units[i].SetParam(P::ProductionNumber, 5001 + i);
        }
        faults.resize(count);
        file = dir.filePath(QStringLiteral("line7.scd"));
        WriteLineFile(file);
    }

    // The line's file: a unit's values with another shutdown delay, saved as the tool saves a file.
    static void WriteLineFile(const QString& path) {
        SimRig rig;
        rig.device().SetParam(P::ShutdownDelay, kShutdownDelay);
        rig.device().SetParam(P::FreqComp, kFreqComp);
        rig.Connect();
        rig.logic.cmdRead();
        rig.RunUntilIdle();
        QString error;
        ASSERT_TRUE(rig.logic.WriteConfigFileTo(path, {QStringLiteral("line 7")}, &error))
            << error.toStdString();
    }

    QJsonObject Profile() const {
        QJsonArray slotList;
        for (int i = 0; i < static_cast<int>(units.size()); ++i) {
            QJsonObject slot{{QStringLiteral("name"), QString(QChar('A' + i))},
                             {QStringLiteral("port"), PortOf(i)}};
            if (labels.count(i)) slot.insert(QStringLiteral("label"), labels.at(i));
            slotList.append(slot);
        }
        return {{QStringLiteral("configIds"), QJsonArray{3}},
                {QStringLiteral("file"), QStringLiteral("line7.scd")},
                {QStringLiteral("identity"), QStringLiteral("keep")},
                {QStringLiteral("calibration"), calibration},
                {QStringLiteral("slots"), slotList}};
    }
    static QString PortOf(int slot) { return QStringLiteral("sim-slot-%1").arg(slot); }

    // The serial number the tool shows for slot i's unit.
    static QString SerialOf(int slot) {
        return WriteJournalRecorder::SerialOf(QString::number(101 + slot), QStringLiteral("0"),
                                              QStringLiteral("0"), 3);
    }

    StationSetup Setup() {
        StationSetup setup;
        setup.level = 50;
        setup.password = QStringLiteral("Gurken");
        setup.backupFolder = dir.filePath(QStringLiteral("backups"));
        setup.journalFolder = dir.filePath(QStringLiteral("journal"));
        setup.unitsPerSlot = 1;
        setup.lineFactory = [this](int slot, const StationSlot& spec) {
            SlotLine line;
            auto clock = std::make_unique<VirtualClock>();
            auto port = std::make_unique<SimulatedPort>(*clock, units[slot]);
            port->setFaults(faults[slot]);
            port->setServedPortNames({spec.port});
            port->setPortName(spec.port);
            line.clock = std::move(clock);
            line.port = std::move(port);
            return line;
        };
        return setup;
    }

    // Runs every slot until each has given its verdicts; the results by slot.
    std::map<int, SlotResult> Run() {
        QString error;
        const QByteArray json = QJsonDocument(Profile()).toJson();
        std::optional<StationProfile> profile = StationProfile::Parse(json, dir.path(), &error);
        EXPECT_TRUE(profile) << error.toStdString();
        if (!profile) return {};
        std::map<int, SlotResult> results;
        Station station(*profile, Setup());
        QObject::connect(&station, &Station::unitFinished,
                         [&results](int slot, const SlotResult& result) { results[slot] = result; });
        QSignalSpy stopped(&station, &Station::allStopped);
        station.StartAll();
        // Only a guard against a hang: the slots run in virtual time.
        EXPECT_TRUE(stopped.wait(120000));
        return results;
    }

    // Whether the unit received a packet of this type.
    static bool Received(const TransmitterModel& unit, int type) {
        for (std::size_t i = 0; i < unit.LogSize(); ++i)
            if (GetPacketType(unit.LoggedPacket(i)) == type) return true;
        return false;
    }
    static std::size_t FirstOf(const TransmitterModel& unit, int type) {
        for (std::size_t i = 0; i < unit.LogSize(); ++i)
            if (GetPacketType(unit.LoggedPacket(i)) == type) return i;
        return unit.LogSize();
    }

    QTemporaryDir dir;
    QString file;
    std::vector<TransmitterModel> units;
    std::vector<SimFaults> faults;
    std::map<int, QString> labels;
    bool calibration = false;
};
