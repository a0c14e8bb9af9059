// The KEVA bus link against the bus simulator: one command at a time, reply keys, time-outs,
// queue limits and the frame cutter.
#include "kevafixture.h"

#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/r47proc.h"

namespace {

class KevaLink : public KevaTest {
protected:
    void BuildR47() {
        Build({{"R47", 10005}});
        r47 = &bus.Add<qmtest::KevaZoneControllerSim>(Family::R47, 1);
    }
    // Bytes as the devices would put them on the line, fed straight to the link as the comm
    // thread does.
    void Feed(const std::string& bytes) {
        Link()->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    std::string TraceLog() { return root.ReadFile(CSystem::kTraceFile); }
    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    std::string QueryFrame() {
        auto lock = bus.Lock();
        return r47->Answer("QRY,1?");
    }

    qmtest::KevaZoneControllerSim* r47 = nullptr;
};

// The first idle pass polls: four normal commands, each waiting for the reply that carries its
// keyword before the next goes.
TEST_F(KevaLink, NormalCommandWaitsForItsKey) {
    BuildR47();
    bus.SetAnswering(false);
    ASSERT_TRUE(PassUntilLine("&R47,QRY,1?"));
    EXPECT_TRUE(Link()->ExpectedReplyKey() == "QRY");
    bus.Send("&R47,ASD,1,000000000000\r");
    Passes(20);
    EXPECT_EQ(Count("&R47,ASD,1?"), 0);
    EXPECT_TRUE(Link()->AwaitingReply());
    bus.Send(QueryFrame());
    ASSERT_TRUE(PassUntilLine("&R47,ASD,1?"));
    EXPECT_EQ(bus.Received().substr(0, 13), "&R47,QRY,1?\r\r");
}

TEST_F(KevaLink, PriorityCommandWaitsForAckThenTimesOut) {
    BuildR47();
    ASSERT_TRUE(PassUntilLine("&R47,STI,1?"));
    ASSERT_TRUE(PassUntil([&] { return !Link()->AwaitingReply(); }));
    bus.SetAnswering(false);
    Link()->AddPriorityCommand(new CKEVACommand("DND,1,1\r", "&R47,", 1, 0));
    Link()->AddPriorityCommand(new CKEVACommand("DND,2,1\r", "&R47,", 1, 0));
    ASSERT_TRUE(PassUntilLine("&R47,DND,1,1"));
    EXPECT_TRUE(Link()->ExpectedReplyKey() == "ACK");
    bus.Send("&R47,DND,1,1\r");  // not an acknowledgement
    clock.Advance(1000);
    Passes(20);
    EXPECT_EQ(Count("&R47,DND,2,1"), 0);
    clock.Advance(1);
    ASSERT_TRUE(PassUntilLine("&R47,DND,2,1"));
    EXPECT_EQ(Occurrences(TraceLog(), "WARNING: Timeout waiting for response"), 1);
    bus.Send("&R47,ACK\r");
    ASSERT_TRUE(PassUntil([&] { return !Link()->AwaitingReply(); }));
}

TEST_F(KevaLink, ReplyKeysByCommandText) {
    BuildR47();
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"&R47,VOL,%d,%d\r", "VOL"},
        {"&R47,SYSOFF?\r", ""},                            // no second comma: any reply
        {"&R47,SRCNAM,1,A name that is too long\r", ""},  // over 30 characters
    };
    bus.SetAnswering(false);
    system->CommPass();  // the port opens, and the link starts with empty queues
    for (const Case& c : cases) {
        Link()->ClearQueues();
        Link()->AddCommand(new CKEVACommand(c.text, 1, 0));
        system->CommPass();
        EXPECT_TRUE(Link()->ExpectedReplyKey() == c.key) << c.text;
        EXPECT_TRUE(Link()->AwaitingReply());
        Feed("&R47,ACK\r");  // an empty key takes it, "VOL" does not
        system->IdlePass();
        EXPECT_EQ(Link()->AwaitingReply(), *c.key ? 1 : 0) << c.text;
        clock.Advance(1001);
        system->IdlePass();
    }
}

TEST_F(KevaLink, QueueLimits) {
    BuildR47();
    for (int i = 0; i < 502; ++i) Link()->AddCommand(new CKEVACommand("&R47,STI,1?", 1, 0));
    EXPECT_EQ(Link()->NNormalCommands(), 501);
    for (int i = 0; i < 101; ++i) Link()->AddPriorityCommand(new CKEVACommand("&R47,DND,1,0", 1, 0));
    EXPECT_EQ(Link()->NPriorityCommands(), 101);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(kevai, 270)"));
    Link()->AddPriorityCommand(new CKEVACommand("&R47,DND,1,1", 1, 0));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevai, 270)"));
    EXPECT_EQ(Link()->NPriorityCommands(), 1);
    EXPECT_EQ(Link()->NNormalCommands(), 0);
}

TEST_F(KevaLink, RemovesOnlyTheKeyedPriorityCommands) {
    BuildR47();
    for (int key : {3, 4, 3}) {
        auto* command = new CKEVACommand("&R47,VOL,1,1", 0, 0);
        command->m_nKey = key;
        Link()->AddPriorityCommand(command);
    }
    Link()->RemovePriorityCommands(3);
    EXPECT_EQ(Link()->NPriorityCommands(), 1);
}

