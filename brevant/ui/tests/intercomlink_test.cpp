/*
 * Runs an intercom link against a null wave device, a fake clock and a fake controller. Levels are
 * scripted with Speak before SetMode starts recording; each RecordAndService then delivers one
 * buffer of 501 ms and gives the link its idle step. The tests read the outcome from the link's
 * state, the reports to its observer and the records the controller received. Records sent the
 * other way make the link listen to a remote talker.
 */
#include "brevant/ui/intercomlink.h"

#include <gtest/gtest.h>

#include <cstring>

#include "brevant/core/mulaw.h"
#include "brevant/ui/tests/intercomfixture.h"
#include "common/qmmsg.h"

namespace {

using intercomtest::Ints;
using intercomtest::IntercomTest;
using intercomtest::Reports;
using qmtest::WireRecord;
using Report = Reports::Report;

TEST(IntercomThresholds, StartAndHoldFollowTheNoiseAverage) {
    EXPECT_EQ(CIntercomLink::StartThreshold(25), 37);
    EXPECT_EQ(CIntercomLink::StartThreshold(1), 3);
    const struct {
        std::uint32_t t;
        int threshold;
    } hold[] = {{0, 12}, {999, 33}, {1000, 22}, {4999, 48}, {5000, 27}, {60000, 27}};
    // The times sit on both sides of 1000 and 5000 ms, where the threshold falls from 33 to 22 and
    // from 48 to 27. It does not simply rise with time, and from 5000 to 60000 it is the same.
    for (const auto& h : hold) EXPECT_EQ(CIntercomLink::HoldThreshold(25, h.t), h.threshold) << h.t;
    EXPECT_EQ(CIntercomLink::HoldThreshold(0, 0), 3);
    const struct {
        int level, gain;
    } gains[] = {{5, 10}, {7, 10}, {30, 2}, {75, 1}, {80, 1}, {0, 1}};
    // The gain is 75 / level in whole numbers, kept from 1 to 10: 75 / 30 gives 2, 75 / 5 would be
    // 15 but gives 10, and 75 / 80 would be 0 but gives 1. Level 0 also gives 1.
    for (const auto& g : gains) EXPECT_EQ(CIntercomLink::ChunkGain(g.level), g.gain) << g.level;
}

TEST_F(IntercomTest, HandsFreeTalksAboveTheNoiseSendsMuLawChunksAndStopsBelowTheHold) {
    Reports reports;
    CIntercomLink link(&reports, 42);
    // With a noise average of 25 the start threshold is 37: level 37 only equals it and does not
    // start talk, 38 does, 60 keeps it going and 10 ends it.
    Speak({37, 38, 60, 10});
    link.SetMode(1, 1);  // passive: no connect request
    EXPECT_EQ(link.GetState(), CIntercomLink::kRecording);

    RecordAndService(link);
    EXPECT_EQ(link.GetState() & CIntercomLink::kTalking, 0);
    EXPECT_EQ(reports.seen.back(), (Report{0, 37}));
    EXPECT_EQ(link.GetRecordStream()->GetCount(), 0);  // nothing goes while not talking
    RecordAndService(link);
    EXPECT_NE(link.GetState() & CIntercomLink::kTalking, 0);
    EXPECT_EQ(reports.seen.back(), (Report{2, 38}));
    EXPECT_EQ(link.GetNoiseAverage(), 25);  // the noise reading of a pass finds no new level

    WireRecord start;
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgTalkStart, &start));
    EXPECT_EQ(start.senderId, link.ID());
    // The wave format takes the first 20 bytes and two 4-byte numbers follow; the second, 42, is
    // the target given to the constructor.
    ASSERT_EQ(start.data.size(), 28u);
    platform::WAVEFORMATEX format;
    std::memcpy(&format, start.data.data(), sizeof format);
    EXPECT_EQ(format.nSamplesPerSec, 11025u);
    EXPECT_EQ(format.nAvgBytesPerSec, 22050u);
    EXPECT_EQ(format.wBitsPerSample, 16);
    EXPECT_EQ(std::vector<std::uint8_t>(start.data.begin() + 20, start.data.end()), Ints({186, 42}));

    RecordAndService(link);  // two blocks held: the older goes, at gain 75 / 60 = 1
    WireRecord chunk;
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgAudio, &chunk));
    // A buffer of 11026 bytes is 5513 samples of 16 bits, and each becomes one mu-law byte. The
    // leading 4 bytes hold that count without the padding.
    ASSERT_EQ(chunk.data.size(), 4u + 5516u);  // 5513 codes padded to 4
    EXPECT_EQ(std::vector<std::uint8_t>(chunk.data.begin(), chunk.data.begin() + 4), Ints({5513}));
    // The samples are those of the level 38 buffer, while the gain follows from the newer level,
    // 60. At gain 1 they are encoded unchanged.
    const auto code = static_cast<std::uint8_t>(LinearToMuLaw(38 * 327));
    EXPECT_EQ(std::count(chunk.data.begin() + 4, chunk.data.begin() + 4 + 5513, code), 5513);
    EXPECT_EQ(link.GetRecordStream()->GetCount(), 1);

    RecordAndService(link);  // 1002 ms after the start: the hold threshold is 28
    EXPECT_EQ(link.GetState() & CIntercomLink::kTalking, 0);
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgTalkEnd));
    EXPECT_EQ(Count(CIntercomLink::kMsgConnect), 0);
}

