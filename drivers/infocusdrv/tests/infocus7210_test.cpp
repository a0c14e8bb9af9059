// The InFocus 7210 projector against its simulator: commands and their queries back to back, the
// reply tracer, the poll after 20 s of silence, and the exports with the family's settings.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/infocusdrv/infocus7210.h"
#include "drivers/infocusdrv/sim/infocussimulator.h"
#include "tests/support/pluginexportstest.h"

namespace {

using Sim = qmtest::InFocusSimulator;
using Commands = std::vector<std::string>;

class InFocusTest : public qmtest::DisplayTest<Sim, CInFocus7210> {
protected:
    void SetUp() override { Start(QM_INFOCUSDRV, CInFocus7210::kType); }
    Commands Taken() {
        return Device([](Sim& s) { return s.commands; });
    }
};

TEST_F(InFocusTest, CommandsAndTheirQueriesGoBackToBackAndRepliesAreTraced) {
    EXPECT_EQ(display->SetDisplaySourceActive(8), 0);
    ASSERT_EQ(display->SetDisplaySourceActive(2), 1);
    EXPECT_TRUE(display->HasCommand());
    EXPECT_EQ(display->QueuedCommands(), 2);
    // No reply wait between them.
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_TRUE(display->HasCommand());
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_FALSE(display->HasCommand());
    EXPECT_EQ(display->ProcessCommand(), 0);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Source Video3, Component 1"); }));
    EXPECT_EQ(Taken(), (Commands{"SRC2", "SRC?"}));
    EXPECT_TRUE(Traced("send InFocus MSG:  (SRC2)"));

    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    ASSERT_EQ(display->SetMode(1), 1);
    EXPECT_EQ(display->SetMode(3), 0);
    EXPECT_EQ(display->ModeName(3), "Error");
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 5; }));
    const Commands taken = Taken();
    EXPECT_EQ(Commands(taken.begin() + 2, taken.end()), (Commands{"PWR1", "PST1", "PST?"}));

    // Unknown sources, other frames and a frame longer than the trace's 20 characters.
    Feed("zz(0-7,9)(0-1");
    Feed(",1)(1-2,3)(0-7,2345678901234567890)");
    EXPECT_TRUE(Traced(". Source 9"));
    EXPECT_TRUE(Traced(". Power On"));
    EXPECT_TRUE(Traced("receive InFocus MSG:  (0-7,234567890123456"));
    EXPECT_FALSE(Traced("(0-7,2345678901234567"));
    EXPECT_EQ(display->State(), 0);
    EXPECT_EQ(display->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(std::string(128, '(').data()), 128), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(infocus7210"));
}

TEST_F(InFocusTest, TwentySecondsOfSilenceBringThePowerAndSourcePoll) {
    Device([](Sim& s) { return s.power = true; });
    Advance(CInFocus7210::kPollMs - 1);
    Passes();
    EXPECT_TRUE(Taken().empty());
    Advance(2);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 2; }));
    EXPECT_EQ(Taken(), (Commands{"PWR?", "SRC?"}));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Power On"); }));
    // Only reported: the stored state is the core's.
    EXPECT_EQ(display->State(), 0);
    // The reply restarted the wait.
    Advance(CInFocus7210::kPollMs - 1);
    Passes();
    EXPECT_EQ(Taken().size(), 2u);
    EXPECT_TRUE(SaveAndRead());
    EXPECT_EQ(display->m_nFlag1, 1);
    EXPECT_EQ(display->m_nFlag2, 1);
}

class InFocusExportsTest : public qmtest::PluginExportsTest {
protected:
    InFocusExportsTest() : PluginExportsTest(QM_INFOCUSDRV) {}
};

TEST_F(InFocusExportsTest, RegistersItsTypeWithTheFamilySettings) {
    qmtest::ExpectDriverExportsOnly(QM_INFOCUSDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->TypeID(), 19008);
    EXPECT_EQ(defs[0]->TypeName(), "InFocus 7210");
    EXPECT_EQ(Create(19009), nullptr);
    std::unique_ptr<CSystemComponent> component = Create(19008);
    auto* projector = dynamic_cast<CInFocus7210*>(component.get());
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->Param1(), 128);
    EXPECT_EQ(projector->Param2(), 1000);
    EXPECT_EQ(projector->SerialSettings().baud, 19200);
    EXPECT_EQ(projector->NModes(), 3);
    EXPECT_EQ(projector->m_nFeatures, 16);
    projector->Install();
    ASSERT_EQ(projector->NSources(), 8);
    EXPECT_EQ(projector->SourceName(7), "Video8, DS");
}

}  // namespace
