// The command record and the cutting of the line into frames, on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/marantzdrv/marantzcommand.h"
#include "drivers/marantzdrv/marantzframecutter.h"
#include "varkel/runtime/calllog.h"

namespace {

std::string FrameOf(const CMarantzCommand& command) { return std::string(command.Frame(), command.Length()); }

TEST(MarantzCommand, FrameIsAtTextAndCrWithTheEchoKeyFromBytesTwoToFour) {
    const CMarantzCommand volume("VOL:0-20");
    EXPECT_EQ(FrameOf(volume), "@VOL:0-20\r");
    EXPECT_EQ(volume.ReplyKey(), CMarantzCommand::PackKey("OL:"));
    EXPECT_EQ(FrameOf(CMarantzCommand("PWR:2")), std::string("\x40\x50\x57\x52\x3A\x32\x0D"));
    EXPECT_EQ(volume.ReplyTimeout(), 600);
    EXPECT_EQ(volume.HoldOff(), 0);
    EXPECT_EQ(volume.Key(), CMarantzCommand::kNoKey);
    // 62 characters still fit with their CR; a longer text is cut and loses it.
    EXPECT_EQ(FrameOf(CMarantzCommand(std::string(62, 'x').c_str())), "@" + std::string(62, 'x') + "\r");
    const CMarantzCommand cut(std::string(80, 'x').c_str());
    EXPECT_EQ(FrameOf(cut), "@" + std::string(63, 'x'));
    EXPECT_EQ(cut.TextLength(), 63);
}

TEST(MarantzCommand, VolumeAndToneKeysDifferByZoneAndKind) {
    using C = CMarantzCommand;
    const std::vector<int> keys = {C::KeyOf(C::kVolume, 0), C::KeyOf(C::kBass, 0), C::KeyOf(C::kTreble, 0),
                                   C::KeyOf(C::kVolume, 1), C::KeyOf(C::kVolume, 4)};
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i], keys[j]) << i << " " << j;
}

class FrameCutterTest : public testing::Test {
protected:
    FrameCutterTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~FrameCutterTest() override { CCallLog::Enable(false); }
    int Take(const std::string& bytes) {
        return cutter.Take(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    std::vector<std::string> frames;
    CMarantzFrameCutter cutter{[this](char* frame, int length) { frames.emplace_back(frame, length); }};
};

TEST_F(FrameCutterTest, NoiseBeforeTheAtIsDroppedAndFramesComeInOrder) {
    EXPECT_EQ(Take("xx@PWR:2\r"), 1);
    EXPECT_EQ(frames, (std::vector<std::string>{"@PWR:2\r"}));
    Take("@VOL:-27\r@AMT:1\r");
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], "@VOL:-27\r");
    EXPECT_EQ(frames[2], "@AMT:1\r");
    EXPECT_EQ(cutter.Buffered(), 0);
}

TEST_F(FrameCutterTest, SplitFrameWaitsForItsCrAndAShortRemainderForMoreBytes) {
    Take("@SRC:");
    EXPECT_TRUE(frames.empty());
    Take("22\r@MS");
    EXPECT_EQ(frames, (std::vector<std::string>{"@SRC:22\r"}));
    // Three bytes after a frame are left unscanned, even with a CR among them.
    EXPECT_EQ(cutter.Buffered(), 3);
    Take("\r");
    EXPECT_EQ(frames.back(), "@MS\r");
    Take("noise without a start");
    EXPECT_EQ(cutter.Buffered(), 0);
}

TEST_F(FrameCutterTest, OverlongChunkIsRefusedAndOverflowEmptiesTheBuffer) {
    Take("@VOL:");
    EXPECT_EQ(Take(std::string(512, 'x')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzi, 286)"));
    EXPECT_EQ(cutter.Buffered(), 5);
    Take(std::string(300, 'y'));
    EXPECT_EQ(Take("@" + std::string(300, 'z')), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzi, 292)"));
    Take("\r@PWR:1\r");
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.back(), "@PWR:1\r");
}

}  // namespace
