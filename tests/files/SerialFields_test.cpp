/*
 * Checks the serial number fields on a simulated rig. SerialRig sets the auth level and ConfigID 3
 * on the logic, and Pending writes the three shadow values a serial number is built from. Typing a
 * serial fills those shadow values and, from level 40 on, the two address labels. ShadowToGui
 * builds the serial and production number back into the controls without marking them modified. It
 * shows a dialog when an OEM code is given without a matching product group.
 */
#include <gtest/gtest.h>

#include "params/ParamCatalog.h"
#include "support/SimRig.h"

namespace {

using P = ParamCatalog::Slot;

struct SerialRig : SimRig {
    explicit SerialRig(int level) {
        logic.level.blnAuthLevel = static_cast<qint16>(level);
        // ConfigID 3 is fixed for every test in this file.
        logic.shadow.DataConfigID = 3;
    }
    QString Text(const char* control) const { return logic.controls().Text(QString::fromLatin1(control)); }
    void Pending(const char* address, const char* oem, const char* group) {
        logic.shadow.ShadowValues[P::SystemAddress] = QString::fromLatin1(address);
        logic.shadow.ShadowValues[P::OemCode] = QString::fromLatin1(oem);
        logic.shadow.ShadowValues[P::ProdGrp] = QString::fromLatin1(group);
    }
};

}  // namespace

TEST(SerialFields, InternalAddressShownFromServiceLevelOn) {
    for (int level : {10, 30, 40, 50, 60}) {
        SerialRig rig(level);
        rig.logic.txtSerialnumber_Change(QStringLiteral("9836207391"));
        // Below level 40 both labels stay empty, yet the typed serial still marks OemCode
        // modified.
        const bool shown = level >= 40;
        EXPECT_EQ(rig.Text("InternalAddress"), shown ? QStringLiteral("Intern: 032769") : QString()) << level;
        EXPECT_EQ(rig.Text("DirectAddress"), shown ? QStringLiteral("SysAdr: 1") : QString()) << level;
        EXPECT_TRUE(rig.logic.shadow.ParamModified[P::OemCode]) << level;
    }
    SerialRig rig(40);
    rig.logic.txtSerialnumber_Change(QStringLiteral("9836207391"));
    // A serial that is not coded clears the labels but still sets SystemAddress, here to 5.
    rig.logic.txtSerialnumber_Change(QStringLiteral("9820000005"));  // not coded: the labels clear
    EXPECT_EQ(rig.Text("InternalAddress"), QString());
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::SystemAddress], QStringLiteral("5"));
}

TEST(SerialFields, ShadowToGuiShowsWithoutMarkingAndRefusesAnOemCodeWithoutGroup) {
    SerialRig rig(10);
    rig.Pending("5", "0", "0");
    rig.logic.shadow.ShadowValues[P::ProductionNumber] = QStringLiteral("-1");
    rig.logic.ShadowToGui();
    EXPECT_EQ(rig.Text("txtSerialnumber"), QStringLiteral("9820000005"));
    // A production number of -1 is shown and stored as its unsigned 32-bit value, 4294967295.
    EXPECT_EQ(rig.Text("txtProductionNumber"), QStringLiteral("4294967295"));
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ProductionNumber], QStringLiteral("4294967295"));
    for (int slot : {P::SystemAddress, P::OemCode, P::ProdGrp, P::ProductionNumber})
        EXPECT_FALSE(rig.logic.shadow.ParamModified[slot]) << slot;

    rig.Pending("5", "7", "0");
    rig.logic.ShadowToGui();
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Checksum Error"));
    EXPECT_EQ(rig.dialogs.shown[0].text,
              QStringLiteral("The OEM code is not allowed with this product group value.\r\n"
                             "Please enter the correct product group first."));
    // After the warning, the OEM code is reset to 0.
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::OemCode], QStringLiteral("0"));

    rig.Pending("5", "", "0");  // one part missing: no serial number
    rig.logic.ShadowToGui();
    EXPECT_EQ(rig.Text("txtSerialnumber"), QString());

    // A value above the 32-bit range empties the stored production number and still marks it
    // modified.
    rig.logic.txtProductionNumber_Change(QStringLiteral("4294967297"));
    EXPECT_TRUE(rig.logic.shadow.ShadowValues[P::ProductionNumber].isEmpty());
    EXPECT_TRUE(rig.logic.shadow.ParamModified[P::ProductionNumber]);
}
