// The ESCX message format: commands encoded byte for byte and received lines read field by field,
// every offset checked against the line.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "drivers/escientdrv/escient.h"
#include "varkel/runtime/calllog.h"

namespace {

// Encodes commands into a caller's buffer and parses hand-written lines, comparing the bytes or
// fields with literals. Each test gets a fresh fixture that switches the shared call log on and
// empties it, so an assertion text found there was logged by that test. Parsing passes the line's
// length with its pointer, which lets the cases cut a line at any byte.
class EscientFormatTest : public testing::Test {
protected:
    EscientFormatTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~EscientFormatTest() override { CCallLog::Enable(false); }
    static CEscientParser Parse(const std::string& line) { return CEscientParser(line.data(), static_cast<int>(line.size())); }
};

TEST_F(EscientFormatTest, APlayCommandIsEncodedByteForByte) {
    CEscientCommand play(20, 5);
    play.AddNumber2(1);
    play.AddNumber4(12);
    play.AddNumber4(3);
    play.AddNumber4(1);
    char buffer[CEscientCommand::kSendBuffer] = {};
    int length = 0;
    ASSERT_TRUE(play.Encode(buffer, sizeof buffer, &length));
    // After ESCX come class 20, code 05 and the field count 004; each field then has a four-digit
    // length before its text, so 1 written with two digits becomes 0002 01 and 12 written with
    // four becomes 0004 0012.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "ESCX2005004000201000400120004000300040001\r");

    CEscientCommand key(10, 57);
    ASSERT_TRUE(key.Encode(buffer, sizeof buffer, &length));
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "ESCX1057000\r");
}

TEST_F(EscientFormatTest, AMessageAboveTheSendBufferIsRefused) {
    CEscientCommand big(20, 5);
    big.AddField(std::string(240, 'x'));  // 11 + 4 + 240 + 1 = 256 bytes: fits
    char buffer[CEscientCommand::kSendBuffer] = {};
    int length = 0;
    EXPECT_TRUE(big.Encode(buffer, sizeof buffer, &length));
    EXPECT_EQ(length, 256);
    // The two-digit field needs 4 + 2 bytes more, 262 in all. Adding it raises no complaint; the
    // refusal comes from Encode.
    big.AddNumber2(1);
    // Reset because the previous call left 256 here; a refused Encode must not report a length.
    length = 0;
    EXPECT_FALSE(big.Encode(buffer, sizeof buffer, &length));
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(escient, 327)"));
}

TEST_F(EscientFormatTest, ReadsTheHeaderAndFields) {
    const CEscientParser status = Parse("ESCX0204003" "00011" "0003abc" "0000");
    EXPECT_TRUE(status.IsEscient());
    EXPECT_EQ(status.MessageClass(), 2);
    EXPECT_EQ(status.MessageCode(), 4);
    EXPECT_EQ(status.FieldCount(), 3);
    EXPECT_EQ(status.FieldNumber(0), 1);
    EXPECT_EQ(status.FieldText(1, 256), "abc");
    EXPECT_EQ(status.FieldText(2, 256), "");
    // An empty field and an absent one both read as -1 in number form. Just the text form tells
    // them apart: an empty string against no value.
    EXPECT_EQ(status.FieldNumber(2), -1);
    EXPECT_FALSE(status.FieldText(3, 256));  // the index equals the count
    EXPECT_EQ(status.FieldNumber(3), -1);
    // Length 0011 covers eleven nines, more than an int holds, so the number stops at INT_MAX
    // instead of wrapping.
    EXPECT_EQ(Parse("ESCX0204001" "001199999999999").FieldNumber(0), INT_MAX);
}

TEST_F(EscientFormatTest, WhatLiesBeyondTheLineFails) {
    struct Case {
        const char* line;
        int messageClass, code, count;
        int field;     // the field asked for
        bool present;  // whether it is read
    };
    // The count is reported as the header states it, even when fewer fields follow; each field is
    // checked when it is asked for. In the third row the length says 5 but two bytes remain, so
    // field 0 has no value while the count still reads 2.
    const Case cases[] = {
        {"ESCX02", 2, -1, -1, 0, false},              // header cut short: numbers beyond read -1
        {"ESCX0204", 2, 4, -1, 0, false},
        {"ESCX0204002" "0005ab", 2, 4, 2, 0, false},  // a length past the line
        {"ESCX0204003" "0001x", 2, 4, 3, 0, true},    // a count beyond the fields there
        {"ESCX0204003" "0001x", 2, 4, 3, 1, false},
        {"ESCX0204001" "00x1y", 2, 4, 1, 0, false},   // a length that is no number
    };
    for (const Case& c : cases) {
        const CEscientParser line = Parse(c.line);
        EXPECT_EQ(line.MessageClass(), c.messageClass) << c.line;
        EXPECT_EQ(line.MessageCode(), c.code) << c.line;
        EXPECT_EQ(line.FieldCount(), c.count) << c.line;
        EXPECT_EQ(line.FieldText(c.field, 256).has_value(), c.present) << c.line;
    }
    EXPECT_FALSE(Parse("HELLO0204001").IsEscient());
}

TEST_F(EscientFormatTest, ALongFieldIsCutToTheCapacity) {
    const CEscientParser line = Parse("ESCX2008001" "0010abcdefghij");
    char bytes[4];
    int length = 0;
    ASSERT_TRUE(line.FieldAt(0, bytes, &length, 4));
    // Built with an explicit size, since the four bytes fill the array and leave no room for a
    // terminator.
    EXPECT_EQ(std::string(bytes, 4), "abcd");
    EXPECT_EQ(length, 4);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(escient, 226)"));
}

TEST_F(EscientFormatTest, AnOverlongLineParsesAsEmpty) {
    // The start is a valid header, so a class of -1 shows that the whole line is dropped, not
    // shortened to what fits.
    const std::string line = "ESCX0207000" + std::string(CEscientParser::kMaxLine, 'x');
    const CEscientParser parsed = Parse(line);
    EXPECT_FALSE(parsed.IsEscient());
    EXPECT_EQ(parsed.MessageClass(), -1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(escient, 132)"));
}

TEST_F(EscientFormatTest, AFullBufferKeepsItsContent) {
    CEscientBuffer buffer(2);
    EXPECT_TRUE(buffer.PutByte('a'));
    EXPECT_TRUE(buffer.PutByte('b'));
    EXPECT_EQ(buffer.Room(), 0);
    EXPECT_FALSE(buffer.PutByte('c'));
    EXPECT_EQ(std::string(buffer.Data(), 2), "ab");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(escient, 112)"));
    buffer.Clear();
    EXPECT_EQ(buffer.Room(), 2);
    EXPECT_EQ(buffer.Data()[0], '\0');
}

}  // namespace
