// The internal tuner: its frames, its status from the controller, and the preset lists the
// panels ask for.
#include <gtest/gtest.h>

#include <functional>

#include "common/qmmsg.h"
#include "varkel/runtime/narrowtext.h"
#include "drivers/speakercraftdrv/presetconfig.h"
#include "mzcfixture.h"

namespace {

class MZCTunerTest : public MZCTest {
protected:
    // The records a client was sent, as messages to read.
    std::vector<std::vector<std::uint8_t>> Received(CServerClient& client) { return client.Received(); }
    // Reads a preset list back as its names. The fields come in a fixed order, so those not wanted
    // must still be read to reach the next name.
    static std::vector<std::string> Presets(const std::vector<std::uint8_t>& record) {
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(record.data()));
        std::vector<std::string> names;
        const int count = msg.X_GetInt();
        for (int i = 0; i < count; ++i) {
            msg.X_GetInt();
            names.push_back(NarrowText(msg.GetString()));
            msg.GetString();
            msg.X_GetInt();
            msg.X_GetInt();
        }
        return names;
    }
};

TEST(MZCPresetText, FrequencyFromTheId) {
    // The high byte is 0x5A = 90 and the low byte 5, which gives 90.5 MHz. For AM the high byte
    // counts hundreds: 0x0A05 is 10 * 100 + 5 = 1005 kHz. An id of 7 has a high byte of 0 and gets
    // no frequency, just the space before the name.
    EXPECT_EQ(CPresetConfig::PresetText(0x5A05, "Jazz"), CQMString("90.5 MHz FM Jazz"));
    EXPECT_EQ(CPresetConfig::PresetText(0x0A05, "News"), CQMString("1005 KHz AM News"));
    EXPECT_EQ(CPresetConfig::PresetText(7, "Odd"), CQMString(" Odd"));
}

TEST_F(MZCTunerTest, FramesOfTheTunerOperations) {
    Start();
    // Puts the tuner on FM at 90.5 MHz. TunerAM() in the table sends its frame but leaves this
    // band in place, which is why TunerFM() further down has nothing to send.
    tuner->SetStatus(CAudioTuner::kStatusFM, 905);
    struct Case {
        std::function<int()> call;
        Bytes frame;
    };
    // The first entry names Case so that the list's type can be deduced; the others can then be
    // plain braces. The second byte of each frame is the tuner's number less one, so tuner 1 goes
    // out as 0.
    for (const Case& c : {Case{[&] { return tuner->SeekUp(nullptr); }, {0x63, 0, 6}},
                          {[&] { return tuner->NextPressed(); }, {0x63, 0, 11}},
                          {[&] { return tuner->TuneTo(0, -1, nullptr); }, {0x63, 0, 5}},
                          {[&] { return tuner->TunerAM(nullptr); }, {0x63, 0, 3}},
                          {[&] { return tuner->TuneToDevicePreset(ZoneAt(3), 2); }, {0x62, 0, 3, 2}}}) {
        // The number of frames before the call is the index of the frame that the call sends.
        const std::size_t mark = FrameCount();
        EXPECT_EQ(c.call(), 1);
        ASSERT_TRUE(TookFrames(mark + 1));
        EXPECT_EQ(Frames()[mark], Framed(c.frame));
    }
    // A direction of 0 and a band already chosen both send nothing. The passes give a stray frame
    // time to show up.
    const std::size_t mark = FrameCount();
    tuner->TuneTo(0, 0, nullptr);
    tuner->TunerFM(nullptr);  // already on FM
    Passes(20);
    EXPECT_EQ(FrameCount(), mark);

    // No controller: dropped with a report.
    tuner->SetConfigDropList(CSpeakerCraftMZC::kNoController);
    tuner->SeekDown(nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(speakercraftTuner, 581)"));
}

TEST_F(MZCTunerTest, ControllerChoiceListsTheMZCs) {
    Start();
    CQMMSG msg(1, 1);
    // The ID written is the one ControllerID() gives once the choice is made, as Start() checks.
    tuner->LoadConfigDropList(&msg);
    msg.ResetRead();
    EXPECT_EQ(msg.X_GetInt(), mzc->CAudioZoneCtlr::ID());
    EXPECT_EQ(msg.X_GetInt(), 1);
    EXPECT_EQ(NarrowText(msg.GetString()), "MZC");
    EXPECT_EQ(tuner->SetSetting("Controller", "Periph"), 0);  // not a controller
}

TEST_F(MZCTunerTest, StatusFramesOfItsNumberSetTheBand) {
    Start();
    // The fraction comes before the whole part: 50 and 101 are 101.50 MHz, kept as 1015 tenths.
    // For AM, 10 and 10 are 10 * 100 + 10 = 1010 kHz, kept in tenths as 10100.
    Report(qmtest::MZCController::Frame({0x29, 0, 0, 50, 101, 0}));  // 101.50 MHz
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 1015);
    Report(qmtest::MZCController::Frame({0x29, 0, 0, 10, 10, 0}));  // 1010 kHz
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusAM), 10100);
    EXPECT_TRUE(tuner->IsBandAM());
    // An FM frequency for another tuner: had it been taken, the band would have left AM.
    Report(qmtest::MZCController::Frame({0x29, 1, 0, 30, 99, 0}));  // tuner 2's
    EXPECT_TRUE(tuner->IsBandAM());
    // An unassigned tuner still takes its number's status.
    tuner->SetConfigDropList(CSpeakerCraftMZC::kNoController);
    Report(qmtest::MZCController::Frame({0x29, 0, 0, 30, 99, 0}));
    EXPECT_EQ(tuner->Status(CAudioTuner::kStatusFM), 993);
}

