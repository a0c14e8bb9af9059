// The Primare on its line against the simulator: register writes and reads, the replies, pacing.
#include <gtest/gtest.h>

#include <algorithm>

#include "primarefixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::PrimareSimulator;

TEST_F(PrimareTest, VolumeGoesOutWithItsValueDoubledWhenDleAndComesBackAsTheZoneVolume) {
    struct Case {
        int percent;
        std::string frame;
        int registered;
    };
    const Case cases[] = {
        {100, Bytes({0x02, 0x57, 0x83, 0x63, 0x10, 0x03}), 100},
        {16, Bytes({0x02, 0x57, 0x83, 0x10, 0x10, 0x10, 0x03}), 16},
        {42, Bytes({0x02, 0x57, 0x83, 0x2A, 0x10, 0x03}), 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const std::size_t before = Sent();
        ASSERT_TRUE(primare->SetZoneVolume(zone, c.percent));
        ASSERT_TRUE(Exchange(before + 1));
        EXPECT_EQ(Wire(before), c.frame);
        EXPECT_FALSE(Logged("RegisterVolume", c.registered));  // replies wait for the idle loop
        system->IdlePass();
        EXPECT_TRUE(Logged("RegisterVolume", c.registered));
        EXPECT_EQ(zone->RegisteredVolume(), c.registered);
    }
    EXPECT_EQ(sim.Register(PrimareSimulator::kVolume), 42);
    EXPECT_NE(TraceLog().find("TX: 02 57 83 63 10 03"), std::string::npos);
    EXPECT_NE(TraceLog().find("RX: 02 03 10 10 10 03"), std::string::npos);
}

TEST_F(PrimareTest, SourceOfAZoneThatIsOffPowersItFirstAndAwaitsTheReply) {
    sim.SetSilent(true);
    ASSERT_TRUE(primare->SetActiveSource(zone, primare->Source(4)));
    EXPECT_TRUE(zone->IsOn());
    ASSERT_TRUE(CommUntil([&] { return Sent() == 1; }));
    EXPECT_EQ(Wire(0), Bytes({0x02, 0x57, 0x81, 0x01, 0x10, 0x03}));
    clock.Advance(500);
    CommQuietly();
    EXPECT_EQ(Sent(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(CommUntil([&] { return Sent() == 2; }));
    EXPECT_EQ(Wire(1), Bytes({0x02, 0x57, 0x82, 0x05, 0x10, 0x03}));
    EXPECT_NE(TraceLog().find("WARNING: Timeout wait for response"), std::string::npos);

    // An answering device frees the line at once.
    sim.SetSilent(false);
    clock.Advance(501);
    primare->SetActiveSource(zone, primare->Source(14));
    primare->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Exchange(4));
    EXPECT_EQ(sim.Register(PrimareSimulator::kInput), 15);
    EXPECT_EQ(sim.Register(PrimareSimulator::kPower), 0);
    CCallLog::Clear();
    system->IdlePass();
    EXPECT_TRUE(Logged("RegisterCurrentSource", primare->Source(14)->ID()));
    EXPECT_FALSE(zone->IsOn());
}

TEST_F(PrimareTest, NewestVolumeReplacesQueuedOnesAndAwaitsNoReply) {
    sim.SetSilent(true);
    for (int percent : {20, 30, 40}) primare->SetZoneVolume(zone, percent);
    primare->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(Exchange(2));  // no clock moved: the volume write held nothing back
    EXPECT_EQ(sim.Requests()[0].value, 40);
    EXPECT_EQ(Wire(1), Bytes({0x02, 0x57, 0x81, 0x00, 0x10, 0x03}));
    primare->SetZoneVolume(zone, 50);
    clock.Advance(500);
    CommQuietly();
    EXPECT_EQ(Sent(), 2u);  // the power write awaits its reply
    clock.Advance(1);
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(sim.Requests()[2].value, 50);
}

TEST_F(PrimareTest, ZoneOnSelectsTheDefaultSourceOrPowersTheZone) {
    primare->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    ASSERT_TRUE(Exchange(2));  // no source yet: the first one is selected, powering the zone
    EXPECT_EQ(sim.Requests()[0].reg, 0x81);
    EXPECT_EQ(sim.Requests()[1].reg, 0x82);
    system->IdlePass();
    ASSERT_EQ(zone->ActiveSourceID(), primare->Source(0)->ID());
    primare->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(Wire(2), Bytes({0x02, 0x57, 0x81, 0x01, 0x10, 0x03}));
    primare->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(primare, 273)"));
}

TEST_F(PrimareTest, PollReadsOneRegisterEveryTwoSecondsInTurn) {
    sim.FrontPanel(PrimareSimulator::kVolume, 99);
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterVolume", 100); }));
    for (int i = 0; i < 4; ++i) {
        clock.Advance(2000);
        CommQuietly(true);
        EXPECT_EQ(Sent(), static_cast<std::size_t>(i));
        clock.Advance(1);
        ASSERT_TRUE(PassUntil([&] { return Sent() == static_cast<std::size_t>(i + 1); }));
    }
    const int regs[] = {0x81, 0x82, 0x83, 0x81};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sim.Requests()[i].letter, 'R') << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sim.Requests()[i].reg, regs[i]) << i;
    EXPECT_EQ(Wire(0), Bytes({0x02, 0x52, 0x81, 0x10, 0x03}));
}

