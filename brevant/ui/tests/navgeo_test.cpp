/*
 * Checks the time-driven motions: linear, eased, accelerated and scaled moves, gliding rectangles,
 * and the velocity estimated from pen-like samples. A fake clock stands still until a test
 * advances it, so the positions can be worked out by hand and compared exactly. Most tests go
 * through After, which advances the clock, steps the motion and returns the reported value.
 * Several motions start their own clock at the first step, which is why many tests begin with a
 * step of 0 ms.
 */
#include "brevant/ui/navgeo.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

class Motion : public ::testing::Test {
protected:
    // The clock member is constructed with the fixture, so the fake clock already exists when the
    // frequency is initialised here.
    void SetUp() override { InitPerfFrequency(); }

    // The value a step reports after ms more, or -99999 when it reports no change.
    template <class M>
    int After(M& motion, std::uint32_t ms) {
        // Time must move before the step, since the step reads the clock. The preset value
        // survives when Step leaves it alone, which is how a step without a change is told from a
        // real position.
        clock.Advance(ms);
        int value = -99999;
        motion.Step(&value);
        return value;
    }

    platform::FakeClock clock;
};

// Must equal the preset in After, and must lie outside the positions the motions here can reach.
constexpr int kNone = -99999;

TEST_F(Motion, LinearStartsAtItsFirstStepAndJumpsToTheEndWhenLate) {
    CNavLinear line(0, 100, 200);
    clock.Advance(500);  // before the first step: not counted
    EXPECT_EQ(After(line, 0), kNone);
    // 50 of 200 ms is a quarter of the way from 0 to 100. The next step finds the same position
    // and so reports no change.
    EXPECT_EQ(After(line, 50), 25);
    EXPECT_EQ(After(line, 0), kNone);
    EXPECT_FALSE(line.IsDone());
    EXPECT_EQ(After(line, 1000), 100);
    EXPECT_TRUE(line.IsDone());
    EXPECT_EQ(After(line, 10), kNone);
}

TEST_F(Motion, LinearCountsATickWrapOneShort) {
    // Starts 16 ms short of the 32-bit wrap. With 200 units in 200 ms the position reads directly
    // as the elapsed milliseconds.
    clock.SetTick(0xFFFFFFF0u);
    CNavLinear line(0, 200, 200);
    EXPECT_EQ(After(line, 0), kNone);
    EXPECT_EQ(After(line, 0x20), 31);  // 32 ms across the wrap count as 31
}

TEST_F(Motion, DelayedLinearWaitsThenStartsFromTheBeginning) {
    // The third argument is the delay and the fourth the duration: the step at 150 ms is 50 ms
    // into a motion of 200 ms, a quarter of 100. The part of a step that reaches past the delay
    // therefore counts.
    CNavDelayedLinear line(0, 100, 100, 200);
    EXPECT_EQ(After(line, 0), kNone);
    EXPECT_EQ(After(line, 99), kNone);
    EXPECT_EQ(After(line, 51), 25);  // 50 ms into the motion
    EXPECT_EQ(After(line, 150), 100);
}

TEST_F(Motion, ZeroDurationsAreDoneAtOnce) {
    CNavLinear line(5, 9, 0);
    // With no duration even the first step reports the end instead of just starting the clock.
    EXPECT_EQ(After(line, 0), 9);
    CNavEased eased(0, 40, 0);
    EXPECT_EQ(After(eased, 0), 40);
    // Here the acceleration is zero, and in the scaled move below the top speed. Both would have
    // no finite travel time, so they must end at once rather than divide by zero.
    CNavAccelMove still(0, 40, 0, 100, 0);
    EXPECT_EQ(After(still, 0), 40);
    CNavScaledMove stopped(0, 40, 100, 0);
    EXPECT_EQ(After(stopped, 0), 40);
    CRectTween tween;
    tween.SetFrom({0, 0, 10, 10});
    tween.SetTo({20, 0, 10, 10});
    CQMRect out;
    // An empty parameter range, 3 to 3, gives the target rectangle. The two outputs for the shift
    // may be null.
    EXPECT_TRUE(tween.Interpolate(5, 3, 3, &out, nullptr, nullptr));
    EXPECT_EQ(out, CQMRect(20, 0, 10, 10));
}

