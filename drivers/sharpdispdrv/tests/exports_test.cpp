// What sharpdispdrv registers and makes: its two display types of category 19, with each family's
// settings, inputs and mode names.
#include <memory>

#include "drivers/sharpdispdrv/sharplcd.h"
#include "drivers/sharpdispdrv/sharpxvz.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class SharpExportsTest : public qmtest::PluginExportsTest {
protected:
    SharpExportsTest() : PluginExportsTest(QM_SHARPDISPDRV) {}
};

// Checks the registered definitions first, then requests the plug-in must refuse, then a created
// component of each type, with its settings read before Install and its inputs after.
TEST_F(SharpExportsTest, RegistersItsTypesWithTheirFamilySettingsInputsAndModes) {
    qmtest::ExpectDriverExportsOnly(QM_SHARPDISPDRV);
    const auto defs = Defs(19);
    // The order matters to the checks below: 19003 stands first, 19017 second.
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[1]->TypeID(), 19017);
    EXPECT_EQ(defs[1]->TypeName(), "Sharp XV-Z20000");
    EXPECT_EQ(defs[0]->TypeID(), 19003);
    EXPECT_EQ(defs[0]->TypeName(), "Sharp LC Series");
    EXPECT_EQ(defs[0]->AddressLabel(), "");
    EXPECT_TRUE(Defs(20).empty());
    // 19002 is not among this plug-in's types, so nothing is made.
    EXPECT_EQ(Create(19002), nullptr);
    CDeviceInterfaceDef port(1, CQMString("Serial"), 0, 0);
    // The plug-in offers no device interfaces: asking for one returns null and leaves an assertion
    // in the call log.
    EXPECT_EQ(plugIn->CreateDeviceInterface(&port), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sharpdispdrv"));

    std::unique_ptr<CSystemComponent> component = Create(19003);
    // The unique_ptr keeps ownership; this pointer is a typed view, null if the plug-in made some
    // other class.
    auto* display = dynamic_cast<CSharpLCD*>(component.get());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Param1(), 1000);
    EXPECT_EQ(display->Param2(), 500);
    EXPECT_EQ(display->SerialSettings().baud, 9600);
    EXPECT_EQ(display->NModes(), 9);
    EXPECT_EQ(display->m_nFlag1, 1);
    EXPECT_EQ(display->m_nFlag2, 1);
    EXPECT_EQ(display->m_nFeatures, 16);
    EXPECT_TRUE(display->CanAccept(19003));
    display->Install();
    ASSERT_EQ(display->NSources(), 13);
    EXPECT_EQ(display->SourceName(0), "TV");
    // Index 12 is the last of the 13 inputs, as 8 below is the last of the nine modes, so a
    // missing entry shows up here.
    EXPECT_EQ(display->SourceName(12), "(IN4)");
    EXPECT_EQ(display->ModeName(8), "Dot By Dot");

    std::unique_ptr<CSystemComponent> projector = Create(19017);
    auto* xvz = dynamic_cast<CSharpXVZ*>(projector.get());
    ASSERT_NE(xvz, nullptr);
    EXPECT_EQ(xvz->Param1(), 64);
    EXPECT_EQ(xvz->Param2(), 30000);
    EXPECT_EQ(xvz->NModes(), 5);
    EXPECT_EQ(xvz->m_nFlag1, 1);
    EXPECT_EQ(xvz->m_nFlag2, 2);
    EXPECT_EQ(xvz->m_nDelay1, 30000);
    EXPECT_EQ(xvz->m_nDelay2, 900);
    xvz->Install();
    ASSERT_EQ(xvz->NSources(), 7);
    EXPECT_EQ(xvz->SourceName(6), "HDMI 2");
}

}  // namespace
