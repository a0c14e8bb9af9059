// The plug-in's exports as the core calls them.
#include <gtest/gtest.h>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class NilesExportsTest : public qmtest::PluginExportsTest {
protected:
    NilesExportsTest() : PluginExportsTest(QM_NILESDRV) {}
};

TEST_F(NilesExportsTest, OffersTheEthernetTypesAndMakesEveryControllerAndKeypad) {
    // The whole list is compared, so a second type in category 10 would fail here. Type 10087 is
    // not in it, yet it can be created below.
    EXPECT_EQ(TypesOf(10), std::vector<int>{10146});
    EXPECT_EQ(Defs(10)[0]->TypeName(), "Niles GXR2 Ethernet");
    const std::vector<CSystemComponentDef*> keypads = Defs(13);
    // Must stop the test on a mismatch, since the lines below index the first definition.
    ASSERT_EQ(keypads.size(), 1u);
    EXPECT_EQ(keypads[0]->TypeID(), 13004);
    EXPECT_EQ(keypads[0]->TypeName(), "Niles GXR2 Interface");
    EXPECT_EQ(keypads[0]->AddressLabel().GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(keypads[0]->AddressLabel().GetLength(), 0);
    EXPECT_EQ(keypads[0]->Setting1(), 1048576);
    for (int category : {11, 12, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto controller = Create(10087);
    // This fatal check guards the static_casts that follow, which need an object of that class.
    ASSERT_NE(dynamic_cast<CAudioZoneCtlr*>(controller.get()), nullptr);
    EXPECT_EQ(static_cast<CAudioZoneCtlr*>(controller.get())->NZones(), 6);
    EXPECT_EQ(static_cast<CAudioZoneCtlr*>(controller.get())->NInputs(), 8);
    EXPECT_EQ(Create(11041), nullptr);
    auto ethernet = Create(10146);
    ASSERT_NE(dynamic_cast<CAudioZoneCtlr*>(ethernet.get()), nullptr);
    // The Ethernet controller is created with no zones, unlike the serial one with its 6; its
    // fixture sees 12 once the configuration query is answered.
    EXPECT_EQ(static_cast<CAudioZoneCtlr*>(ethernet.get())->NZones(), 0);
    EXPECT_EQ(static_cast<CAudioZoneCtlr*>(ethernet.get())->NInputs(), 8);
    auto keypad = Create(13004);
    ASSERT_NE(dynamic_cast<CAudioKeypad*>(keypad.get()), nullptr);
    EXPECT_EQ(static_cast<CAudioKeypad*>(keypad.get())->TabletPageType(), 3122);

    // A definition of type 1 must give null and leave an assertion in the call log.
    CDeviceInterfaceDef def(1, "Any", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&def), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(nilesdrv, 64)"));
}

}  // namespace
