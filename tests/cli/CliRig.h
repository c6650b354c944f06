#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/PacketAccess.h"
#include "link/VirtualClock.h"
#include "params/ParamCatalog.h"
#include "sim/SimulatedPort.h"
#include "sim/TransmitterModel.h"

// What one velmora-cli run gave.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs one command line the way the binary does, against `model` behind an in-process port, in
// virtual time. Each run gets a clock and a port of its own; the model keeps its state across runs.
// `resetsAt`, when given, receives where in the model's packet log the device was reset.
// `journalFolder` holds the write journal and the records; empty: a fresh one for this run alone.
inline CliRun RunCli(TransmitterModel& model, const QStringList& arguments, const SimFaults& faults = {},
                     std::vector<std::size_t>* resetsAt = nullptr, const QString& journalFolder = QString()) {
    CliRun run;
    const CliParseResult parsed = ParseCliArguments(arguments);
    if (!parsed.options) {
        run.status = kExitUsage;
        run.err = parsed.error;
        return run;
    }
    VirtualClock clock;
    SimulatedPort port(clock, model);
    port.setFaults(faults);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    const QTemporaryDir ownFolder;
    CliOptions options = *parsed.options;
    options.journalFolder = journalFolder.isEmpty() ? ownFolder.path() : journalFolder;
    options.recordsFolder = options.journalFolder;
    CliRunner runner(port, clock, out, err, options);
    run.status = runner.Run();
    if (resetsAt) *resetsAt = port.resetsAt();
    return run;
}

// Packet types of every request the transmitter received since `from`.
inline std::vector<int> RequestTypes(const TransmitterModel& model, std::size_t from = 0) {
    std::vector<int> types;
    for (std::size_t i = from; i < model.LogSize(); ++i)
        types.push_back(GetPacketType(model.LoggedPacket(i)));
    return types;
}

// The text the tool shows for catalogue entry `nr`, worked out from the bytes the transmitter holds.
inline QString ExpectedValue(const TransmitterModel& model, int nr) {
    const ParamDef& def = ParamCatalog::At(nr);
    const qint64 raw = *model.Param(nr);
    switch (def.DSize) {
        case 1:
            return QStringLiteral("%1.%2.%3")
                .arg(raw & 0xFF, 2, 10, QLatin1Char('0'))
                .arg((raw >> 8) & 0xFF, 2, 10, QLatin1Char('0'))
                .arg(((raw >> 16) & 0xFF) + 2000);
        case 32:
            return QString::number(static_cast<quint32>(raw));  // printed unsigned, as `write` takes it
        case 8:
            if (def.isSigned() && raw > 127) return QString::number(raw - 256);
            if (nr == ParamCatalog::FreqComp && raw <= 20) return QString::number(raw - 10);
            return QString::number(raw);
        default:
            return QString::number(raw);
    }
}

// Catalogue number -> shown value for every parameter row the device has (slots 2..62).
inline QMap<int, QString> ExpectedParameters(const TransmitterModel& model) {
    QMap<int, QString> values;
    for (int nr = ParamCatalog::SystemAddress; nr <= ParamCatalog::kLast; ++nr)
        if (ParamCatalog::AppliesTo(ParamCatalog::At(nr), model.ConfigId()))
            values.insert(nr, ExpectedValue(model, nr));
    return values;
}

// JSON key -> shown value of the information items, from the transmitter's objects. The long
// source text is only read from Service level (40) on; below it the item shows "-".
inline QMap<QString, QString> ExpectedInfo(const TransmitterModel& model, int level) {
    QMap<QString, QString> info;
    auto text = [&model](int index) { return QString::fromLatin1(model.InfoText(index)); };
    info.insert(QStringLiteral("sourcecode"), level >= 40 ? text(0x1001) : QStringLiteral("-"));
    info.insert(QStringLiteral("version"), text(0x1002));
    info.insert(QStringLiteral("compilationDate"), text(0x1003));
    info.insert(QStringLiteral("hardware"), text(0x1004));
    const auto time = *model.ObjectData(0x1101, 0);
    info.insert(QStringLiteral("operatingTime"), QStringLiteral("%1:%2:%3")
                                                     .arg(time[2] | (time[3] << 8))
                                                     .arg(time[1], 2, 10, QLatin1Char('0'))
                                                     .arg(time[0], 2, 10, QLatin1Char('0')));
    const int number = static_cast<int>(*model.Param(ParamCatalog::InterpreterSelect));
    info.insert(QStringLiteral("interpreterNumber"), QString::number(number));
    const int index = TransmitterModel::InterpreterInfoIndex(number);
    QString name;
    for (int sub = 2; sub <= 7; ++sub) {
        // Held in a local: a range-for over *temporary would read a destroyed optional.
        const auto slice = model.ObjectData(index, sub);
        for (quint8 c : *slice)
            if (c != ' ' && c != 0) name.append(QChar(c));
    }
    info.insert(QStringLiteral("interpreterName"), name);
    const auto stamp0 = *model.ObjectData(index, 0);
    const auto stamp1 = *model.ObjectData(index, 1);
    info.insert(QStringLiteral("interpreterDate"), QStringLiteral("%1.%2.%3  %4:%5:%6")
                                                       .arg(stamp1[1])
                                                       .arg(stamp1[2])
                                                       .arg(stamp1[3] + 2000)
                                                       .arg(stamp1[0], 2, 10, QLatin1Char('0'))
                                                       .arg(stamp0[3], 2, 10, QLatin1Char('0'))
                                                       .arg(stamp0[2], 2, 10, QLatin1Char('0')));
    return info;
}

// The parameter rows of a read's text output: catalogue number -> {name, value, description}.
inline QMap<int, QStringList> ParameterLines(const QString& out) {
    QMap<int, QStringList> rows;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool numeric = false;
        const int nr = fields.value(0).toInt(&numeric);
        if (numeric && fields.size() == 4) rows.insert(nr, fields.mid(1));
    }
    return rows;
}
