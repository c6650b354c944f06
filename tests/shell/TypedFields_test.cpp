// The Configuration tab's fields refuse, as it is typed, what they can never hold.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "params/ParamCatalog.h"
#include "support/WindowRig.h"

namespace {

struct TypedCase {
    const char* field;
    const char* typed;  // typed key by key into the emptied field
    const char* shown;  // what the field holds afterwards
};

TEST(TypedFields, ConfigurationFieldsRefuseWhatTheyCannotHoldAsItIsTyped) {
    const TypedCase cases[] = {
        {"txtProductionNumber", "12-AB", "12"},
        {"txtProductionNumber", "4294967295", "4294967295"},
        {"txtProductionNumber", "42949672959", "4294967295"},  // one digit more than 32 bits carry
        {"txtProductionNumber", "4294967296", "429496729"},
        {"txtProductionNumber", " 7", "7"},
        {"txtSerialnumber", "98AB36", "9836"},
        {"txtSerialnumber", "9836207391", "9836207391"},
        {"txtSerialnumber", "988012345H", "988012345H"},
        {"txtSerialnumber", "98H", "98"},  // only the 9880 form ends in H
    };
    WindowRig rig;
    rig.logic.level.blnAuthLevel = 50;
    rig.logic.level.blnKeyLevel[5] = true;  // the production number is typed at Production level
    rig.StartConnected();
    rig.RunUntilIdle();
    rig.logic.ShadowToGui();
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        auto* field = rig.Find<QLineEdit>(QString::fromLatin1(c.field));
        ASSERT_FALSE(field->isReadOnly());
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    }
    // What the field holds is what the working copy holds: "12-AB" never reaches the write.
    auto* production = rig.Find<QLineEdit>(QStringLiteral("txtProductionNumber"));
    production->clear();
    QTest::keyClicks(production, QStringLiteral("12-AB"));
    EXPECT_EQ(rig.logic.shadow.ShadowValues[ParamCatalog::ProductionNumber], QStringLiteral("12"));
    EXPECT_TRUE(rig.logic.shadow.ParamModified[ParamCatalog::ProductionNumber]);
    // The refused keystroke says why beside the field.
    EXPECT_EQ(
        QToolTip::text(),
        QStringLiteral("ProductionNumber: \"12B\" is not allowed. Allowed are whole numbers 0..4294967295."));
}

}  // namespace
