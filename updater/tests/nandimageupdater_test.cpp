/*
 * Runs whole updates against a small simulated NAND and compares slot contents, control
 * structures, boot record, progress and end code. Run writes the image file and builds a new layer
 * and updater, so what one update hands to the next is held on the flash. Partition bytes are read
 * back through the logical mapping, but the boot record and control structures by physical block.
 * The last test starts the program itself as a child process on the same flash image.
 */
#include "updater/nandimageupdater.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/debugoutput.h"
#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"
#include "updater/tests/binmaker.h"
#include "updater/tests/nandmaker.h"

namespace {

constexpr std::uint16_t kSectors = 4;
constexpr std::uint16_t kBytes = 512;
constexpr std::uint32_t kBlockBytes = kSectors * kBytes;
constexpr std::uint32_t kStart = 0x80001000;
// Exactly three blocks of 0x800 bytes, which puts the default next slot at block 3 + 1 = 4.
constexpr std::uint32_t kLength = 0x1800;

struct RecordedProgress : UpdateProgress {
    // -1 tells a range that was never set from a range of 0. The positions pile up when a test
    // runs several updates.
    int range = -1;
    std::vector<int> positions;
    void SetRange(int maximum) override { range = maximum; }
    void SetPosition(int position) override { positions.push_back(position); }
};

std::string Pattern(std::size_t length, char seed) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(seed + i % 253);
    return bytes;
}

// A NAND of 64 blocks: the MBR in block 0, the reserved boot record and control blocks 14 to 16,
// and the boot partition from block 17 on.
struct UpdaterTest : ::testing::Test {
    qmtest::TempRoot root;
    NandMaker nand{root.Path() / "NAND.IMG", 64, kSectors, kBytes};
    platform::DebugCapture debug;
    RecordedProgress progress;
    const std::string first = Pattern(0x300, 'a');
    const std::string second = Pattern(0x200, 'k');
    const std::string third = Pattern(0x800, 'u');

    UpdaterTest() { nand.LayOutBootFlash(40); }
    std::string GoodBin() const {
        // The records leave gaps of 0x100 and 0xA00 bytes, and the third ends at 0x1800, which is
        // kLength.
        return BinMaker(kStart, kLength).Record(kStart, first).Record(kStart + 0x400, second)
            .Record(kStart + 0x1000, third).End().Bytes();
    }
    int Run(const std::string& bin) {
        root.WriteFile("NANDFlash/NK.BIN", bin);
        BootPartition layer;
        CNandImageUpdater updater(layer, progress);
        // The folder's case differs from that of the file written above, so the path lookup has to
        // ignore case.
        return updater.Update(u"\\NANDFLASH\\NK.BIN");
    }
    // The partition's bytes as its logical sectors map onto the flash.
    std::string PartitionBytes(std::uint32_t at, std::uint32_t count) {
        std::vector<std::uint8_t> buffer(0x20A00);
        BootPartition layer;
        EXPECT_TRUE(layer.BP_Init(buffer.data(), static_cast<std::uint32_t>(buffer.size()), "test", 0));
        layer.OpenPartition(0xFFFFFFFF, 0, 0x21, true, BootPartition::kOpenExisting);
        std::string bytes;
        // Logical block 17 is physical block 20, because the mapping steps over the reserved
        // blocks 14 to 16. The last sector is included, so count must be at least 1: 0x300 bytes
        // at 0 take sectors 0 and 1.
        for (std::uint32_t sector = at / kBytes; sector <= (at + count - 1) / kBytes; ++sector)
            bytes += nand.ReadSectors(layer.Log2Phys(17 * kSectors + sector), 1);
        return bytes.substr(at % kBytes, count);
    }
    CNandImageUpdater::ControlStruct Control(std::uint32_t block) {
        CNandImageUpdater::ControlStruct control{};
        std::memcpy(&control, nand.ReadSectors(block * kSectors, 1).data(), sizeof control);
        return control;
    }
    void PutControl(std::uint32_t block, const CNandImageUpdater::ControlStruct& control) {
        // The structure fills the first 24 bytes of the sector, and the rest stays zero.
        std::string sector(kBytes, '\0');
        std::memcpy(sector.data(), &control, sizeof control);
        nand.WriteSector(block * kSectors, sector);
    }
    std::vector<std::uint32_t> BootRecord() {
        std::vector<std::uint32_t> words(4);
        std::memcpy(words.data(), nand.ReadSectors(14 * kSectors, 1).data(), 16);
        return words;
    }
};

