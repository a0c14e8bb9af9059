// The dock's frames: built byte for byte, and taken from the line with the resynchronisation the
// dock's noise needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/sonancedrv/iportreceiver.h"
#include "drivers/sonancedrv/sim/iportdock.h"
#include "tests/support/hexpairs.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::IPortDock;

// Builds the vector from the iterators, so an embedded NUL stays and a char above 0x7F arrives as
// its unsigned byte value.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The frames the receiver takes from the bytes, fed in one piece, as "kind code2 data-hex".
std::vector<std::string> Frames(const std::string& bytes, CIPortReceiver& receiver) {
    // An empty string appends nothing, so Frames("", receiver) only drains what an earlier Append
    // left behind.
    receiver.Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    std::vector<std::string> frames;
    while (auto frame = receiver.Next())
        frames.push_back(std::string(1, static_cast<char>(frame->kind)) + " " + std::to_string(frame->code2) + " " +
                         qmtest::HexPairs(frame->data));
    return frames;
}

// The two length bytes count the codes and the data, and the last byte brings the sum of
// everything after the start byte to 0 modulo 256. For play, 49+00+07+38+3C+0B+00+00+00+07 is D6,
// and D6+2A is 100. Its length 7 is three code bytes and a four-byte number, high byte first.
TEST(IPortFrameTest, ACommandIsBuiltByteForByte) {
    CIPortCommand play(11);
    play.SetData(std::uint32_t{7});
    EXPECT_EQ(qmtest::HexPairs(play.Frame()), "2A 49 00 07 38 3C 0B 00 00 00 07 2A");
    CIPortCommand name(40);
    EXPECT_EQ(qmtest::HexPairs(name.Frame()), "2A 49 00 03 38 3C 28 18");
    CIPortCommand toggle(21);
    toggle.SetData(std::uint8_t{1});
    EXPECT_EQ(qmtest::HexPairs(toggle.Frame()), qmtest::HexPairs(Bytes(IPortDock::Frame('I', 0x38, 0x3C, 21, "\x01"))));
}

// The second SetData is refused with a logged assertion and the first data stays, whatever the
// width of the second value. The call log is static, so it is cleared before use and switched off
// again at the end.
TEST(IPortFrameTest, DataIsAttachedOnce) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CIPortCommand select(43);
    select.SetData(std::uint8_t{2});
    select.SetData(std::uint32_t{5});
    EXPECT_EQ(qmtest::HexPairs(select.data), "02");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(iport, "));
    CCallLog::Enable(false);
}

// Each case gives the frames expected and the bytes still buffered afterwards. The length 07 D0 is
// 2000, above the limit, and the good frame behind it is lost with the rest of the buffer. After a
// bad checksum or a wrong kind the search goes on behind the dropped byte, so the good frame that
// follows is still found.
TEST(IPortFrameTest, ReceivedFramesAreCheckedAndResynchronised) {
    const std::string position = IPortDock::Reply(35, IPortDock::Int(3));
    std::string badChecksum = position;
    badChecksum.back() = static_cast<char>(badChecksum.back() + 1);
    std::string wrongKind = position;
    wrongKind[1] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> frames;
        int left;
    };
    const std::vector<Case> cases = {
        {"two frames in one read", position + IPortDock::Frame('M', 0, 0, 6, ""), {"I 35 00 00 00 03", "M 6 "}, 0},
        {"noise before a frame", std::string("\x13\x37", 2) + position, {"I 35 00 00 00 03"}, 0},
        {"a bad checksum costs one byte", badChecksum + position, {"I 35 00 00 00 03"}, 0},
        {"a wrong kind costs one byte", wrongKind + position, {"I 35 00 00 00 03"}, 0},
        {"a length above 1024 empties the buffer", std::string("*I\x07\xD0", 4) + position, {}, 0},
        {"half a frame waits", position.substr(0, 6), {}, 6},
        {"a start byte alone waits", "*", {}, 1},
    };
    for (const Case& c : cases) {
        // A new receiver for each case, since some of them leave bytes waiting that would run into
        // the next one.
        CIPortReceiver receiver;
        EXPECT_EQ(Frames(c.bytes, receiver), c.frames) << c.what;
        EXPECT_EQ(receiver.Length(), c.left) << c.what;
    }
}

// The cut after five bytes falls behind the length, so the receiver already knows how much is
// missing and has to keep what it has. The explicit size 8 keeps the NUL in the name.
TEST(IPortFrameTest, AFrameSplitAcrossReadsIsWhole) {
    const std::string name = IPortDock::Reply(41, std::string("Kitchen\0", 8));
    CIPortReceiver receiver;
    EXPECT_TRUE(Frames(name.substr(0, 5), receiver).empty());
    EXPECT_EQ(Frames(name.substr(5), receiver), std::vector<std::string>{"I 41 4B 69 74 63 68 65 6E 00"});
}

TEST(IPortFrameTest, NumbersAndTextsAreReadWithinTheData) {
    const std::string bytes = IPortDock::Reply(39, IPortDock::Int(12) + "Caf\xC3\xA9");
    CIPortCommand record(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    ASSERT_TRUE(record.valid);
    EXPECT_TRUE(record.IsReply(39));
    EXPECT_EQ(record.Int(0), 12u);
    // The data is nine bytes, four of number and five of text; a number at offset 6 would need
    // bytes 6 to 9, one past the end.
    EXPECT_EQ(record.Int(6), std::nullopt);
    // No NUL: the text ends with the frame, converted to 8-bit text.
    EXPECT_EQ(record.Text(4), "Caf\xE9");
    EXPECT_EQ(record.Text(40), "");
}

// The noise leaves two bytes free, too few for the frame. Append then returns false, yet the new
// bytes are kept: only the old contents are dropped.
TEST(IPortFrameTest, AnOverfullBufferIsEmptiedFirst) {
    CIPortReceiver receiver;
    const std::string noise(CIPortReceiver::kSize - 2, '\x01');
    EXPECT_TRUE(receiver.Append(reinterpret_cast<const std::uint8_t*>(noise.data()), static_cast<int>(noise.size())));
    const std::string frame = IPortDock::Reply(10, IPortDock::Int(4));
    EXPECT_FALSE(receiver.Append(reinterpret_cast<const std::uint8_t*>(frame.data()), static_cast<int>(frame.size())));
    EXPECT_EQ(Frames("", receiver), std::vector<std::string>{"I 10 00 00 00 04"});
}

}  // namespace
