// velmora-cli's arguments and the value encoders behind "write NAME=VALUE": the input is the command
// line. Every value the write would send is decoded again the way a read stores it, and must come
// back as the number that was typed (within what the parameter's bytes can hold).
#include <cmath>

#include "FuzzInput.h"
#include "QuietCore.h"
#include "cli/CliOptions.h"
#include "link/PacketAccess.h"
#include "params/DecimalText.h"
#include "params/ParamCatalog.h"
#include "params/ValueEncoders.h"
#include "sim/TransmitterDictionary.h"

namespace {

// The working copy after a read of a device of this type at this level: every parameter it has
// holds a value.
void ReadDevice(MainLogic& l, int configId, int level) {
    l.level.blnAuthLevel = static_cast<qint16>(level);
    l.InitParamTables();
    l.shadow.DeviceConfigID = configId;
    l.shadow.SetParamDeviceFlags();
    l.shadow.UpdateParamEnabled();
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        if (!l.shadow.ParamForDevice[n]) continue;
        const QString value =
            ParamCatalog::At(n).DSize == 1 ? QStringLiteral("01.01.2020") : QStringLiteral("0");
        l.shadow.DeviceValues[n] = value;
        l.shadow.ShadowValues[n] = value;
    }
    l.shadow.DeviceValues[ParamCatalog::ConfigID] = QString::number(configId);
    l.shadow.ShadowValues[ParamCatalog::ConfigID] = QString::number(configId);
    l.shadow.DataConfigID = configId;
}

// The value a read stores for the slot when the device holds the packet the write sends.
QString ReadBack(MainLogic& l, int slot, const QByteArray& data) {
    const ParamDef& def = ParamCatalog::At(slot);
    l.shadow.ParamReceived.fill(false);
    l.responses.ProcessResponse(MakePacket(0x11, def.HexAdd, def.SubAdd, data));
    return l.shadow.DeviceValues[slot];
}

void CheckReadBack(int slot, const QString& typed, const QString& back) {
    const ParamDef& def = ParamCatalog::At(slot);
    if (def.DSize == 1) {
        const QString expected = typed.trimmed() == QLatin1String("0.0.0000") ? QString() : typed.trimmed();
        FUZZ_CHECK(back == expected, "%s: typed '%s', reads back '%s'", qPrintable(def.Name),
                   qPrintable(typed), qPrintable(back));
        return;
    }
    const std::optional<double> typedValue = DecimalText::Value(typed);
    const std::optional<double> backValue = DecimalText::Value(back);
    FUZZ_CHECK(typedValue && backValue, "%s: typed '%s', reads back '%s'", qPrintable(def.Name),
               qPrintable(typed), qPrintable(back));
    double v = DecimalText::RoundHalfEven(*typedValue);
    if (def.DSize == 8 && !def.isSigned() && slot != ParamCatalog::FreqComp)
        v = std::min(v, 255.0);  // the encoder's deliberate limit
    const double modulus = def.DSize == 32 ? 4294967296.0 : def.DSize == 16 ? 65536.0 : 256.0;
    const double difference = std::fmod(v - *backValue, modulus);
    FUZZ_CHECK(difference == 0.0, "%s: typed '%s', reads back '%s'", qPrintable(def.Name), qPrintable(typed),
               qPrintable(back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::vector<int>& ids = TransmitterDictionary::ConfigIds();
    const int configId = ids[in.Byte() % ids.size()];
    const int level = 10 * (1 + in.Byte() % 6);
    const bool asWrite = in.Flag();  // else the input is the whole command line

    QStringList arguments = QString::fromUtf8(in.Rest()).split(QLatin1Char('\n'));
    if (asWrite)
        arguments = QStringList{QStringLiteral("--port=/dev/ttyUSB0"), QStringLiteral("write")} + arguments;
    const CliParseResult parsed = ParseCliArguments(arguments);
    FUZZ_CHECK(parsed.options.has_value() != !parsed.error.isEmpty(), "neither options nor a reason");
    if (!parsed.options || parsed.options->command != CliOptions::Command::Write) return 0;

    QuietCore core;
    MainLogic& l = core.logic;
    ReadDevice(l, configId, level);
    for (const CliAssignment& a : parsed.options->assignments) {
        FUZZ_CHECK(!a.name.isEmpty() && !a.value.isEmpty(), "empty name or value passed the parser");
        const int slot = ParamCatalog::ByName(a.name).Nr;
        const bool listed = slot >= ParamCatalog::SystemAddress && l.shadow.ParamForDevice[slot];
        if (!listed || !l.overview.BeginEdit(a.name, l.shadow.ShadowValues[slot])) continue;
        const OverviewEditing::EditResult result = l.overview.EndEdit(a.name, a.value);
        if (result.refused || l.shadow.ShadowValues[slot] != a.value) continue;
        for (int lang : {0, 1}) (void)CheckEncodable(slot, a.value, lang);
        if (!CheckUploadData(slot, l.shadow).isEmpty()) continue;

        const QByteArray bytes = EncodeUploadData(slot, l.shadow);
        FUZZ_CHECK(bytes.size() <= 4, "%d data bytes", int(bytes.size()));
        CheckReadBack(slot, a.value, ReadBack(l, slot, bytes));
    }
    return 0;
}
