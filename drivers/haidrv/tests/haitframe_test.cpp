// The stand-alone network's frames: what goes to a thermostat, and how its replies are cut from
// the line's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/haidrv/haitframe.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HAITFrame, CarriesTheAddressTheCountAndKindAndTheSum) {
    // The second byte holds the data count in its high half and the kind in its low half: two
    // bytes of kind 1 give 0x21. The last byte is the sum of the others, here 3 + 33 + 61 + 2 =
    // 99, or 0x63.
    EXPECT_EQ(HAITFrame(3, 1, {61, 2}), (Bytes{0x03, 0x21, 0x3D, 0x02, 0x63}));
    EXPECT_EQ(HAITFrame(1, 2, {}), (Bytes{0x01, 0x02, 0x03}));
    EXPECT_EQ(HAITFrame(32, 0, {72, 1}), (Bytes{0x20, 0x20, 0x48, 0x01, 0x89}));
}

struct Reader {
    // The callbacks hold this object's address, so a Reader has to stay where it was built.
    Reader()
        : reader([this](const std::uint8_t* reply, int size) { replies.emplace_back(reply, reply + size); },
                 [this](const char* what, bool error) {
                     troubles.emplace_back(what);
                     errors += error ? 1 : 0;
                 }) {}
    void Feed(const Bytes& bytes) { reader.Receive(bytes.data(), static_cast<int>(bytes.size())); }

    std::vector<Bytes> replies;
    std::vector<std::string> troubles;
    int errors = 0;
    // Declared last, so the lists its callbacks write to are built before it and destroyed after
    // it.
    CHAITFrameReader reader;
};

// A reply has bit 7 set on the address: 0x83 is address 3. The sum keeps its low byte only: 131 +
// 51 + 45 + 35 + 55 = 317, less 256 is 61.
const Bytes kGroup2 = {0x83, 0x33, 45, 35, 55, 0x83 + 0x33 + 45 + 35 + 55 - 256};
const Bytes kAck = {0x84, 0x01, 0x85};

// In the case with 0x86, that byte is taken as an address and the 0x84 after it as a count of
// eight data bytes. Eleven bytes are then needed and only four are there, so no reply comes out.
TEST(HAITFrameReader, CutsRepliesAndDropsWhatIsNoReply) {
    const struct {
        const char* name;
        std::vector<Bytes> chunks;
        std::vector<Bytes> replies;
        std::vector<std::string> troubles;
        // Misalignment is only a warning and does not count here; a bad sum does.
        int errors;
    } kCases[] = {
        {"whole", {kGroup2}, {kGroup2}, {}, 0},
        {"in pieces", {Bytes(kGroup2.begin(), kGroup2.begin() + 1), Bytes(kGroup2.begin() + 1, kGroup2.begin() + 4), Bytes(kGroup2.begin() + 4, kGroup2.end())},
         {kGroup2},
         {},
         0},
        {"two at once", {{0x84, 0x01, 0x85, 0x84, 0x01, 0x85}}, {kAck, kAck}, {}, 0},
        {"stray bytes first", {{0x11, 0x22, 0x84, 0x01, 0x85}}, {kAck}, {"Warning: Incoming Data Misalignment"}, 0},
        // A bad sum drops one byte; the bytes after it are stray until the next reply.
        {"bad sum", {{0x84, 0x01, 0x00, 0x84, 0x01, 0x85}}, {kAck}, {"CheckSum Error", "Warning: Incoming Data Misalignment"}, 1},
        // Resynchronised on a byte with bit 7 set, the reader waits for that one's reply.
        {"bad sum before a high byte", {{0x84, 0x01, 0x86, 0x84, 0x01, 0x85}}, {}, {"CheckSum Error", "Warning: Incoming Data Misalignment"}, 1},
        {"half a reply", {{0x83, 0x33, 45}}, {}, {}, 0},
    };
    for (const auto& c : kCases) {
        // A new reader for each case, so a half reply left in one buffer cannot spoil the next.
        Reader r;
        for (const Bytes& chunk : c.chunks) r.Feed(chunk);
        EXPECT_EQ(r.replies, c.replies) << c.name;
        EXPECT_EQ(r.troubles, c.troubles) << c.name;
        EXPECT_EQ(r.errors, c.errors) << c.name;
    }
}

TEST(HAITFrameReader, MoreThanItsCapacityEmptiesTheBuffer) {
    Reader r;
    r.Feed({0x83, 0x33});
    // Two bytes are already waiting, so this chunk brings the total to one more than the capacity.
    // 0x10 has bit 7 clear and cannot start a reply, hence the misalignment after the overflow.
    r.Feed(Bytes(CHAITFrameReader::kCapacity - 1, 0x10));
    EXPECT_EQ(r.troubles, (std::vector<std::string>{"Error: Buffer Overflow", "Warning: Incoming Data Misalignment"}));
    // What came after is read afresh.
    r.Feed({0x84, 0x01, 0x85});
    EXPECT_EQ(r.replies, std::vector<Bytes>{kAck});
    EXPECT_LE(r.reader.Size(), CHAITFrameReader::kCapacity);
}

}  // namespace
