// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include "drivers/boschdrv/boschcontroller.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

class BoschDrvExports : public qmtest::PluginExportsTest {
protected:
    BoschDrvExports() : PluginExportsTest(QM_BOSCHDRV_PLUGIN) {}
};

TEST_F(BoschDrvExports, ListsThePanelInTheSecurityCategoryAloneAndNoLinkTypes) {
    const std::vector<CSystemComponentDef*> security = Defs(0);
    ASSERT_EQ(security.size(), 1u);
    EXPECT_EQ(security[0]->TypeID(), 1004);
    EXPECT_TRUE(security[0]->TypeName() == "Bosch/Radionics D7412G,D9412G");
    EXPECT_TRUE(security[0]->AddressLabel() == "");
    // A panel type listed in one of these categories as well would be offered twice, so each must
    // come back empty.
    for (int category : {1, 4, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto made = Create(1004, "Bosch/Radionics D7412G,D9412G");
    // Only a view: the object belongs to made, so panel must not be used after made is gone.
    auto* panel = dynamic_cast<CBoschController*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ComponentFlags(), 4);
    EXPECT_EQ(panel->Param1(), 1000);
    EXPECT_EQ(panel->Param2(), 2500);
    EXPECT_EQ(panel->SerialSettings().baud, 9600);
    EXPECT_EQ(panel->SerialSettings().dataBits, 8);
    EXPECT_EQ(panel->SerialSettings().stopBits, 1);
    EXPECT_EQ(panel->SerialSettings().parity, 0);
    const char* names[] = {"Disarm", "Master", "Master Instant", "Perimeter", "Perimeter Instant"};
    ASSERT_EQ(panel->ArmingModes().size(), 5u);
    // The position in the list must equal the mode number, as ArmPartition and AutoArmPartition
    // take that number: 2 is Master Instant.
    for (int mode = 0; mode < 5; ++mode) {
        const auto& arming = panel->ArmingModes()[static_cast<std::size_t>(mode)];
        EXPECT_TRUE(arming.name == names[mode]) << mode;
        EXPECT_EQ(arming.mode, mode);
        EXPECT_EQ(arming.codeLength, 6);
        EXPECT_EQ(arming.shown, 1);
    }
    // An unknown type gives null without an assertion. The log has to be checked here, before
    // CreateDeviceInterface below, whose own assertion begins with the same text.
    EXPECT_EQ(Create(1003), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(boschdrv"));

    // With no link types to offer, the list stays empty, and asking for one all the same gives
    // null and a logged assertion.
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
    CDeviceInterfaceDef any(1, "Any", 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&any), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(boschdrv, 59)"));
}

TEST(BoschDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_BOSCHDRV_PLUGIN); }

}  // namespace
