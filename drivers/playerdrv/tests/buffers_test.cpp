// The decoders' input buffer and the wave-buffer pool on their own: what an overflow, a read past
// the end and a keep-and-rewind do, and where PCM goes in the pool.
#include <gtest/gtest.h>

#include "drivers/playerdrv/filebuffer.h"
#include "drivers/playerdrv/wavebuffer.h"
#include "varkel/runtime/calllog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The call log is static and shared by the whole test program, so it is switched on and emptied
// before each test. An entry found later was therefore made by that test, not by an earlier one.
class Buffers : public testing::Test {
protected:
    Buffers() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~Buffers() override { CCallLog::Enable(false); }
    // Assertions are checked through the text they leave in the log, source name and line number
    // included. A changed number in the logged text makes these checks fail.
    static bool Asserted(const char* source, int line) {
        return CCallLog::Contains(std::string("AssertWrap(") + source + ", " + std::to_string(line) + ")");
    }
};

TEST_F(Buffers, TheInputBufferKeepsWhileProbingRemovesWhenReadingAndEmptiesOnOverflow) {
    CFileBuffer input;
    const Bytes bytes{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(input.Append(bytes.data(), 6), 6);
    std::uint8_t out[8] = {};
    EXPECT_EQ(input.Read(out, 4), 4);
    EXPECT_EQ(input.Size(), 6) << "kept";
    // A new buffer keeps what is read, so the four bytes are still there and rewinding makes byte
    // 1 the next one again. With keeping off, a read of 2 leaves 4, and a request for 8 then gets
    // those 4, starting with byte 3.
    input.Rewind();
    input.SetKeep(0);
    EXPECT_EQ(input.Read(out, 2), 2);
    EXPECT_EQ(input.Size(), 4);
    EXPECT_EQ(input.Read(out, 8), 4) << "only what is unread";
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(input.Read(out, 1), 0);
    EXPECT_TRUE(Asserted(".\\filebuffer", 69));

    // This leaves 10 bytes free. The first six fit and leave 4, so the next six overflow. The old
    // content is given up and only the new six bytes remain.
    const Bytes block(CFileBuffer::kCapacity - 10, 9);
    EXPECT_EQ(input.Append(block.data(), static_cast<int>(block.size())), static_cast<int>(block.size()));
    EXPECT_EQ(input.Append(bytes.data(), 6), 6);
    EXPECT_FALSE(Asserted(".\\filebuffer", 96));
    EXPECT_EQ(input.Append(bytes.data(), 6), 6) << "emptied first, then taken";
    EXPECT_TRUE(Asserted(".\\filebuffer", 96));
    EXPECT_EQ(input.Size(), 6);
    // Consuming more than is held stops at empty; the size doesn't go negative.
    input.Consume(100);
    EXPECT_EQ(input.Size(), 0);
}

TEST_F(Buffers, OnlyFullWaveBuffersBecomeReadyAndMonoIsWrittenToBothChannels) {
    CWAVEBuffer pool;
    const Bytes half(CWAVEBuffer::kBufferBytes / 2, 7);
    pool.WriteBytes(half.data(), static_cast<int>(half.size()));
    EXPECT_EQ(pool.ReadyCount(), 0);
    pool.WriteBytes(half.data(), static_cast<int>(half.size()));
    EXPECT_EQ(pool.ReadyCount(), 1);
    EXPECT_EQ(pool.FreeCount(), CWAVEBuffer::kBuffers - 1);

    const Bytes mono{0x34, 0x12, 0x78, 0x56};
    pool.WriteMonoAsStereo(mono.data(), 4);
    // Four mono bytes take eight in the pool, so this filler completes the second buffer exactly.
    Bytes rest(CWAVEBuffer::kBufferBytes - 8, 0);
    pool.WriteBytes(rest.data(), static_cast<int>(rest.size()));
    ASSERT_EQ(pool.ReadyCount(), 2);
    // The first call takes the buffer of sevens out of the way, since ready buffers come in the
    // order they were filled.
    pool.NextReady();
    platform::WAVEHDR* second = pool.NextReady();
    EXPECT_EQ(Bytes(second->lpData, second->lpData + 8), (Bytes{0x34, 0x12, 0x34, 0x12, 0x78, 0x56, 0x78, 0x56}));

    pool.ReturnHeader(second);
    EXPECT_EQ(pool.FreeCount(), CWAVEBuffer::kBuffers - 1);
    pool.ReturnHeader(second);
    EXPECT_EQ(pool.FreeCount(), CWAVEBuffer::kBuffers - 1) << "one already free is left alone";
    platform::WAVEHDR stranger;
    pool.ReturnHeader(&stranger);
    EXPECT_TRUE(Asserted(".\\wavebuffer", 309));

    // One buffer is still out, so only kBuffers - 1 are free for kBuffers + 1 buffers of data.
    const Bytes flood(static_cast<std::size_t>(CWAVEBuffer::kBuffers + 1) * CWAVEBuffer::kBufferBytes, 1);
    pool.WriteBytes(flood.data(), static_cast<int>(flood.size()));
    EXPECT_TRUE(Asserted(".\\wavebuffer", 151)) << "no free buffer: the rest is dropped";
    EXPECT_EQ(pool.FreeCount(), 0);
}

}  // namespace
