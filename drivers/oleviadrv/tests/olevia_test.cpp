// The Olevia display against its simulator on the fake clock: each request a closed loop of state
// queries and change commands on the comm thread, power off as its one frame, and the loop's ends
// when the display is slow, silent or never gets there.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/oleviadrv/olevia.h"
#include "drivers/oleviadrv/oleviastate.h"
#include "drivers/oleviadrv/sim/oleviasimulator.h"
#include "tests/support/pluginexportstest.h"

namespace {
using namespace std::string_literals;

using Sim = qmtest::OleviaSimulator;
using Frames = std::vector<std::string>;

constexpr const char* kQuerySource = "BE05900154";
constexpr const char* kNextSource = "BE05250BF3";
constexpr const char* kQueryPower = "BE05900053";

class OleviaTest : public qmtest::DisplayTest<Sim, COlevia> {
protected:
    Frames Taken() {
        return Device([](Sim& s) { return s.commands; });
    }
};

TEST_F(OleviaTest, ASourceIsReachedByNextSourceStepsUntilTheStateMatches) {
    Start(QM_OLEVIADRV, COlevia::kType);
    display->SetTraceOn(0);
    // Composite (02) to HDMI (0C): S-Video and component lie between.
    ASSERT_EQ(display->SetDisplaySourceActive(4), 1);
    EXPECT_EQ(display->QueuedRequests(), 1);
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_EQ(Taken(), (Frames{kQuerySource, kNextSource, kQuerySource, kNextSource, kQuerySource, kNextSource, kQuerySource}));
    EXPECT_EQ(Device([](Sim& s) { return s.source; }), 4);
    // The loop's traces are written with tracing off.
    for (const char* text : {"Setting Source", "Getting State...", "SEND: BE 05 90 01 54", "RECVWAIT: 06 05 90 02 FD", "State = 0x059002FD",
                             "Got 0x02 Wanted 0x0C", "Sending Change State Command", "Waiting", "State = 0x05900CF3", "State Matches OK, Done"})
        EXPECT_TRUE(Traced(text)) << text;
    EXPECT_EQ(TraceCount("Sending Change State Command"), 3);
    EXPECT_FALSE(Traced("SetDisplaySourceActive, index"));
}

TEST_F(OleviaTest, PowerOnTogglesOnlyWhenOffAndPowerOffIsItsOneFrame) {
    Start(QM_OLEVIADRV, COlevia::kType);
    display->SetTraceOn(1);
    display->SetDisplayActive(1);
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_EQ(Taken(), (Frames{kQueryPower, "BE052508F0", kQueryPower}));
    EXPECT_TRUE(Device([](Sim& s) { return s.power; }));
    EXPECT_TRUE(Traced("SetDisplayActive, 1"));
    // Already on: one query, no toggle.
    display->SetDisplayActive(1);
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_EQ(Taken().size(), 4u);
    display->SetDisplayActive(0);
    EXPECT_EQ(display->ProcessCommand(), 1);
    ASSERT_TRUE(wire->WaitUntil([&] { return sim.commands.size() == 5; }));
    EXPECT_EQ(Taken().back(), "BE052700EA");
    EXPECT_FALSE(Device([](Sim& s) { return s.power; }));
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    EXPECT_EQ(CCallLog::Count(Event(2952)), 1);
    EXPECT_EQ(Device([](Sim& s) { return s.badSums; }), 0);
}

TEST_F(OleviaTest, AnAnswerInSingleBytesAndASkippedStepStillGetThereAndUnknownBytesAreDropped) {
    Start(QM_OLEVIADRV, COlevia::kType);
    Device([](Sim& s) {
        s.trickle = true;
        s.skips = 1;
        return 0;
    });
    wire->Send("\x11\x22");
    display->SetDisplaySourceActive(6);
    EXPECT_EQ(display->ProcessCommand(), 1);
    EXPECT_EQ(Device([](Sim& s) { return s.Shown(1); }), 0x0B);
    EXPECT_TRUE(Traced("Unknown Stuff in read buffer 11 22"));
    EXPECT_TRUE(Traced("State Matches OK, Done"));
}

TEST_F(OleviaTest, ARequestEndsFalseWhenTheDisplayIsSilentOrNeverGetsThere) {
    Start(QM_OLEVIADRV, COlevia::kType);
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(olevia"));
    Device([](Sim& s) { return s.silent = true; });
    display->SetDisplayActive(1);
    // Silent for 10 s: a failure, not the success it once was reported as.
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_TRUE(Traced("Timeout while getting state"));
    EXPECT_TRUE(Traced("Command Failed, no response from TV"));
    EXPECT_FALSE(Traced("State Matches"));

    // A display whose changes never show: the loop gives up after 45 s.
    Device([](Sim& s) {
        s.silent = false;
        s.frozen = true;
        return 0;
    });
    display->SetDisplaySourceActive(0);
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_TRUE(Traced("This is taking too long, bailing"));
    EXPECT_FALSE(Traced("State Matches"));
    // A source the display has no state byte for sends nothing.
    const std::size_t sent = Taken().size();
    display->SetDisplaySourceActive(COlevia::kSources);
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_EQ(Taken().size(), sent);
}

TEST_F(OleviaTest, RequestsWaitForALineAndANewLineDropsThem) {
    Start(QM_OLEVIADRV, COlevia::kType, 0, false);
    display->SetTraceOn(1);
    display->SetDisplaySourceActive(2);
    display->SetDisplayActive(1);
    EXPECT_EQ(display->ProcessCommand(), 0);
    EXPECT_EQ(display->QueuedRequests(), 2);
    display->Connected(1);
    EXPECT_EQ(display->QueuedRequests(), 0);
    EXPECT_FALSE(display->HasCommand());
    // Bytes outside a request are traced only.
    Feed("\x06\x05"s);
    EXPECT_TRUE(Traced("RECV: 06 05"));
}

// The collection of a state answer, fed piece by piece.
TEST(OleviaStateReader, AnswersAreFoundBehindUnknownBytesAndAnOverflowGivesNoState) {
    struct Case {
        std::vector<std::string> pieces;
        COleviaStateReader::Result last;
        std::uint32_t state;
        std::string dropped;  // by the last piece
    };
    const Case cases[] = {
        {{"\x06\x05\x90\x01\x00"s}, COleviaStateReader::kState, 0x05900100, ""},
        {{"\x06\x05"s, "\x90"s, "\x0C\xF3"s}, COleviaStateReader::kState, 0x05900CF3, ""},
        {{"\xAA\x06\x05\x90\x08"s, "\x00"s}, COleviaStateReader::kState, 0x05900800, ""},
        {{"\x06\x06\x05\x90\x02"s}, COleviaStateReader::kMore, 0, "\x06"s},
        {{"\x01\x02\x03\x04\x05"s}, COleviaStateReader::kMore, 0, "\x01\x02\x03"s},
        {{"\x06\x05"s}, COleviaStateReader::kMore, 0, ""},
        {{"\x06\x05\x90"s, std::string(126, '\x00')}, COleviaStateReader::kOverflow, 0, ""},
    };
    for (const Case& c : cases) {
        COleviaStateReader reader;
        COleviaStateReader::Result result = COleviaStateReader::kMore;
        for (const std::string& piece : c.pieces)
            result = reader.Take(reinterpret_cast<const std::uint8_t*>(piece.data()), static_cast<int>(piece.size()));
        EXPECT_EQ(result, c.last) << c.pieces[0].size();
        EXPECT_EQ(reader.Dropped(), c.dropped);
        if (result == COleviaStateReader::kState) {
            EXPECT_EQ(reader.State(), c.state);
        }
    }
}

class OleviaExportsTest : public qmtest::PluginExportsTest {
protected:
    OleviaExportsTest() : PluginExportsTest(QM_OLEVIADRV) {}
};

TEST_F(OleviaExportsTest, RegistersItsTypeWithTheFamilySettingsAndSevenSources) {
    qmtest::ExpectDriverExportsOnly(QM_OLEVIADRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->TypeID(), 19013);
    EXPECT_EQ(defs[0]->TypeName(), "Olevia Series-3");
    EXPECT_TRUE(Defs(20).empty());
    EXPECT_EQ(Create(19012), nullptr);
    std::unique_ptr<CSystemComponent> component = Create(19013);
    auto* display = dynamic_cast<COlevia*>(component.get());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Param1(), 128);
    EXPECT_EQ(display->Param2(), 30000);
    EXPECT_EQ(display->SerialSettings().baud, 19200);
    EXPECT_EQ(display->NModes(), 0);
    EXPECT_EQ(display->m_nFlag1, 2);
    EXPECT_EQ(display->m_nFlag2, 2);
    EXPECT_EQ(display->m_nFeatures, 16);
    EXPECT_TRUE(display->CanAccept(19013));
    EXPECT_FALSE(display->CanAccept(19001));
    display->Install();
    ASSERT_EQ(display->NSources(), 7);
    EXPECT_EQ(display->SourceName(0), "TV Tuner");
    EXPECT_EQ(display->SourceName(6), "VGA Component");
}

}  // namespace
