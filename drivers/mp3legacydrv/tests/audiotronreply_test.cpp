// The status page reader: its lines, the values by key and the state texts.
#include <gtest/gtest.h>

#include "drivers/mp3legacydrv/audiotronreply.h"

namespace {

using namespace AudioTronReply;

// Hands the reader a pointer and a length, not a C string, so that zero bytes inside the text
// reach it and can act as line ends.
std::vector<std::string> Lines(const std::string& text) { return SplitReplyLines(text.data(), static_cast<int>(text.size())); }

TEST(AudioTronReply, LinesEndAtLineFeedsAndZerosAndTheUnendedRestIsNone) {
    // The carriage return stays on the line, the empty line yields nothing, and "rest" is left out
    // because no line end follows it.
    EXPECT_EQ(Lines(std::string("a=1\r\n\nb=2\0c=3\nrest", 18)), (std::vector<std::string>{"a=1\r", "b=2", "c=3"}));
    EXPECT_TRUE(Lines("").empty());
    EXPECT_TRUE(SplitReplyLines(nullptr, 5).empty());
}

TEST(AudioTronReply, ValuesByKeyInAnyCaseTrimmedAndLinesWithoutEqualsSkipped) {
    const std::vector<std::string> lines = Lines("no equals\n=Playing\nstate = x\nSTATE=  Paused \r\nState=Playing\nCurrVolume=\n");
    // "state = x" is passed over because the space before the equals sign belongs to its key.
    // "STATE" then matches and wins over the later "State". A missing key gives the same empty
    // text as an empty value.
    EXPECT_EQ(GetReplyValue(lines, "State"), "Paused");
    EXPECT_EQ(GetReplyValue(lines, "CurrVolume"), "");
    EXPECT_EQ(GetReplyValue(lines, "Version"), "");
}

TEST(AudioTronReply, StateTexts) {
    const char* const texts[] = {"inactive", "Opening", "closing", "closed", "buffering", "buffered",
                                 "playing",  "PAUSED",  "stopped", "unknown", "stopping"};
    for (int code = 0; code <= kStopping; ++code) EXPECT_EQ(ParseDeviceState(texts[code]), code) << texts[code];
    // The whole text must match, with nothing trimmed, so a value has to come through
    // GetReplyValue first.
    for (const char* text : {"", "play", "Playing\r", "stopped "}) EXPECT_EQ(ParseDeviceState(text), kUnknown) << text;
}

}  // namespace
