// The video switchers end to end: key codes on the bus, polls and the bank reports.
#include "kevafixture.h"

namespace {

// One switcher and its simulated device on the bus. The bus keeps the simulator; sim just points
// to it, and its state is read and set under the bus lock.
class KevaSwitcher : public KevaTest {
protected:
    // The prefix and the number of outputs must suit the type, as with 10100, "&K9," and 16, or
    // the simulator will not match the lines and banks the controller uses.
    void BuildSwitcher(int type, const char* prefix, int outputs) {
        Build({{"Switcher", type}});
        sim = &bus.Add<qmtest::KevaSwitcherSim>(prefix, outputs);
        system->CommPass();  // opens the port
    }
    CK917* Ctlr() { return Switcher("Switcher"); }
    // Outputs count from 1 here, as on the device, while Zone() and Source() of the controller
    // count from 0.
    int SimInput(int output) {
        auto lock = bus.Lock();
        return sim->Input(output);
    }

    qmtest::KevaSwitcherSim* sim = nullptr;
};

TEST_F(KevaSwitcher, SourceSelectionSendsTheRouteKey) {
    BuildSwitcher(10100, "&K9,", 16);
    CAudioZone* output2 = Ctlr()->Zone(1);
    // Zone index 1 and source index 2 mean output 2 and input 3, which is what the simulator
    // reports further down.
    EXPECT_EQ(Ctlr()->SetActiveSource(output2, Ctlr()->Source(2)), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", output2->ID(), Ctlr()->Source(2)->ID())));
    ASSERT_TRUE(PassUntilLine("&K9,KEY,010"));
    // The raw bytes are searched because the comparison by line does not show the second carriage
    // return that ends the command.
    EXPECT_NE(bus.Received().find("&K9,KEY,010\r\r"), std::string::npos);
    EXPECT_EQ(SimInput(2), 3);
    // The switcher's acknowledgement ends the wait.
    ASSERT_TRUE(PassUntil([&] { return !Link()->AwaitingReply(); }));
}

TEST_F(KevaSwitcher, InstallNamesOutputsAndInputs) {
    BuildSwitcher(10065, "&K917,", 24);
    ASSERT_EQ(Ctlr()->NZones(), 24);
    EXPECT_TRUE(Ctlr()->Zone(0)->Name() == "K917 Output 1");
    EXPECT_TRUE(Ctlr()->Zone(23)->Name() == "K917 Output 24");
    EXPECT_EQ(Ctlr()->Zone(23)->LogicalID(), 24);
    EXPECT_EQ(Ctlr()->MaxSources(), 8);
    EXPECT_TRUE(Ctlr()->Source(7)->ConfigName() == "Input 8");
    EXPECT_TRUE(Ctlr()->Source(7)->DisplayName() == "Source 8");
    EXPECT_EQ(Ctlr()->NInputs(), 8);
    EXPECT_EQ(Ctlr()->ComponentFlags(), 1 << 30);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Ctlr()->ID(), 1573));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCondition, Ctlr()->Zone(5)->ID(), 3701));
    EXPECT_TRUE(Ctlr()->GlobalCommandName(0) == "All Outputs Off");
    // There is one global command, so index 1 is already past the end and gives the error name.
    EXPECT_TRUE(Ctlr()->GlobalCommandName(1) == "ERROR");
}

// The poll waits for 3500 ms after the last one and for an empty normal queue.
TEST_F(KevaSwitcher, PollsEveryBank) {
    BuildSwitcher(10065, "&K917,", 24);
    Passes(5);
    // The fake clock has not moved since the start, so these passes are too early for a poll.
    EXPECT_TRUE(bus.Lines().empty());
    // One millisecond past the limit. The 24 outputs are asked for in banks of eight, hence three
    // queries.
    clock.Advance(3501);
    ASSERT_TRUE(PassUntilLine("&K917,QRY,3?"));
    EXPECT_EQ(bus.Lines(), (std::vector<std::string>{"&K917,QRY,1?", "&K917,QRY,2?", "&K917,QRY,3?"}));
    EXPECT_NE(bus.Received().find("&K917,QRY,2?\r\r"), std::string::npos);
    clock.Advance(3000);
    Passes(10);
    EXPECT_EQ(Count("&K917,QRY,1?"), 1);
    // 3000 and 501 add up to 3501 ms since the last poll, which makes the next one due.
    clock.Advance(501);
    ASSERT_TRUE(PassUntilLine("&K917,QRY,1?", 2));
}

TEST_F(KevaSwitcher, NoPollWhileTheNormalQueueHoldsCommands) {
    BuildSwitcher(10099, "&K9,", 8);
    bus.SetAnswering(false);
    Ctlr()->TurnOffAllZones();  // a normal command
    clock.Advance(3501);
    // An idle pass alone sends nothing, so the all-off command stays queued. A poll of this
    // switcher's single bank would raise the count to 2.
    system->IdlePass();
    EXPECT_EQ(Link()->NNormalCommands(), 1);
}

