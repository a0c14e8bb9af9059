// The XiVA frame byte for byte, the shared sequence letter, and the readers of reply lines and
// texts, each against the cases their protocol gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergetext.h"

namespace {

// Checks how a request is framed, how a reply line is taken apart and how texts are converted,
// each from tables of literal cases. Requests draw their letter from one counter shared by the
// whole process, so the fixture resets it before each test; without that, the expected letters
// would depend on which tests ran earlier. The readers walk a text through a position passed by
// reference, and much of what is checked is where that position stands after a hit, a miss or a
// cut value.
class ImergeCommandTest : public testing::Test {
protected:
    void SetUp() override { ResetSequenceLetter(); }
};

TEST_F(ImergeCommandTest, RequestBytesForSendersAndZones) {
    struct Case {
        const char* sender;
        int zone;
        const char* bytes;
    };
    // The order of the rows matters: each request takes the next letter, B to H. Zone 0 is
    // addressed as "server" and 1 and 8 as Z01 and Z08, while 9 and -1 lose the whole "#...#@...@"
    // part yet still use up a letter.
    const Case cases[] = {
        {nullptr, 0, "#qm#@server@B$PING$<RESET>~\r\n"},  {nullptr, 1, "#qm#@Z01@C$PING$<RESET>~\r\n"},
        {nullptr, 8, "#qm#@Z08@D$PING$<RESET>~\r\n"},     {nullptr, 9, "E$PING$<RESET>~\r\n"},
        {nullptr, -1, "F$PING$<RESET>~\r\n"},             {"audio", 0, "#audio#@server@G$PING$<RESET>~\r\n"},
        {"videoDB", 3, "#videoDB#@Z03@H$PING$<RESET>~\r\n"}};
    for (const Case& c : cases) {
        const CImergeCommand request = c.sender ? CImergeCommand(c.sender, c.zone, "$PING$<RESET>") : CImergeCommand(c.zone, "$PING$<RESET>");
        EXPECT_EQ(std::string(request.Text()), c.bytes);
        EXPECT_EQ(request.Length(), static_cast<int>(std::string(c.bytes).size()));
        // The sender stays "qm" even for zones 9 and -1, whose frames do not carry it.
        EXPECT_STREQ(request.Sender(), c.sender ? c.sender : "qm");
        EXPECT_EQ(request.Timeout(), CImergeCommand::kDefaultTimeoutMs);
    }
}

TEST_F(ImergeCommandTest, OneLetterForThePlugInBFirstWrappingToA) {
    std::string letters;
    // Zones 0 to 9 take turns, so the headerless zone 9 is shown to share the same run of letters.
    // 27 requests give the 25 letters B to Z, then A and B.
    for (int i = 0; i < 27; ++i) letters += CImergeCommand(i % 10, "$PING$").Letter();
    EXPECT_EQ(letters, "BCDEFGHIJKLMNOPQRSTUVWXYZAB");
    EXPECT_EQ(NextSequenceLetter(), 'C');
}

TEST_F(ImergeCommandTest, ParseHeaderCases) {
    struct Case {
        const char* text;
        int result, zone;
        const char* destination;
        int kind;
        char letter;
        const char* rest;
    };
    // The letter comes from behind "$ACK$", not from the header: "@x$ACK$D" gives D. Z03 is zone 3
    // but Z05 becomes 0. An unknown "$XY$" is stepped over, and a result tag such as "<OK>" is
    // consumed while "<ID>4" is left to the caller. Without a "$" part the result is 0, though the
    // destination is already filled in.
    const Case cases[] = {
        {"#Z03#@audio@x$UPDATE$<PLAYQUEUE>1", 1, 3, "audio", kReplyUpdate, 0, "<PLAYQUEUE>1"},
        {"#Z05#@audio@x$UPDATE$<PLAYQUEUE>1", 1, 0, "audio", kReplyUpdate, 0, "<PLAYQUEUE>1"},
        {"#server#@qm@C$ACK$C<ERROR>", 1, 0, "qm", kReplyError, 'C', ""},
        {"#server#@qm@C$ACK$C<ID>4", 1, 0, "qm", kReplyAck, 'C', "<ID>4"},
        {"#server#@qm@C$ACK$C<OK><ID>4", 1, 0, "qm", kReplyOk, 'C', "<ID>4"},
        {"#server#@qm@C$ACK$C<RXD>", 1, 0, "qm", kReplyReceived, 'C', ""},
        {"#server#@qm@C$ACK$C<WARNING>", 1, 0, "qm", kReplyWarning, 'C', ""},
        {"#Z01#@abcdefghijkl@x$ACK$D<OK>", 1, 1, "abcdefghi", kReplyOk, 'D', ""},
        {"#server#@qm@C$XY$UPDATE$<A>", 1, 0, "qm", kReplyUpdate, 0, "<A>"},
        {"#server#@qm@C<POWER>", 0, 0, "qm", kReplyNone, 0, ""},
        {"#unclosed", 0, 0, "", kReplyNone, 0, ""},
        {"#s#@qm@C$ACK$", 1, 0, "qm", kReplyAck, 0, ""},
    };
    for (const Case& c : cases) {
        // Zone and letter start at values no row expects, so the rows that fail also prove that
        // both are written.
        int pos = 0, zone = -1, kind = 9;
        char letter = 'q';
        // Ten bytes hold nine characters and the closing zero, hence "abcdefghijkl" comes back as
        // "abcdefghi".
        char destination[10] = "";
        EXPECT_EQ(ParseHeader(c.text, pos, zone, destination, kind, letter), c.result) << c.text;
        EXPECT_EQ(zone, c.zone) << c.text;
        EXPECT_STREQ(destination, c.destination) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(letter, c.letter) << c.text;
        // The position must stand where the payload begins; in the two failing rows it has run to
        // the end of the text.
        EXPECT_STREQ(c.text + pos, c.rest) << c.text;
    }
}

TEST_F(ImergeCommandTest, NextTagFindAfterCopyValueAndFindValue) {
    const char* text = "<SEARCH><CACHE><OPEN>ARTIST<BOGUS>1<MARKER>M7~";
    std::vector<int> codes;
    int pos = 0, code = 0;
    while (NextTag(text, pos, code)) codes.push_back(code);
    // An unknown tag such as "<BOGUS>" still counts as found, with kTagNone as its code, so a loop
    // on the return value does not stop there.
    EXPECT_EQ(codes, (std::vector<int>{kTagSearch, kTagCache, kTagOpen, kTagNone, kTagMarker}));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pos, static_cast<int>(std::string(text).size()));
    pos = 0;
    EXPECT_EQ(NextTag("<UNCLOSED", pos, code), 0);

