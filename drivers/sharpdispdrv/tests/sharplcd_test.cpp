// The Sharp LC televisions against their simulator on the fake clock: the 9-byte records each
// operation sends, each awaited on the comm thread until its CR answer, the eleven tries of an
// unanswered command, and what arrives outside the wait.
#include "common/qmfile.h"
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/sharpdispdrv/sharplcd.h"
#include "drivers/sharpdispdrv/sim/sharplcdsimulator.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using Sim = qmtest::SharpLCDSimulator;

class SharpLCDTest : public qmtest::DisplayTest<Sim, CSharpLCD> {
protected:
    std::vector<std::string> Commands() {
        return Device([](Sim& s) { return s.commands; });
    }
    // The count runs over the whole trace, so n is a running total and not the number of new
    // answers: the first test waits for 2, then for 11.
    bool Answered(int n) {
        return PassUntil([&] { return TraceCount("Response OK") >= n; });
    }
};

// The expected list traces each call: inputs 6 and 13 send one command each, input 3 sends two,
// power-on sends POWR1 and RSPW1 and then repeats the two of input 3, and mode 8, input 10 and
// power-off send one each. That makes 2 + 2 + 4 + 1 + 1 + 1 = 11.
TEST_F(SharpLCDTest, InputsTakeTheirOneOrTwoCommandsAndPowerOnComesUpOnTheActiveInput) {
    Start(QM_SHARPDISPDRV, CSharpLCD::kType);
    EXPECT_EQ(display->SetDisplaySourceActive(6), 1);
    EXPECT_EQ(display->SetDisplaySourceActive(13), 1);
    ASSERT_TRUE(Answered(2));
    display->SetDisplaySourceActive(3);
    display->SetDisplayActive(1);
    display->SetMode(8);
    // A mode past the last one is refused and queues nothing, so no WIDE9 appears in the list
    // below.
    EXPECT_EQ(display->SetMode(9), 0);
    EXPECT_EQ(display->ModeName(9), "Error");
    display->SetDisplaySourceActive(10);
    display->SetDisplayActive(0);
    ASSERT_TRUE(Answered(11));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"IAVD5   ", "INP66   ", "IAVD2   ", "INP21   ", "POWR1   ", "RSPW1   ",
                                                    "IAVD2   ", "INP21   ", "WIDE8   ", "ICRD0   ", "POWR0   "}));
    // "POWR1" padded with three blanks (20) to eight characters, then the CR (0D).
    EXPECT_TRUE(Traced("SENDING: 50 4F 57 52 31 20 20 20 0D"));
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    EXPECT_EQ(CCallLog::Count(Event(2952)), 1);
    EXPECT_FALSE(Device([](Sim& s) { return s.power; }));
}

TEST_F(SharpLCDTest, AnUnansweredCommandIsTriedElevenTimesThenTheNextGoes) {
    Start(QM_SHARPDISPDRV, CSharpLCD::kType);
    // Exactly as many as the tries of one command, so the first answer goes to the second command.
    Device([](Sim& s) { return s.ignore = 11; });
    display->SetMode(1);
    display->SetMode(2);
    // Each wait passes on the line's own clock, read by read.
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(TraceCount("Error: Response Timeout"), 11);
    EXPECT_EQ(Device([](Sim& s) { return s.Count("WIDE1   "); }), 11);
    ASSERT_TRUE(Answered(1));
    // Eleven tries of WIDE1 and a single WIDE2.
    EXPECT_EQ(Commands().size(), 12u);
    EXPECT_EQ(Commands().back(), "WIDE2   ");
    EXPECT_EQ(display->QueuedCommands(), 0);
}

TEST_F(SharpLCDTest, LinesOutsideTheWaitAreTracedAndTheBufferOverflowKeepsTheNewBytes) {
    Start(QM_SHARPDISPDRV, CSharpLCD::kType, 0, false);
    // With nothing queued the call returns 0 and records an assertion.
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(synchronousdisplay"));
    display->SetMode(0);
    EXPECT_EQ(display->ProcessCommand(), 0);
    // Here the call returned 0 as well, and the command is still in the queue.
    EXPECT_EQ(display->QueuedCommands(), 1);

    // Nothing is traced until a CR completes the line; the next feed finishes this one, brings a
    // whole second one and leaves a lone "O" in the buffer.
    Feed("OK");
    EXPECT_FALSE(Traced("RECV: "));
    Feed("\rERR\rO");
    EXPECT_TRUE(Traced("RECV: 4F 4B 0D"));
    EXPECT_TRUE(Traced("RECV: 45 52 52 0D"));
    // The same assertion was recorded earlier in this test, so the log must be emptied for the
    // check below to mean anything.
    CCallLog::Clear();
    Feed(std::string(250, 'a'));
    // The "O", 250 letters and these ten bytes come to 261, more than the buffer takes. The old
    // bytes are dropped, so the line traced holds the digits alone.
    Feed("123456789\r");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(synchronousdisplay"));
    EXPECT_TRUE(Traced("RECV: 31 32 33 34 35 36 37 38 39 0D"));
}

TEST_F(SharpLCDTest, DataSavedBeforeTheLastTwoInputsGainsThem) {
    Start(QM_SHARPDISPDRV, CSharpLCD::kType);
    // The last version before the two inputs were added; both the writing and the reading must use
    // it.
    const int old = CSharpLCD::kVersionIN3 - 1;
    CSystemComponentDef def(CSharpLCD::kType, "Sharp LC Series", "", 0, 0);
    CSharpLCD saved(&def);
    for (int n = 0; n < 11; ++n) saved.AddNewSource(CQMString("Input"));
    {
        // The inner block ends the writing file's life before the same path is opened for reading.
        CQMFile file(u"\\lc.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(saved.WriteData(&file, old));
    }
    CQMFile file(u"\\lc.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(display->ReadData(&file, old));
    // Eleven inputs read from the file and two added by ReadData.
    ASSERT_EQ(display->NSources(), 13);
    EXPECT_EQ(display->SourceName(11), "(IN3)");
    EXPECT_EQ(display->SourceName(12), "(IN4)");
}

}  // namespace
