// A receiver on the TCP link against the simulator on a loopback port.
#include <gtest/gtest.h>

#include "denonfixture.h"
#include "drivers/denondrv/sim/denontcpsimulator.h"

namespace {

using Texts = std::vector<std::string>;

// What a receiver's link asks when it has connected: the power, then each zone's state.
const Texts kStatusQueries = {"PW?", "ZM?", "SI?", "MV?", "Z2?", "Z3?"};

// The receiver type is the same throughout, so SetUp does the whole start: the simulator listens
// first, because the house needs its port. A connected link asks six things, not one as on the
// serial line, so the tests count their own commands from kStatusQueries.size().
class DenonTcpTest : public DenonTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(simulator.IsOpen());
        ASSERT_TRUE(Build(TcpHouse(simulator.Port(), 10095)));
        // The connection is made during the Comm passes, so it is waited for before the queries
        // are counted.
        ASSERT_TRUE(CommUntil([&] { return simulator.Connections() == 1; }));
        ASSERT_TRUE(Exchange(simulator, kStatusQueries.size()));
        ASSERT_EQ(simulator.CommandTexts(), kStatusQueries);
    }
    std::size_t Sent() const { return simulator.Commands().size(); }

    qmtest::DenonTcpSimulator simulator;
};

TEST_F(DenonTcpTest, VolumeTravelsOverTheNetworkAndComesBackRegistered) {
    simulator.RemoteControl("ZMON");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->IsOn(); }));
    // As on the serial link, the answer has to come later than the echo window, or the 61 would
    // not be registered.
    simulator.SetAnswerDelay(600);
    receiver->SetZoneVolume(Zone(0), 61);
    ASSERT_TRUE(CommUntil([&] { return Sent() == kStatusQueries.size() + 1; }));
    EXPECT_EQ(simulator.Commands().back().text, "MV60");
    clock.Advance(600);
    EXPECT_TRUE(CommUntil([&] { return Zone(0)->RegisteredVolume() == 61; }));
    EXPECT_NE(TraceLog().find("DenonAVR Connected OK"), std::string::npos);
}

TEST_F(DenonTcpTest, ReconnectsAfterTheReceiverDropsTheConnection) {
    // Without an answer MUON holds the line and MUOFF stays in the queue, which is the state the
    // dropped connection has to clear.
    simulator.SetSilent(true);
    receiver->SetMute(Zone(0), 1);
    receiver->SetMute(Zone(0), 0);
    ASSERT_TRUE(CommUntil([&] { return Sent() == kStatusQueries.size() + 1; }));
    // The second connection must get answers again, or its six queries would each wait for a
    // time-out.
    simulator.SetSilent(false);
    simulator.DropConnection();
    ASSERT_TRUE(CommUntil([&] { return simulator.Connections() == 2; }));
    clock.Advance(600);  // MUON's answer is still awaited, until its time-out
    // The queue went with the connection: what follows is the new status query, not "MUOFF".
    ASSERT_TRUE(Exchange(simulator, 2 * kStatusQueries.size() + 1));
    const Texts sent = simulator.CommandTexts();
    EXPECT_EQ(Texts(sent.begin() + kStatusQueries.size() + 1, sent.end()), kStatusQueries);
    EXPECT_NE(TraceLog().find("DenonAVR Disconnected"), std::string::npos);
}

TEST_F(DenonTcpTest, QuietLinkAsksForThePowerStateEveryTwentySeconds) {
    // At exactly 20000 ms the link is still left alone; one millisecond more brings the query.
    clock.Advance(20000);
    CommQuietly();
    EXPECT_EQ(Sent(), kStatusQueries.size());
    clock.Advance(1);
    ASSERT_TRUE(Exchange(simulator, kStatusQueries.size() + 1));
    EXPECT_EQ(simulator.Commands().back().text, "PW?");
    // The period starts anew with the query, so another 20001 ms bring exactly one more.
    clock.Advance(20001);
    ASSERT_TRUE(Exchange(simulator, kStatusQueries.size() + 2));
    EXPECT_EQ(simulator.Commands().back().text, "PW?");
}

TEST_F(DenonTcpTest, GarbageAndOverlongLinesNeverStopTheLink) {
    // Neither block has a line end, so 5000 bytes pile up as one unfinished line, more than the
    // receive buffer takes.
    simulator.SendRaw(std::string(3000, 'x'));
    simulator.SendRaw(std::string(2000, 'y'));
    CommQuietly();
    // The leading \r closes the overlong line, and the reader can start afresh with the short
    // binary ones.
    simulator.SendRaw("\r\xff\x04" "A\r\x01\x02\r");
    CommQuietly();
    EXPECT_NE(TraceLog().find("Error: Buffer Overrun"), std::string::npos);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(denonavri, 743)"));
    simulator.RemoteControl("ZMON");
    simulator.RemoteControl("MUON");
    // Mute is the later of the two reports, so seeing it shows that both were read after the
    // overrun.
    EXPECT_TRUE(CommUntil([&] { return Zone(0)->MuteState() == 1; }));
}

TEST_F(DenonTcpTest, SilentReceiverHoldsEachCommandOnlyForItsReplyTimeOut) {
    simulator.SetSilent(true);
    receiver->SetZoneVolume(Zone(0), 46);
    receiver->SetMute(Zone(0), 1);
    ASSERT_TRUE(CommUntil([&] { return Sent() == kStatusQueries.size() + 1; }));
    // The same limit as on the serial link: at 599 ms MUON still waits behind MV45, at 600 ms it
    // goes. One silent command costs its own wait and does not block the rest of the queue.
    clock.Advance(599);
    CommQuietly();
    EXPECT_EQ(Sent(), kStatusQueries.size() + 1);
    clock.Advance(1);
    ASSERT_TRUE(CommUntil([&] { return Sent() == kStatusQueries.size() + 2; }));
    EXPECT_EQ(simulator.Commands().back().text, "MUON");
    EXPECT_NE(TraceLog().find("Command timed out MV"), std::string::npos);
}

}  // namespace
