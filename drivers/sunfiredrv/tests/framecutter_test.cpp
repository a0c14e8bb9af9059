// The two receivers' byte streams cut into messages, chunk by chunk as the line brings them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drivers/sunfiredrv/sunfire401framecutter.h"
#include "drivers/sunfiredrv/sunfireframecutter.h"
#include "varkel/runtime/calllog.h"

namespace {

using Messages = std::vector<std::pair<std::string, int>>;  // text up to its zero byte, length

// Collects what a cutter hands out. The callback captures this, so a Cut has to stay where it was
// built: a copy's cutter would still write to the first one's list.
template <typename Cutter>
struct Cut {
    // The text is read up to its zero byte, and the length is kept beside it because the two can
    // differ. A message cut by length counts one more than its text, "*MUTON" giving 7; one cut by
    // the next star counts just its text, "*VOL04" giving 6.
    Cut() : cutter([this](char* message, int length) { messages.emplace_back(std::string(message), length); }) {}
    int Take(const std::string& bytes) {
        return cutter.Take(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // Declared before the cutter, so it is built first and destroyed last, and the callback has a
    // live list throughout the cutter's life.
    Messages messages;
    Cutter cutter;
};

class SunfireFrameCutterTest : public testing::Test {
protected:
    SunfireFrameCutterTest() {
        // The log is static and outlives a test, so it is emptied here; an AssertWrap entry left
        // by an earlier test could otherwise satisfy a check.
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~SunfireFrameCutterTest() override { CCallLog::Enable(false); }
};

TEST_F(SunfireFrameCutterTest, FirstGenerationMessagesEndAtTheNextStarOrAtTheirKindsLength) {
    struct Case {
        std::vector<std::string> chunks;
        Messages messages;
        int buffered;
    };
    const Case cases[] = {
        // Two in one read: the first up to the byte before the second "*", the second by length.
        {{"*PWRON\r*MUTOF\r"}, {{"*PWRON\r", 7}, {"*MUTOF\r", 8}}, 0},
        // A volume report needs 8 bytes, a tuner report 11, the others 6.
        {{"*VOL045"}, {}, 7},
        {{"*VOL045", "0"}, {{"*VOL0450", 9}}, 0},
        {{"*ZVL0040"}, {{"*ZVL0040", 9}}, 0},
        {{"*TUNFM1015"}, {}, 10},
        {{"*TUNFM1015", "0"}, {{"*TUNFM10150", 12}}, 0},
        {{"*SRC1"}, {}, 5},
        {{"*SRC1", "0\r"}, {{"*SRC10\r", 8}}, 0},
        // Noise before the first "*" is dropped; a read without any empties the buffer.
        {{"xx\x01*MUTON"}, {{"*MUTON", 7}}, 0},
        {{"*VOL0", "garbage"}, {{"*VOL0garbage", 13}}, 0},
        {{"noise only"}, {}, 0},
        {{"*VOL04", "*"}, {{"*VOL04", 6}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunks.front());
        Cut<CSunfireFrameCutter> cut;
        // A chunk that completes no message still returns 1.
        for (const std::string& chunk : c.chunks) EXPECT_EQ(cut.Take(chunk), 1);
        EXPECT_EQ(cut.messages, c.messages);
        EXPECT_EQ(cut.cutter.Buffered(), c.buffered);
    }
}

TEST_F(SunfireFrameCutterTest, SecondGenerationMessagesEndAtTheirCR) {
    struct Case {
        std::vector<std::string> chunks;
        Messages messages;
        int buffered;
    };
    // The text stops before the CR but the length is one more: "~1VOLMST0450" has 12 characters
    // and gives 13. In the third case the 4 bytes of "~1SR" stay for the next read.
    const Case cases[] = {
        {{"~1VOLMST0450\r~2POWRSTON\r"}, {{"~1VOLMST0450", 13}, {"~2POWRSTON", 11}}, 0},
        {{"junk~1MUTES", "TOF\r"}, {{"~1MUTESTOF", 11}}, 0},
        {{"~TUNERST08750\r~1SR"}, {{"~TUNERST08750", 14}}, 4},
        {{"no start\r"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunks.front());
        Cut<CSunfire401FrameCutter> cut;
        for (const std::string& chunk : c.chunks) EXPECT_EQ(cut.Take(chunk), 1);
        EXPECT_EQ(cut.messages, c.messages);
        EXPECT_EQ(cut.cutter.Buffered(), c.buffered);
    }
}

TEST_F(SunfireFrameCutterTest, OverlongReadsAndOverflowsAreReportedAndEmptyTheBuffer) {
    Cut<CSunfireFrameCutter> first;
    EXPECT_EQ(first.Take(std::string(128, '*')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfirei, 158)"));
    first.Take("*TUNFM10");
    first.Take(std::string(120, 'x'));  // 128 with what is buffered
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfirei, 165)"));
    EXPECT_TRUE(first.messages.empty());
    EXPECT_EQ(first.cutter.Buffered(), 0);
    // Comes out alone, with nothing of the overflowed "*TUNFM10" in front of it.
    first.Take("*PWRON");
    EXPECT_EQ(first.messages, (Messages{{"*PWRON", 7}}));

    Cut<CSunfire401FrameCutter> second;
    EXPECT_EQ(second.Take(std::string(256, '~')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfire401i, 158)"));
    second.Take("~1SRCEST");
    // 8 bytes held and 248 new ones make 256, the size at which a single read is refused too.
    second.Take(std::string(248, '~'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfire401i, 164)"));
    second.Take("\r~1MUTESTON\r");
    EXPECT_EQ(second.messages.back(), (std::pair<std::string, int>{"~1MUTESTON", 11}));
}

}  // namespace