TEST_F(IntercomTest, AQuietTalkerIsAmplifiedAndHeldToTheSampleLimit) {
    CIntercomLink link(nullptr, 0);
    Speak({40, 20});
    link.SetMode(1, 1);
    RecordAndService(link);  // talks: 40 > 37
    RecordAndService(link);  // holds (20 >= 17); the level-40 block goes at gain 75 / 20 = 3
    WireRecord chunk;
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgAudio, &chunk));
    // 40 * 327 = 13080, and three times that is 39240, which would not even fit in 16 bits, so
    // every sample is held at 32000 before encoding.
    const auto limit = static_cast<std::uint8_t>(LinearToMuLaw(32000));  // 40 * 327 * 3 is beyond it
    EXPECT_EQ(std::count(chunk.data.begin() + 4, chunk.data.begin() + 4 + 5513, limit), 5513);
}

TEST_F(IntercomTest, ConnectAndDisconnectNameTheStationAndTheTarget) {
    {
        // The inner scope ends the link while the controller is still there to hear it: the
        // destructor sends the disconnect and closes the input.
        CIntercomLink link(nullptr, 9);
        link.SetMode(1, 0);
        WireRecord connect;
        ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect, &connect));
        EXPECT_EQ(connect.data, Ints({186, 9}));
        EXPECT_EQ(connect.senderId, link.ID());
        link.SetMode(1, 0);  // ends the call and makes a new one
        ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgDisconnect));
        ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect));
    }
    WireRecord disconnect;
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgDisconnect, &disconnect));
    EXPECT_EQ(disconnect.data, Ints({186, 9}));
    EXPECT_EQ(device->IsInputOpen(), 0);
}

TEST_F(IntercomTest, ManualModeListensToAMatchingTalkerUntilItEnds) {
    Reports reports;
    auto link = std::make_unique<CIntercomLink>(&reports, 5);
    servertest::RecordingSink watcher;
    server.AddSink(&watcher);
    std::vector<std::uint8_t> other = Ints({6});
    other.resize(24);  // with its wave format
    Broadcast(CIntercomLink::kMsgRemoteTalk, other, [] { return true; });
    // Both records travel in one frame, the short one first. Once the watcher has seen the notice,
    // the records before it have been handled too, so an unchanged state proves they were ignored.
    controller.SendNow(qmtest::Frame({{kBroadcastSender, CIntercomLink::kMsgRemoteTalk, {1, 2}},
                                      {kBroadcastSender, CIntercomLink::kMsgRemoteNotice, Ints({3})}}));
    ASSERT_TRUE(PumpUntil([&] { return !watcher.messages.empty() && watcher.messages.back() == CIntercomLink::kMsgRemoteNotice; }));
    EXPECT_EQ(link->GetState(), 0);  // another talker, and a record too short to name one

    std::vector<std::uint8_t> mine = Ints({5});
    mine.resize(24);
    Broadcast(CIntercomLink::kMsgRemoteTalk, mine, [&] { return link->GetState() == CIntercomLink::kListening; });
    EXPECT_TRUE(reports.seen.empty());
    Broadcast(CIntercomLink::kMsgRemoteTalkEnd, {}, [&] { return link->GetState() == 0; });
    // Starting to listen reported nothing; the end of the remote talk gives this single report.
    EXPECT_EQ(reports.seen, (std::vector<Report>{{0, 0}}));

    Broadcast(CIntercomLink::kMsgRemoteTalk, mine, [&] { return link->GetState() == CIntercomLink::kListening; });
    link.reset();  // listening: the output stops and the controller hears of it
    ASSERT_TRUE(controller.WaitForRecord(CStreamWavDevice::kMsgStopped));
    // The watcher is a local, so the server must let go of it before the test returns.
    server.RemoveSink(&watcher);
}

