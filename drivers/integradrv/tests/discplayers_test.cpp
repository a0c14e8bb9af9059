// The disc players: the changer on the receiver's RI system, and the players on their own line
// with their status poll.
#include "integrafixture.h"

#include "varkel/audio/dvdplayer.h"

namespace {

using Transport = qmtest::IscpSimulator::Transport;

// Drives disc players in two ways: through the receiver's link, where keys become CDV commands on
// serial and TCP, and on a serial port of their own, where they speak as unit 2. The fixtures
// build the house and keep a pointer to the player. The tests run commands by number and compare
// what the simulator received, or send device messages and look for the driver's trace.
class IntegraRiPlayer : public IntegraTest, public testing::WithParamInterface<Transport> {
protected:
    void SetUp() override {
        Build(GetParam(), {{"Receiver", 10154}, {"Changer", 18001}});
        player = Component<CDVDPlayer>("Changer");
        ASSERT_NE(player, nullptr);
    }
    CDVDPlayer* player = nullptr;
};

TEST_P(IntegraRiPlayer, KeysTravelThroughTheReceiverAsCdvCommands) {
    EXPECT_EQ(player->ExecuteCommand(1852, 0), 1);
    ASSERT_TRUE(SettleSent("!1CDVPLAY"));
    if (GetParam() == Transport::kSerial) {
        // The nine characters of the command and CR, LF, CR make up the 12 bytes compared.
        EXPECT_EQ(sim->RawReceived().substr(0, 12), "!1CDVPLAY\r\n\r");
    }
    EXPECT_EQ(player->ExecuteCommand(1903, 0), 1);
    EXPECT_TRUE(SettleSent("!1CDVDISC4"));
    // Both calls refuse 1846, and the device's key list below, with just two entries, shows that
    // no key went out for it.
    EXPECT_EQ(player->CommandValid(1846), 0);
    EXPECT_EQ(player->ExecuteCommand(1846, 0), 0);
    EXPECT_EQ(sim->WithDevice([](qmtest::IscpDevice& device) { return device.receiver.riKeys; }),
              (std::vector<std::string>{"PLAY", "DISC4"}));
}

INSTANTIATE_TEST_SUITE_P(Transports, IntegraRiPlayer, testing::Values(Transport::kSerial, Transport::kTcp),
                         TransportName);

class IntegraSerialPlayer : public IntegraTest {
protected:
    void Start(int type) {
        // With its own port the player needs no Integra link, and the simulator is told to play
        // unit 2 instead of the default unit 1.
        Build(Transport::kSerial, {{"Player", type, true}}, "2");
        player = Component<CDVDPlayer>("Player");
        ASSERT_NE(player, nullptr);
    }
    CDVDPlayer* player = nullptr;
};

TEST_F(IntegraSerialPlayer, AsksForTheStateAtOnceAndAfterTwentySilentSeconds) {
    Start(18008);
    sim->WithDevice([](qmtest::IscpDevice& device) { device.discPlayer.power = true; });
    ASSERT_TRUE(SettleSent("!2PMS01"));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Disc 1"); }));
    EXPECT_TRUE(Traced(". State: Unknown Action (Power On, idle)") || Traced(". State: Standby"));
    EXPECT_TRUE(Traced(". Disk status: DVD"));
    sim->ClearReceived();
    Advance(19000);
    ASSERT_TRUE(sim->Send("!2SST01"));  // a message postpones the poll
    ASSERT_TRUE(PassUntil([&] { return Traced(". State: Play"); }));
    // This is 19000 ms after the message but 38000 ms after the list was cleared, so silence here
    // means the message restarted the wait; 1001 more make 20001 and bring the poll.
    Advance(19000);
    Passes();
    EXPECT_TRUE(sim->Received().empty());
    Advance(1001);
    EXPECT_TRUE(SettleSent("!2PMS01"));
    EXPECT_TRUE(SettleSent("!2?STST"));
}

TEST_F(IntegraSerialPlayer, KeysGoOutAsUnitTwoCommandsWithoutWaiting) {
    Start(18007);
    EXPECT_EQ(player->CommandValid(1900), 0);
    // CommandValid gives 0 for 1900, yet the command is carried out; 1849 below is refused by
    // ExecuteCommand itself.
    EXPECT_EQ(player->ExecuteCommand(1900, 0), 1);
    EXPECT_EQ(player->ExecuteCommand(1852, 0), 1);
    EXPECT_EQ(player->ExecuteCommand(1849, 0), 0);
    ASSERT_TRUE(SettleSent("!2DSC01"));
    EXPECT_TRUE(SettleSent("!2PLYUP"));
    EXPECT_NE(sim->RawReceived().find("!2PLYUP\r"), std::string::npos);
    EXPECT_EQ(player->DiscCount(), 1);
}

TEST_F(IntegraSerialPlayer, ShortAndOverLongInputIsReportedAndTheLineGoesOn) {
    Start(18008);
    ASSERT_TRUE(sim->SendRaw("!2SS\x1A"));
    ASSERT_TRUE(PassUntil([&] { return Asserted("integraDVDserial", 505); }));
    // These 200 bytes without an end mark are too many for one message; either of two asserts may
    // report them.
    ASSERT_TRUE(sim->SendRaw(std::string(100, '!') + std::string(100, 'x')));
    ASSERT_TRUE(PassUntil([&] { return Asserted("integraDVDserial", 446) || Asserted("integraDVDserial", 439); }));
    // The leading 0x1A ends the over-long run, so that !2SST03 is read as a message of its own.
    ASSERT_TRUE(sim->SendRaw("\x1A!2SST03\x1A"));
    EXPECT_TRUE(PassUntil([&] { return Traced(". State: Stop"); }));
}

}  // namespace
