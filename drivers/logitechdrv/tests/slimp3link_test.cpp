// The SliMP3 players' link against their simulators: the shared socket, the hello, the decoder's
// set-up and the datagrams that are no player's.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/slimp3fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SliMP3Test;

// Only one player owns the socket, so a status of 2 at den proves that its hello came in through
// kitchen's socket and was handed on while kitchen itself still waited for an answer.
TEST_F(SliMP3Test, TheFirstPlayerOwnsTheSocketAndHandsTheSecondItsPackets) {
    EXPECT_TRUE(kitchen->IsSocketOwner());
    EXPECT_FALSE(den->IsSocketOwner());
    StartPumps();
    // Silent players are asked only once a second has passed, then on every pass.
    Passes(5);
    EXPECT_EQ(kitchenSim->HelloRequests(), 0);
    kitchenSim->silent = true;
    Advance(1001);
    // Both conditions are awaited together, because three unanswered requests to kitchen would not
    // show that den had its packet yet.
    ASSERT_TRUE(CommUntil([&] { return kitchenSim->HelloRequests() >= 3 && den->Status() == 2; }));
    EXPECT_EQ(kitchen->State(), CSliMP3::kWaitingForHello);
    EXPECT_EQ(den->DeviceCode(), 9);
    EXPECT_EQ(den->Status(), 2);
    EXPECT_EQ(kitchen->Status(), 6);
    EXPECT_GE(kitchen->GetStatistics().nConnectionAttempts, 3);
    kitchenSim->silent = false;
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kIdle; }));
    EXPECT_EQ(kitchen->DeviceCode(), 7);
}

TEST_F(SliMP3Test, AHelloInitialisesTheDecoderAtVolumeZeroAndShowsTheClock) {
    ConnectBoth();
    std::uint32_t value = 99;
    // Only this register is waited for. The others are read at once, so the set-up must have
    // delivered them by the time this one is there.
    ASSERT_TRUE(CommUntil([&] { return kitchenSim->DecoderValue("D1:07f8", &value); }));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(kitchenSim->DecoderValue("D1:07fb", &value));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(kitchenSim->DecoderValue("R:e6", &value));
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(kitchenSim->DecoderValue("D0:032d", &value));
    EXPECT_EQ(value, 0x5d9e9u);
    EXPECT_TRUE(kitchenSim->DecoderValue("D0:032e", &value));
    EXPECT_EQ(value, 0xcecf5u);
    EXPECT_EQ(kitchenSim->DecoderCommands("C:0fcd"), 1);
    EXPECT_EQ(kitchenSim->DecoderCommands("C:0475"), 1);
    // The initialisation ends with an empty audio packet that holds the player.
    const auto chunks = kitchenSim->Chunks();
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front().control, 3);
    EXPECT_EQ(chunks.front().length, 0);
    // The idle screen: the date and the time, centred.
    ASSERT_TRUE(CommUntil([&] { return kitchenSim->CurrentScreen().line2.find(":") != std::string::npos; }));
    const auto screen = kitchenSim->CurrentScreen();
    // Half of the 40 columns less half the text: a text of 17 characters starts after 20 - 17 / 2
    // = 12 blanks, so an odd length leaves the extra blank on the left.
    EXPECT_EQ(screen.line1.find_first_not_of(' '), 20 - screen.line1.substr(screen.line1.find_first_not_of(' ')).size() / 2);
    EXPECT_NE(screen.line1.find(", "), std::string::npos);
    EXPECT_TRUE(screen.line2.find("AM") != std::string::npos || screen.line2.find("PM") != std::string::npos);
}

TEST_F(SliMP3Test, AnUnacknowledgedInitialisationIsSentAgainAfterASecond) {
    kitchenSim->answerI2C = false;
    // Without a hello den is not initialised, so the decoder traces below come from kitchen alone.
    denSim->silent = true;
    StartPumps();
    Advance(1001);
    // The initialisation and the volume.
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kIdle && kitchenSim->I2CPackets() >= 2; }));
    Passes(5);
    // The resend hangs on the clock and not on the number of passes: five passes at the same time
    // add no third packet.
    EXPECT_EQ(kitchenSim->I2CPackets(), 2);
    EXPECT_FALSE(Traced("MAS TIMEOUT, RETRYING"));
    Advance(1001);
    ASSERT_TRUE(CommUntil([&] { return Traced("MAS TIMEOUT, RETRYING") && kitchenSim->I2CPackets() == 3; }));
    EXPECT_EQ(kitchen->GetStatistics().nReceiveErrors, 1);
    kitchenSim->answerI2C = true;
    // Answering again is not enough, since the packets already sent were never acknowledged. The
    // OK comes only after another second, when the next resend reaches a simulator that answers.
    Passes(3);
    EXPECT_FALSE(Traced("MASInit() OK"));
    Advance(1001);
    ASSERT_TRUE(CommUntil([&] { return Traced("MASInit() OK"); }));
}

TEST_F(SliMP3Test, DatagramsOfOtherSizesTypesOrSendersAreDroppedAndThePumpGoesOn) {
    ConnectBoth();
    // 17 and 40 bytes fail on their size although 'a' and 'i' are known types, which gives the two
    // traces. The 18 bytes starting with 'Z' have the right size and get as far as the type check,
    // which asserts.
    kitchenSim->SendRaw(std::vector<std::uint8_t>(17, 'a'));
    kitchenSim->SendRaw(std::vector<std::uint8_t>(40, 'i'));
    std::vector<std::uint8_t> unknown(18, 0);
    unknown[0] = 'Z';
    kitchenSim->SendRaw(unknown);
    ASSERT_TRUE(CommUntil([&] { return TraceCount("is no player packet") == 2 && Asserted("slimp3", 1167); }));
    // A stranger on the loopback network.
    qmtest::SliMP3Player stranger(5, port);
    ASSERT_TRUE(stranger.IsOpen());
    stranger.SendHello();
    ASSERT_TRUE(CommUntil([&] { return Traced("RECV From Unknown Player 127.0.0.7"); }));
    // Both players still serve their simulators.
    kitchen->Display(CQMString("still"), CQMString("here"));
    den->Display(CQMString("and"), CQMString("here"));
    ASSERT_TRUE(CommUntil([&] { return kitchenSim->CurrentScreen().line1 == "still" && denSim->CurrentScreen().line1 == "and"; }));
    EXPECT_EQ(kitchen->State(), CSliMP3::kIdle);
}

TEST_F(SliMP3Test, ADiscoveryAfterARestartReturnsThePlayerToIdle) {
    ConnectBoth();
    kitchen->PlayerCommand(2003);
    Feed(kitchen, Pattern(20000));
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kPlaying; }));
    kitchenSim->Restart();
    ASSERT_TRUE(CommUntil([&] { return Traced("RECV:DISCOVERY") && kitchen->State() == CSliMP3::kIdle; }));
    // Each player's first set-up gives one OK; the third shows that the restarted player's decoder
    // was set up again.
    ASSERT_TRUE(CommUntil([&] { return TraceCount("MASInit() OK") >= 3; }));
}

}  // namespace
