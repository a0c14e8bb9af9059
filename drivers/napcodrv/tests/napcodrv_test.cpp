// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "drivers/napcodrv/napcocontroller.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the plug-in under QM_NAPCODRV_PLUGIN through the base fixture and checks what it offers
// from outside. The main test goes from the listed definition to a made controller, reads its
// defaults, then makes requests the plug-in must turn down. The order matters at the end, because
// the call log is shared by the checks on it.
class NapcoDrvExports : public qmtest::PluginExportsTest {
protected:
    NapcoDrvExports() : PluginExportsTest(QM_NAPCODRV_PLUGIN) {}
};

TEST_F(NapcoDrvExports, ListsThePanelInTheSecurityCategoryAloneAndNoLinkTypes) {
    const std::vector<CSystemComponentDef*> security = Defs(0);
    ASSERT_EQ(security.size(), 1u);
    EXPECT_EQ(security[0]->TypeID(), 1005);
    EXPECT_TRUE(security[0]->TypeName() == "Napco Gemini GEM-X255, P9600");
    EXPECT_TRUE(security[0]->AddressLabel() == "");
    for (int category : {1, 4, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    // made keeps ownership and panel only borrows, so made must outlive every check on panel.
    auto made = Create(1005, "Napco Gemini GEM-X255, P9600");
    auto* panel = dynamic_cast<CNapcoController*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Param1(), 1000);
    EXPECT_EQ(panel->Param2(), 2000);
    EXPECT_EQ(panel->SerialSettings().portMode, 0);
    EXPECT_EQ(panel->SerialSettings().baud, 9600);
    EXPECT_EQ(panel->SerialSettings().flow, 0);
    EXPECT_EQ(panel->SerialSettings().parity, 2);
    EXPECT_EQ(panel->SerialSettings().dataBits, 8);
    EXPECT_EQ(panel->SerialSettings().stopBits, 1);
    const char* names[] = {"Disarm", "Arm"};
    ASSERT_EQ(panel->ArmingModes().size(), 2u);
    for (int mode = 0; mode < 2; ++mode) {
        // A mode's number is also its place in the list: 0 is Disarm and 1 is Arm, so reordering
        // the list fails here.
        const auto& arming = panel->ArmingModes()[static_cast<std::size_t>(mode)];
        EXPECT_TRUE(arming.name == names[mode]) << mode;
        EXPECT_EQ(arming.mode, mode);
        EXPECT_EQ(arming.codeLength, 0);
        EXPECT_EQ(arming.shown, 1);
    }

    // One record serves for writing and reading, so it is reset before the first read. Reads
    // follow the order written: the count 3, then a number and a name for each option.
    CQMMSG options(0, 0);
    panel->GetZoneOptions(&options);
    options.ResetRead();
    EXPECT_EQ(options.X_GetInt(), 3);
    const char* optionNames[] = {"Normal", "Normally Closed", "Normally Open"};
    for (int option = 0; option < 3; ++option) {
        EXPECT_EQ(options.X_GetInt(), option);
        EXPECT_TRUE(options.GetString() == optionNames[option]) << option;
    }
    EXPECT_FALSE(options.Error());

    EXPECT_EQ(Create(1004), nullptr);
    // This must come before CreateDeviceInterface below, whose logged assertion begins with the
    // same text and would make the check fail.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(napcodrv"));
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
    CDeviceInterfaceDef any(1, "Any", 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&any), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(napcodrv, 61)"));
}

TEST(NapcoDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_NAPCODRV_PLUGIN); }

}  // namespace
