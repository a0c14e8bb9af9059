// Enviracom messages: their text and checksum both ways, the values they carry, and the lines
// the receive buffer cuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/honeywelldrv/enviracomlines.h"
#include "drivers/honeywelldrv/enviracommessage.h"
#include "drivers/honeywelldrv/enviracomvalues.h"
#include "varkel/runtime/calllog.h"

namespace {

// Assertions are found by their text in the call log. The number is part of that text, so a
// renumbered assertion in the driver needs its number changed here too.
bool Asserted(int line) { return CCallLog::Contains("AssertWrap(enviracomi, " + std::to_string(line) + ")"); }

// The call log is shared by the whole process. Each test starts with it empty, so an assertion
// left by an earlier test cannot satisfy a check, and it is switched off again afterwards.
class EnviracomMessage : public ::testing::Test {
protected:
    void SetUp() override {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    void TearDown() override { CCallLog::Enable(false); }
};

TEST_F(EnviracomMessage, BuiltMessagesCarryTheirFieldsAndChecksum) {
    CEnviracomMessage fan(0x22C0, 5, 'Q', 2);
    // The checksum is 40 (M) ^ 22 ^ C0 ^ 05 ^ 02 = A5; a query's type adds nothing to it.
    EXPECT_EQ(fan.Text(), "M 22C0 05 Q 02 00 00 A5\r\n");
    CEnviracomMessage setpoints(0x2330, 3, 'C', 8);
    // Words are stored high byte first: 2111 is 0x083F and fills bytes 0 and 1. The word at 3
    // fills bytes 3 and 4, leaving byte 2 for the program state.
    setpoints.SetWord(0, 2111);
    setpoints.SetWord(3, enviracom::kNotAvailable);
    setpoints.SetByte(2, 2);
    EXPECT_EQ(setpoints.Text(), "M 2330 03 C 08 08 3F 02 7F FF 00 00 00 " + std::string("6D") + "\r\n");
    // Past the length a write is ignored and a read gives 0, each with its report.
    fan.SetByte(2, 7);
    // The message has length 2, so only the indexes 0 and 1 exist, and index 2 is the first one
    // refused.
    EXPECT_TRUE(Asserted(210));
    EXPECT_EQ(fan.Byte(2), 0);
    EXPECT_TRUE(Asserted(194));
    EXPECT_EQ(fan.Text(), "M 22C0 05 Q 02 00 00 A5\r\n");
}

TEST_F(EnviracomMessage, ReceivedLinesAreValidOnlyWithTheirChecksum) {
    const auto report = CEnviracomMessage::Parse("M 22C0 05 R 02 C8 00 2D");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->Valid());
    EXPECT_EQ(report->Class(), 0x22C0);
    EXPECT_EQ(report->Instance(), 5);
    EXPECT_EQ(report->Type(), 'R');
    EXPECT_EQ(report->Length(), 2);
    EXPECT_EQ(report->Byte(0), 0xC8);
    // These lines have the right shape, so Parse still returns a message, but an invalid one. They
    // have a checksum off by one, a checksum that is no hex, a data byte that is no hex, and
    // priority H, which enters as 80 instead of 40 and would need ED.
    for (const char* wrong : {"M 22C0 05 R 02 C8 00 2C", "M 22C0 05 R 02 C8 00 zz", "M 22C0 05 R 02 C8 x0 2D", "H 22C0 05 R 02 C8 00 2D"}) {
        const auto bad = CEnviracomMessage::Parse(wrong);
        ASSERT_NE(bad, nullptr) << wrong;
        EXPECT_FALSE(bad->Valid()) << wrong;
    }
    // What the driver writes reads back the same.
    CEnviracomMessage clock(0x313F, 0, 'C', 8);
    for (int i = 0; i < 8; ++i) clock.SetByte(i, 0x11 * i + 3);
    std::string text = clock.Text();
    // Parse takes a line without its end, so the CR LF that Text adds is cut off first.
    const auto again = CEnviracomMessage::Parse(text.substr(0, text.size() - 2));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Valid());
    EXPECT_EQ(again->Text(), text);
}

// A line too short for what it announces gives a null pointer and an assertion, unlike a wrong
// checksum, which gives an invalid message. A '[' line also gives null, but silently.
TEST_F(EnviracomMessage, ShortLinesAndBracketLinesGiveNoMessage) {
    EXPECT_EQ(CEnviracomMessage::Parse("[Enviracom interface 1.0]"), nullptr);
    EXPECT_FALSE(Asserted(91));
    struct Row {
        const char* line;
        const char* what;
    };
    const Row rows[] = {
        {"M 22C0 05 R", "11 characters"},
        {"M 22C0 05 R 0", "no whole length"},
        {"M 22C0 05 R 02 C8 00", "no checksum"},
        {"M 22C0 05 R 02 C8 2D", "a data pair missing"},
        {"M 22C0 05 R FF 00", "a length the line does not hold"},
        {"M 22C0 05 R 0x 00 00", "a length that is no number"},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so that every line has to raise the assertion itself.
        CCallLog::Clear();
        EXPECT_EQ(CEnviracomMessage::Parse(row.line), nullptr) << row.what;
        EXPECT_TRUE(Asserted(91)) << row.what;
    }
}

