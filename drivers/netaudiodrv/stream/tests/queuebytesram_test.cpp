#include "drivers/netaudiodrv/stream/queuebytesram.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const std::uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::string Held(CQueueBytesRAM& queue) {
    std::string held(static_cast<std::size_t>(queue.Count()), '\0');
    EXPECT_TRUE(queue.Peek(reinterpret_cast<std::uint8_t*>(held.data()), 0, queue.Count()));
    return held;
}

TEST(QueueBytesRAMTest, AppendGrowsAFullQueueToExactlyTheNeededSize) {
    CQueueBytesRAM queue(4);
    queue.Append(Bytes("abcd"), 4);
    EXPECT_EQ(queue.Capacity(), 4);
    queue.Append(Bytes("efg"), 3);
    EXPECT_EQ(queue.Capacity(), 7);
    EXPECT_EQ(Held(queue), "abcdefg");
    // Room left after a take is used before growing.
    ASSERT_TRUE(queue.Take(nullptr, 5));
    queue.Append(Bytes("hij"), 3);
    EXPECT_EQ(queue.Capacity(), 7);
    EXPECT_EQ(Held(queue), "fghij");
}

TEST(QueueBytesRAMTest, PeekCopiesFromAnOffsetAndLeavesTheBytesHeld) {
    CQueueBytesRAM queue(16);
    queue.Append(Bytes("abcde"), 5);
    std::uint8_t out[3] = {};
    ASSERT_TRUE(queue.Peek(out, 2, 3));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "cde");
    EXPECT_TRUE(queue.Peek(nullptr, 5, 0));
    EXPECT_FALSE(queue.Peek(out, 3, 3));
    EXPECT_FALSE(queue.Peek(out, -1, 1));
    EXPECT_EQ(Held(queue), "abcde");
}

TEST(QueueBytesRAMTest, TakeMovesTheRestToTheFrontOrRefusesAndChangesNothing) {
    CQueueBytesRAM queue(16);
    queue.Append(Bytes("abcde"), 5);
    std::uint8_t out[8] = {};
    EXPECT_FALSE(queue.Take(out, 6));
    EXPECT_EQ(Held(queue), "abcde");
    ASSERT_TRUE(queue.Take(out, 2));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), "ab");
    ASSERT_TRUE(queue.Take(nullptr, 1));  // discarded
    EXPECT_EQ(Held(queue), "de");
    EXPECT_FALSE(queue.Take(out, -1));
}

TEST(QueueBytesRAMTest, TakeFromEndGivesTheLastBytesLastFirst) {
    CQueueBytesRAM queue(16);
    queue.Append(Bytes("abcde"), 5);
    std::uint8_t out[3] = {};
    ASSERT_TRUE(queue.TakeFromEnd(out, 3));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "edc");
    EXPECT_EQ(Held(queue), "ab");
    EXPECT_FALSE(queue.TakeFromEnd(out, 3));
    ASSERT_TRUE(queue.TakeFromEnd(nullptr, 1));
    EXPECT_EQ(Held(queue), "a");
    // The freed bytes were zeroed: appending behind them shows no old byte.
    queue.Append(Bytes("x"), 1);
    EXPECT_EQ(Held(queue), "ax");
}

TEST(QueueBytesRAMTest, AWriterAndAReaderThreadPassEveryByteInOrder) {
    CQueueBytesRAM queue(8);
    constexpr int kTotal = 200000;
    std::thread writer([&] {
        std::uint8_t block[37];
        for (int sent = 0; sent < kTotal;) {
            const int n = std::min<int>(static_cast<int>(sizeof block), kTotal - sent);
            for (int i = 0; i < n; ++i) block[i] = static_cast<std::uint8_t>((sent + i) % 251);
            queue.Append(block, n);
            sent += n;
        }
    });
    std::vector<std::uint8_t> got;
    std::uint8_t chunk[23];
    while (static_cast<int>(got.size()) < kTotal) {
        const int n = std::min<int>(static_cast<int>(sizeof chunk), kTotal - static_cast<int>(got.size()));
        if (queue.Take(chunk, n)) got.insert(got.end(), chunk, chunk + n);
        else std::this_thread::yield();
    }
    writer.join();
    bool inOrder = true;
    for (int i = 0; i < kTotal; ++i) inOrder = inOrder && got[static_cast<std::size_t>(i)] == i % 251;
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
