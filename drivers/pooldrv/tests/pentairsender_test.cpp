// The send rules on the fake clock: the quiet window, control before queries, the query
// hold-back, reply matching and the six tries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/pooldrv/pentairframe.h"
#include "drivers/pooldrv/pentairsender.h"
#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/runtime/traceserver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// With preamble and checksum added, Request(200, 8) goes out as FF 00 FF A5 01 10 23 C8 01 00 01
// A2: house code 1 at index 4, action 200 (C8) at index 7, a length of 1, the data byte 0 and the
// sum A5+01+10+23+C8+01+00 = 0x01A2. The tests index frames by these positions.
std::unique_ptr<CPentairCommand> Request(std::uint8_t action, std::uint8_t reply, std::uint8_t data = 0) {
    auto command = std::make_unique<CPentairCommand>(0x23, action, reply);
    command->AddByte(data);
    return command;
}

class PentairSender : public testing::Test {
protected:
    // A test starts with a frame just heard at fake time 0, so the clock must move before a send.
    // The model counts as reported, which keeps the long-silence rule out of the way until a test
    // turns it back on.
    PentairSender() {
        EXPECT_TRUE(CTraceServer::Instance().Open((root.Path() / "trace.log").string()));
        trace.SetTraceOn(1);
        sender.SetModelReported(true);
        sender.FrameHeard();
    }
    ~PentairSender() override { CTraceServer::Instance().Close(); }
    std::string Traces() const { return root.ReadFile("trace.log"); }
    // One comm pass: sends when the rules let it.
    bool Pass(std::uint8_t houseCode = 1) {
        if (!sender.HasCommand()) return false;
        sender.ProcessCommand(houseCode);
        return true;
    }

    platform::FakeClock clock;
    qmtest::TempRoot root;
    CTraceProducer trace{CQMString("Pentair")};
    std::vector<Bytes> written;
    std::vector<std::uint32_t> writtenAt;
    // Milliseconds moved through Advance below, kept beside the fake clock so that writtenAt can
    // hold send times. Moving clock directly would leave it behind.
    std::uint32_t now = 0;
    int errors = 0;
    // Declared after trace and after the vectors and counters its callbacks touch, so they exist
    // before it and outlive it.
    CPentairSender sender{trace,
                          {[this](const Bytes& frame) {
                               written.push_back(frame);
                               writtenAt.push_back(now);
                           },
                           [this] { ++errors; }}};
    void Advance(std::uint32_t ms) {
        clock.Advance(ms);
        now += ms;
    }
};

TEST_F(PentairSender, NothingGoesInTheWindowAfterAFrameAndAWaitingCommandGoesAt3000) {
    sender.QueueControl(Request(134, 1, 3));
    EXPECT_FALSE(Pass());  // under 100 ms after the frame
    Advance(1600);
    EXPECT_FALSE(Pass());
    // 1600 + 1399 = 2999 ms since the frame, one short of the 3000 at which the waiting command
    // goes.
    Advance(1399);
    EXPECT_FALSE(Pass());
    Advance(1);
    EXPECT_TRUE(Pass());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0][7], 134);
    EXPECT_NE(Traces().find("Set Circuit State"), std::string::npos);
}

TEST_F(PentairSender, ControlCommandsGoBeforeQueriesAndAReplyReleasesTheNext) {
    sender.QueueQuery(Request(200, 8));
    sender.QueueControl(Request(134, 1, 6));
    Advance(100);
    EXPECT_TRUE(Pass());
    EXPECT_FALSE(Pass());  // its reply is awaited
    sender.ReplyHeard(8);  // not its reply
    EXPECT_TRUE(sender.Awaiting());
    // The heard frame restarts the quiet window, which is why 100 ms must pass before the query.
    // The matching reply then removes the control command, which NControl still counts while it is
    // awaited.
    sender.FrameHeard();
    sender.ReplyHeard(1);
    EXPECT_FALSE(sender.Awaiting());
    EXPECT_EQ(sender.NControl(), 0);
    Advance(100);
    EXPECT_TRUE(Pass());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0][7], 134);
    EXPECT_EQ(written[1], (Bytes{0xFF, 0x00, 0xFF, 0xA5, 0x01, 0x10, 0x23, 0xC8, 0x01, 0x00, 0x01, 0xA2}));
    EXPECT_NE(Traces().find("Request Temp/Heat Source"), std::string::npos);
    EXPECT_NE(Traces().find("Sending: FF 00 FF A5 01 10 23 {C8} 01 00 01 A2"), std::string::npos);
    sender.ReplyHeard(8);
    EXPECT_EQ(sender.NQueries(), 0);
}

