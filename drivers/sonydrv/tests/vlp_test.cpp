// The VPL-VW70/VW85 projector against the projector's simulator: the send engine that waits for
// each acknowledgement, the slow power-on, the power-off, and what it makes of the bytes it gets.
#include "projectorfixture.h"

#include "drivers/sonydrv/sonyvlp.h"
#include "drivers/sonydrv/sonyvlpframe.h"
#include "varkel/house/eventserver.h"

namespace {

using Sim = qmtest::SonyVPLSimulator;

// Drives one VW85 on the serial simulator. Commands go in through the projector, Frames counts
// what reached the far end, and Feed puts bytes straight into the receiving side.
class VLPTest : public ProjectorTest {
protected:
    void SetUp() override { StartSerial(CSonyVLP::kTypeVW85); }
    int Frames(std::uint16_t item, std::uint8_t type) {
        // Type 0x00 is a set command, so Frames(0x0001, 0x00) counts the input selections sent.
        return Serial([&](Sim& sim) { return sim.Count(item, type); });
    }
    // Goes around the wire and makes exactly one ProcessIncomingData call, so the test decides
    // which bytes arrive together.
    void Feed(const std::string& bytes) {
        Port()->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
};

TEST_F(VLPTest, InstallRegistersItsCommandsEventsAndSixInputs) {
    const int id = projector->ID();
    for (int command : {1956, 1957}) EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, id, command));
    for (int event : {2953, 2954}) {
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, id, event));
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kMediaMap, id, event));
    }
    ASSERT_EQ(projector->NSources(), 6);
    EXPECT_EQ(projector->SourceName(0), "S Video");
    EXPECT_EQ(projector->SourceName(5), "HDMI 2");
    EXPECT_EQ(projector->NModes(), 6);
    EXPECT_EQ(projector->ModeName(2), "Picture Mode Cinema1");
    // Six modes mean indexes 0 to 5; index 6 gets the error name and is refused with 0, as are
    // source -1 and mute value 2.
    EXPECT_EQ(projector->ModeName(6), "Error");
    EXPECT_EQ(projector->SetMode(6), 0);
    EXPECT_EQ(projector->SetDisplaySourceActive(-1), 0);
    EXPECT_EQ(projector->SetPictureMute(2), 0);
}

TEST_F(VLPTest, PowerOnRepeatsTheCommandWhileStandbyAndHoldsQueuedCommandsUntilPowerOn) {
    // The simulator lets the first power-on pass without effect, so the test can succeed only if
    // the engine sends it again.
    Serial([](Sim& sim) { return sim.ignoredPowerOns = 1; });
    ASSERT_EQ(projector->SetDisplayActive(1), 1);
    ASSERT_EQ(projector->SetDisplayActive(1), 1);  // the same request again changes nothing
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    // Queued while the projector is still starting; it has to wait for the power-on report.
    ASSERT_EQ(projector->SetDisplaySourceActive(4), 1);

    // Every 2.8 s the engine asks for the power state or, after a standby answer, powers on.
    for (int step = 0; step < 30 && !CCallLog::Contains(Event(2953)); ++step) {
        // One millisecond past the wait, so that each step lets the engine act once more. The
        // bound of 30 steps ends the test if the event never comes.
        clock.Advance(CSonyVLP::kWaitMs + 1);
        Passes(10);
    }
    ASSERT_TRUE(CCallLog::Contains(Event(2953)));
    EXPECT_TRUE(CCallLog::Contains(Event(2954)));  // the standby answer
    EXPECT_GE(Frames(0x172E, 0x00), 2);            // the first was ignored

    // The input went out once the projector was on, after every power frame.
    ASSERT_TRUE(AfterMs(CSonyVLP::kWaitMs + 1, [&] { return Frames(0x0001, 0x00) == 1; }));
    EXPECT_EQ(Serial([](Sim& sim) { return sim.input; }), 4);
    // Copies the frames under the lock. The last one being the input, received with the power on,
    // shows that no power frame followed it.
    const auto frames = Serial([](Sim& sim) { return sim.frames; });
    EXPECT_EQ(frames.back().item, 0x0001);
    EXPECT_EQ(frames.back().power, Sim::kPowerOn);
}

TEST_F(VLPTest, PowerOffEmptiesTheQueueAndQueuesPowerOff) {
    ASSERT_EQ(projector->SetDisplayActive(1), 1);
    // These two wait behind the power-on, whose acknowledgement has not been read yet, and are
    // what the power-off must throw away.
    projector->SetMode(3);
    projector->SetPictureMute(1);
    ASSERT_EQ(projector->SetDisplayActive(0), 1);
    EXPECT_TRUE(CCallLog::Contains(Event(2952)));
    ASSERT_TRUE(PassUntil([&] { return Frames(0x172F, 0x00) == 1; }));
    Passes();
    // 0x1954 is mode 3, counted up from 0x1951 for mode 0, and 0x0030 is the picture mute; neither
    // may have reached the projector.
    EXPECT_EQ(Frames(0x1954, 0x00) + Frames(0x0030, 0x00), 0);
}

