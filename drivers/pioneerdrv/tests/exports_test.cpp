// What pioneerdrv registers and makes: the three display types of category 19, and the display's
// settings, inputs and modes as each type makes them.
#include <memory>

#include "drivers/pioneerdrv/pioneerpdp.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class PioneerExportsTest : public qmtest::PluginExportsTest {
protected:
    PioneerExportsTest() : PluginExportsTest(QM_PIONEERDRV) {}
    std::unique_ptr<CPioneerPDP> Display(int type) {
        std::unique_ptr<CSystemComponent> component = Create(type);
        auto* display = dynamic_cast<CPioneerPDP*>(component.get());
        if (display) component.release();
        return std::unique_ptr<CPioneerPDP>(display);
    }
};

TEST_F(PioneerExportsTest, RegistersTheThreeDisplayTypesInCategory19Only) {
    qmtest::ExpectDriverExportsOnly(QM_PIONEERDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 3u);
    const struct {
        int type;
        const char* name;
        const char* label;
    } expected[] = {{19004, "Pioneer PDP Series", ""}, {19011, "Pioneer CMX Series", "Display ID"}, {19014, "Pioneer Pro Series", ""}};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        EXPECT_EQ(defs[i]->TypeID(), expected[i].type);
        EXPECT_EQ(defs[i]->TypeName(), expected[i].name);
        EXPECT_EQ(defs[i]->AddressLabel(), expected[i].label);
    }
    for (int category : {0, 10, 18, 20}) EXPECT_TRUE(Defs(category).empty()) << category;
    EXPECT_EQ(Create(19016), nullptr);
    CDeviceInterfaceDef port(1, CQMString("Serial"), 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&port), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(pioneerdrv"));
}

TEST_F(PioneerExportsTest, EachTypeHasTheFamilySettingsItsInputsAndTheSizeModes) {
    const struct {
        int type;
        int features;
        int inputs;
        const char* input4;
        const char* lastInput;
    } types[] = {{19004, 16, 8, "Input 5", "ILINK"}, {19011, 1, 8, "Input 5", "ILINK"}, {19014, 16, 7, "Input 5 (HDMI)", "PC"}};
    for (const auto& expected : types) {
        auto display = Display(expected.type);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->Param1(), 1000);
        EXPECT_EQ(display->Param2(), 500);
        EXPECT_EQ(display->SerialSettings().baud, 4800);
        EXPECT_EQ(display->SerialSettings().dataBits, 8);
        EXPECT_EQ(display->SerialSettings().stopBits, 1);
        EXPECT_EQ(display->SerialSettings().parity, 0);
        EXPECT_EQ(display->SerialSettings().flow, 0);
        EXPECT_EQ(display->NModes(), 7);
        EXPECT_EQ(display->m_nFlag1, 1);
        EXPECT_EQ(display->m_nFlag2, 1);
        EXPECT_EQ(display->m_nFeatures, expected.features) << expected.type;
        for (int type : {19004, 19011, 19014}) EXPECT_TRUE(display->CanAccept(type));
        EXPECT_FALSE(display->CanAccept(19016));
        EXPECT_EQ(display->ProcessStatusQuery(), 1);
        display->Install();
        ASSERT_EQ(display->NSources(), expected.inputs) << expected.type;
        EXPECT_EQ(display->SourceName(0), "Input 1");
        EXPECT_EQ(display->SourceName(4), expected.input4);
        EXPECT_EQ(display->SourceName(expected.inputs - 1), expected.lastInput);
    }
    auto display = Display(19004);
    const char* modes[] = {"DOT BY DOT", "4:3", "FULL", "ZOOM", "CINEMA", "WIDE", "FULL2"};
    for (int n = 0; n < 7; ++n) EXPECT_EQ(display->ModeName(n), modes[n]);
    EXPECT_EQ(display->ModeName(7), "Error");
    EXPECT_EQ(display->ModeName(-1), "Error");
    EXPECT_EQ(display->SetMode(7), 0);
    EXPECT_EQ(display->SetDisplaySourceActive(8), 0);
    EXPECT_EQ(display->QueuedCommands(), 0);
}

TEST(PioneerFrameTest, FramesCarryTheAddressTheCommandAndAtMostThreeParameterCharacters) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    const struct {
        int address;
        const char* command;
        const char* parameter;
        std::string frame;
    } cases[] = {
        {0, "PON", "", "\x02**PON\x03"},
        {7, "PON", "", "\x02" "07PON\x03"},
        {42, "INP", "S01", "\x02" "42INPS01\x03"},
        {0, "SZM", "S0812", "\x02**SZMS08\x03"},  // five characters: the first three go
        {0, "PO", "", ""},                        // the rest are reported and empty
        {0, "POFF", "", ""},
        {0, "INP", "S01234", ""},
    };
    for (const auto& c : cases) {
        auto record = CPioneerPDP::MakeFrame(c.address, c.command, c.parameter);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->bytes.data()), static_cast<std::size_t>(record->count)), c.frame)
            << c.command << c.parameter;
    }
    EXPECT_EQ(CCallLog::Count("AssertWrap(pioneerpdp"), 3);
    CCallLog::Enable(false);
}

}  // namespace
