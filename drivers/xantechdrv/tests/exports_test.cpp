// The exports of xantechdrv: four switch types in the zone-controller category, each its own port.
#include <gtest/gtest.h>

#include "drivers/xantechdrv/xantechHD44.h"
#include "tests/support/pluginexportstest.h"

namespace {

// Loads the module named by QM_XANTECHDRV, so its definitions and factory are reached through the
// exports.
class XantechExports : public qmtest::PluginExportsTest {
protected:
    XantechExports() : PluginExportsTest(QM_XANTECHDRV) {}
};

TEST_F(XantechExports, FourSwitchTypesByTheirZoneCounts) {
    // The ids are compared in order, and the indexes into Defs below rely on that same order.
    ASSERT_EQ(TypesOf(10), (std::vector<int>{10067, 10068, 10069, 10070}));
    EXPECT_TRUE(Defs(10)[0]->TypeName() == "Xantech HD44C, HD44CC5");
    EXPECT_TRUE(Defs(10)[3]->TypeName() == "Xantech HD44C (16 Zones)");
    EXPECT_TRUE(Defs(10)[1]->AddressLabel().IsEmpty());
    EXPECT_TRUE(TypesOf(19).empty());
    // 10071 is one past the last type, so ZonesOf gives 0 and the factory returns null.
    EXPECT_EQ(Create(10071), nullptr);

    // The count is four times the one-based place in the type table: 10069 is third, so it has 12
    // zones.
    const std::pair<int, int> zones[] = {{10067, 4}, {10068, 8}, {10069, 12}, {10070, 16}};
    for (auto [type, count] : zones) {
        std::unique_ptr<CSystemComponent> component = Create(type, "Xantech");
        auto* xantech = dynamic_cast<CXantechHD44*>(component.get());
        ASSERT_TRUE(xantech) << type;
        EXPECT_EQ(xantech->NZones(), count);
        EXPECT_EQ(xantech->NInputs(), 4);
        EXPECT_EQ(xantech->SerialSettings().baud, 9600);
        EXPECT_EQ(xantech->Param1(), 100);
        EXPECT_EQ(xantech->Param2(), 30000);
        EXPECT_EQ(xantech->m_nBaseSettings[3], 12);
        EXPECT_EQ(xantech->NGlobalCommands(), 2);
        EXPECT_TRUE(xantech->GlobalCommandName(0) == "All Zones Off");
        EXPECT_TRUE(xantech->GlobalCommandName(1) == "Restore All Zones");
        // Index 2 is one past the last global command, and its name is the text ERROR, not an
        // empty string.
        EXPECT_TRUE(xantech->GlobalCommandName(2) == "ERROR");
    }
}

}  // namespace