TEST_F(Motion, EasedDeceleratesAndArrivesExactlyAtTheEnd) {
    // Unlike the linear motion, this one already counts the 50 ms before its first step. The
    // distance left shrinks with the square of the time left: 56 after 50 ms, 25 after 100 ms.
    CNavEased down(100, 0, 200);  // 200 ms over 100: whole units, ms steps
    EXPECT_EQ(After(down, 50), 100 - 44);  // 100 - 500 x 150^2 / 200000 covered
    EXPECT_EQ(After(down, 50), 25);
    int value = 0, change = 0;
    clock.Advance(100);
    EXPECT_TRUE(down.StepDelta(&value, &change));
    EXPECT_EQ(value, 0);
    // The change is measured from the last reported value: 0 - 25.
    EXPECT_EQ(change, -25);
    EXPECT_TRUE(down.IsDone());
    // IsDoneFor asks for time passed since the end, so it turns true 10 ms later than IsDone.
    EXPECT_FALSE(down.IsDoneFor(10));
    clock.Advance(10);
    EXPECT_TRUE(down.IsDoneFor(10));
}

TEST_F(Motion, EasedProfileCountsInTenthsForShortMovesAndLongTimes) {
    CNavEased shortMove(0, 3, 500);  // j = k = 10
    // The duration is held in units of 10 ms here, so 500 ms reads as 50. Half way in time three
    // quarters are covered: 2.25 of 3, reported as 2.
    EXPECT_EQ(shortMove.GetDuration(), 50);
    EXPECT_EQ(After(shortMove, 250), 2);
    EXPECT_EQ(After(shortMove, 250), 3);
    CNavEased longTime(0, 1000, 1000);  // j = 10, k = 1
    EXPECT_EQ(After(longTime, 500), 750);
    EXPECT_EQ(longTime.GetSpeed(), 50 * 20000 / 100);
}

TEST_F(Motion, AcceleratedMoveAcceleratesCruisesAndDecelerates) {
    // Arguments are start, end, acceleration, top speed and delay. The rise covers 2000 x 0.5^2 /
    // 2 = 250, the fall the same, which leaves 500 to cruise at 1000 a second.
    CNavAccelMove move(0, 1000, 2000, 1000, 0);  // 500 ms up, 500 ms cruise, 500 ms down
    EXPECT_EQ(move.GetDuration(), 1500);
    EXPECT_EQ(After(move, 0), kNone);
    // 2000 x 0.25^2 / 2 = 62.5, cut to 62. During the fall the same amount is taken off the end,
    // so the matching point reads 1000 - 62 = 938.
    EXPECT_EQ(After(move, 250), 62);
    EXPECT_EQ(After(move, 500), 500);
    EXPECT_EQ(move.GetSpeed(), 1000);
    EXPECT_EQ(After(move, 500), 938);
    EXPECT_EQ(After(move, 250), 1000);
    EXPECT_TRUE(move.IsDone());
}

TEST_F(Motion, AShortAcceleratedMovePeaksWithoutCruising) {
    CNavAccelMove move(100, 0, 2000, 1000, 0);  // never reaches 1000 a second: 223 ms up, 223 down
    EXPECT_EQ(move.GetDuration(), 446);
    EXPECT_EQ(After(move, 0), kNone);
    // The peak is at the middle of the way: 50 = 2000 x t^2 / 2 gives t = 0.2236 s, cut to 223 ms.
    // In that time 49.7 are covered, cut to 49.
    EXPECT_EQ(After(move, 223), 100 - 49);
    // Speed carries the sign of the direction, so a move from 100 down to 0 has a negative one.
    EXPECT_LT(-move.GetSpeed(), 1000);
    EXPECT_EQ(After(move, 223), 0);
}

// A move taken up at 1000 a second skips its 500 ms rise: it cruises at once and ends after
// its cruise and fall; a speed away from the target starts it from rest.
TEST_F(Motion, AcceleratedMoveTakesUpAStartSpeedTowardsItsTarget) {
    CNavAccelMove moving(0, 1000, 2000, 1000, 0);
    moving.SetStartSpeed(1000);
    // The fall still needs 250 units and 500 ms; the other 750 units pass at 1000 a second in 750
    // ms.
    EXPECT_EQ(moving.GetDuration(), 1250);
    EXPECT_EQ(After(moving, 0), kNone);
    EXPECT_EQ(moving.GetSpeed(), 1000);
    EXPECT_EQ(After(moving, 250), 250);
    EXPECT_EQ(After(moving, 1000), 1000);
    EXPECT_TRUE(moving.IsDone());

    CNavAccelMove back(100, 0, 2000, 1000, 0);
    back.SetStartSpeed(500);  // away from 0
    EXPECT_EQ(back.GetDuration(), 446);
    // Being already under way towards 0 shortens the rise, so the total must be less than the 446
    // ms from rest.
    CNavAccelMove toward(100, 0, 2000, 1000, 0);
    toward.SetStartSpeed(-500);
    EXPECT_EQ(After(toward, 0), kNone);
    EXPECT_EQ(toward.GetSpeed(), -500);
    EXPECT_LT(toward.GetDuration(), 446);
    EXPECT_EQ(After(toward, toward.GetDuration()), 0);
}

