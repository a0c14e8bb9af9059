// The line: frame building, the two flow-control modes, busy frames, time-outs and the receive
// framing, against the simulated controller.
#include <gtest/gtest.h>

#include "drivers/speakercraftdrv/mzcframe.h"
#include "mzcfixture.h"

namespace {

TEST(MZCFrame, LengthAndChecksumAndTheLongPeripheralForm) {
    const MZCFrame on = MZCFrame::Make({0xA0, 2});
    EXPECT_EQ(std::vector<std::uint8_t>(on.bytes.begin(), on.bytes.begin() + on.length),
              (std::vector<std::uint8_t>{0x55, 0x04, 0xA0, 0x02, 0x05}));
    EXPECT_EQ(on.m_nReplyTimeout, 600);
    const MZCFrame peripheral = MZCFrame::Make({0x90, 0x30, 0, 0, 0, 15, 0});
    EXPECT_EQ(peripheral.length, 10);
    EXPECT_EQ(peripheral.m_nReplyTimeout, 1000);
    EXPECT_EQ(MZCFrame::Make({0x90, 1, 2, 3, 4, 5, 6, 7}).length, 0);  // seven data bytes do not fit

    const std::uint8_t longForm[] = {0x55, 0x2B, 0x94, 0x30, 0, 0x01};
    EXPECT_EQ(MZCFrame::ReceivedLength(longForm, 6), 300);
    EXPECT_EQ(MZCFrame::ReceivedLength(longForm, 5), 0);  // the high byte is still to come
    const std::uint8_t shortForm[] = {0x55, 0x0B, 0x20};
    EXPECT_EQ(MZCFrame::ReceivedLength(shortForm, 3), 12);
}

TEST_F(MZCTest, WithRSAEachFrameWaitsForItsAcknowledgement) {
    Start(CSpeakerCraftMZC::kMZC88, true);
    mzc->SetZoneVolume(ZoneAt(0), 100);
    mzc->SetZoneVolume(ZoneAt(1), 100);
    mzc->SetZoneVolume(ZoneAt(2), 100);
    ASSERT_TRUE(TookFrames(3)) << FrameCount();
    EXPECT_EQ(TraceCount("Command timed out"), 0);
    EXPECT_EQ(Frames()[2], Framed({0x57, 0, 0, 5, 0, 2}));
    EXPECT_TRUE(Sim([](auto& s) { return s.badChecksums.empty(); }));

    // Unanswered: the next frame waits for the time-out, which is traced, then goes.
    Sim([](auto& s) { return s.answering = false; });
    mzc->SetZoneVolume(ZoneAt(3), 100);
    mzc->SetZoneVolume(ZoneAt(4), 100);
    ASSERT_TRUE(TookFrames(4));
    Passes(20);
    EXPECT_EQ(FrameCount(), 4u);
    clock.Advance(601);
    ASSERT_TRUE(TookFrames(5));
    EXPECT_EQ(TraceCount("Command timed out"), 1);
}

TEST_F(MZCTest, WithoutRSAFramesGoOnlyOnReadyBytesOneEach) {
    Start(CSpeakerCraftMZC::kMZC88, false);
    Sim([](auto& s) { return s.answering = false; });
    for (int z = 0; z < 3; ++z) mzc->SetZoneVolume(ZoneAt(z), 50);
    Passes(30);
    EXPECT_EQ(FrameCount(), 0u);  // no ready byte, nothing sent
    Report("\x11");
    ASSERT_TRUE(TookFrames(1));
    // The acknowledgement is awaited until its time-out: a ready byte meanwhile sends nothing.
    Report("\x11");
    EXPECT_EQ(FrameCount(), 1u);
    clock.Advance(601);
    Report("\x11\x11");
    ASSERT_TRUE(TookFrames(2));
    Passes(20);
    EXPECT_EQ(FrameCount(), 2u);
    EXPECT_EQ(TraceCount("Command timed out"), 1);
}

TEST_F(MZCTest, BusyFramesHoldSendingForAtMostOneSecond) {
    Start();
    Report(qmtest::MZCController::Frame({0x23}));
    mzc->SetZoneVolume(ZoneAt(0), 10);
    Passes(30);
    EXPECT_EQ(FrameCount(), 0u);
    Report(qmtest::MZCController::Frame({0x24}));
    ASSERT_TRUE(TookFrames(1));

    Report(qmtest::MZCController::Frame({0x23}));
    mzc->SetZoneVolume(ZoneAt(1), 10);
    Passes(30);
    EXPECT_EQ(FrameCount(), 1u);
    clock.Advance(1000);
    ASSERT_TRUE(TookFrames(2));
    EXPECT_EQ(TraceCount("Busy State Timeout"), 1);
}

TEST_F(MZCTest, ReceiveFramingDropsNoiseBadLengthsAndOverflows) {
    Start();
    const std::string status = qmtest::MZCController::Frame({0x20, 2, 0, 0x02, 4, 50, 0, 0, 30});
    // Noise, a frame split over two deliveries, and a zone status whose length byte is not 11.
    Feed("\x01\x02" + status.substr(0, 5));
    Feed(status.substr(5));
    EXPECT_TRUE(ZoneAt(2)->IsOn());
    Feed(qmtest::MZCController::Frame({0x20, 3, 0, 0x02, 4, 50, 0, 0}));
    EXPECT_FALSE(ZoneAt(3)->IsOn());
    EXPECT_EQ(TraceCount("UNHANDLED MSG TYPE:20 D1:03 SIZE:11"), 1);
    // A long-form peripheral frame whose 16-bit length disagrees with its size is dropped.
    std::string lying = qmtest::MZCController::LongFrame(0x94, 0x30, Bytes(300, 0));
    lying[5] = 2;
    EXPECT_EQ(mzc->ProcessMessage(reinterpret_cast<const std::uint8_t*>(lying.data()), 300), 0);
    // A start byte with a length past the buffer is skipped; what follows is still read.
    Feed(std::string("\x55\xFF\x93\x35\x00\xFF", 6) + qmtest::MZCController::Frame({0x20, 4, 0, 0x02, 4, 50, 0, 0, 30}));
    EXPECT_TRUE(ZoneAt(4)->IsOn());

    // An overflow is reported and the buffer emptied; framing goes on after it.
    const int before = CCallLog::Count("AssertWrap(speakercraft, 987)");
    Feed("\x55\xF0");
    Feed(std::string(2047, '\0'));
    EXPECT_EQ(CCallLog::Count("AssertWrap(speakercraft, 987)"), before + 1);
    Feed(qmtest::MZCController::Frame({0x20, 5, 0, 0x02, 4, 50, 0, 0, 30}));
    EXPECT_TRUE(ZoneAt(5)->IsOn());
}

}  // namespace