TEST_F(MZCTunerTest, PresetListIsFetchedAnsweredAsyncThenServedFromTheCache) {
    Start();
    CServerClient panel(7), gone(8);
    CServerHost::AddClient(&panel);
    CServerHost::AddClient(&gone);
    CQMMSG first(21, 1);
    // The return value is 1 but the message stays empty: the list is not there yet and goes to the
    // panel later as a message of its own.
    EXPECT_EQ(tuner->LoadPresetInfo(&panel, &first, ZoneAt(2)), 1);
    EXPECT_EQ(first.DataSize(), 0);
    CQMMSG second(22, 1);
    tuner->LoadPresetInfo(&gone, &second, ZoneAt(2));  // waits on the same cache
    // This client leaves while its request is still waiting, so the answer must pass it over.
    CServerHost::RemoveClient(&gone);
    ASSERT_TRUE(TookFrames(1));
    // The request names zone 2 and then the tuner, again counted from 0. The second request added
    // no frame, as the count of 1 further down confirms.
    EXPECT_EQ(Frames()[0], Framed({0x75, 2, 0}));
    ASSERT_TRUE(PassUntil([&] { return !panel.Received().empty(); })) << TraceLog();
    const auto records = panel.Received();
    ASSERT_EQ(records.size(), 1u);
    CQMMSG answer(reinterpret_cast<const QMT_HEADER*>(records[0].data()));
    EXPECT_EQ(answer.MessageID(), CSpeakerCraftMZCTuner::kPresetMessage);
    EXPECT_EQ(Presets(records[0]), (std::vector<std::string>{"90.5 MHz FM Jazz", "1005 KHz AM News"}));
    EXPECT_TRUE(gone.Received().empty());
    EXPECT_EQ(TraceCount("Found 2 Presets on Tuner 1 Zone 2"), 1);

    // Within 10 s: at once from the cache, with no further request.
    clock.Advance(9000);
    CQMMSG again(23, 1);
    tuner->LoadPresetInfo(&panel, &again, ZoneAt(2));
    EXPECT_GT(again.DataSize(), 0);
    Passes(20);
    EXPECT_EQ(FrameCount(), 1u);
    // Later the list is fetched again.
    clock.Advance(1001);
    Passes(5);
    CQMMSG later(24, 1);
    tuner->LoadPresetInfo(&panel, &later, ZoneAt(2));
    ASSERT_TRUE(TookFrames(2));
    // The panel is a local object that is gone before TearDown() stops the core, so it has to
    // leave the host's list here, with the last request still open.
    CServerHost::RemoveClient(&panel);
}

TEST_F(MZCTunerTest, SendingRestsAfterAListWhileTheLineIsStillRead) {
    Start();
    CServerClient panel(7);
    CServerHost::AddClient(&panel);
    CQMMSG msg(21, 1);
    tuner->LoadPresetInfo(&panel, &msg, ZoneAt(0));
    ASSERT_TRUE(PassUntil([&] { return !panel.Received().empty(); }));
    // Queued during the rest that follows the list, so the only frame the controller has seen is
    // still the list request. One second later the volume frame goes.
    mzc->SetZoneVolume(ZoneAt(1), 100);
    Report(qmtest::MZCController::Frame({0x20, 4, 0, 0x02, 4, 50, 0, 0, 30}));
    EXPECT_TRUE(ZoneAt(4)->IsOn());  // received meanwhile
    EXPECT_EQ(FrameCount(), 1u);
    clock.Advance(1000);
    ASSERT_TRUE(TookFrames(2));
    CServerHost::RemoveClient(&panel);
}

TEST_F(MZCTunerTest, PresetListsAreReadOnlyWithinTheFrame) {
    Start();
    // This panel is never added to the host. The test asks once to open the request, feeds the
    // controller's answer by hand, and reads the outcome from the cache with a second request.
    CServerClient panel(7);
    CQMMSG msg(21, 1);
    tuner->LoadPresetInfo(&panel, &msg, ZoneAt(1));
    // Two presets, the second name running past the frame: it is left out.
    Feed(qmtest::MZCController::Frame({0x95, 0x75, 0, 0, 1, 0, 0, 0, 0, 2, 0x05, 0x5A, 0x05, 0x0A, 'A', 0, 'B'}));
    CQMMSG cached(22, 1);
    tuner->LoadPresetInfo(&panel, &cached, ZoneAt(1));
    cached.ResetRead();
    EXPECT_EQ(cached.X_GetInt(), 1);
    // Five claimed: their ids would run past the frame.
    CQMMSG other(23, 1);
    tuner->LoadPresetInfo(&panel, &other, ZoneAt(3));
    // Five ids would take ten bytes, but just four data bytes follow the count, so the list is
    // taken as empty.
    Feed(qmtest::MZCController::Frame({0x95, 0x75, 0, 0, 3, 0, 0, 0, 0, 5, 0x05, 0x5A, 'A', 0}));
    CQMMSG none(24, 1);
    tuner->LoadPresetInfo(&panel, &none, ZoneAt(3));
    none.ResetRead();
    EXPECT_EQ(none.X_GetInt(), 0);
    // A list for a zone nobody asked about is refused.
    Feed(qmtest::MZCController::Frame({0x95, 0x75, 0, 0, 6, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(speakercraft, 1245)"));
}

}  // namespace