    pos = 0;
    // A miss leaves the position alone, so another tag can be looked for from the same place.
    EXPECT_EQ(FindAfter(text, pos, "<MISSING>"), 0);
    EXPECT_EQ(pos, 0);
    ASSERT_EQ(FindAfter(text, pos, "<OPEN>"), 1);
    char value[8];
    CopyValue(text, pos, value, sizeof value);
    EXPECT_STREQ(value, "ARTIST");
    EXPECT_EQ(text[pos], '<');
    pos = 0;
    ASSERT_EQ(FindAfter(text, pos, "<OPEN>"), 1);
    CopyValue(text, pos, value, 4);
    EXPECT_STREQ(value, "ART");
    EXPECT_EQ(text[pos], 'I');

    const char* row = "<ROW>12<COL>Abba<COL>Arrival<COL>1976~";
    pos = 0;
    char field[16];
    ASSERT_EQ(FindValue(row, pos, "<ROW>", field, sizeof field), 1);
    EXPECT_STREQ(field, "12");
    EXPECT_STREQ(row + pos, "<COL>Abba<COL>Arrival<COL>1976~");
    std::vector<std::string> columns;
    while (FindValue(row, pos, "<COL>", field, 5)) columns.push_back(field);
    // A cut value leaves the rest of it unread; the walk goes on at the next column.
    EXPECT_EQ(columns, (std::vector<std::string>{"Abba", "Arri", "1976"}));
    const int before = pos;
    // "<ROW>" does stand in the text, but before the position: the search only runs forward, and a
    // miss does not move it.
    EXPECT_EQ(FindValue(row, pos, "<ROW>", field, sizeof field), 0);
    EXPECT_EQ(pos, before);
}