TEST_F(UpdaterTest, FirstImageGoesToTheDefaultNextSlotAndBecomesCurrent) {
    EXPECT_EQ(Run(GoodBin()), CNandImageUpdater::kRestart);
    // 6144 / 2048 + 1 = 4, so the slot starts at partition byte 0x2000.
    const std::uint32_t base = (kLength / kBlockBytes + 1) * kBlockBytes;
    // The gaps between records must read as zeros, not as whatever the flash held before.
    std::string expected = first + std::string(0x100, '\0') + second + std::string(0xA00, '\0') + third;
    EXPECT_TRUE(PartitionBytes(base, kLength) == expected);
    // The first update is recorded in block 16 with sequence 1 and the following one in block 15
    // with 2, so the two blocks take turns and the older structure stays readable.
    const auto control = Control(16);
    EXPECT_EQ(control.dwMagic, CNandImageUpdater::kMagic);
    EXPECT_EQ(control.dwCurrentSlot, kLength / kBlockBytes + 1);
    EXPECT_EQ(control.dwNextSlot, 0u);
    EXPECT_EQ(control.dwSequence, 1u);
    EXPECT_EQ(control.dwImageLength, kLength);
    EXPECT_EQ(BootRecord(), (std::vector<std::uint32_t>{0xABCDEF01, kStart + 0x1000, 0x80001000, kLength}));
    EXPECT_EQ(nand.BlockStatus(16), platform::kBlockStatusReserved | platform::kBlockStatusReadOnly);
    EXPECT_EQ(nand.BlockStatus(14), platform::kBlockStatusReserved | platform::kBlockStatusReadOnly);
    EXPECT_TRUE(debug.Contains(u"[UPDATER]: Control Structs updated successfuly\r\n"));
    EXPECT_EQ(progress.range, 6);
    // The values fit whole kilobytes of record data, gaps not counted: 0x300 bytes give 0, 0x500
    // give 1 and 0xD00 give 3. The run then ends on the range, 0x1800 / 0x400 = 6.
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 0, 1, 3, 6}));
}

TEST_F(UpdaterTest, NextImageGoesToTheOtherSlotAndSwitchesBack) {
    ASSERT_EQ(Run(GoodBin()), CNandImageUpdater::kRestart);
    const std::string image = BinMaker(kStart, 0x300).Record(kStart, Pattern(0x300, 'Q')).End().Bytes();
    ASSERT_EQ(Run(image), CNandImageUpdater::kRestart);
    EXPECT_TRUE(PartitionBytes(0, 0x300) == Pattern(0x300, 'Q'));
    const auto control = Control(15);
    EXPECT_EQ(control.dwCurrentSlot, 0u);
    EXPECT_EQ(control.dwNextSlot, kLength / kBlockBytes + 1);
    EXPECT_EQ(control.dwSequence, 2u);
    EXPECT_EQ(Control(16).dwMagic, CNandImageUpdater::kMagic);  // the old one, now behind
}

TEST_F(UpdaterTest, DamagedFilesChangeNothingOnTheFlash) {
    // A good image goes in first, so the comparisons below would notice a changed slot, control
    // structure or boot record.
    ASSERT_EQ(Run(GoodBin()), CNandImageUpdater::kRestart);
    const std::string before = nand.FileBytes();
    struct Case {
        std::string bin;
        int code;
        std::u16string message;
    };
    // Damage in the signature or header ends the run with 255, while damage in a record ends it
    // with kRestart. Cutting 12 bytes removes the end record, so the reader misses record 3 after
    // the good records 0 to 2.
    const std::vector<Case> cases = {
        {"B000FE\n" + GoodBin().substr(7), CNandImageUpdater::kEndedBeforeUpdate,
         u"The Bin file provided has invalid signature!"},
        {"B000", CNandImageUpdater::kEndedBeforeUpdate, u"Failed to read from the BIN file"},
        {GoodBin().substr(0, 10), CNandImageUpdater::kEndedBeforeUpdate, u"Failed to read from Bin file!"},
        {GoodBin().substr(0, GoodBin().size() - 12), CNandImageUpdater::kRestart,
         u"****** Data record 3 corrupted, ABORT!!! ******\r\n"},
        {BinMaker(kStart, kLength).Record(kStart, first).Record(kStart + 0x400, second, 1).End().Bytes(),
         CNandImageUpdater::kRestart, u"****** Checksum failure on record 1, ABORT!!! ******\r\n"},
        {BinMaker(kStart, kLength).Record(kStart, first).RecordHeader(kStart + 0x400, 0x7FFFFFFF, 0).Bytes(),
         CNandImageUpdater::kRestart, u"****** Data record 1 corrupted, ABORT!!! ******\r\n"},
    };
    for (const Case& c : cases) {
        debug.Clear();
        EXPECT_EQ(Run(c.bin), c.code);
        EXPECT_TRUE(debug.Contains(c.message)) << c.code;
        EXPECT_TRUE(nand.FileBytes() == before);
    }
    // Run would write the file again, so the updater is called directly after the removal.
    std::filesystem::remove(root.Path() / "NANDFlash" / "NK.BIN");
    BootPartition layer;
    EXPECT_EQ(CNandImageUpdater(layer, progress).Update(u"\\NANDFLASH\\NK.BIN"), CNandImageUpdater::kEndedBeforeUpdate);
    EXPECT_TRUE(debug.Contains(u"Failed to Open a handle to the BIN file"));
}

