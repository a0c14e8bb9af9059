/*
 * Runs BootPartition against a simulated flash of 32 small blocks and checks both what its calls
 * return and what lands on the flash. NandMaker prepares and reads the flash by physical sector,
 * while the layer works with logical sectors and partition bytes, so the expected values spell out
 * the mapping between the two. A write needs BP_Init, OpenPartition and BP_SetDataPointer before
 * it, in that order. Failures show in the return value and often also as text in the captured
 * debug output.
 */
#include "updater/bootpartition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debugoutput.h"
#include "tests/support/temproot.h"
#include "updater/tests/nandmaker.h"

using platform::SimulatedFlashMedia;

namespace {

constexpr std::uint32_t kBlocks = 32;
constexpr std::uint16_t kSectors = 4;
constexpr std::uint16_t kBytes = 512;
constexpr std::uint32_t kBlockBytes = kSectors * kBytes;

// 10 blocks of partition from logical sector 4 (the block after the MBR's).
struct BootPartitionTest : ::testing::Test {
    // Members are built in this order, and nand needs the folder that root provides.
    qmtest::TempRoot root;
    NandMaker nand{root.Path() / "nand.img", kBlocks, kSectors, kBytes};
    // One sector, one block and 8 bytes for each sector of a block: 512 + 2048 + 32 = 2592 bytes,
    // the least that BP_Init accepts for this geometry.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kBytes + kBlockBytes + 8 * kSectors);
    BootPartition layer;
    platform::DebugCapture debug;

