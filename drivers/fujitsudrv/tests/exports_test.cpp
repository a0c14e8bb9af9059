// What fujitsudrv registers and makes: its display type of category 19 with the family's
// settings, inputs and mode names.
#include <memory>

#include "drivers/fujitsudrv/fujitsu.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Names the plug-in under test; Defs, Create and plugIn come from the base fixture.
class FujitsuExportsTest : public qmtest::PluginExportsTest {
protected:
    FujitsuExportsTest() : PluginExportsTest(QM_FUJITSUDRV) {}
};

TEST_F(FujitsuExportsTest, RegistersItsTypeWithTheFamilySettingsInputsAndModes) {
    qmtest::ExpectDriverExportsOnly(QM_FUJITSUDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->TypeID(), 19012);
    EXPECT_EQ(defs[0]->TypeName(), "Fujitsu P_XTA51US Series");
    EXPECT_EQ(defs[0]->AddressLabel(), "");
    // The plug-in answers for category 19 alone, so a neighbouring category must stay empty.
    EXPECT_TRUE(Defs(20).empty());
    EXPECT_EQ(Create(19017), nullptr);
    // Even a well-formed serial definition must give null, with the refusal recorded as an
    // assertion report.
    CDeviceInterfaceDef port(1, CQMString("Serial"), 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&port), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(fujitsudrv"));

    std::unique_ptr<CSystemComponent> component = Create(19012);
    auto* display = dynamic_cast<CFujitsu*>(component.get());
    ASSERT_NE(display, nullptr);
    // The expected figures are written out rather than taken from the driver's constants, so a
    // changed family setting fails here.
    EXPECT_EQ(display->Param1(), 64);
    EXPECT_EQ(display->Param2(), 30000);
    EXPECT_EQ(display->SerialSettings().baud, 4800);
    EXPECT_EQ(display->NModes(), 28);
    EXPECT_EQ(display->m_nFlag1, 2);
    EXPECT_EQ(display->m_nFlag2, 2);
    EXPECT_EQ(display->m_nDelay1, 8000);
    EXPECT_EQ(display->m_nDelay2, 2000);
    EXPECT_EQ(display->m_nFeatures, 16);
    EXPECT_TRUE(display->CanAccept(19012));
    EXPECT_FALSE(display->CanAccept(19010));
    // The sources are added by Install, so it has to run before they are counted or named.
    display->Install();
    ASSERT_EQ(display->NSources(), 8);
    EXPECT_EQ(display->SourceName(0), "VIDEO 1 - Composite");
    EXPECT_EQ(display->SourceName(7), "RGB - D-SUB");
    // 27 is the last mode and 28 the first number outside: it is named "Error", and SetMode turns
    // it down before queueing even an "@G".
    EXPECT_EQ(display->ModeName(27), "Audio Mute On/Off");
    EXPECT_EQ(display->ModeName(28), "Error");
    EXPECT_EQ(display->SetMode(28), 0);
    EXPECT_EQ(display->QueuedCommands(), 0);
}

}  // namespace