// A line cut out of noise: stray bytes before the "&", an empty device line, a one-character
// line, and lines that belong to no zone controller.
TEST_F(KevaLink, FrameCutterSurvivesStrayBytes) {
    BuildR47();
    Feed("xy&R47,PWR,1,1\r");
    Feed(std::string("\0\r&R47,\r&R47,Q\r&KEVA,SRCVID,01,01\r&X\r", 33));
    system->IdlePass();
    const std::string zone = std::to_string(R47()->Zone(0)->ID());
    EXPECT_EQ(CCallLog::Count("RegisterIsOn(" + zone + ", 1, 0)"), 1);
    const std::string trace = TraceLog();
    EXPECT_EQ(Occurrences(trace, "RECV: PWR,1,1"), 1);
    EXPECT_EQ(Occurrences(trace, "RECV: Q\n"), 1);
    EXPECT_EQ(Occurrences(trace, "RECV: \n"), 0);
    EXPECT_EQ(Occurrences(trace, "SRCVID"), 0);
}

// A zone-status report holds CR and NUL bytes among its records: it is cut by its length, and a
// part of it is kept until the rest arrives.
TEST_F(KevaLink, QueryFramesAreCutByLength) {
    BuildR47();
    {
        auto lock = bus.Lock();
        r47->Zone(2).power = 1;
        r47->Zone(2).source = 3;
        r47->Zone(3).step = '\r';
    }
    const std::string frame = QueryFrame();
    ASSERT_EQ(frame.size(), 60u);
    ASSERT_LT(frame.find('\r'), 59u);
    ASSERT_NE(frame.find('\0'), std::string::npos);
    Feed(frame.substr(0, 59));
    system->IdlePass();
    CAudioZone* zone = R47()->Zone(1);
    EXPECT_FALSE(zone->IsOn());
    Feed(frame.substr(59) + "&R47,PWR,3,1\r");
    system->IdlePass();
    EXPECT_TRUE(zone->IsOn());
    EXPECT_EQ(zone->ActiveSourceID(), R47()->Source(2)->ID());
    EXPECT_TRUE(R47()->Zone(2)->IsOn());
}

TEST_F(KevaLink, DumpReportsProgressUntilWhole) {
    Build({{"R39", 10076}});
    auto& r39 = bus.Add<qmtest::KevaZoneControllerSim>(Family::R39, 1);
    {
        auto lock = bus.Lock();
        r39.MemoryImage(1)[5] = '\r';
    }
    ASSERT_TRUE(PassUntilLine("&R39,STI,1?"));
    ASSERT_TRUE(PassUntil([&] { return !Link()->AwaitingReply(); }));
    bus.HoldAfter(1500);
    Link()->AddCommand(new CKEVACommand("&R39,E2QRY,1?", 1, 0));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(72, Reading, 1)"); }));
    EXPECT_FALSE(CCallLog::Contains("BroadcastConfigUpdate(0, , 5)"));
    bus.Release();
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(0, , 5)"); }));
}

// A switcher line goes to the switchers on the comm pass itself, before the idle loop sees any
// zone-controller reply, and ends the current reply wait.
TEST_F(KevaLink, SwitcherLineEndsTheReplyWaitAtOnce) {
    Build({{"R47", 10005}, {"K9", 10099}});
    bus.SetAnswering(false);
    ASSERT_TRUE(PassUntilLine("&R47,QRY,1?"));
    ASSERT_TRUE(Link()->AwaitingReply());
    bus.Send("&R47,PWR,2,1\r&K9,QRY,1,30000000\r");
    CAudioZone* output = Switcher("K9")->Zone(0);
    for (int i = 0; i < 2000 && output->ActiveSourceID() < 0; ++i) {
        system->CommPass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(output->ActiveSourceID(), Switcher("K9")->Source(2)->ID());
    // The next poll went out on the comm passes alone: the wait for "QRY" is over.
    EXPECT_TRUE(bus.WaitForLine("&R47,ASD,1?"));
    EXPECT_FALSE(R47()->Zone(1)->IsOn());
    system->IdlePass();
    EXPECT_TRUE(R47()->Zone(1)->IsOn());
}

// While a procedure waits its turn, replies stay with the link: the procedure reads the port.
TEST_F(KevaLink, RepliesWaitWhileProceduresAreQueued) {
    BuildR47();
    ASSERT_TRUE(PassUntilLine("&R47,STI,1?"));
    ASSERT_TRUE(PassUntil([&] { return !Link()->AwaitingReply(); }));
    Link()->AddProc(new CR47AllOffProc(R47()));
    Feed("&R47,PWR,1,1\r");
    system->IdlePass();
    const std::string on = "RegisterIsOn(" + std::to_string(R47()->Zone(0)->ID()) + ", 1, 0)";
    EXPECT_FALSE(CCallLog::Contains(on));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(on); }));
    EXPECT_EQ(Count("&R47,SYSOFF"), 1);
    EXPECT_EQ(Count("&R47,SYSOFF?"), 1);
}

}  // namespace