TEST_F(VLPTest, AnAcknowledgementReleasesTheNextCommandAtOnceAndSilenceAfterTheWait) {
    projector->SetMode(1);
    projector->SetMode(2);
    // 0x1953 is the second mode. As the clock stood still, only the acknowledgement of the first
    // can have released it.
    ASSERT_TRUE(PassUntil([&] { return Frames(0x1953, 0x00) == 1; }));  // no clock moved

    serialWire->SetAnswering(false);
    projector->SetMode(3);
    projector->SetMode(4);
    ASSERT_TRUE(PassUntil([&] { return Frames(0x1954, 0x00) == 1; }));
    Passes();
    // Mode 4 is still held back: no acknowledgement came and the wait has not run out. The clock
    // step below releases it.
    EXPECT_EQ(Frames(0x1955, 0x00), 0);
    ASSERT_TRUE(AfterMs(CSonyVLP::kWaitMs + 1, [&] { return Frames(0x1955, 0x00) == 1; }));
    EXPECT_TRUE(Traced("WARNING: Timeout waiting for ACK"));
}

TEST_F(VLPTest, ReceivedBytesMakeOneFramePerCallAndBadFramesAreConsumed) {
    // With the simulator mute, only bytes handed in through Feed can release the second command.
    serialWire->SetAnswering(false);
    projector->SetMode(0);
    projector->SetMode(1);
    ASSERT_TRUE(PassUntil([&] { return Frames(0x1951, 0x00) == 1; }));
    std::string bad = Sim::Ack();
    bad[6] = 0x01;  // wrong checksum
    // Two stray bytes, a bad frame and a good one in a single call. The stray bytes are skipped,
    // and the bad frame is consumed as that call's one frame.
    Feed("\x11\x22" + bad + Sim::Ack());
    projector->OnComponentIdle();
    Passes();
    EXPECT_EQ(Frames(0x1952, 0x00), 0);  // the bad frame took the call; the good one waits
    // Brings no new bytes, but the call makes the engine take the good frame left in the buffer,
    // which acknowledges mode 0 and frees mode 1.
    Feed("");
    ASSERT_TRUE(PassUntil([&] { return Frames(0x1952, 0x00) == 1; }));

    // No byte here is the 0xA9 that starts a frame, so nothing can be taken out and the buffer
    // runs full.
    Feed(std::string(300, '\x55'));
    EXPECT_TRUE(Traced("WARNING: Buffer Overflow"));
}

// Needs no core or simulator, as DecodeReply works on the frame bytes alone. Where data matters it
// selects the reply: item 0x0001 with data 3 gives 4, item 0x0102 with data 2 gives 20. For modes
// the item does: 0x1951 gives 7 and 0x1956 gives 12. Items or values outside the known ones give
// 0.
TEST(VLPReplies, FramesDecodeToTheirReplies) {
    struct Case {
        std::uint16_t item;
        std::uint16_t data;
        int reply;
    } cases[] = {{0x0000, 0, 17},      {0x0101, 0, 16}, {0x010A, 0, 16}, {0xF030, 0, 16}, {0xF031, 0, 0},
                 {0x0001, 3, 4},       {0x0001, 6, 0},  {0x0102, 0, 18}, {0x0102, 2, 20}, {0x0102, 3, 21},
                 {0x0102, 6, 22},      {0x0102, 8, 23}, {0x0102, 9, 0},  {0x0030, 0, 13}, {0x0030, 1, 14},
                 {0x1956, 0, 12},      {0x1951, 0, 7},  {0x1957, 0, 0}};
    for (const Case& c : cases) {
        const SonyVLPFrame frame(c.item, SonyVLPFrame::kReply, c.data);
        EXPECT_TRUE(SonyVLPFrame::IsValid(frame.bytes.data()));
        EXPECT_EQ(CSonyVLP::DecodeReply(frame.bytes.data()), c.reply) << std::hex << c.item << " " << c.data;
    }
    const SonyVLPFrame input(0x0001, SonyVLPFrame::kSet, 4);
    // The length is passed because the frame contains zero bytes, which would otherwise end the
    // string early. Item 0x0001 and data 4 give the check byte 05 before the closing 9A.
    EXPECT_EQ(std::string(input.bytes.begin(), input.bytes.end()), std::string("\xA9\x00\x01\x00\x00\x04\x05\x9A", 8));
}

}  // namespace
