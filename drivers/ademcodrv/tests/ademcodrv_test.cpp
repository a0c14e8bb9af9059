// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include "drivers/ademcodrv/ademcocontrollerfbp.h"
#include "tests/support/pluginexportstest.h"

namespace {

// Checks the plug-in from outside through the helpers of PluginExportsTest: the types it lists,
// then the objects it makes of them and the settings they start with. The symbol test at the end
// needs no fixture and takes the plug-in's path itself.
class AdemcoDrvExports : public qmtest::PluginExportsTest {
protected:
    AdemcoDrvExports() : PluginExportsTest(QM_ADEMCODRV_PLUGIN) {}
};

TEST_F(AdemcoDrvExports, ListsTheTwoPanelsAndMakesEachAsItsOwnPortAt1200Baud) {
    const std::vector<CSystemComponentDef*> security = Defs(0);
    ASSERT_EQ(security.size(), 2u);
    EXPECT_EQ(security[0]->TypeID(), 1002);
    EXPECT_TRUE(security[0]->TypeName() == "Ademco VISTA-128BP,250BP,FA1660C");
    EXPECT_EQ(security[1]->TypeID(), 1012);
    EXPECT_TRUE(security[1]->TypeName() == "Ademco VISTA-128FBP,250FBP");
    for (CSystemComponentDef* def : security) EXPECT_TRUE(def->AddressLabel() == "");
    for (int category : {1, 4, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // A number between the two listed types gives null, not the nearest panel.
    EXPECT_EQ(Create(1003), nullptr);

    auto vista = Create(1002);
    auto fbp = Create(1012);
    ASSERT_NE(dynamic_cast<CAdemcoController*>(vista.get()), nullptr);
    // An FBP panel also passes the cast to CAdemcoController, so only this check shows that 1002
    // makes the plain one.
    EXPECT_EQ(dynamic_cast<CAdemcoControllerFBP*>(vista.get()), nullptr);
    ASSERT_NE(dynamic_cast<CAdemcoControllerFBP*>(fbp.get()), nullptr);
    for (CSystemComponent* made : {vista.get(), fbp.get()}) {
        auto* panel = dynamic_cast<CAdemcoController*>(made);
        EXPECT_EQ(panel->ComponentFlags(), 512);
        EXPECT_EQ(panel->SerialSettings().baud, 1200);
        EXPECT_EQ(panel->SerialSettings().dataBits, 8);
        EXPECT_EQ(panel->SerialSettings().stopBits, 1);
        EXPECT_EQ(panel->SerialSettings().parity, 0);
        // The fast period holds from creation; it becomes 120000 only when a query finds the start
        // window over.
        EXPECT_EQ(panel->StatusQueryPeriod(), 2000u);
        ASSERT_EQ(panel->ArmingModes().size(), 3u);
        const char* names[] = {"Disarm", "Stay", "Away"};
        // The position equals the mode ArmPartition takes: 1 sends "ah" for Stay, 2 sends "aa" for
        // Away.
        for (int mode = 0; mode < 3; ++mode) {
            const auto& arming = panel->ArmingModes()[static_cast<std::size_t>(mode)];
            EXPECT_TRUE(arming.name == names[mode]) << mode;
            EXPECT_EQ(arming.mode, mode);
            EXPECT_EQ(arming.codeLength, 4);
            EXPECT_EQ(arming.shown, 1);
        }
    }
}

TEST(AdemcoDrvSymbols, ExportsTheTwoComponentFunctionsOnly) { qmtest::ExpectComponentExportsOnly(QM_ADEMCODRV_PLUGIN); }

}  // namespace