TEST_F(KevaSwitcher, OutputOffOnlyOnTheSecondFamily) {
    BuildSwitcher(10103, "&K95,", 8);
    {
        auto lock = bus.Lock();
        // The output starts on an input so that the 0 read back later proves the off key had an
        // effect.
        sim->Input(5) = 4;
    }
    CAudioZone* output5 = Ctlr()->Zone(4);
    EXPECT_EQ(Ctlr()->ZoneCommand(output5, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + std::to_string(output5->ID()) + ", 0, 1)"));
    ASSERT_TRUE(PassUntilLine("&K95,KEY,260"));
    EXPECT_EQ(SimInput(5), 0);
    Ctlr()->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevak917, 276)"));
}

TEST_F(KevaSwitcher, K917SendsNoOutputOffOrQueueAllOff) {
    BuildSwitcher(10063, "&K917,", 8);
    CAudioZone* output5 = Ctlr()->Zone(4);
    Ctlr()->ZoneCommand(output5, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    // For this family neither call puts a line on the bus, though both register the outputs as
    // off. The global command below is what sends the all-off key.
    Ctlr()->TurnOffAllZones();
    Passes(5);
    EXPECT_TRUE(bus.Lines().empty());
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + std::to_string(output5->ID()) + ", 0, 1)"));
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + std::to_string(output5->ID()) + ", 0, 0)"));
    EXPECT_EQ(Ctlr()->ExecuteGlobalCommand(0), 1);
    ASSERT_TRUE(PassUntilLine("&K917,KEY,288"));
    EXPECT_NE(bus.Received().find("&K917,KEY,288\r\r"), std::string::npos);
}

TEST_F(KevaSwitcher, AllOffOfTheSecondFamilyEndsInCRLF) {
    BuildSwitcher(10100, "&K9,", 16);
    Ctlr()->TurnOffAllZones();
    ASSERT_TRUE(PassUntilLine("&K9,KEY,288"));
    // This family's all-off line ends in CR, LF and a further CR, where the K917 gets two CRs.
    EXPECT_NE(bus.Received().find("&K9,KEY,288\r\n\r"), std::string::npos);
}

// A bank-2 report 3,0,0,0,0,0,0,1: output 9 on input 3, outputs 10-15 off, output 16 on input 1.
TEST_F(KevaSwitcher, BankReportRegistersEveryOutput) {
    BuildSwitcher(10100, "&K9,", 16);
    CK917* ctlr = Ctlr();
    // Output 10 is switched on first so that its 0 in the report is a real change. Source index 5
    // must then survive as the saved source.
    ctlr->SetActiveSource(ctlr->Zone(9), ctlr->Source(5));
    ASSERT_TRUE(PassUntil([&] { return !Link()->AwaitingReply(); }));
    // The selection above has logged entries of its own. Clearing them leaves those caused by the
    // report.
    CCallLog::Clear();
    bus.Send("&K9,QRY,2,30000001\r");
    ASSERT_TRUE(PassUntil([&] { return ctlr->Zone(15)->ActiveSourceID() == ctlr->Source(0)->ID(); }));
    // Bank 2 starts at output 9, which is zone index 8, and the digit 3 stands for source index 2.
    EXPECT_EQ(ctlr->Zone(8)->ActiveSourceID(), ctlr->Source(2)->ID());
    EXPECT_FALSE(ctlr->Zone(9)->IsOn());
    EXPECT_EQ(ctlr->Zone(9)->m_nSavedSourceIndex, 5);
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + std::to_string(ctlr->Zone(9)->ID()) + ", 0, 1)"));
    // Outputs that were off already are left alone.
    EXPECT_FALSE(CCallLog::Contains("RegisterIsOn(" + std::to_string(ctlr->Zone(10)->ID()) + ", 0, 1)"));
}

TEST_F(KevaSwitcher, MalformedReportsAreIgnored) {
    BuildSwitcher(10100, "&K9,", 16);
    CK917* ctlr = Ctlr();
    // In turn: a two-digit bank, seven digits instead of eight, a bank beyond 16 outputs, another
    // switcher's prefix, and a single digit.
    for (const char* frame : {"&K9,QRY,12,30000001\r", "&K9,QRY,1,3000000\r", "&K9,QRY,3,10000000\r",
                              "&K95,QRY,1,10000000\r", "&K9,QRY,1,9\r"})
        ctlr->ProcessFrame(frame);
    for (int z = 0; z < ctlr->NZones(); ++z) EXPECT_LT(ctlr->Zone(z)->ActiveSourceID(), 0);
    // This frame is well formed, so it is not dropped like the others: the digit 9 is past the
    // eight inputs and registers -1, no source.
    ctlr->ProcessFrame("&K9,QRY,1,90000000\r");  // no ninth input
    EXPECT_TRUE(CCallLog::Contains("RegisterSourceIsOn(" + std::to_string(ctlr->Zone(0)->ID()) + ", -1)"));
}

}  // namespace
