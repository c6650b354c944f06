#include <gtest/gtest.h>

#include "WriteRig.h"
#include "sim/TransmitterDictionary.h"

namespace {

using P = ParamCatalog::Slot;

// A value different from the one read, in the form the tool shows it.
QString ChangedValue(int slot, const QString& old) {
    const ParamDef& def = ParamCatalog::At(slot);
    switch (slot) {
        case P::ConfigID:
        case P::InterpreterSelect:
            return old;  // the device's identity and the interpreter it runs
        case P::ProductionDate:
            return "03.04.2021";
        case P::FreqComp:
            return "-4";
        default:
            break;
    }
    if (def.DSize == 32) return QString::number(old.toLongLong() + 1000);
    if (def.isSigned()) return old == "-7" ? "-8" : "-7";
    const int limit = def.DSize == 16 ? 60000 : 200;
    return QString::number((old.toInt() + 1) % limit);
}

class WriteRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(WriteRoundTrip, TheDeviceReadsBackWhatWasWritten) {
    const int configId = GetParam();
    WriteRig rig(configId, 60);
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;  // overwrite the calibration values too
    ShadowMemory& shadow = rig.logic.shadow;
    QMap<int, QString> written;
    for (int i = 0; i <= 62; ++i) {
        if (!shadow.ParamForDevice[i]) continue;
        ASSERT_FALSE(shadow.ShadowValues[i].isEmpty()) << i;
        shadow.ShadowValues[i] = written[i] = ChangedValue(i, shadow.ShadowValues[i]);
        shadow.ParamTyped[i] = true;  // edited in this session: the identity fields are written too
    }
    rig.logic.cmdConfigWrite();
    ASSERT_TRUE(rig.WasWritten(FlashConfigPacket()));
    ASSERT_FALSE(rig.dialogs.Texts().join("|").contains("Write incomplete"));

    rig.logic.cmdRead();
    rig.RunUntilIdle();
    for (auto it = written.begin(); it != written.end(); ++it)
        EXPECT_EQ(shadow.ShadowValues[it.key()], it.value()) << ParamCatalog::At(it.key()).Name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryType, WriteRoundTrip, ::testing::ValuesIn(TransmitterDictionary::ConfigIds()));

}  // namespace
