/*
 * Turns one port diagnosis into advice, a JSON object and lines of text for a person, all worded
 * from the caption table. Advice comes from three checks in a fixed order. The first covers access
 * and applies only when the port did not open. The second covers the adapter's latency timer and
 * chip warnings. The third covers the line's answers and applies only when the port opened.
 * DiagnosisJson and DiagnosisText both include the same AdviceFor list, so they name the same
 * problems; the JSON gives null for empty text and for facts that could not be read.
 */
#include "support/PortDiagnosis.h"

#include <QJsonArray>

#include "lang/CaptionTable.h"

namespace {

// Answers slower than twice the line time point at an adapter that holds characters back.
constexpr double kSlowFactor = 2.0;

QString Text(const char* key, int language) { return Caption(QString::fromLatin1(key), language); }

// Milliseconds with one decimal place, e.g. 2.0833 becomes "2.1".
QString Ms(double ms) { return QString::number(ms, 'f', 1); }

// Four lowercase hex digits, zero-padded, e.g. 0x1a becomes "001a".
QString HexId(quint16 id) { return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')); }

// A recognised chip's name comes first, then the product string the device reports, and only then
// the unknown caption.
QString ChipName(const SysfsPort& system, int language) {
    if (system.chip) return system.chip->name;
    return system.product.isEmpty() ? Text("doctor.chipUnknown", language) : system.product;
}

void AccessAdvice(const PortDiagnosis& d, int language, QStringList& advice) {
    const PortAccess& a = d.access;
    if (a.opened) return;
    // userInGroup == false holds only when membership is known and false, since an empty optional
    // compares unequal. Joining the group is advised only then; any other refusal is taken as the
    // port being held by another program.
    if (a.denied && !a.group.isEmpty() && a.userInGroup == false)
        advice.append(Text("advice.joinGroup", language).arg(d.name, a.group));
    else if (a.denied)
        advice.append(Text("advice.inUse", language).arg(d.name));
    else
        advice.append(Text("advice.cannotOpen", language).arg(d.name, a.error));
}

void AdapterAdvice(const PortDiagnosis& d, int language, QStringList& advice) {
    const SysfsPort& s = d.system;
    // A latency timer of 1 ms or less gives no advice; 16 ms would. The path fills %1, and the
    // second arg() puts the milliseconds into the next placeholder.
    if (s.latencyTimerMs && *s.latencyTimerMs > 1)
        advice.append(Text("advice.latency", language).arg(s.latencyTimerPath).arg(*s.latencyTimerMs));
    if (!s.chip) return;
    // A chip has a single warning value, so at most one of these two lines is added.
    if (s.chip->warning == UsbSerialChip::Warning::EndOfLife)
        advice.append(Text("advice.endOfLife", language).arg(s.chip->name));
    if (s.chip->warning == UsbSerialChip::Warning::CounterfeitLocked)
        advice.append(Text("advice.counterfeit", language).arg(s.chip->name));
}

void LineAdvice(const PortDiagnosis& d, int language, QStringList& advice) {
    // A port that did not open already has its access advice, and no answer can be expected from
    // it.
    if (!d.access.opened) return;
    if (!d.roundTrip) {
        advice.append(Text("advice.noAnswer", language).arg(d.name));
        return;
    }
    const RoundTrip& trip = *d.roundTrip;
    // Even one retry or one check error marks the line as unreliable.
    if (trip.retries > 0 || trip.checkErrors > 0)
        advice.append(Text("advice.unreliable", language).arg(trip.retries).arg(trip.checkErrors));
    // kWireMs is 2·20·10·1000/38400 ≈ 10.42 ms, so a median above ≈ 20.83 ms counts as slow. For
    // example, 25.0 ms draws this advice and 15.0 ms does not.
    if (trip.medianMs > kSlowFactor * RoundTrip::kWireMs)
        advice.append(Text("advice.slow", language).arg(Ms(trip.medianMs), Ms(RoundTrip::kWireMs)));
}

// Empty text goes out as JSON null rather than "".
QJsonValue OrNull(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

}  // namespace

// The access, adapter and line checks run in that order, and so their lines appear in that order.
QStringList AdviceFor(const PortDiagnosis& diagnosis, int language) {
    QStringList advice;
    AccessAdvice(diagnosis, language, advice);
    AdapterAdvice(diagnosis, language, advice);
    LineAdvice(diagnosis, language, advice);
    return advice;
}

QJsonObject DiagnosisJson(const PortDiagnosis& d, int language) {
    const SysfsPort& s = d.system;
    QJsonValue usb;
    // The usb object is built only when both IDs were read; otherwise "usb" stays a default
    // QJsonValue, which is null.
    if (s.vendorId && s.productId) {
        QJsonObject object{{QStringLiteral("vendorId"), HexId(*s.vendorId)},
                           {QStringLiteral("productId"), HexId(*s.productId)},
                           {QStringLiteral("chip"), s.chip ? QJsonValue(s.chip->name) : QJsonValue()},
                           {QStringLiteral("product"), OrNull(s.product)}};
        // The "warning" key is present only for a recognised chip that carries a warning.
        if (s.chip && s.chip->warning != UsbSerialChip::Warning::None)
            object.insert(QStringLiteral("warning"), WarningName(s.chip->warning));
        usb = object;
    }
    // userInGroup is null when membership could not be told.
    QJsonObject access{{QStringLiteral("group"), OrNull(d.access.group)},
                       {QStringLiteral("userInGroup"),
                        d.access.userInGroup ? QJsonValue(*d.access.userInGroup) : QJsonValue()},
                       {QStringLiteral("opened"), d.access.opened},
                       {QStringLiteral("denied"), d.access.denied},
                       {QStringLiteral("error"), OrNull(d.access.error)}};
    QJsonObject port{
        {QStringLiteral("name"), d.name},
        {QStringLiteral("systemName"), OrNull(s.name)},
        {QStringLiteral("usb"), usb},
        {QStringLiteral("driver"), OrNull(s.driver)},
        {QStringLiteral("latencyTimerMs"), s.latencyTimerMs ? QJsonValue(*s.latencyTimerMs) : QJsonValue()},
        {QStringLiteral("access"), access},
        {QStringLiteral("advice"), QJsonArray::fromStringList(AdviceFor(d, language))}};
    // The roundTrip key is absent, not null, when no transmitter answered; wireMs goes with it so
    // a reader can compare the times against the least possible.
    if (d.roundTrip) {
        const RoundTrip& t = *d.roundTrip;
        port.insert(QStringLiteral("roundTrip"), QJsonObject{{QStringLiteral("requests"), t.requests},
                                                             {QStringLiteral("answered"), t.answered},
                                                             {QStringLiteral("medianMs"), t.medianMs},
                                                             {QStringLiteral("p99Ms"), t.p99Ms},
                                                             {QStringLiteral("wireMs"), RoundTrip::kWireMs},
                                                             {QStringLiteral("retries"), t.retries},
                                                             {QStringLiteral("checkErrors"), t.checkErrors}});
    }
    return port;
}

QString DiagnosisText(const PortDiagnosis& d, int language) {
    const SysfsPort& s = d.system;
    // The port name opens the block unindented; add indents every fact after it by two spaces.
    QStringList lines{d.name};
    auto add = [&lines](const QString& line) { lines.append(QStringLiteral("  ") + line); };
    // The system's name is shown only when it differs from the name given.
    if (!s.name.isEmpty() && s.name != d.name) add(Text("doctor.system", language).arg(s.name));
    if (s.vendorId && s.productId) {
        QString chip = ChipName(s, language);
        if (s.chip && s.chip->warning != UsbSerialChip::Warning::None)
            chip += QStringLiteral(" (%1)").arg(WarningName(s.chip->warning));
        add(Text("doctor.usb", language).arg(HexId(*s.vendorId), HexId(*s.productId), chip));
    } else {
        add(Text("doctor.noUsb", language));
    }
    if (!s.driver.isEmpty()) add(Text("doctor.driver", language).arg(s.driver));
    if (s.latencyTimerMs) add(Text("doctor.latency", language).arg(*s.latencyTimerMs));
    // A membership line appears only when both the group and the membership are known; the
    // optional's value then picks the member or not-member caption.
    if (!d.access.group.isEmpty() && d.access.userInGroup)
        add(Text(*d.access.userInGroup ? "doctor.member" : "doctor.notMember", language).arg(d.access.group));
    add(d.access.opened ? Text("doctor.opened", language)
                        : Text("doctor.notOpened", language).arg(d.access.error));
    if (d.roundTrip) {
        const RoundTrip& t = *d.roundTrip;
        // Each arg() fills the lowest placeholders left, so the caption's numbering runs:
        // requests, median, p99, wire time, retries, check errors.
        add(Text("doctor.roundTrip", language)
                .arg(t.requests)
                .arg(Ms(t.medianMs), Ms(t.p99Ms), Ms(RoundTrip::kWireMs))
                .arg(t.retries)
                .arg(t.checkErrors));
    } else if (d.access.opened) {
        add(Text("doctor.noTransmitter", language));
    }
    const QStringList advice = AdviceFor(d, language);
    // With no advice, an explicit no-problem line is added, so the block always ends with a
    // verdict.
    if (advice.isEmpty()) {
        add(Text("doctor.noProblem", language));
    } else {
        add(Text("doctor.advice", language));
        for (const QString& line : advice) add(QStringLiteral("- ") + line);
    }
    // The trailing line break makes DoctorText's join leave a blank line between two ports.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