TEST_F(EnviracomMessage, TemperaturesRoundHalfAwayFromZero) {
    struct Row {
        int raw, fahrenheit;
    };
    // The negative rows catch rounding by adding a half and truncating: -1806 is -18.06 °C, or
    // -0.508 °F, which must become -1, while that shortcut would give 0.
    for (const Row& row : {Row{2222, 72}, Row{0, 32}, Row{-1778, 0}, Row{-2000, -4}, Row{-2056, -5}, Row{-1806, -1}})
        EXPECT_EQ(enviracom::ToFahrenheit(row.raw), row.fahrenheit) << row.raw;
    struct Back {
        int fahrenheit, raw;
    };
    for (const Back& row : {Back{70, 2111}, Back{72, 2222}, Back{32, 0}, Back{0, -1778}, Back{-4, -2000}})
        EXPECT_EQ(enviracom::FromFahrenheit(row.fahrenheit), row.raw) << row.fahrenheit;
    // 327.67 °C is 621.8 °F, a number that looks like any other reading once converted, so the raw
    // value has to be tested first.
    EXPECT_EQ(enviracom::ToFahrenheit(enviracom::kNotAvailable), 622) << "why a raw 0x7FFF must never be registered";
}

TEST_F(EnviracomMessage, ModesProgramStatesFanAndRelaysMapBothWays) {
    const int core[] = {0, 1, 2, 3, 4};
    // The core and the bus swap off and emergency heat: off is 0 in the core and 2 on the wire.
    // The other three modes keep their numbers.
    const int wire[] = {2, 1, 0, 3, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(enviracom::WireMode(core[i]), wire[i]);
        EXPECT_EQ(enviracom::CoreMode(wire[i]), core[i]);
    }
    // Values outside the table do not pass through: an unknown core mode becomes 255 and an
    // unknown wire mode becomes 5.
    EXPECT_EQ(enviracom::WireMode(5), 255);
    EXPECT_EQ(enviracom::CoreMode(9), 5);
    EXPECT_EQ(enviracom::WireProgramState(0), 0);
    EXPECT_EQ(enviracom::WireProgramState(1), 2);
    // Program states do not all map back to themselves: core 3 is sent as 1, a temporary hold, but
    // a received 1 is read as core 2. Only core 0 and 1 return unchanged.
    EXPECT_EQ(enviracom::WireProgramState(3), 1);
    EXPECT_EQ(enviracom::CoreProgramState(1), 2);
    EXPECT_EQ(enviracom::CoreProgramState(2), 1);
    EXPECT_EQ(enviracom::CoreProgramState(7), 0);
    EXPECT_EQ(enviracom::FanValue(1), 200);
    EXPECT_EQ(enviracom::FanValue(2), 255);
    EXPECT_EQ(enviracom::FanValue(3), 0);
    EXPECT_TRUE(Asserted(802));
    // Heating and cooling each set their own bit, 1 or 2, together with the fan's bit 4, while the
    // fan alone sets just 4.
    EXPECT_EQ(enviracom::RelayBits(0x11), 1 | 4);
    EXPECT_EQ(enviracom::RelayBits(0x01), 2 | 4);
    EXPECT_EQ(enviracom::RelayBits(0x02), 4);
    EXPECT_EQ(enviracom::RelayBits(0x10), 0);
}

TEST_F(EnviracomMessage, TheBufferCutsLinesAtCrOrLfAfterDroppingNoise) {
    CEnviracomLines lines;
    // The sample mixes CR LF with a lone CR, empty lines, and noise before the M, and stops in the
    // middle of its third message.
    const std::string bytes = "\r\nxx M 22C0 05 R 02 C8 00 2D\r\n[ok]\rL 12C0 01 R";
    lines.Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    std::vector<std::string> taken;
    for (std::string line; lines.TakeLine(&line);) taken.push_back(line);
    EXPECT_EQ(taken, (std::vector<std::string>{"M 22C0 05 R 02 C8 00 2D", "[ok]"}));
    EXPECT_EQ(lines.Count(), 11) << "the unfinished line waits for its end";
    // A buffer that would overflow is emptied and keeps only the first 512 new bytes.
    const std::string flood(600, 'M');
    lines.Append(reinterpret_cast<const std::uint8_t*>(flood.data()), static_cast<int>(flood.size()));
    EXPECT_TRUE(Asserted(976));
    // The 11 waiting bytes are gone as well: had they been kept in front, the new bytes would not
    // fit. With no CR or LF among the bytes kept, there is no line to take.
    EXPECT_EQ(lines.Count(), CEnviracomLines::kSize);
    std::string line;
    EXPECT_FALSE(lines.TakeLine(&line));
}

}  // namespace
