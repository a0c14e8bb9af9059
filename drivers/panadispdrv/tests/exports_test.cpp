// What panadispdrv registers and makes: its two display types of category 19, with each
// family's settings, inputs and mode names.
#include <memory>

#include "drivers/panadispdrv/panasonicpt.h"
#include "drivers/panadispdrv/panasonicth.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class PanasonicExportsTest : public qmtest::PluginExportsTest {
protected:
    PanasonicExportsTest() : PluginExportsTest(QM_PANADISPDRV) {}
};

TEST_F(PanasonicExportsTest, RegistersBothTypesWithTheirFamilySettingsInputsAndModes) {
    qmtest::ExpectDriverExportsOnly(QM_PANADISPDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->TypeID(), 19002);
    EXPECT_EQ(defs[0]->TypeName(), "Panasonic TH Series");
    EXPECT_EQ(defs[1]->TypeID(), 19015);
    EXPECT_EQ(defs[1]->TypeName(), "Panasonic PT-AE1000U");
    EXPECT_EQ(defs[1]->AddressLabel(), "");
    EXPECT_TRUE(Defs(20).empty());
    EXPECT_EQ(Create(19016), nullptr);
    CDeviceInterfaceDef port(1, CQMString("Serial"), 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&port), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(panadispdrv"));

    const struct {
        int type;
        int param1, param2, modes, delay1, delay2, sources;
        const char* lastSource;
        const char* firstMode;
    } cases[] = {{19002, 1000, 500, 6, 0, 0, 4, "PC", "Next Mode"}, {19015, 128, 30000, 25, 22000, 900, 7, "PC", "Picture Mode: NORMAL"}};
    for (const auto& c : cases) {
        std::unique_ptr<CSystemComponent> component = Create(c.type);
        auto* display = dynamic_cast<CSerialDisplay*>(component.get());
        ASSERT_NE(display, nullptr) << c.type;
        EXPECT_EQ(display->Param1(), c.param1);
        EXPECT_EQ(display->Param2(), c.param2);
        EXPECT_EQ(display->SerialSettings().baud, 9600);
        EXPECT_EQ(display->NModes(), c.modes);
        EXPECT_EQ(display->m_nFlag1, 2);
        EXPECT_EQ(display->m_nFlag2, 2);
        EXPECT_EQ(display->m_nFeatures, 16);
        EXPECT_EQ(display->m_nDelay1, c.delay1);
        EXPECT_EQ(display->m_nDelay2, c.delay2);
        display->Install();
        ASSERT_EQ(display->NSources(), c.sources);
        EXPECT_EQ(display->SourceName(c.sources - 1), c.lastSource);
        EXPECT_EQ(display->ModeName(0), c.firstMode);
    }
}

}  // namespace
