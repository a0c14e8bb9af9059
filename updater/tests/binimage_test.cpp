/*
 * Builds OS image files in memory with BinMaker, hands them to CheckBinImage and compares the
 * parsed image or the error that comes back. One test reads a good file, one runs a table of
 * damaged ones, and one checks the offset found through a ROM header. The tests share no changing
 * state, so their order does not matter.
 */
#include "updater/binimage.h"

#include <gtest/gtest.h>

#include <vector>

#include "updater/tests/binmaker.h"

namespace {

BinCheck Check(const std::string& bytes) {
    return CheckBinImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

const std::string kData(0x100, '\x5A');

TEST(BinImage, RecordsWithGapsAreReadToTheEndRecord) {
    const auto check = Check(BinMaker(0x1000, 0x300).Record(0x1000, kData).Record(0x1200, kData).End().Bytes());
    ASSERT_EQ(check.error, BinError::none);
    EXPECT_EQ(check.image.dwImageStart, 0x1000u);
    EXPECT_EQ(check.image.dwImageLength, 0x300u);
    ASSERT_EQ(check.image.records.size(), 2u);
    EXPECT_EQ(check.image.records[1].dwAddress, 0x1200u);
    // The signature takes 7 bytes and start and length 8, which makes 15. Then come a record
    // header of 12, 0x100 bytes of data and the second header of 12, so this data starts at byte
    // 295.
    EXPECT_EQ(check.image.records[1].dataOffset, 15u + 12 + 0x100 + 12);
    EXPECT_FALSE(check.image.romOffset);
}

TEST(BinImage, DamagedFilesFailWithTheirText) {
    struct Case {
        const char* name;
        std::string bytes;
        BinError error;
        std::string text;
    };
    // In "overlap", record 0 ends at 0x1100 and record 1 starts one byte lower. In "past image",
    // the data ends at 0x1200 but the image at 0x11FF. In "wraps", 0xFFFFFF80 + 0x100 is 0x80 in
    // 32 bits, so a 32-bit end address would seem to lie below the image's end.
    const std::vector<Case> cases = {
        {"short", "B000F", BinError::signatureRead, "Failed to read from the BIN file"},
        {"signature", BinMaker(0x1000, 0x100, "B000FE\n").End().Bytes(), BinError::signature,
         "The Bin file provided has invalid signature!"},
        {"header", BinMaker(0x1000, 0x100).CutBy(2).Bytes(), BinError::header, "Failed to read from Bin file!"},
        {"checksum", BinMaker(0x1000, 0x200).Record(0x1000, kData).Record(0x1100, kData, 7).End().Bytes(),
         BinError::checksum, "ERROR: Checksum failure (expected=0x7  computed=0x5a00)"},
        {"overlap", BinMaker(0x1000, 0x300).Record(0x1000, kData).Record(0x10FF, kData).End().Bytes(),
         BinError::record, "****** Data record 1 corrupted, ABORT!!! ******\r\n"},
        {"no end", BinMaker(0x1000, 0x100).Record(0x1000, kData).Bytes(), BinError::record,
         "****** Data record 1 corrupted, ABORT!!! ******\r\n"},
        {"cut end", BinMaker(0x1000, 0x100).Record(0x1000, kData).End().CutBy(1).Bytes(), BinError::record, ""},
        {"cut data", BinMaker(0x1000, 0x100).Record(0x1000, kData).CutBy(1).Bytes(), BinError::record, ""},
        {"length past file", BinMaker(0x1000, 0x100).RecordHeader(0x1000, 0xFFFFFFF0, 0).Bytes(), BinError::record, ""},
        {"below image", BinMaker(0x1000, 0x200).Record(0xF00, kData).End().Bytes(), BinError::record, ""},
        {"past image", BinMaker(0x1000, 0x1FF).Record(0x1000, kData).Record(0x1100, kData).End().Bytes(),
         BinError::record, ""},
        {"wraps", BinMaker(0xFFFFFF00, 0xFF).Record(0xFFFFFF80, kData).End().Bytes(), BinError::record, ""},
    };
    for (const Case& c : cases) {
        const auto check = Check(c.bytes);
        EXPECT_EQ(check.error, c.error) << c.name;
        // An empty text in the table means that just the error kind is compared.
        if (!c.text.empty()) {
            EXPECT_EQ(BinErrorText(check), c.text) << c.name;
        }
    }
}

TEST(BinImage, RomHeaderRecordGivesTheRomOffset) {
    // Image at 0x80001000 of 0x2000 bytes whose ROM header says it was built at 0x1000 (offset 0x80000000).
    std::string header(84, '\0');
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>(value >> (8 * i));
    };
    put(0, 1);
    put(4, 2);
    put(8, 0x1000);
    put(12, 0x3000);
    put(64, 0x43454345);
    put(68, 0x1040);
    const auto check = Check(BinMaker(0x80001000, 0x2000).Record(0x80001040, header).End().Bytes());
    ASSERT_EQ(check.error, BinError::none);
    EXPECT_EQ(check.image.romOffset, 0x80000000u);
    // 0x3000 - 0x1000 equals the image length 0x2000, while 0x3001 is one byte too much, so no
    // offset may be reported. Record sums the changed header anew, which keeps the checksum right.
    put(12, 0x3001);
    EXPECT_FALSE(Check(BinMaker(0x80001000, 0x2000).Record(0x80001040, header).End().Bytes()).image.romOffset);
}

}  // namespace
