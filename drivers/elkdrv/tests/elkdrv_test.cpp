// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include "drivers/elkdrv/elkm1controller.h"
#include "drivers/elkdrv/elkoutput.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

class ELKDrvExports : public qmtest::PluginExportsTest {
protected:
    ELKDrvExports() : PluginExportsTest(QM_ELKDRV_PLUGIN) {}
};

TEST_F(ELKDrvExports, ListsThePanelAndItsOutputModuleAndNoLinkTypes) {
    const std::vector<CSystemComponentDef*> security = Defs(0);
    ASSERT_EQ(security.size(), 1u);
    EXPECT_EQ(security[0]->TypeID(), 1008);
    EXPECT_TRUE(security[0]->TypeName() == "ELK-M1");
    EXPECT_TRUE(security[0]->AddressLabel() == "");
    const std::vector<CSystemComponentDef*> outputs = Defs(16);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0]->TypeID(), 16004);
    EXPECT_TRUE(outputs[0]->TypeName() == "ELK Output Module");
    EXPECT_TRUE(outputs[0]->AddressLabel() == "Output Number");
    for (int category : {1, 4, 10, 17}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto made = Create(1008, "ELK-M1");
    auto* panel = dynamic_cast<CELKM1Controller*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ComponentFlags(), 0x404);
    EXPECT_EQ(panel->SerialSettings().baud, 9600);
    EXPECT_EQ(panel->SerialSettings().dataBits, 8);
    EXPECT_EQ(panel->SerialSettings().stopBits, 1);
    EXPECT_EQ(panel->SerialSettings().parity, 0);
    ASSERT_EQ(panel->ArmingModes().size(), 7u);
    const char* names[] = {"Disarm", "Away", "Stay", "Stay Inst.", "Night", "Night Inst.", "Vacation"};
    for (int mode = 0; mode < 7; ++mode) {
        EXPECT_TRUE(panel->ArmingModes()[static_cast<std::size_t>(mode)].name == names[mode]) << mode;
        EXPECT_EQ(panel->ArmingModes()[static_cast<std::size_t>(mode)].mode, mode);
        EXPECT_EQ(panel->ArmingModes()[static_cast<std::size_t>(mode)].shown, 1);
    }
    EXPECT_EQ(panel->CanArmPartition(nullptr), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(elkm1, 405)"));
    EXPECT_NE(dynamic_cast<CELKOutput*>(Create(16004).get()), nullptr);
    EXPECT_EQ(Create(1003), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
    CDeviceInterfaceDef any(1, "Any", 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&any), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(elkdrv, 59)"));
}

TEST(ELKDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_ELKDRV_PLUGIN); }

}  // namespace