// While the line sends nothing (here: no comm pass runs) one read waits, not one per poll.
TEST_F(PrimareTest, PollQueuesNoFurtherReadWhileOneWaits) {
    for (int i = 0; i < 5; ++i) {
        clock.Advance(2001);
        system->IdlePass();
    }
    ASSERT_TRUE(Exchange(1));
    for (int i = 0; i < 3; ++i) {
        clock.Advance(501);
        CommQuietly();
    }
    EXPECT_EQ(Sent(), 1u);
    clock.Advance(2001);
    ASSERT_TRUE(PassUntil([&] { return Sent() == 2; }));
    EXPECT_EQ(sim.Requests()[1].reg, 0x82);  // the turn goes on where it stopped
}

TEST_F(PrimareTest, RepliesApplyInArrivalOrderAndBadOnesChangeNothing) {
    sim.SendRaw(PrimareSimulator::Reply(3, 30) + PrimareSimulator::Reply(3, 31) + PrimareSimulator::Reply(1, 1));
    ASSERT_TRUE(PassUntil([&] { return zone->IsOn(); }));
    const auto entries = CCallLog::Entries();
    const auto at = [&](const std::string& text) { return std::find(entries.begin(), entries.end(), text) - entries.begin(); };
    EXPECT_LT(at(Call("RegisterVolume", zone->ID(), 30)), at(Call("RegisterVolume", zone->ID(), 31)));
    EXPECT_EQ(zone->RegisteredVolume(), 31);

    // A reply split over two chunks is applied once its DLE ETX comes.
    const std::string split = PrimareSimulator::Reply(2, 7);
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(split.data()), 3);
    system->IdlePass();
    EXPECT_FALSE(Logged("RegisterCurrentSource", primare->Source(6)->ID()));
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(split.data()) + 3, 2);
    system->IdlePass();
    EXPECT_TRUE(Logged("RegisterCurrentSource", primare->Source(6)->ID()));

    CCallLog::Clear();
    for (const std::string& bad : {PrimareSimulator::Reply(2, 0), PrimareSimulator::Reply(2, 16),
                                   PrimareSimulator::Reply(9, 1), Bytes({0x10, 0x03})}) {
        port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bad.data()), static_cast<int>(bad.size()));
    }
    system->IdlePass();
    for (const std::string& entry : CCallLog::Entries()) EXPECT_NE(entry.rfind("Register", 0), 0u) << entry;
    EXPECT_EQ(zone->ActiveSourceID(), primare->Source(6)->ID());
}

TEST_F(PrimareTest, OversizedChunksAndOverflowsAreReportedAndDropped) {
    const std::string big(512, '\x41');
    EXPECT_EQ(port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(big.data()), 512), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(primare, 394)"));
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(primare, 400)"));
    const std::string head = Bytes({0x02, 0x03});
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(head.data()), 2);
    EXPECT_EQ(port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(big.data()), 510), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(primare, 400)"));
    // The buffer starts again from what came last, so a whole reply after it is read.
    const std::string reply = PrimareSimulator::Reply(3, 12);
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(reply.data()), static_cast<int>(reply.size()));
    system->IdlePass();
    EXPECT_EQ(zone->RegisteredVolume(), 12);
}

}  // namespace
