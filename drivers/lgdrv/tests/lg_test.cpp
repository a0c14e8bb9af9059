// The LG display against the display's simulator on the fake clock: the commands formatted as
// they go, one at a time with the 1 s reply wait, the volume that replaces unsent volumes, and the
// framing of the replies up to their "x".
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/lgdrv/lgdisplay.h"
#include "drivers/lgdrv/sim/lgdisplaysimulator.h"

namespace {

using Sim = qmtest::LGDisplaySimulator;

// The fixture runs one LG display against its simulator. Device gives access to the simulator's
// state, and the tests alternate between an operation on the display and a wait for the
// simulator's command count.
class LGTest : public qmtest::DisplayTest<Sim> {
protected:
    void SetUp() override { Start(QM_LGDRV, CLGDisplay::kType); }
    CLGDisplay* LG() const { return dynamic_cast<CLGDisplay*>(display); }
    std::vector<std::string> Commands() { return Device([](Sim& s) { return s.commands; }); }
    // Waits for at least n commands in all since the start, not for n new ones, so the tests pass
    // running totals.
    bool Taken(std::size_t n) {
        return PassUntil([&] { return Commands().size() >= n; });
    }
};

TEST_F(LGTest, EachOperationSendsItsLettersAndValue) {
    const std::function<void()> operations[] = {
        [&] { display->SetDisplayActive(1); },     [&] { display->SetDisplaySourceActive(3); },
        [&] { display->SetDisplaySourceActive(10); }, [&] { display->SetMode(15); },
        [&] { LG()->SetVolume(57); },              [&] { LG()->SetVolume(130); },
        [&] { LG()->SetVolume(-4); },              [&] { display->SetDisplayActive(0); },
    };
    std::size_t n = 0;
    for (const auto& operation : operations) {
        operation();
        // Each command must be taken before the next operation runs; otherwise the three volumes
        // in a row would replace one another in the queue and only the last would go.
        ASSERT_TRUE(Taken(++n));
    }
    // Values go as two hex digits: mode 15 is 0F and volume 57 is 39. Volumes are held to 0-100,
    // so 130 goes as 64 and -4 as 00. Source 10 has a command of its own, "xb", in place of "kb".
    EXPECT_EQ(Commands(), (std::vector<std::string>{"ka 00 01", "kb 00 03", "xb 00 91", "kc 00 0F", "kf 00 39", "kf 00 64",
                                                    "kf 00 00", "ka 00 00"}));
    EXPECT_TRUE(Traced("SENDING: ka 00 01"));
    EXPECT_TRUE(Traced("RECV: 61 20 30 31 20 4F 4B 30 31 78 ASCII: a 01 OK01x"));
    EXPECT_EQ(Device([](Sim& s) { return s.input; }), 0x91);
    EXPECT_FALSE(Device([](Sim& s) { return s.power; }));
}

TEST_F(LGTest, TheVolumeIsTheBaseLevelAndZeroWhileMuted) {
    LG()->SetVolume(57);
    QMT_VOLUME_STATE state = LG()->GetVolumeState();
    EXPECT_EQ(state.level, 57);
    EXPECT_EQ(state.mute, 0);
    EXPECT_EQ(state.flags, 3);
    ASSERT_TRUE(Taken(1));
    LG()->SetMuteState(1);
    // While muted, the same 57 is sent as 0, yet the state goes on reporting level 57.
    LG()->SetVolume(57);
    ASSERT_TRUE(Taken(2));
    EXPECT_EQ(Commands().back(), "kf 00 00");
    state = LG()->GetVolumeState();
    EXPECT_EQ(state.level, 57);
    EXPECT_EQ(state.mute, 1);
}

TEST_F(LGTest, ANewVolumeReplacesTheUnsentOnesAndTheOthersKeepTheirOrder) {
    // Holding the first answer keeps the display waiting, so everything after the first command
    // stays in the queue, where volumes can be replaced.
    Device([](Sim& s) { return s.holdAnswers = true; });
    display->SetMode(1);
    ASSERT_TRUE(Taken(1));  // in flight, its answer held
    LG()->SetVolume(10);
    display->SetDisplaySourceActive(2);
    LG()->SetVolume(20);
    display->SetMode(4);
    LG()->SetVolume(30);
    // Five operations followed the first command, but volumes 10 and 20 were replaced. Source 2,
    // mode 4 and volume 30 remain, the volume at the end because it was queued last.
    EXPECT_EQ(display->QueuedCommands(), 3);
    // Holding is switched off before the held answer is sent, so that the later commands are
    // answered at once.
    Device([](Sim& s) { return s.holdAnswers = false; });
    SendHeld();
    ASSERT_TRUE(Taken(4));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"kc 00 01", "kb 00 02", "kc 00 04", "kf 00 1E"}));
}

TEST_F(LGTest, ASilentDisplayHoldsTheQueueForTheReplyWaitOnly) {
    Device([](Sim& s) { return s.silent = true; });
    display->SetMode(1);
    display->SetMode(2);
    ASSERT_TRUE(Taken(1));
    // The two advances straddle the limit: 1 ms short of it nothing more goes, and 1 ms beyond it
    // the second command does.
    Advance(CLGDisplay::kReplyWaitMs - 1);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(2);
    ASSERT_TRUE(Taken(2));
    EXPECT_EQ(TraceCount("Error Waiting for Response"), 1);
}

TEST_F(LGTest, RepliesEndAtTheirFirstXWhetherSplitOrTwoInAChunk) {
    // One chunk carries a whole reply and the start of the next; the start must be kept until the
    // rest arrives.
    Feed("a 01 OK01xb 01");
    EXPECT_EQ(TraceCount("RECV: "), 1);
    EXPECT_TRUE(Traced("ASCII: a 01 OK01x"));
    Feed(" OK03x");
    EXPECT_TRUE(Traced("ASCII: b 01 OK03x"));
    Feed("c 01 OK01xf 01 OK39x");
    EXPECT_EQ(TraceCount("RECV: "), 4);

    // Split and paired answers from the display release every command.
    Device([](Sim& s) {
        s.split = true;
        return s.pairs = true;
    });
    for (int n = 0; n < 4; ++n) display->SetMode(n);
    // Each odd answer waits for the next one's company, which goes after the reply wait.
    for (std::size_t pair = 1; pair <= 2; ++pair) {
        ASSERT_TRUE(Taken(2 * pair - 1));
        // The first answer of the pair is still held in the simulator, so only the timeout lets
        // the second command go. Its answer then brings both, and the count of received replies
        // grows from 4 to 6, then to 8.
        Advance(CLGDisplay::kReplyWaitMs + 1);
        ASSERT_TRUE(Taken(2 * pair));
        ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: ") == 4 + 2 * static_cast<int>(pair); }));
    }
    // One timeout for each pair, since the second command of a pair is answered.
    EXPECT_EQ(TraceCount("Error Waiting for Response"), 2);
}

TEST_F(LGTest, GarbageWithoutAnXOverflowsTheBufferAndIsDropped) {
    Feed(std::string(200, 'q'));
    Feed(std::string(100, 'q'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(replywaitdisplay"));
    Feed("x");
    // The overflow dropped the first 200 bytes and kept the delivery that caused it, so the next
    // reply begins with those 100.
    EXPECT_TRUE(Traced("ASCII: " + std::string(100, 'q') + "x"));
}

}  // namespace