TEST_F(Motion, AcceleratedMoveWaitsOutItsDelay) {
    CNavAccelMove move(0, 1000, 2000, 1000, 100);
    EXPECT_EQ(After(move, 0), kNone);
    EXPECT_EQ(After(move, 99), kNone);
    EXPECT_EQ(After(move, 1), kNone);  // the delay is over: the motion clock starts now
    // The first 62 units take 250 ms counted from the end of the delay, as in a move without one.
    EXPECT_EQ(After(move, 250), 62);
}

TEST_F(Motion, ScaledMoveRunsTheTrapezoidOverThousandthsOfTheMove) {
    CNavScaledMove move(0, 200, 2000, 1000);
    EXPECT_EQ(After(move, 0), kNone);
    // 62 thousandths of 200 are 12.4, cut to 12. At 750 ms the trapezoid stands at 500
    // thousandths, hence 100 and a change of 88.
    EXPECT_EQ(After(move, 250), 12);  // 62 thousandths
    int value = 0, change = 0;
    clock.Advance(500);
    EXPECT_TRUE(move.StepDelta(&value, &change));
    EXPECT_EQ(value, 100);
    EXPECT_EQ(change, 88);
    EXPECT_EQ(After(move, 750), 200);
}

TEST_F(Motion, RectangleGlideEasesOutAndEqualRectanglesAreDone) {
    CNavRectMove glide({0, 0, 100, 100}, {200, 100, 100, 100}, 250);
    CQMRect r(0, 0, 100, 100);
    EXPECT_FALSE(glide.Step(&r));  // the clock starts at the first step
    clock.Advance(125);
    EXPECT_TRUE(glide.Step(&r));
    // Half the time covers three quarters of the way: 150 of 200 across and 75 of 100 down.
    EXPECT_EQ(r, CQMRect(150, 75, 100, 100));
    EXPECT_FALSE(glide.IsDone());
    clock.Advance(125);
    EXPECT_TRUE(glide.Step(&r));
    EXPECT_EQ(r, glide.GetTarget());
    EXPECT_TRUE(glide.IsDone());
    EXPECT_TRUE(CNavRectMove({1, 2, 3, 4}, {1, 2, 3, 4}, 250).IsDone());
}

TEST_F(Motion, TweenFollowsItsParameter) {
    CRectTween tween;
    tween.SetFrom({0, 0, 10, 10});
    tween.SetTo({100, 50, 30, 10});
    CQMRect out;
    int dx = 0, dy = 0;
    EXPECT_TRUE(tween.Interpolate(50, 0, 100, &out, &dx, &dy));
    EXPECT_EQ(out, CQMRect(50, 25, 20, 10));
    EXPECT_EQ(dx, 50);
    EXPECT_EQ(dy, 25);
    // The same parameter again yields the same rectangle, so nothing changed and the result is
    // false.
    EXPECT_FALSE(tween.Interpolate(50, 0, 100, &out, &dx, &dy));
}

struct VelocityCase {
    int valueAt100;  // the sample 200 ms old
    int expected;
};

class Velocity : public Motion, public ::testing::WithParamInterface<VelocityCase> {};

TEST_P(Velocity, TakesTheLongestOneWaySpanWithin250Ms) {
    // When the question comes, the four samples are 300, 200, 100 and 50 ms old.
    const std::uint32_t start = platform::TickCount();
    CNavVelocityTracker tracker;
    tracker.AddSample(-5000, &start);  // 300 ms old at the question: never used
    clock.Advance(100);
    tracker.AddSample(GetParam().valueAt100, &start);
    clock.Advance(100);
    tracker.AddSample(150, &start);
    clock.Advance(50);
    tracker.AddSample(180, &start);
    clock.Advance(50);
    // With 40 at 200 ms the values 40, 150, 180, 200 rise throughout: 160 in 0.2 s is 800. With
    // 250 the value first falls to 150, so the span starts there: 50 in 0.1 s is 500.
    EXPECT_EQ(tracker.GetVelocity(200, &start), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Spans, Velocity,
                         ::testing::Values(VelocityCase{40, 800},     // one way over 200 ms
                                           VelocityCase{250, 500}));  // turned: the 100 ms span

TEST_F(Motion, VelocityOfOnlyOldSamplesIsZero) {
    const std::uint32_t start = platform::TickCount();
    CNavVelocityTracker tracker;
    EXPECT_EQ(tracker.GetVelocity(10, &start), 0);
    tracker.Reset();
    // One millisecond past the 250 ms window, so nothing from the time of Reset may enter the
    // result.
    clock.Advance(251);
    EXPECT_EQ(tracker.GetVelocity(100, &start), 0);
}

}  // namespace
