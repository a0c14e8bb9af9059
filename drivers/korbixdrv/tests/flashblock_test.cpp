// The keypad flash content on the controller: block addresses, the block image with its
// checksums and CRC, font and picture chunks, and the lookups of a resource set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "drivers/korbixdrv/flashblock.h"
#include "drivers/korbixdrv/flashcrc.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "drivers/korbixdrv/tests/keypadfiles.h"

namespace {

using qmtest::WritePath;

// The CRC written out bit by bit, to check the table-driven one against.
std::uint16_t BitwiseCRC(const std::uint8_t* bytes, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::uint32_t LongAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

class FlashContent : public testing::Test {
protected:
    CQMString Font(const std::string& name, const std::string& bytes) { return WritePath(root, "QUILLMONT/TABLET/UKO/ENG/" + name, bytes); }
    CQMString SizedFont(int size) { return Font("SIZE" + std::to_string(size) + ".BIN", qmtest::FontOfSize(size)); }

    qmtest::TempRoot root;
};

TEST_F(FlashContent, BlocksFollowEachOtherByTheSizeOfTheOneBefore) {
    CRV5ResourceFile set(nullptr);
    EXPECT_EQ(set.LastBlock()->BaseAddress(), 0x8003E000u);
    // 40000 and 20000 share the first block (the check before each add sees 0, then 40000); the
    // 10000 opens a second one after 60000 bytes: 61440 further on.
    for (int size : {40000, 20000, 10000}) set.AddFont(CQMString(std::to_string(size).c_str()), SizedFont(size));
    ASSERT_EQ(set.NBlocks(), 2);
    EXPECT_EQ(set.BlockAt(0)->NChunks(), 2);
    EXPECT_EQ(set.BlockAt(1)->BaseAddress(), 0x8003E000u + 61440);
    EXPECT_EQ(set.BlockAt(2), nullptr);
    // The next set follows the last block; an empty block keeps 512 bytes and moves the next 4096.
    CRV5ResourceFile next(set.LastBlock());
    EXPECT_EQ(next.LastBlock()->BaseAddress(), 0x8003E000u + 61440 + 12288);
    EXPECT_EQ(CFlashBlock::RegionLength(0), 512);
    EXPECT_EQ(CFlashBlock(next.LastBlock()).BaseAddress(), next.LastBlock()->BaseAddress() + 4096);
    EXPECT_EQ(next.LastBlock()->Image().size(), 512u);
    // Starting again after another block moves the set.
    next.Reset(nullptr);
    EXPECT_EQ(next.NBlocks(), 1);
    EXPECT_EQ(next.LastBlock()->BaseAddress(), 0x8003E000u);
}

TEST_F(FlashContent, ChunkAddressesCountFromTheBlocksChecksum) {
    CRV5ResourceFile set(nullptr);
    set.AddFont(CQMString("a"), SizedFont(1000));
    set.AddFont(CQMString("b"), SizedFont(2000));
    EXPECT_EQ(set.ChunkAddress(set.FindChunk(CQMString("a"))), 0x8003E000u + 4);
    EXPECT_EQ(set.ChunkAddress(set.FindChunk(CQMString("B"))), 0x8003E000u + 1004);
    CFlashChunk stranger(CQMString("c"));
    EXPECT_EQ(set.ChunkAddress(&stranger), 0u);
    EXPECT_EQ(set.LastBlock()->ChunkAddress(&stranger), 0u);
    EXPECT_EQ(set.FindChunk(CQMString("c")), nullptr);
}

TEST_F(FlashContent, TheBlockImageHoldsChecksumsDataZerosAndTheCRC) {
    // The standard check value of the XMODEM form.
    const char* check = "123456789";
    EXPECT_EQ(FlashCRC16(reinterpret_cast<const std::uint8_t*>(check), 9), 0x31C3);

    CRV5ResourceFile set(nullptr);
    set.AddFont(CQMString("12"), Font("F12.BIN", qmtest::KeypadFontFile(0, {{65, 7}}, std::string("\x10\x20\xFF\x03\x05", 5))));
    set.AddFont(CQMString("14"), SizedFont(500));
    set.SetValid(1);
    const CFlashBlock& block = *set.LastBlock();
    // Font data: the 5 glyph bytes and at least 4 zeros, to 12; the block then holds 512.
    ASSERT_EQ(block.Chunk(0)->DataSize(), 12);
    EXPECT_EQ(block.Chunk(0)->Checksum(), 0x10u + 0x20 + 0xFF + 0x03 + 0x05);
    EXPECT_EQ(block.Chunk(1)->Checksum(), 496u);
    EXPECT_EQ(block.Checksum(), block.Chunk(0)->Checksum() + 496);
    const int T = block.DataSize();
    ASSERT_EQ(T, 512);
    const std::vector<std::uint8_t> image = block.Image();
    ASSERT_EQ(image.size(), 1024u);  // 524 rounded up to 512
    EXPECT_EQ(LongAt(image, 0), block.Checksum());
    EXPECT_EQ(image[4], 0x10);
    EXPECT_EQ(image[8], 0x05);
    EXPECT_EQ(LongAt(image, 9), 0u);
    EXPECT_EQ(LongAt(image, 4 + T), block.Checksum());
    for (std::size_t i = 8 + T; i < image.size() - 2; ++i) ASSERT_EQ(image[i], 0) << i;
    const std::uint16_t crc = BitwiseCRC(image.data(), image.size() - 2);
    EXPECT_EQ(image[image.size() - 2], crc >> 8);
    EXPECT_EQ(image[image.size() - 1], crc & 0xFF);
}

TEST_F(FlashContent, FontFilesThatDoNotReadStillGiveAnEmptyChunk) {
    CRV5ResourceFile set(nullptr);
    // Two glyphs claimed, one there; a file too short for its header; no file at all.
    set.AddFont(CQMString("16"), Font("F16.BIN", qmtest::KeypadFontFile(0, {{65, 7}}, "").replace(4, 1, "\x02")));
    set.AddFont(CQMString("18"), Font("F18.BIN", "\x01\x00"));
    set.AddFont(CQMString("20"), CQMString("C:\\QUILLMONT\\TABLET\\UKO\\ENG\\FONT20.BIN"));
    ASSERT_EQ(set.NChunks(), 3);
    for (const char* name : {"16", "18", "20"}) {
        const CFlashChunk* chunk = set.FindChunk(CQMString(name));
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->DataSize(), 0) << name;
        EXPECT_EQ(chunk->GlyphCount(), 0) << name;
        EXPECT_EQ(chunk->TextWidth(CQMString("AB")), 0) << name;
    }
    // A set of empty chunks is still valid, and the nearest font is one of them.
    set.SetValid(1);
    EXPECT_EQ(set.IsValid(), 1);
    EXPECT_TRUE(set.FindNearest(19)->Name() == "18");
    // A chunk read again takes the new tables.
    CFlashChunk chunk(CQMString("x"));
    ASSERT_TRUE(chunk.LoadFont(Font("TWO.BIN", qmtest::KeypadFontFile(1, {{65, 7}, {66, 8}}, "ab"))));
    ASSERT_TRUE(chunk.LoadFont(Font("ONE.BIN", qmtest::KeypadFontFile(0, {{65, 9}}, "ab"))));
    EXPECT_EQ(chunk.GlyphCount(), 1);
    EXPECT_EQ(chunk.HasCodeTable(), 0);
    EXPECT_EQ(chunk.DataSize(), 8);
}

TEST_F(FlashContent, NearestFontsAndTies) {
    CRV5ResourceFile set(nullptr);
    EXPECT_EQ(set.FindNearest(12), nullptr);
    set.AddFont(CQMString("24"), SizedFont(8));
    set.AddFont(CQMString("30"), SizedFont(8));
    EXPECT_TRUE(set.FindNearest(27)->Name() == "24");
    EXPECT_TRUE(set.FindNearest(28)->Name() == "30");
    // Across blocks a tie keeps the earlier block's chunk; a name that is no number reads 0.
    CRV5ResourceFile split(nullptr);
    split.AddFont(CQMString("20"), SizedFont(50000));
    split.AddFont(CQMString("24"), SizedFont(8));
    split.AddFont(CQMString("TITLE"), SizedFont(8));
    ASSERT_EQ(split.NBlocks(), 2);
    EXPECT_TRUE(split.FindNearest(22)->Name() == "20");
    EXPECT_TRUE(split.FindNearest(3)->Name() == "TITLE");
}

TEST_F(FlashContent, ReleasedDataKeepTheAddressesAndTheTables) {
    CRV5ResourceFile set(nullptr);
    set.AddFont(CQMString("12"), Font("F12.BIN", qmtest::EightBitKeypadFont(100, 6, std::string(40, '\x07'))));
    set.AddFont(CQMString("14"), SizedFont(100));
    const std::uint32_t second = set.ChunkAddress(set.FindChunk(CQMString("14")));
    set.SetValid(1);
    const std::uint32_t checksum = set.LastBlock()->Checksum();
    set.ReleaseData();
    EXPECT_EQ(set.IsValid(), 0);
    const CFlashChunk* font = set.FindChunk(CQMString("12"));
    EXPECT_FALSE(font->HasData());
    EXPECT_EQ(font->DataSize(), 44);
    EXPECT_EQ(font->TextWidth(CQMString("AB")), 12);
    EXPECT_EQ(set.ChunkAddress(set.FindChunk(CQMString("14"))), second);
    EXPECT_EQ(set.LastBlock()->Checksum(), checksum);
}

TEST_F(FlashContent, TextIsMeasuredByTheFontsTable) {
    qmtest::CodePageScope russian(1251);
    // Without a code table glyph i is the 8-bit character i: a UTF-16 text is measured in the
    // dictionary's code page (Cyrillic "Ж" is 0xC6); characters at or beyond the count add 0.
    std::vector<qmtest::KeypadGlyph> glyphs;
    for (int i = 0; i < 0xD0; ++i) glyphs.push_back({0, i == 0xC6 ? 11 : i == 'A' ? 5 : 1});
    CFlashChunk eightBit(CQMString("16"));
    ASSERT_TRUE(eightBit.LoadFont(Font("E.BIN", qmtest::KeypadFontFile(0, glyphs, "g"))));
    EXPECT_EQ(eightBit.TextWidth(CQMString(u"A\u0416")), 16);
    EXPECT_EQ(eightBit.TextWidth(CQMString(u"A\u044F")), 5);  // "я" is 0xFF, past the glyphs
    EXPECT_EQ(eightBit.Glyphs(CQMString(u"A\u0416")), (std::vector<int>{'A', 0xC6}));
    // With one, each character's code is looked up; one not there adds nothing, and a UTF-16
    // character not there is looked up by its 8-bit form.
    CFlashChunk table(CQMString("16"));
    ASSERT_TRUE(table.LoadFont(Font("T.BIN", qmtest::KeypadFontFile(1, {{0x41A, 9}, {'1', 6}, {0xC6, 4}, {0x1041A, 3}}, "g"))));
    EXPECT_EQ(table.FindCode(0x41A), 0);
    EXPECT_EQ(table.FindCode(0x1041A), 0);  // compared as 16-bit values
    EXPECT_EQ(table.FindCode('2'), -1);
    EXPECT_EQ(table.TextWidth(CQMString(u"\u041A1\u0416x")), 9 + 6 + 4);
    EXPECT_EQ(table.Glyphs(CQMString("1x1")), (std::vector<int>{1, 1}));
}

TEST_F(FlashContent, PicturesAreFittedResizedAndConverted) {
    CRV5ResourceFile set(nullptr);
    const CQMString wide = WritePath(root, "QUILLMONT/APPLET/ICONS/WIDE.PNG", qmtest::PngFile(100, 50));
    const CQMString tall = WritePath(root, "QUILLMONT/APPLET/ICONS/TALL.PNG", qmtest::PngFile(30, 60));
    const auto jpeg = MakeJpeg(40, 20, [](int, int) { return Rgb8{255, 255, 255}; });
    const CQMString photo = WritePath(root, "QUILLMONT/APPLET/ICONS/PHOTO.JPG", std::string(jpeg.begin(), jpeg.end()));
    const CQMString broken = WritePath(root, "QUILLMONT/APPLET/ICONS/BROKEN.PNG", "\x89PNG not really");
    EXPECT_TRUE(set.AddPNG(CQMString("wide"), wide, 48, 32));
    EXPECT_TRUE(set.AddPNG16(CQMString("tall"), tall, 48, 32, 0x0000FF));
    EXPECT_TRUE(set.AddJPEG(CQMString("photo"), photo, 48, 32));
    EXPECT_FALSE(set.AddPNG(CQMString("broken"), broken, 48, 32));
    EXPECT_FALSE(set.AddPNG(CQMString("missing"), CQMString("C:\\QUILLMONT\\APPLET\\ICONS\\NONE.PNG"), 48, 32));
    EXPECT_FALSE(set.AddJPEG(CQMString("notjpeg"), wide, 48, 32));
    ASSERT_EQ(set.NChunks(), 3);
    const CFlashChunk* w = set.FindChunk(CQMString("wide"));
    EXPECT_EQ(w->Width(), 48);
    EXPECT_EQ(w->Height(), 24);
    EXPECT_EQ(w->DataSize(), 4664);  // 54 + 48 x 24 x 4, to a multiple of 4
    EXPECT_EQ(w->Data()[28], 32);  // bits per pixel
    // Limited by the height: 16 wide, rounded up to a multiple of 4; 16-bit pixels over blue.
    const CFlashChunk* t = set.FindChunk(CQMString("tall"));
    EXPECT_EQ(t->Width(), 16);
    EXPECT_EQ(t->Height(), 32);
    EXPECT_EQ(t->Data()[28], 16);
    EXPECT_EQ(t->DataSize(), 1092);  // 66 + 16 x 32 x 2, to a multiple of 4
    // A JPEG is not rounded and keeps 32 bits; its white fades out.
    const CFlashChunk* p = set.FindChunk(CQMString("photo"));
    EXPECT_EQ(p->Width(), 48);
    EXPECT_EQ(p->Height(), 24);
    EXPECT_EQ(p->Data()[28], 32);
    EXPECT_LT(p->Data()[54 + 3], 64);
}

}  // namespace
