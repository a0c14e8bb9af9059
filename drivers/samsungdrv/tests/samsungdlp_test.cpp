// The Samsung DLP display against its simulator: checksummed 7-byte frames one reply at a time,
// the one power frame for on and off without events, replies framed from pieces and noise, and
// data saved before the port settings were.
#include "common/qmfile.h"
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/samsungdrv/samsungdlp.h"
#include "drivers/samsungdrv/sim/samsungdlpsimulator.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using Sim = qmtest::SamsungDLPSimulator;
using Frames = std::vector<std::string>;
using namespace std::string_literals;

class SamsungDLPTest : public qmtest::DisplayTest<Sim, CSamsungDLP> {
protected:
    Frames Taken() {
        return Device([](Sim& s) { return s.commands; });
    }
};

TEST_F(SamsungDLPTest, SourcesAndPowerGoOutAsChecksummedFramesOneReplyAtATime) {
    Start(QM_SAMSUNGDRV, CSamsungDLP::kType);
    Device([](Sim& s) { return s.split = true; });
    for (int index : {0, 9, 200}) EXPECT_EQ(display->SetDisplaySourceActive(index), 1);
    EXPECT_EQ(display->SetDisplayActive(1), 1);
    EXPECT_EQ(display->SetDisplayActive(0), 1);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 5 && display->QueuedCommands() == 0; }));
    EXPECT_EQ(Taken(), (Frames{"08220A000000CC", "08220A000009C3", "08220A0000C804", "082200000000D6", "082200000000D6"}));
    EXPECT_EQ(Device([](Sim& s) { return s.badSums; }), 0);
    EXPECT_EQ(Device([](Sim& s) { return s.input; }), 200);
    EXPECT_FALSE(Device([](Sim& s) { return s.power; }));
    // Each reply came in two pieces and was traced once, whole.
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: 03 0C F1") == 5; }));
    EXPECT_TRUE(Traced("SENDING: 08 22 0A 00 00 09 C3"));
    // No power events and no power state.
    EXPECT_FALSE(CCallLog::Contains(Event(2951)));
    EXPECT_FALSE(CCallLog::Contains(Event(2952)));
    EXPECT_EQ(display->LastCommandedState(), 0);
}

TEST_F(SamsungDLPTest, RepliesAreCutAfterTheirNoiseAndASilentDisplayHoldsTheNextFrameForASecond) {
    Start(QM_SAMSUNGDRV, CSamsungDLP::kType);
    Device([](Sim& s) { return s.silent = true; });
    display->SetDisplaySourceActive(1);
    display->SetDisplaySourceActive(2);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 1; }));
    Passes(5);
    EXPECT_FALSE(display->HasCommand());
    Advance(CSamsungDLP::kReplyWaitMs + 1);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 2; }));
    EXPECT_TRUE(Traced("Error Waiting for Response"));

    Feed("\x55\x03\x03"s);
    Feed("\x0C"s);
    EXPECT_FALSE(Traced("RECV: "));
    Feed("\x7A\x03\x0C\x01\x03"s);
    EXPECT_TRUE(Traced("RECV: 03 0C 7A"));
    EXPECT_TRUE(Traced("RECV: 03 0C 01"));
    // A chunk past the buffer: reported, and what fits of it kept.
    CCallLog::Clear();
    Feed(std::string(253, '\x55') + "\x03\x0C\x42"s + std::string(7, '\0'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(replywaitdisplay"));
    EXPECT_TRUE(Traced("RECV: 03 0C 42"));
}

TEST_F(SamsungDLPTest, DataSavedBeforeVersion96LoadsWithoutPortSettings) {
    Start(QM_SAMSUNGDRV, CSamsungDLP::kType);
    const int old = CSamsungDLP::kVersionClientData - 1;
    CSystemComponentDef def(CSamsungDLP::kType, "Samsung HL Series", "", 0, 0);
    CSamsungDLP saved(&def);
    saved.SetState(1);
    saved.AddNewSource(CQMString("Den"));
    {
        CQMFile file(u"\\dlp.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(saved.CDisplay::WriteData(&file, old));
    }
    {
        CQMFile file(u"\\dlp.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_TRUE(display->ReadData(&file, old));
    }
    EXPECT_EQ(display->State(), 1);
    EXPECT_EQ(display->SourceName(0), "Den");
    EXPECT_EQ(display->LastCommandedState(), 0);
    EXPECT_TRUE(SaveAndRead());
}

}  // namespace