TEST_F(PentairSender, QueriesWaitOutTheHoldBackButControlCommandsDoNot) {
    sender.QueueQuery(Request(253, 252));
    sender.HoldQueries(500);
    Advance(400);
    EXPECT_FALSE(Pass());
    sender.QueueControl(Request(134, 1, 1));
    EXPECT_TRUE(Pass());
    sender.ReplyHeard(1);
    Advance(100);
    EXPECT_TRUE(Pass());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1][7], 253);
}

TEST_F(PentairSender, AnUnansweredRequestGoesSixTimesAtLeastASecondApartWithTheCurrentHouseCode) {
    sender.QueueQuery(Request(209, 17, 4));
    std::uint8_t houseCode = 1;
    // 200 steps of 50 ms make 10 seconds, room for six tries a second or more apart and for the
    // last one to time out.
    for (int step = 0; step < 200; ++step) {
        Advance(50);
        Pass(houseCode);
        if (written.size() == 2) houseCode = 2;  // learned meanwhile
    }
    ASSERT_EQ(written.size(), 6u);
    for (std::size_t i = 1; i < writtenAt.size(); ++i) EXPECT_GE(writtenAt[i] - writtenAt[i - 1], 1000u) << i;
    EXPECT_EQ(written.back()[4], 2);
    // A try made after the house code changed needs a checksum summed over the new byte 4.
    EXPECT_TRUE(pentair::ChecksumHolds(written.back().data(), static_cast<int>(written.back().size())));
    EXPECT_EQ(errors, 6);
    EXPECT_EQ(sender.NQueries(), 0);
    const std::string traces = Traces();
    EXPECT_NE(traces.find("Request Program 4 Info"), std::string::npos);
    EXPECT_NE(traces.find("WARNING: Timeout waiting for response"), std::string::npos);
    EXPECT_NE(traces.find("Retrying Command"), std::string::npos);
    EXPECT_NE(traces.find("Too many retries, aborting command"), std::string::npos);
}

TEST_F(PentairSender, UntilTheModelIsKnownALongSilenceOnlyRestartsTheWait) {
    sender.SetModelReported(false);
    sender.QueueQuery(Request(253, 252));
    Advance(30001);
    EXPECT_TRUE(sender.HasCommand());
    // HasCommand says yes after 30001 ms of silence, but with no model reported this call writes
    // nothing and restarts the wait; the query goes 100 ms later. Pass is not used here so that
    // both halves can be checked.
    sender.ProcessCommand(1);
    EXPECT_TRUE(written.empty());
    Advance(100);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(PentairSender, DroppingAClassKeepsTheCommandOnTheWire) {
    auto temperature = [] { return std::make_unique<CPentairCommand>(0x23, 136, 1, CPentairCommand::kTemperatureClass); };
    sender.QueueControl(temperature());
    Advance(100);
    EXPECT_TRUE(Pass());
    sender.QueueControl(temperature());
    sender.QueueControl(Request(134, 1));
    // Three control commands are held here: a temperature command sent and awaiting its reply, a
    // second one still waiting, and a circuit command. The drop takes the second, 3 to 2, and
    // reply 1 then releases the sent one, 2 to 1.
    sender.DropClass(CPentairCommand::kTemperatureClass);
    EXPECT_EQ(sender.NControl(), 2);
    sender.ReplyHeard(1);
    EXPECT_EQ(sender.NControl(), 1);
}

}  // namespace
