// The NEC GT-6000 projector against its simulator: checksummed frames back to back, its answers
// ignored, its command kept while it has no line, and the exports with the family's settings.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/necdrv/necgt6000.h"
#include "drivers/necdrv/sim/necsimulator.h"
#include "tests/support/pluginexportstest.h"

namespace {

using Sim = qmtest::NECSimulator;
using Commands = std::vector<std::string>;

// Taken copies the command list out through Device, so a test compares a snapshot and not the list
// the simulator is still filling.
class NECTest : public qmtest::DisplayTest<Sim, CNECGT6000> {
protected:
    Commands Taken() {
        return Device([](Sim& s) { return s.commands; });
    }
};

TEST_F(NECTest, FramesGoBackToBackWithTheirSumsAndAnswersAreIgnored) {
    Start(QM_NECDRV, CNECGT6000::kType);
    display->SetDisplayActive(1);
    // Two commands wait from here on: power on and input 4. Index 13 is refused because the inputs
    // run from 0 to 12, and it queues nothing.
    ASSERT_EQ(display->SetDisplaySourceActive(4), 1);
    EXPECT_EQ(display->SetDisplaySourceActive(13), 0);
    EXPECT_TRUE(display->HasCommand());
    // One call sends one command, so two calls empty the queue.
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_FALSE(display->HasCommand());
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 2; }));
    // The last byte is the low byte of the sum of those before it: 02+03+00+00+02+01+1A = 22
    // (hex). 1A is the code for input 4.
    EXPECT_EQ(Taken(), (Commands{"020000000002", "02030000020" "11A22"}));
    // Every input's frame passes the projector's sum check.
    for (int index = 0; index < 13; ++index) display->SetDisplaySourceActive(index);
    display->SetDisplayActive(0);
    // The 2 frames from before, 13 inputs and the power off make 16.
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 16; }));
    EXPECT_EQ(Device([](Sim& s) { return s.badSums; }), 0);
    EXPECT_FALSE(Device([](Sim& s) { return s.power; }));
    // The input chosen last, index 12, has the code 0C.
    EXPECT_EQ(Device([](Sim& s) { return s.input; }), 0x0C);
    EXPECT_TRUE(Traced("SENDING: "));
    // No events, and its answers change and trace nothing.
    EXPECT_FALSE(CCallLog::Contains(Event(2951)));
    EXPECT_FALSE(Traced("RECV"));
    // The length is given because the answer holds zero bytes; without it the string would end
    // after the first byte.
    Feed(std::string("\x22\x00\x02\x00", 4));
    EXPECT_EQ(display->State(), 0);
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sendonlydisplay"));
}

TEST_F(NECTest, WithoutALineTheCommandStays) {
    Start(QM_NECDRV, CNECGT6000::kType, 0, false);
    display->SetDisplayActive(1);
    // A failed send returns 0 and must leave the command in the queue, so the count is still 1.
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_EQ(display->QueuedCommands(), 1);
}

class NECExportsTest : public qmtest::PluginExportsTest {
protected:
    NECExportsTest() : PluginExportsTest(QM_NECDRV) {}
};

TEST_F(NECExportsTest, RegistersItsTypeWithTheFamilySettings) {
    qmtest::ExpectDriverExportsOnly(QM_NECDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->TypeID(), 19009);
    EXPECT_EQ(defs[0]->TypeName(), "NEC GT-6000");
    // The neighbouring type number yields no component.
    EXPECT_EQ(Create(19008), nullptr);
    std::unique_ptr<CSystemComponent> component = Create(19009);
    // The cast only borrows the object, which component still owns; another class would give null
    // and end the test here.
    auto* projector = dynamic_cast<CNECGT6000*>(component.get());
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->Param1(), 1000);
    EXPECT_EQ(projector->Param2(), 500);
    EXPECT_EQ(projector->SerialSettings().baud, 38400);
    EXPECT_EQ(projector->m_nFlag1, 2);
    EXPECT_EQ(projector->m_nDelay1, 4900);
    EXPECT_EQ(projector->m_nDelay2, 300);
    EXPECT_TRUE(projector->CanAccept(19009));
    EXPECT_EQ(projector->ProcessStatusQuery(), 1);
    projector->Install();
    // An assertion that ends the test, since the names below are read up to index 12.
    ASSERT_EQ(projector->NSources(), 13);
    EXPECT_EQ(projector->SourceName(4), "DVI (Digital)");
    EXPECT_EQ(projector->SourceName(12), "RGB2 (S-Video)");
}

}  // namespace