TEST_F(IntercomTest, LosingTheConnectionStopsRecordingAndItsReturnConnectsAgain) {
    Reports reports;
    CIntercomLink link(&reports, 3);
    link.SetMode(1, 0);
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect));
    // The link is told directly, while the real connection stays up, so the controller can still
    // receive the connect request that follows.
    link.OnConnectionChanged(0);
    EXPECT_EQ(link.GetState(), 0);
    EXPECT_EQ(device->IsInputOpen(), 0);
    link.OnConnectionChanged(1);
    EXPECT_EQ(link.GetState(), CIntercomLink::kRecording | CIntercomLink::kConnected);
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect));
    link.OnCommand(CIntercomLink::kCommandConnectionLost);
    EXPECT_EQ(link.GetState(), 0);
    EXPECT_EQ(reports.seen.back(), (Report{0, 0}));
}

TEST_F(IntercomTest, RecordingCannotStartWhileAnotherHoldsTheInputButTheCallIsMade) {
    CIntercomLink link(nullptr, 4);
    // This second stream takes the input first, so SetMode leaves kConnected set without
    // kRecording.
    CAudioStream greeting;
    *greeting.GetFormat() = *link.GetRecordStream()->GetFormat();
    ASSERT_EQ(device->OpenInput(&greeting), 1);
    link.SetMode(1, 0);
    EXPECT_EQ(link.GetState(), CIntercomLink::kConnected);
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect));
    // The device belongs to the fixture and outlives the local stream, so the input is stopped
    // while the stream still exists.
    device->StopInput();
}

TEST_F(IntercomTest, WithoutRecordingTheNoiseHistoryTakesTheZeroLevelEvery250Ms) {
    platform::SetNullWaveOpenFails(true);  // no input to be had: the device reads 0
    CIntercomLink link(nullptr, 0);
    link.SetMode(1, 1);
    // A level is taken only when more than 250 ms have passed since the last one: 100 + 151 = 251
    // lowers the average to 21, exactly 250 changes nothing, and 1 ms more brings it to 20.
    const struct {
        std::uint32_t after;
        int average;
    } passes[] = {{251, 23}, {100, 23}, {151, 21}, {250, 21}, {1, 20}};
    for (const auto& p : passes) {
        clock.Advance(p.after);
        link.Service(0);
        EXPECT_EQ(link.GetNoiseAverage(), p.average) << p.after;
    }
    EXPECT_EQ(link.GetState() & CIntercomLink::kRecording, 0);
}

TEST_F(IntercomTest, WhileTheOtherSidePlaysTheLinkListensAndRecordsNothing) {
    Reports reports;
    CIntercomLink link(&reports, 0);
    link.SetMode(1, 1);
    ASSERT_EQ(device->OpenOutput(*link.GetRecordStream()->GetFormat(), 50), 1);  // as for 5128
    for (int level : {10, 30}) {  // 50 ms each
        const std::vector<std::uint8_t> sample = intercomtest::SpeechAt(level);
        std::vector<std::uint8_t> block;
        for (int i = 0; i < 550; ++i) block.insert(block.end(), sample.begin(), sample.end());
        ASSERT_EQ(device->Write(block.data(), static_cast<int>(block.size())), 1);
    }
    // Each block is 550 samples or 1100 bytes, about 50 ms at 22050 bytes a second. After 60 ms
    // the first has been played and the second is sounding, which is why level 30 is reported.
    clock.Advance(60);
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        device->OnIdle();
        return device->GetBytesPlayed() == 1100;
    }));
    link.Service(0);
    EXPECT_EQ(link.GetState(), 0);
    EXPECT_EQ(reports.seen.back(), (Report{8, 30}));
}

}  // namespace