TEST_F(ImergeCommandTest, SetReplyAndGetValue) {
    CImergeCommand reply;
    EXPECT_EQ(reply.Length(), 0);
    const std::string line = "#server#@qm@K$ACK$K<OK><HAS>/covers/<PORT>80~";
    reply.SetReply(line.data(), static_cast<int>(line.size()));
    EXPECT_EQ(reply.Letter(), 'K');
    std::string value = "kept";
    // A miss must not touch the caller's string, so a default put there beforehand survives.
    EXPECT_EQ(reply.GetValue("NONE", value), 0);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(reply.GetValue("HAS", value), 1);
    EXPECT_EQ(value, "/covers/");
    EXPECT_EQ(reply.GetValue("PORT", value), 1);
    EXPECT_EQ(value, "80");
    EXPECT_EQ(reply.GetValue(std::string(254, 'T').c_str(), value), 0);
    reply.SetReply("#one@", 5);
    // A line with no letter gives the character '0' here, whereas ParseHeader reports a missing
    // letter as a zero byte.
    EXPECT_EQ(reply.Letter(), '0');
}

TEST_F(ImergeCommandTest, TextFunctions) {
    struct Fold {
        const char* in;
        const char* out;
    };
    // The doubled backslash makes each escape four plain characters, "\", "x" and two hex digits
    // of either case. Codes without a folded form here (41), cut escapes and non-hex digits stay
    // as they are.
    for (const Fold& c : {Fold{"Caf\\xE9", "Cafe"}, Fold{"\\xC9t\\xe9", "Ete"}, Fold{"\\x41BC", "\\x41BC"},
                          Fold{"Don\\xB4t", "Don't"}, Fold{"end\\xE", "end\\xE"}, Fold{"\\xZZ", "\\xZZ"},
                          Fold{"Bj\\xF6rk \\xFF\\xD8", "Bjork yO"}}) {
        std::string text = c.in;
        // The text shrinks in place while the std::string keeps its old size, so the result is
        // compared as a zero-ended string.
        FoldLatinEscapes(text.data());
        EXPECT_STREQ(text.c_str(), c.out) << c.in;
    }
    EXPECT_EQ(ParseLengthSeconds("0001:02:03"), 3723);
    // One hour digit is not enough for this reader, though ParseTimeSeconds below accepts it.
    EXPECT_EQ(ParseLengthSeconds("1:02:03"), 0);
    EXPECT_EQ(ParseTimeSeconds("1:00:01"), 3601);
    EXPECT_EQ(ParseTimeSeconds("0:03:45"), 225);
    // The sum would be 36,609,996,339 seconds; it is held at the largest 32-bit int instead of
    // wrapping.
    EXPECT_EQ(ParseTimeSeconds("9999999:9999999:9999999"), 2147483647);
    char fields[] = "NAME|GUID||MUID";
    int pos = 0;
    std::vector<std::string> seen;
    while (char* field = NextBarField(fields, pos)) seen.push_back(field);
    // The empty field between two bars comes back as an empty string, not null, so the loop goes
    // on to "MUID".
    EXPECT_EQ(seen, (std::vector<std::string>{"NAME", "GUID", "", "MUID"}));
    EXPECT_EQ(SameText("abc", "abc"), 1);
    EXPECT_EQ(SameText("abc", "abcd"), 0);
    EXPECT_EQ(SameText("abc", "abC"), 0);
}

}  // namespace
