// The Pioneer displays against the display's simulator on the fake clock: the frames each
// operation sends, one at a time with the 2.5 s reply wait, the power events, and the framing of
// what the display sends back.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/pioneerdrv/pioneerpdp.h"
#include "drivers/pioneerdrv/sim/pioneerpdpsimulator.h"

namespace {

using Sim = qmtest::PioneerPDPSimulator;

class PioneerTest : public qmtest::DisplayTest<Sim> {
protected:
    void StartPioneer(int type, int address = 0) {
        Start(QM_PIONEERDRV, type, address);
        Device([&](Sim& s) { return s.address = address; });
    }
    std::vector<std::string> Frames() { return Device([](Sim& s) { return s.frames; }); }
    // Passes until the simulator has taken n frames.
    bool Taken(std::size_t n) {
        return PassUntil([&] { return Frames().size() >= n; });
    }
};

TEST_F(PioneerTest, TheCMXFramesCarryItsDisplayIDAndPowerOnGoesTwice) {
    StartPioneer(CPioneerPDP::kTypeCMX, 7);
    ASSERT_EQ(display->SetDisplayActive(1), 1);
    ASSERT_TRUE(Taken(2));
    ASSERT_EQ(display->SetDisplaySourceActive(5), 1);
    ASSERT_EQ(display->SetMode(6), 1);
    ASSERT_EQ(display->SetDisplayActive(0), 1);
    ASSERT_TRUE(Taken(5));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"07PON", "07PON", "07INA***", "07SZMS08", "07POF"}));
    EXPECT_TRUE(Traced("SENDING: 02 30 37 50 4F 4E 03"));
    EXPECT_TRUE(Traced("RECV: 02 30 37 50 4F 4E 03"));
    EXPECT_FALSE(Device([](Sim& s) { return s.power; }));
    EXPECT_EQ(Device([](Sim& s) { return s.sizeMode; }), "S08");
}

TEST_F(PioneerTest, EachTypeSelectsItsInputsWithItsOwnCommands) {
    const struct {
        int type;
        int index;
        const char* frame;
    } cases[] = {{19004, 0, "**INPS01"}, {19004, 4, "**INPS05"}, {19004, 6, "**INB***"}, {19004, 7, "**ING"},
                 {19011, 2, "00INPS03"}, {19014, 4, "**INPS05"}, {19014, 6, "**INPS07"}};
    for (const auto& c : cases) {
        // A CMX display with Display ID 0 is every display: its frames say "**" too.
        StartPioneer(c.type);
        ASSERT_EQ(display->SetDisplaySourceActive(c.index), 1);
        ASSERT_TRUE(Taken(1)) << c.type << " " << c.index;
        EXPECT_EQ(Frames().front(), c.type == 19011 ? std::string("**") + (c.frame + 2) : c.frame) << c.type << " " << c.index;
        StopCore();
        wire.reset();
        sim = Sim();
    }
}

TEST_F(PioneerTest, OneCommandInFlightUntilTheReplyOrTheEndOfTheReplyWait) {
    StartPioneer(CPioneerPDP::kTypePDP);
    Device([](Sim& s) { return s.holdAnswers = true; });
    display->SetMode(1);
    display->SetMode(2);
    display->SetMode(3);
    ASSERT_TRUE(Taken(1));
    Passes();
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_FALSE(display->HasCommand());
    // The held answer releases the next at once.
    SendHeld();
    ASSERT_TRUE(Taken(2));
    // No answer: the next goes once the wait has passed, and the silence is traced.
    Advance(CPioneerPDP::kReplyWaitMs - 1);
    Passes();
    EXPECT_EQ(Frames().size(), 2u);
    EXPECT_FALSE(Traced("Error Waiting for Response"));
    Advance(2);
    ASSERT_TRUE(Taken(3));
    EXPECT_EQ(TraceCount("Error Waiting for Response"), 1);
    EXPECT_EQ(Frames().back(), "**SZMS03");
}

TEST_F(PioneerTest, PowerEventsFollowTheLastCommandedStateAndItsStoredCopy) {
    StartPioneer(CPioneerPDP::kTypePDP);
    display->SetDisplayActive(1);
    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    display->SetDisplayActive(0);
    EXPECT_EQ(CCallLog::Count(Event(2952)), 1);
    EXPECT_EQ(display->QueuedCommands() + static_cast<int>(Frames().size()), 5);  // PON PON PON PON POF

    display->SetState(1);
    ASSERT_TRUE(SaveAndRead());
    EXPECT_EQ(display->LastCommandedState(), 1);
    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
}

TEST_F(PioneerTest, RepliesAreCutFromNoiseAndPiecesAndTheBufferOverflowKeepsTheNewBytes) {
    StartPioneer(CPioneerPDP::kTypePDP);
    Feed("zz\x01");
    Feed("\x02**PO");
    EXPECT_EQ(TraceCount("RECV: "), 0);
    Feed("N\x03\x02**POF\x03\x02**S");
    EXPECT_TRUE(Traced("RECV: 02 2A 2A 50 4F 4E 03"));
    EXPECT_TRUE(Traced("RECV: 02 2A 2A 50 4F 46 03"));
    Feed("ZM\x03");
    EXPECT_EQ(TraceCount("RECV: "), 3);

    // 250 bytes of an unfinished frame, then a whole one of 10: reported, and the 10 kept.
    Feed("\x02" + std::string(249, 'a'));
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(replywaitdisplay"));
    Feed("\x02**INPS01\x03");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(replywaitdisplay"));
    EXPECT_TRUE(Traced("RECV: 02 2A 2A 49 4E 50 53 30 31 03"));
}

TEST_F(PioneerTest, TheNoiseAndSplitAnswersOfTheDisplayStopNothing) {
    StartPioneer(CPioneerPDP::kTypePDP);
    Device([](Sim& s) {
        s.noise = "\x7f\x15zz";
        return s.split = true;
    });
    for (int n = 0; n < 4; ++n) display->SetMode(n);
    ASSERT_TRUE(Taken(4));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: ") == 4; }));
    EXPECT_FALSE(Traced("Error Waiting for Response"));
}

TEST_F(PioneerTest, AnEmptyQueueIsReportedAndADisplayWithoutALineKeepsItsCommands) {
    Start(QM_PIONEERDRV, CPioneerPDP::kTypePDP, 0, false);
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(replywaitdisplay"));
    display->SetMode(0);
    EXPECT_TRUE(display->HasCommand());
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_EQ(display->QueuedCommands(), 1);
}

}  // namespace
