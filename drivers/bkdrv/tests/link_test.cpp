// The DIP link against the simulated CT610: queues and pacing, how messages are cut from the line
// and checked, and what a connect or a lost line does to the queues.
#include "bkfixture.h"

namespace {

using bktest::BKTest;
using Checksum = qmtest::Ct610Simulator::Checksum;

class BKLink : public BKTest {};

TEST_F(BKLink, ConnectAsksTheLinkIdsThenTheSyncAndSetUpRun) {
    Start();
    const auto all = sim.Messages();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0], "(FF,G,O,02;)");
    EXPECT_EQ(all[1], "(FF,G,O,03;)");
    EXPECT_TRUE(Traced("receive BK_DIP MSG:  (FF,R,O,02=01;)"));
    EXPECT_TRUE(Traced(". CT610 1 ReceiveID: 1") || Traced("ReceiveID: 1"));
    EXPECT_EQ(sim.Count("(0,S,S,AD=0;)"), 1u);
    EXPECT_EQ(sim.Count("(0,S,S,AE=3;)"), 1u);
}

TEST_F(BKLink, ChecksumsAreCheckedAndAWrongOneDropsTheMessage) {
    Start();
    CAudioZone* kitchen = ct->Zone(0);
    Advance(1000);
    Deliver(qmtest::Ct610Simulator::Frame("0", "R", "P01=FF,01=14", Checksum::kRight));
    EXPECT_TRUE(Logged("RegisterVolume", kitchen, 50));
    Deliver(qmtest::Ct610Simulator::Frame("0", "R", "P01=FF,01=28", Checksum::kWrong));
    EXPECT_TRUE(Asserted("bkct610i", 876));
    EXPECT_FALSE(Logged("RegisterVolume", kitchen, 100));
    // Split over two deliveries, then two in one with noise before them.
    Deliver("(0,R,P01=FF");
    EXPECT_FALSE(Logged("RegisterVolume", kitchen, 100));
    Deliver(",01=28;)");
    EXPECT_TRUE(Logged("RegisterVolume", kitchen, 100));
    Deliver("xx(0,R,P02=FF,01=0A;)(0,R,P03=FF,01=1E;)");
    EXPECT_TRUE(Logged("RegisterVolume", ct->Zone(1), 25));
    EXPECT_TRUE(Logged("RegisterVolume", ct->Zone(2), 75));
}

TEST_F(BKLink, CommandsGoBeforeQueriesAndALostLineDropsBoth) {
    Start();
    sim.SetSilent(true);
    const std::size_t before = Taken();
    ct->ClientActivatedZone(ct->Zone(1));  // two queries
    ct->SetMute(ct->Zone(0), 1);           // a command
    ASSERT_TRUE(PassUntil([&] { return Taken() >= before + 3; }));
    const auto after = TakenAfter(before);
    EXPECT_EQ(after[0], "(0,S,Z01,25=1;)");
    EXPECT_EQ(after[1], "(0,G,Z02,24;)");

    ct->SetMute(ct->Zone(0), 0);
    ct->SetMute(ct->Zone(1), 0);
    link->ConnectionError();
    EXPECT_TRUE(Traced("ConnectionError, commands not sent"));
    Quiet();
    EXPECT_EQ(sim.Count("(0,S,Z01,25=0;)"), 0u);
}

}  // namespace
