// The Panasonic displays against their simulators on the fake clock: the TH frames and volume,
// and the PT projector's timed queue (hold-off, time-out, the pending query), its poll and its
// power replies after a switch by its remote.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/panadispdrv/panasonicpt.h"
#include "drivers/panadispdrv/panasonicth.h"
#include "drivers/panadispdrv/sim/panasonicsimulators.h"

namespace {

template <typename Sim, typename Display>
class PanasonicTest : public qmtest::DisplayTest<Sim, Display> {
protected:
    std::vector<std::string> Frames() {
        return this->Device([](Sim& s) { return s.frames; });
    }
    bool Taken(std::size_t n) {
        return this->PassUntil([&] { return Frames().size() >= n; });
    }
};

using THTest = PanasonicTest<qmtest::PanasonicTHSimulator, CPanasonicTH>;
using PTTest = PanasonicTest<qmtest::PanasonicPTSimulator, CPanasonicPT>;

TEST_F(THTest, EachOperationSendsItsFrameWithOrWithoutParameter) {
    Start(QM_PANADISPDRV, CPanasonicTH::kType);
    display->SetDisplayActive(1);
    display->SetDisplaySourceActive(3);
    display->SetMode(0);
    display->SetMode(5);
    EXPECT_EQ(display->SetMode(6), 0);
    EXPECT_EQ(display->ModeName(6), "Error");
    EXPECT_EQ(display->SetDisplaySourceActive(4), 0);
    display->SetDisplayActive(0);
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: ") == 5; }));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"PON", "IMS:PC1", "DAM", "DAM:SELF", "POF"}));
    EXPECT_TRUE(Traced("SENDING: 02 49 4D 53 3A 50 43 31 03"));
    EXPECT_TRUE(Traced("SENDING: 02 44 41 4D 03"));
    EXPECT_TRUE(Traced("RECV: 02 44 41 4D 03"));
    EXPECT_EQ(Device([](qmtest::PanasonicTHSimulator& s) { return s.input; }), "PC1");
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    EXPECT_EQ(CCallLog::Count(Event(2952)), 1);
}

TEST_F(THTest, TheVolumeIsScaledToSixtyThreeAndANewerLevelReplacesTheQueuedOnes) {
    Start(QM_PANADISPDRV, CPanasonicTH::kType);
    Device([](qmtest::PanasonicTHSimulator& s) { return s.holdAnswers = true; });
    display->SetMode(1);  // in flight, its answer held: the levels wait behind it
    ASSERT_TRUE(Taken(1));
    for (int level : {100, 50, 1}) display->SetVolume(level);
    EXPECT_EQ(display->QueuedCommands(), 1);
    SendHeld();
    ASSERT_TRUE(Taken(2));
    EXPECT_EQ(Frames().back(), "AVL:00");
    const struct {
        int level;
        int mute;
        const char* frame;
    } cases[] = {{100, 0, "AVL:63"}, {50, 0, "AVL:31"}, {50, 1, "AVL:00"}};
    for (const auto& c : cases) {
        display->SetMuteState(c.mute);
        display->SetVolume(c.level);
        SendHeld();
        ASSERT_TRUE(PassUntil([&] { return Frames().back() == c.frame; })) << c.level;
    }
    const QMT_VOLUME_STATE state = display->GetVolumeState();
    EXPECT_EQ(state.level, 50);
    EXPECT_EQ(state.mute, 1);
    EXPECT_EQ(state.flags, 3);
}

TEST_F(PTTest, AnInputWaitsForItsReplyUpToItsTimeOutBeforeTheInputQuery) {
    Start(QM_PANADISPDRV, CPanasonicPT::kType);
    Device([](qmtest::PanasonicPTSimulator& s) { return s.silent = true; });
    ASSERT_EQ(display->SetDisplaySourceActive(2), 1);
    EXPECT_EQ(display->SetDisplaySourceActive(7), 0);
    ASSERT_TRUE(Taken(1));
    EXPECT_EQ(display->PendingKind(), 0);
    Advance(CPanasonicPT::kInputTimeoutMs);
    Passes();
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_FALSE(Traced("Command timed out"));
    Advance(1);
    ASSERT_TRUE(Taken(2));
    EXPECT_EQ(TraceCount("Command timed out"), 1);
    EXPECT_EQ(Frames(), (std::vector<std::string>{"IIS:HD1", "QIN"}));
    EXPECT_TRUE(Traced("send PT MSG:  \x02IIS:HD1\x03"));
    EXPECT_EQ(display->PendingKind(), CPanasonicPT::kQueryInput);

    // The query's late answer, after its own time-out, answers nothing.
    Advance(CTimedCommand::kDefaultTimeoutMs + 1);
    EXPECT_FALSE(display->HasCommand());
    EXPECT_EQ(display->PendingKind(), 0);
    Feed("\x02HD1\x03");
    EXPECT_TRUE(Traced("receive PT Msg: \x02HD1"));
    EXPECT_TRUE(Traced(" CTS"));
    EXPECT_FALSE(Traced(". Source: HDMI-1"));
}

TEST_F(PTTest, TheIdlePollSeesAProjectorSwitchedByItsRemote) {
    Start(QM_PANADISPDRV, CPanasonicPT::kType);
    Device([](qmtest::PanasonicPTSimulator& s) {
        s.input = "RG1";
        return s.power = true;
    });
    CCallLog::Clear();
    Advance(CPanasonicPT::kPollIdleMs);
    Passes();
    EXPECT_TRUE(Frames().empty());
    Advance(1);
    ASSERT_TRUE(Taken(2));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"QPW", "QIN"}));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Source: PC IN"); }));
    EXPECT_TRUE(Traced(". Power ON"));
    EXPECT_TRUE(Traced(". >> changing Power State to ON"));
    EXPECT_EQ(display->State(), 1);
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 1);
    display->SetDisplayActive(1);
    EXPECT_FALSE(CCallLog::Contains(Event(2951)));

    // Off by the remote: the next poll, 5 s after the power command, sees standby.
    ASSERT_TRUE(Taken(3));
    Device([](qmtest::PanasonicPTSimulator& s) { return s.power = false; });
    Advance(CPanasonicPT::kPollIdleMs + 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". >> changing Power State to OFF"); }));
    EXPECT_EQ(display->State(), 0);
    EXPECT_EQ(display->LastCommandedState(), 0);
}

