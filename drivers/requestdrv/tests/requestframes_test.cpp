// The control port's command records and frame splitting, and the roll-call reply reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/requestdrv/requestcommand.h"
#include "drivers/requestdrv/requestframes.h"
#include "drivers/requestdrv/rollcall.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const CRequestCommand& command) { return Bytes(command.Bytes(), command.Bytes() + command.Length()); }

TEST(RequestCommandTest, ZoneBytesAndBuilders) {
    EXPECT_EQ(Of(*CRequestCommand::Make('0', 0x0E, 0xF2)), (Bytes{'0', 0x0E, 0xF2, 0xFF, 0xFB}));
    EXPECT_EQ(CRequestCommand::Make('0', 0x0E, 0xF2)->Zone(), 0xF2);
    EXPECT_EQ(Of(*CRequestCommand::Make('3', 'm', '+', 0xF4)), (Bytes{'3', 'm', '+', 0xF4, 0xFF, 0xFB}));
    // The Fusion servers' zone byte 0xFF adds nothing.
    const auto fusion = CRequestCommand::Make('I', 40, 0xFF);
    EXPECT_EQ(Of(*fusion), (Bytes{'I', 40}));
    EXPECT_EQ(fusion->Zone(), 0);
    EXPECT_EQ(Of(*CRequestCommand::Make('_', 0xA1)), (Bytes{'_', 0xA1}));
    CRequestCommand full;
    for (int i = 0; i < 300; ++i) full.AppendByte(i);
    EXPECT_EQ(full.Length(), CRequestCommand::kCapacity);
}

struct Split {
    std::vector<Bytes> frames;
    CRequestFrames buffer;
    void Take(const Bytes& bytes) {
        buffer.Take(bytes.data(), static_cast<int>(bytes.size()),
                    [this](const std::uint8_t* frame, int n) { frames.emplace_back(frame, frame + n); });
    }
};

TEST(RequestFramesTest, FramesEndAtFFFAOrFFFBOnly) {
    Split s;
    s.Take({0x32, 0x11, 0x05, 0x02, 0xF1, 0xFF, 0xFB, 0x32});
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0].size(), 7u);
    EXPECT_EQ(s.buffer.Count(), 1);
    // 0xFF 0xFC is no end; the frame continues into the next read and ends at 0xFF 0xFA.
    s.Take({0xFF, 0xFC, 0x01});
    EXPECT_EQ(s.frames.size(), 1u);
    s.Take({0xFF});
    s.Take({0xFA, 'A', 0xFF, 0xFB});
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frames[1], (Bytes{0x32, 0xFF, 0xFC, 0x01, 0xFF, 0xFA}));
    EXPECT_EQ(s.frames[2], (Bytes{'A', 0xFF, 0xFB}));
    EXPECT_EQ(s.buffer.Count(), 0);
}

TEST(RequestFramesTest, AFrameWithoutItsEndIsKeptUntilTheBufferIsFull) {
    Split s;
    Bytes open(1000, 0x41);
    s.Take(open);
    EXPECT_EQ(s.buffer.Count(), 1000);
    EXPECT_FALSE(s.buffer.Overruns(24));
    EXPECT_TRUE(s.buffer.Overruns(25));
    // What does not fit is not taken.
    s.Take(Bytes(100, 0x42));
    EXPECT_EQ(s.buffer.Count(), CRequestFrames::kSize);
    EXPECT_TRUE(s.frames.empty());
}

TEST(RollCallTest, RepliesAreReadByKey) {
    const CRollCallReply reply =
        ReadRollCall("ARQName: Living Room Server \r\nCtrlPort:3663\nHDAddress:  10.0.0.5\nNoColon");
    EXPECT_EQ(reply.name, "Living_Room_Server");
    EXPECT_EQ(reply.ctrlPort, "3663");
    EXPECT_EQ(reply.hdAddress, "10.0.0.5");
    EXPECT_EQ(RollCallValue("NoColon", "NoColon"), "");
    EXPECT_EQ(RollCallValue("Other: 1", "ARQName"), "");
    EXPECT_EQ(kRollCallBytes, 18);
}

TEST(RollCallTest, OnlyPlainNamesBecomePathsAndShares) {
    struct Case {
        std::string name;
        bool plain;
    };
    for (const Case& c : {Case{"F3000-Den_2", true}, Case{"", false}, Case{std::string(63, 'a'), true},
                          Case{std::string(64, 'a'), false}, Case{"..\\etc", false}, Case{"a/b", false},
                          Case{"name\\MP3s", false}, Case{"caf\xC3\xA9", false}})
        EXPECT_EQ(IsServerName(c.name), c.plain) << c.name;
}

}  // namespace