TEST_F(UpdaterTest, ImageLargerThanTheSlotIsNotWritten) {
    // The fields are magic, current slot, sequence, capacity, next slot and length. The capacity
    // is one byte less than the image needs.
    PutControl(15, {CNandImageUpdater::kMagic, 0, 5, kLength - 1, 4, 0x100});
    const std::string before = nand.FileBytes();
    EXPECT_EQ(Run(GoodBin()), CNandImageUpdater::kRestart);
    EXPECT_TRUE(debug.Contains(u"Image file too large for the partition!"));
    EXPECT_TRUE(nand.FileBytes() == before);
}

TEST_F(UpdaterTest, ActiveStructureIsTheValidOneWithTheHigherSequence) {
    PutControl(15, {CNandImageUpdater::kMagic, 0, 7, CNandImageUpdater::kSlotCapacity, 4, 0x100});
    // Both structures are valid, and 8 beats 7, so this one's next slot 0 takes the image. The
    // result goes to the other block, 15, with sequence 8 + 1 = 9.
    PutControl(16, {CNandImageUpdater::kMagic, 4, 8, CNandImageUpdater::kSlotCapacity, 0, 0x100});
    ASSERT_EQ(Run(GoodBin()), CNandImageUpdater::kRestart);
    EXPECT_TRUE(PartitionBytes(0, 0x300) == first);  // the second's next slot
    EXPECT_EQ(Control(15).dwSequence, 9u);
    EXPECT_EQ(Control(15).dwCurrentSlot, 0u);
}

TEST_F(UpdaterTest, FailedFlashWriteKeepsTheCurrentImageAndBootRecord) {
    PutControl(15, {CNandImageUpdater::kMagic, 0, 3, CNandImageUpdater::kSlotCapacity, 4, 0x100});
    const auto bootRecord = BootRecord();
    // Physical block 25: partition start 17, three reserved blocks stepped over, slot 4, and the
    // second block of the image. The fault thus strikes with the image half written.
    nand.Driver().FailAtBlock(platform::SimulatedFlashMedia::Operation::write, 17 + 3 + 4 + 1);
    EXPECT_EQ(Run(GoodBin()), CNandImageUpdater::kRestart);
    EXPECT_TRUE(debug.Contains(u"****** Failed to write to NAND, ABORT!!! ******\r\n"));
    // The switch has to come after the image data, so a failed write leaves block 15 in force,
    // block 16 without the magic and the boot record as it was.
    EXPECT_EQ(Control(15).dwSequence, 3u);
    EXPECT_EQ(Control(15).dwCurrentSlot, 0u);
    EXPECT_NE(Control(16).dwMagic, CNandImageUpdater::kMagic);
    EXPECT_EQ(BootRecord(), bootRecord);
}

TEST_F(UpdaterTest, NandWithoutMbrEndsBeforeTheUpdate) {
    // Zeros over sector 0 wipe out the MBR, so the partition cannot be opened and nothing may be
    // written.
    nand.WriteSector(0, std::string(kBytes, '\0'));
    const std::string before = nand.FileBytes();
    EXPECT_EQ(Run(GoodBin()), CNandImageUpdater::kEndedBeforeUpdate);
    EXPECT_TRUE(nand.FileBytes() == before);
}

// The program itself, headless, on the NAND image its driver key names by default.
TEST_F(UpdaterTest, ProgramFlashesTheImageAndAsksForTheRestartThenKeepsItAgainstADamagedFile) {
    ::setenv("QM_HEADLESS", "1", 1);
    root.WriteFile("NANDFlash/NK.BIN", GoodBin());
    EXPECT_EQ(qmtest::ChildProcess(QM_UPDATER, {}).Wait(), CNandImageUpdater::kRestart);
    const std::uint32_t base = (kLength / kBlockBytes + 1) * kBlockBytes;
    EXPECT_TRUE(PartitionBytes(base, kLength) ==
                first + std::string(0x100, '\0') + second + std::string(0xA00, '\0') + third);
    EXPECT_EQ(Control(16).dwCurrentSlot, kLength / kBlockBytes + 1);
    EXPECT_EQ(BootRecord(), (std::vector<std::uint32_t>{0xABCDEF01, kStart + 0x1000, 0x80001000, kLength}));
    EXPECT_EQ(root.ReadFile("run/power.log"), "reboot\n");

    const std::string flashed = nand.FileBytes();
    // The cut removes the 12-byte end record and the last 88 bytes of the third record's data.
    root.WriteFile("NANDFlash/NK.BIN", GoodBin().substr(0, GoodBin().size() - 100));
    EXPECT_EQ(qmtest::ChildProcess(QM_UPDATER, {}).Wait(), CNandImageUpdater::kRestart);
    EXPECT_TRUE(nand.FileBytes() == flashed);
    // A damaged record also ends with kRestart, so the second run asks for the reboot too, though
    // it wrote nothing to the flash.
    EXPECT_EQ(root.ReadFile("run/power.log"), "reboot\nreboot\n");
    ::unsetenv("QM_HEADLESS");
}

}  // namespace