TEST_F(PTTest, ModesPowerAndTheFramingOfRepliesAndOverflows) {
    Start(QM_PANADISPDRV, CPanasonicPT::kType);
    EXPECT_EQ(display->ModeName(24), "Return");
    EXPECT_EQ(display->ModeName(25), "Error");
    EXPECT_EQ(display->SetMode(25), 0);
    display->SetMode(8);
    display->SetDisplayActive(1);
    ASSERT_TRUE(Taken(2));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"OFZ:1", "PON"}));
    EXPECT_TRUE(Traced("SetDisplayActive, ON"));

    // Noise before the start, a frame in pieces, two in one chunk.
    const int before = TraceCount(" CTS");
    Feed("zz\x03");
    Feed("\x02" "00");
    EXPECT_EQ(TraceCount(" CTS"), before);
    Feed("1\x03\x02VID\x03\x02P");
    EXPECT_EQ(TraceCount(" CTS"), before + 2);
    // A chunk of the buffer's size is refused whole; one that fills it up empties it first.
    EXPECT_EQ(display->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(std::string(128, 'a').data()), 128), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(timeddisplay"));
    CCallLog::Clear();
    Feed("\x02" + std::string(124, 'a'));
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(timeddisplay"));
    Feed("\x02POF\x03");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(timeddisplay"));
    EXPECT_TRUE(Traced("receive PT Msg: \x02POF"));
}

TEST_F(PTTest, WithoutALineACommandIsDropped) {
    Start(QM_PANADISPDRV, CPanasonicPT::kType, 0, false);
    EXPECT_EQ(display->ProcessCommand(), 0);
    display->SetMode(0);
    EXPECT_TRUE(display->HasCommand());
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_EQ(display->QueuedCommands(), 0);
    EXPECT_EQ(display->PendingKind(), 0);
}

}  // namespace