    BootPartition::Handle Open() {
        EXPECT_TRUE(layer.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
        return layer.OpenPartition(0xFFFFFFFF, 0, 0x21, true, BootPartition::kOpenExisting);
    }
    void WithPartition(std::uint32_t mbrBlock = 0) { nand.WriteMbr(mbrBlock, {{1, 0x21, 4, 40}}); }
    std::string Pattern(std::size_t length, char seed) {
        std::string bytes(length, '\0');
        // 251 does not divide the sector size, so the pattern moves on by 10 from one sector to
        // the next (512 % 251), and data written to the wrong sector shows up.
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(seed + i % 251);
        return bytes;
    }
    // Where two byte runs part (npos when equal), so that a failure does not print kilobytes.
    static std::size_t Mismatch(const std::string& a, const std::string& b) {
        // When one run is the beginning of the other, the result is the shorter length: "ab" and
        // "abc" give 2.
        if (a == b) return std::string::npos;
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return i;
    }
    bool Write(BootPartition::Handle handle, std::uint32_t at, const std::string& bytes) {
        return layer.BP_SetDataPointer(handle, at) &&
               layer.BP_WriteData(handle, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  static_cast<std::uint32_t>(bytes.size()));
    }
};

TEST_F(BootPartitionTest, InitNeedsBufferDeviceAndRoom) {
    EXPECT_FALSE(layer.BP_Init(nullptr, 100, "test", 0));
    EXPECT_TRUE(debug.Contains(u"BP_Init Fails No memory fails!!!\r\n"));
    // 2592 is a20 in hex, so one byte less gives the a1f of the message.
    EXPECT_FALSE(layer.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size() - 1), "test", 0));
    EXPECT_TRUE(debug.Contains(u"BP_Init Fails buffer size = a1f < required = a20!!!\r\n"));
    EXPECT_TRUE(layer.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
    platform::UnregisterDeviceFile("FMD1:");
    // The buffer is large enough here, which leaves the missing device as the cause of the
    // failure.
    BootPartition noDevice;
    EXPECT_FALSE(noDevice.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
    EXPECT_TRUE(debug.Contains(u"BP_Init Fails FMD_GetInfo fails!!!\r\n"));
}

TEST(BootPartitionBuffer, PanelGeometryFitsTheUpdatersBuffer) {
    qmtest::TempRoot root;
    NandMaker nand(root.Path() / "nand.img", 2, 64, 2048);
    // The same sum as in the fixture, for 64 sectors of 2048 bytes: 2048 + 131072 + 512 = 133632.
    // One byte less has to be refused.
    std::vector<std::uint8_t> buffer(133632);
    BootPartition layer;
    EXPECT_TRUE(layer.BP_Init(buffer.data(), 133632, "Updater BP_Init()", 0));
    EXPECT_FALSE(layer.BP_Init(buffer.data(), 133631, "Updater BP_Init()", 0));
}

TEST_F(BootPartitionTest, MbrIsFoundAtTheFirstGoodBlockHoldingIt) {
    nand.MarkBlock(0, platform::kBlockStatusBad);
    nand.MarkBlock(1, platform::kBlockStatusReserved);
    // With block 0 bad and block 1 reserved, the search has to reach block 2, whose first sector
    // is 2 * 4 = 8.
    WithPartition(2);
    EXPECT_NE(Open(), BootPartition::kInvalidPartition);
    EXPECT_TRUE(debug.Contains(u"IsValidMBR: MBR sector = 0x8 (valid MBR)\r\n"));
    EXPECT_TRUE(debug.Contains(u"OpenPartition: Partition Exists=0x1 for part 0x21.\r\n"));
}

TEST_F(BootPartitionTest, WithoutMbrNothingOpensAndNoSectorMaps) {
    // The bad block 0 is passed over, so the search ends at block 1, sector 4, where no MBR was
    // written.
    nand.MarkBlock(0, platform::kBlockStatusBad);
    EXPECT_EQ(Open(), BootPartition::kInvalidPartition);
    EXPECT_TRUE(debug.Contains(u"IsValidMBR: MBR sector = 0x4 (invalid MBR)\r\n"));
    EXPECT_TRUE(debug.Contains(u"OpenPartition: Invalid MBR.  Cannot open existing partition 0x21.\r\n"));
    BootPartition fresh;
    ASSERT_TRUE(fresh.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
    // A layer that knows no valid MBR sector has to refuse even logical sector 0.
    EXPECT_EQ(fresh.Log2Phys(0), BootPartition::kNoSector);
    EXPECT_TRUE(debug.Contains(u"Log2Phys: MBR sector number is invalid.\r\n"));
}

TEST_F(BootPartitionTest, OnlyTheActivePartitionOfTheTypeBeforeAFreeEntryOpens) {
    struct Case {
        std::vector<NandMaker::Partition> table;
        bool opens;
    };
    // The fields are active flag, type, first sector and sector count. An entry of another type is
    // passed over, but type 0x00 or 0xFF ends the search, so a good entry behind it is not found.
    const std::vector<Case> cases = {
        {{{0, 0x0B, 100, 8}, {1, 0x21, 4, 40}}, true},
        {{{0, 0x21, 4, 40}}, false},                    // not active
        {{{1, 0x0B, 100, 8}, {0, 0x00, 0, 0}, {1, 0x21, 4, 40}}, false},  // behind a free entry
        {{{1, 0xFF, 100, 8}, {1, 0x21, 4, 40}}, false},
    };
    for (const Case& c : cases) {
        nand.WriteMbr(0, c.table);
        // The same layer is opened again for each table, so a result kept from the table before
        // would fail here.
        EXPECT_EQ(Open() != BootPartition::kInvalidPartition, c.opens);
    }
}

TEST_F(BootPartitionTest, LogicalSectorsStepOverBadAndReservedBlocks) {
    nand.MarkBlock(3, platform::kBlockStatusBad);
    nand.MarkBlock(5, platform::kBlockStatusReserved);
    WithPartition();
    ASSERT_NE(Open(), BootPartition::kInvalidPartition);
    // Logical block 2 lies before both marks and stays in place. Block 3 moves past the bad one to
    // 4, and block 4 also moves past the reserved one to 6, so sector 4 * 4 + 3 = 0x13 becomes 6 *
    // 4 + 3 = 0x1b.
    EXPECT_EQ(layer.Log2Phys(2 * kSectors + 1), 2u * kSectors + 1);
    EXPECT_EQ(layer.Log2Phys(3 * kSectors), 4u * kSectors);
    EXPECT_EQ(layer.Log2Phys(4 * kSectors + 3), 6u * kSectors + 3);
    EXPECT_TRUE(debug.Contains(u"Log2Phys: Logical 0x13 -> Physical 0x1b\r\n"));
    // Two blocks are skipped on the way, so logical block 30 would be physical block 32, one past
    // the last.
    EXPECT_EQ(layer.Log2Phys((kBlocks - 2) * kSectors), BootPartition::kNoSector);  // walks off the end
    EXPECT_EQ(layer.Log2Phys(kBlocks * kSectors), BootPartition::kNoSector);
}

TEST_F(BootPartitionTest, DataPointerStaysInsideThePartition) {
    WithPartition();
    const auto handle = Open();
    // 40 sectors of 512 bytes are 0x5000 bytes, so 0x4fff is the last offset inside.
    EXPECT_TRUE(layer.BP_SetDataPointer(handle, 40 * kBytes - 1));
    EXPECT_TRUE(debug.Contains(u"BP_SetDataPointer at 0x4fff\r\n"));
    EXPECT_FALSE(layer.BP_SetDataPointer(handle, 40 * kBytes));
    EXPECT_FALSE(layer.BP_SetDataPointer(BootPartition::kInvalidPartition, 0));
}

TEST_F(BootPartitionTest, WriteInsideOneBlockKeepsTheBytesAroundAndTheSectorInformation) {
    WithPartition();
    const std::string before = Pattern(kBlockBytes, 'a');
    const platform::SectorInfo info{7, 0xFF, 0xFF, 0x1234};
    // Partition byte 0 is in logical sector 4, which is also physical sector 4 because no block is
    // marked in this test.
    for (std::uint32_t s = 0; s < kSectors; ++s) nand.WriteSector(kSectors + s, before.substr(s * kBytes, kBytes), &info);
    const auto handle = Open();
    const std::string data = Pattern(700, 'A');
    ASSERT_TRUE(Write(handle, 300, data));
    std::string expected = before;
    expected.replace(300, data.size(), data);
    EXPECT_EQ(Mismatch(nand.ReadSectors(kSectors, kSectors), expected), std::string::npos);
    // Sector 3 lies behind the 700 bytes written at 300, but erasing the block clears it as well.
    // Its information survives just when it is read beforehand and written back with the data.
    EXPECT_EQ(nand.ReadSectorInfo(kSectors + 3).wReserved2, 0x1234);
    EXPECT_EQ(nand.ReadSectorInfo(kSectors + 3).dwReserved1, 7u);
}

TEST_F(BootPartitionTest, LongWriteFillsPartialWholeAndRestBlocksAroundBadOnes) {
    nand.MarkBlock(3, platform::kBlockStatusBad);
    nand.MarkBlock(4, platform::kBlockStatusReserved);
    WithPartition();
    const std::string reserved = nand.ReadSectors(4 * kSectors, kSectors);
    const auto handle = Open();
    // From the middle of logical block 1 over three more blocks.
    const std::string data = Pattern(kBlockBytes / 2 + 2 * kBlockBytes + 100, 'x');
    // The first 1024 bytes finish physical block 2. Blocks 3 (bad) and 4 (reserved) are stepped
    // over, so the two whole blocks go to 5 and 6 and the last 100 bytes to the start of 7.
    ASSERT_TRUE(Write(handle, kBlockBytes + kBlockBytes / 2, data));
    EXPECT_EQ(Mismatch(nand.ReadSectors(2 * kSectors, kSectors).substr(kBlockBytes / 2), data.substr(0, kBlockBytes / 2)), std::string::npos);
    EXPECT_EQ(Mismatch(nand.ReadSectors(5 * kSectors, kSectors), data.substr(kBlockBytes / 2, kBlockBytes)), std::string::npos);
    EXPECT_EQ(Mismatch(nand.ReadSectors(6 * kSectors, kSectors), data.substr(kBlockBytes / 2 + kBlockBytes, kBlockBytes)), std::string::npos);
    EXPECT_EQ(Mismatch(nand.ReadSectors(7 * kSectors, kSectors).substr(0, 100), data.substr(data.size() - 100)), std::string::npos);
    EXPECT_EQ(Mismatch(nand.ReadSectors(4 * kSectors, kSectors), reserved), std::string::npos);
    // Other status bits may be set too, so the test masks out the bad mark before comparing.
    EXPECT_EQ(nand.BlockStatus(3) & platform::kBlockStatusBad, platform::kBlockStatusBad);
    // The data pointer moved on: the next write follows straight after.
    ASSERT_TRUE(layer.BP_WriteData(handle, reinterpret_cast<const std::uint8_t*>("zz"), 2));
    EXPECT_EQ(Mismatch(nand.ReadSectors(7 * kSectors, 1).substr(100, 2), "zz"), std::string::npos);
}

TEST_F(BootPartitionTest, WriteEndingOnTheLastSectorFitsAndOneByteMoreWritesNothing) {
    WithPartition();
    const auto handle = Open();
    const std::string image = nand.FileBytes();
    ASSERT_TRUE(layer.BP_SetDataPointer(handle, 39 * kBytes));
    const std::string over = Pattern(kBytes + 1, 'q');
    // The length has to be checked as a whole before the flash is touched: 513 bytes from the last
    // sector run over by one, and not even the 512 that fit may be written.
    EXPECT_FALSE(layer.BP_WriteData(handle, reinterpret_cast<const std::uint8_t*>(over.data()), kBytes + 1));
    EXPECT_TRUE(debug.Contains(u"WriteData: trying to write past end of partition.\r\n"));
    EXPECT_EQ(Mismatch(nand.FileBytes(), image), std::string::npos);
    // There is no new BP_SetDataPointer before this write, so the refused one must have left the
    // pointer at sector 39.
    EXPECT_TRUE(layer.BP_WriteData(handle, reinterpret_cast<const std::uint8_t*>(over.data()), kBytes));
    EXPECT_EQ(Mismatch(nand.ReadSectors(kSectors + 39, 1), over.substr(0, kBytes)), std::string::npos);
    EXPECT_FALSE(layer.BP_WriteData(handle, nullptr, 1));
    EXPECT_FALSE(layer.BP_WriteData(BootPartition::kInvalidPartition, reinterpret_cast<const std::uint8_t*>("a"), 1));
}

TEST_F(BootPartitionTest, FlashFailuresEndTheWriteWithTheirText) {
    struct Case {
        SimulatedFlashMedia::Operation operation;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {SimulatedFlashMedia::Operation::read, u"WriteData: failed to read block (0x2).\r\n"},
        {SimulatedFlashMedia::Operation::erase, u"WriteData: failed to erase block (0x2).\r\n"},
        {SimulatedFlashMedia::Operation::write, u"WriteData: failed to write block (0x2).\r\n"},
    };
    WithPartition();
    for (const Case& c : cases) {
        auto failing = std::make_shared<SimulatedFlashMedia>(root.Path() / "nand.img");
        // The write below covers physical blocks 1, 2 and 3, so block 1 succeeds before the fault
        // strikes. The read case shows that a block is read first even when all its bytes are
        // replaced.
        failing->FailAtBlock(c.operation, 2);
        // The failing driver must take over the device name before BP_Init, so that the fresh
        // layer works on it.
        platform::RegisterDeviceFile("FMD1:", failing);
        BootPartition fresh;
        ASSERT_TRUE(fresh.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
        const auto handle = fresh.OpenPartition(0xFFFFFFFF, 0, 0x21, true, BootPartition::kOpenExisting);
        const std::string data = Pattern(3 * kBlockBytes, 'f');
        ASSERT_TRUE(fresh.BP_SetDataPointer(handle, 0));
        EXPECT_FALSE(fresh.BP_WriteData(handle, reinterpret_cast<const std::uint8_t*>(data.data()), 3 * kBlockBytes));
        EXPECT_TRUE(debug.Contains(c.text)) << static_cast<int>(c.operation);
    }
}

TEST_F(BootPartitionTest, RemarkingKeepsTheBlockReservedAndReadOnlyAfterItsErase) {
    WithPartition();
    Open();
    ASSERT_TRUE(layer.RemarkReservedBlock(15));
    // Erasing flash also clears the marks stored beside the data, so the call has to write them
    // again afterwards. The data itself must read 0xFF, as erased flash does.
    EXPECT_EQ(nand.BlockStatus(15), platform::kBlockStatusReserved | platform::kBlockStatusReadOnly);
    EXPECT_EQ(Mismatch(nand.ReadSectors(15 * kSectors, kSectors), std::string(kBlockBytes, '\xFF')), std::string::npos);
    auto failing = std::make_shared<SimulatedFlashMedia>(root.Path() / "nand.img");
    failing->FailAfter(SimulatedFlashMedia::Operation::write, 0);
    platform::RegisterDeviceFile("FMD1:", failing);
    BootPartition fresh;
    ASSERT_TRUE(fresh.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
    // When the flash write fails, the block may have lost its marks, so the call must not report
    // success.
    EXPECT_FALSE(fresh.RemarkReservedBlock(16));
}

}  // namespace
