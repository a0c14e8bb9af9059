// The receive side of the Omni line: frames cut from the bytes as they come, on the fake clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/haidrv/haiframebuffer.h"
#include "drivers/haidrv/haimessage.h"
#include "platform/clock.h"
#include "varkel/runtime/calllog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Frame(int type, const Bytes& data) {
    CHAIMessage message(type);
    for (std::uint8_t byte : data) message.Append(byte);
    message.AppendCRC();
    return {message.Bytes(), message.Bytes() + message.Size()};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HAIFrameBufferTest : public testing::Test {
protected:
    HAIFrameBufferTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~HAIFrameBufferTest() override { CCallLog::Enable(false); }

    void Receive(const Bytes& bytes) { buffer.Receive(bytes.data(), static_cast<int>(bytes.size())); }

    platform::FakeClock clock;
    std::vector<Bytes> frames;
    std::vector<std::string> drops;
    CHAIFrameBuffer buffer{[this](const std::uint8_t* frame, int length) { frames.emplace_back(frame, frame + length + 4); },
                           [this](const char* why) { drops.emplace_back(why); }};
};

TEST_F(HAIFrameBufferTest, JoinsAFrameSplitOverTwoReceivesAndDropsNoiseBeforeIt) {
    const Bytes status = Frame(22, {0x22, 0x80, 0x00, 0x7F});
    Receive(Bytes{0x00, 0x13, 0xFF} + Bytes(status.begin(), status.begin() + 4));
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(buffer.Partial());
    Receive(Bytes(status.begin() + 4, status.end()) + Frame(5, {}));
    EXPECT_EQ(frames, (std::vector<Bytes>{status, Frame(5, {})}));
    EXPECT_EQ(buffer.Size(), 0);
    EXPECT_FALSE(buffer.Partial());
}

TEST_F(HAIFrameBufferTest, DropsAFrameWithABadCrcAndFindsTheNextStart) {
    for (int corrupt : {2, 4, 5, 6}) {
        frames.clear();
        Bytes bad = Frame(35, {0x31, 0x00});
        bad[static_cast<std::size_t>(corrupt)] ^= 0x01;
        Receive(bad + Frame(35, {0x04, 0x05}));
        EXPECT_EQ(frames, (std::vector<Bytes>{Frame(35, {0x04, 0x05})})) << corrupt;
        EXPECT_EQ(buffer.Size(), 0);
    }
    EXPECT_EQ(drops, (std::vector<std::string>(4, "Bad Checksum")));
}

TEST_F(HAIFrameBufferTest, DropsAStalledFrameOnlyAfter750MsAndParsesTheBytesAfterIt) {
    // The stalled frame claims more bytes than follow it, so the whole reply behind it waits too.
    Receive(Bytes{0x5A, 0x20, 0x16, 0x01} + Frame(5, {}));
    clock.Advance(400);
    Receive({});
    clock.Advance(350);
    EXPECT_FALSE(buffer.DropStalled());
    clock.Advance(1);
    EXPECT_TRUE(buffer.DropStalled());
    EXPECT_EQ(frames, (std::vector<Bytes>{Frame(5, {})}));
    EXPECT_FALSE(buffer.DropStalled());
}

TEST_F(HAIFrameBufferTest, ReportsAZeroLengthAndSkipsItsFourBytes) {
    Receive(Bytes{0x5A, 0x00, 0x5A, 0x5A} + Frame(5, {}));
    EXPECT_EQ(CCallLog::Count("AssertWrap(.\\haii.cpp, 707)"), 1);
    EXPECT_EQ(frames, (std::vector<Bytes>{Frame(5, {})}));
}

TEST_F(HAIFrameBufferTest, EmptiesItselfBeforeBytesThatWouldOverflowIt) {
    // Without the emptying the held start would swallow the reply's first bytes.
    Receive(Bytes{0x5A, 0x10, 0x16, 0x01});
    const Bytes reply = Frame(20, {1, 2, 3});
    Receive(Bytes(CHAIFrameBuffer::kCapacity - 3 - reply.size(), 0x00) + reply);
    EXPECT_EQ(drops, (std::vector<std::string>{"Receive buffer overflow"}));
    EXPECT_EQ(frames, (std::vector<Bytes>{reply}));
    // Of one receive larger than the buffer only the first 1024 bytes are taken.
    Receive(reply + Bytes(CHAIFrameBuffer::kCapacity, 0x00) + reply);
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(buffer.Size(), 0);
}

}  // namespace
