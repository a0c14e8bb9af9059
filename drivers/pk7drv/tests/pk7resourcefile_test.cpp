// Resource files built from font packs: offsets, progress, digest, saving and loading with and
// without the data, the currency check against a manifest and modification times, the block sent
// to a remote, the font lookups, and damaged files on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/md5.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/tests/pk7fontrecord.h"
#include "tests/support/temproot.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using pk7test::FontRecord;
using pk7test::Le16;
using pk7test::Le32;

// Each file has two spellings, the Windows path for the code under test and the relative one for
// the temporary root; a pair must name the same file.
constexpr const char16_t* kSet = u"C:\\QUILLMONT\\TABLET\\PK7\\FONTS.BIN";
constexpr const char* kSetFile = "QUILLMONT/TABLET/PK7/FONTS.BIN";
constexpr const char16_t* kPack = u"C:\\QUILLMONT\\TABLET\\PK7\\FONTS.PAK";
constexpr const char* kPackFile = "QUILLMONT/TABLET/PK7/FONTS.PAK";

// One font as a pack holds it: size, offset of its bitmap, then the record. A pack is a count
// followed by such fonts.
std::string Font(int size, std::uint32_t offset, const std::string& bitmap) {
    return Le32(static_cast<std::uint32_t>(size)) + Le32(offset) + FontRecord(bitmap);
}

// Joins the resources' data in file order without padding, which is what the digest is expected to
// cover. The data must still be loaded: after ReleaseData the pointers are null while the sizes
// remain.
Bytes Block(const CPK7ResourceFile& set) {
    Bytes block;
    for (int i = 0; i < set.ResourceCount(); ++i)
        block.insert(block.end(), set.Resource(i).Data(), set.Resource(i).Data() + set.Resource(i).Size());
    return block;
}

Bytes Md5(const Bytes& bytes) {
    Bytes digest(CMD5::kDigestSize);
    CMD5::Compute(bytes.data(), static_cast<int>(bytes.size()), digest.data());
    return digest;
}

Bytes DigestOf(const CPK7ResourceFile& set) { return Bytes(set.Digest(), set.Digest() + CMD5::kDigestSize); }

class PK7ResourceFile : public testing::Test {
protected:
    PK7ResourceFile() {
        // The log is shared by the whole process, so it is emptied before each test and switched
        // off afterwards; otherwise counts would include calls of earlier tests.
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~PK7ResourceFile() override { CCallLog::Enable(false); }

    // Fonts 12 (8 bitmap bytes at 0), 20 (4 at 8) and 16 (6 at 12), unless a pack is given.
    CPK7Manifest PackManifest(const std::string& pack) {
        // Every call writes the pack again and so renews its modification time. Tests that expect
        // a set to be current therefore make one manifest and keep it.
        root.WriteFile(kPackFile, pack);
        CPK7Manifest manifest;
        EXPECT_TRUE(manifest.AddFontPack(kPack));
        return manifest;
    }
    std::string ThreeFonts() { return Le32(3) + Font(12, 0, "ABCDEFGH") + Font(20, 8, "IJKL") + Font(16, 12, "MNOPQR"); }

    void SetTime(const char* relative, int secondsFromNow) {
        // Times are set outright, so the order of two files does not hang on how fast the test
        // runs or how finely the disk keeps time.
        std::filesystem::last_write_time(root.Path() / relative,
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
    }

    qmtest::TempRoot root;
    CSystem system;
};

TEST_F(PK7ResourceFile, BuildsAFontPackWithProgressDigestAndSave) {
    CSystemComponent remote(nullptr);
    remote.SetName("Kitchen Remote");
    CPK7ResourceFile set(kSet);
    ASSERT_TRUE(set.Build(&remote, PackManifest(ThreeFonts())));

    ASSERT_EQ(set.ResourceCount(), 3);
    EXPECT_EQ(set.Resource(0).Name(), "12");
    EXPECT_EQ(set.Resource(1).Offset(), 8u);
    EXPECT_EQ(set.Resource(2).Offset(), 12u);
    EXPECT_EQ(set.DataSize(), 18u);
    // The sizes 8, 4 and 6 add up to 18, while the next free offset is rounded up to a multiple of
    // four, 20.
    EXPECT_EQ(set.NextOffset(), 20u);
    EXPECT_EQ(set.Manifest().Count(), 1);
    // Progress counts manifest entries, not fonts: the pack is one object although it brings three
    // resources. The broadcast with an empty text comes as well, to close the display.
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(0, Kitchen Remote: Adding Object 1 of 1, 0)"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(0, , 0)"));
    EXPECT_EQ(Block(set), Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R'}));
    EXPECT_EQ(DigestOf(set), Md5(Block(set)));
    EXPECT_TRUE(set.DataValid());
    // Version, the manifest (one font pack entry), the digest, then the three resources.
    const std::string saved = root.ReadFile(kSetFile);
    EXPECT_EQ(saved.substr(0, 28), Le32(369) + Le32(1) + Le32(3) + Le32(0) + Le32(0) + Le32(100) + Le32(0));
    const Bytes digest = DigestOf(set);
    // The digest is searched for rather than expected at a fixed place, since the manifest entry
    // before it varies in length with its path. The resource count follows its 16 bytes, and the
    // last bitmap ends the file.
    const std::size_t at = saved.find(std::string(digest.begin(), digest.end()));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(saved.substr(at + 16, 4), Le32(3));
    EXPECT_EQ(saved.substr(saved.size() - 6), "MNOPQR");
}

TEST_F(PK7ResourceFile, BuildsWithoutAProgressComponentAndStillCloses) {
    CPK7ResourceFile set(kSet);
    ASSERT_TRUE(set.Build(nullptr, PackManifest(ThreeFonts())));
    // Without a component the object messages are left out and the closing one alone remains.
    EXPECT_EQ(CCallLog::Count("BroadcastConfigUpdate("), 1);
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(0, , 0)"));
}

// A pack that fails part way keeps the fonts before the failure.
TEST_F(PK7ResourceFile, AFontPackCutInItsThirdFontKeepsTheFirstTwo) {
    const std::string pack = ThreeFonts();
    CPK7ResourceFile set(kSet);
    // Three of the last font's six bitmap bytes are missing. That font is dropped whole, and the
    // digest covers the 12 bytes of the other two.
    set.Build(nullptr, PackManifest(pack.substr(0, pack.size() - 3)));
    ASSERT_EQ(set.ResourceCount(), 2);
    EXPECT_EQ(set.Resource(1).Name(), "20");
    EXPECT_EQ(DigestOf(set), Md5(Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'})));
}

TEST_F(PK7ResourceFile, LoadsWithAndWithoutTheData) {
    const CPK7Manifest manifest = PackManifest(ThreeFonts());
    CPK7ResourceFile built(kSet);
    built.Build(nullptr, manifest);
    // The first pass saves what it loaded, so the second reads a file written by a loaded set. Its
    // own Save must fail without touching anything, as the set has no bytes to put behind the
    // sizes it knows.
    for (bool withData : {true, false}) {
        CPK7ResourceFile set(kSet);
        set.Load(withData);
        EXPECT_EQ(set.DataValid(), withData);
        ASSERT_EQ(set.ResourceCount(), 3);
        EXPECT_EQ(set.Resource(2).Name(), "16");
        EXPECT_EQ(set.Resource(2).Offset(), 12u);
        EXPECT_EQ(set.Resource(2).Size(), 6u);
        // Glyphs come in even without the bitmaps, so text can be measured from a set loaded for
        // its tables alone.
        EXPECT_EQ(set.Resource(2).GlyphCount(), 54);
        EXPECT_EQ(set.Resource(2).Data() != nullptr, withData);
        EXPECT_EQ(DigestOf(set), DigestOf(built));
        EXPECT_TRUE(set.IsCurrent(manifest));
        // Without data there is nothing to write back.
        EXPECT_EQ(set.Save(), withData);
    }
}

TEST_F(PK7ResourceFile, SaveIsRefusedOnceTheDataAreReleased) {
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, PackManifest(ThreeFonts()));
    const std::string saved = root.ReadFile(kSetFile);
    set.ReleaseData();
    EXPECT_FALSE(set.DataValid());
    EXPECT_EQ(set.Resource(0).Data(), nullptr);
    // Build left a file here. With it removed, a Save that opened its file before checking for
    // data would be caught by leaving a new one.
    std::filesystem::remove(root.Path() / kSetFile);
    EXPECT_FALSE(set.Save());
    EXPECT_FALSE(std::filesystem::exists(root.Path() / kSetFile));
}

TEST_F(PK7ResourceFile, ATouchedSourceIsNotCurrentAndTheRebuildGivesANewDigest) {
    const CPK7Manifest manifest = PackManifest(ThreeFonts());
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, manifest);
    // The set is 60 seconds old and its source 120, so nothing is newer than the set. An empty
    // manifest passes too, having no entry that could be missing or newer.
    SetTime(kSetFile, -60);
    SetTime(kPackFile, -120);
    EXPECT_TRUE(set.IsCurrent(manifest));
    EXPECT_TRUE(set.IsCurrent(CPK7Manifest()));

    const Bytes before = DigestOf(set);
    root.WriteFile(kPackFile, Le32(1) + Font(12, 0, "abcdefgh"));
    // Now the pack is 30 seconds old and newer than the set. The manifest can be used again
    // because the pack's contents are read at build time, and the rebuild saves the set with a
    // time later than the pack's.
    SetTime(kPackFile, -30);
    EXPECT_FALSE(set.IsCurrent(manifest));
    set.Build(nullptr, manifest);
    EXPECT_NE(DigestOf(set), before);
    EXPECT_TRUE(set.IsCurrent(manifest));
}

TEST_F(PK7ResourceFile, AnEntryNotInTheFileIsNotCurrent) {
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, PackManifest(ThreeFonts()));
    root.WriteFile("QUILLMONT/TABLET/PK7/PLAY.PNG", "png");
    CPK7Manifest wider = PackManifest(ThreeFonts());
    ASSERT_TRUE(wider.AddImage("PLAY", u"C:\\QUILLMONT\\TABLET\\PK7\\PLAY.PNG", 120, 120, 100));
    EXPECT_FALSE(set.IsCurrent(wider));
}

// A damaged or cut file loads what it holds, never claims its data and is found not current.
TEST_F(PK7ResourceFile, ACutOrDamagedFileLoadsPartlyAndIsRebuilt) {
    const CPK7Manifest manifest = PackManifest(ThreeFonts());
    CPK7ResourceFile built(kSet);
    built.Build(nullptr, manifest);
    const std::string whole = root.ReadFile(kSetFile);
    // A valid start, with version, no manifest entries and a zeroed digest, so that loading gets
    // as far as the resource count.
    const std::string counts = Le32(369) + Le32(0) + std::string(16, '\0');
    const struct {
        const char* what;
        std::string bytes;
        int resources;
    } cases[] = {
        {"cut in the last resource's data", whole.substr(0, whole.size() - 2), 2},
        {"cut in the manifest", whole.substr(0, 10), 0},
        {"a huge resource count", counts + Le32(0x7FFFFFFF) + whole.substr(whole.size() - 300), 0},
        {"a huge manifest count", Le32(369) + Le32(0x7FFFFFFF) + "abc", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root.WriteFile(kSetFile, c.bytes);
        CPK7ResourceFile set(kSet);
        set.Load(true);
        EXPECT_FALSE(set.DataValid());
        EXPECT_EQ(set.ResourceCount(), c.resources);
        // The manifest lies before the resources and may be whole although the last bitmap is cut,
        // so a caller has to ask for both currency and valid data.
        EXPECT_FALSE(set.IsCurrent(manifest) && set.DataValid());
    }
    // Ten bytes are the version, the entry count and two bytes of the entry. The pack is then not
    // among the set's entries, so IsCurrent fails by itself, though the file was written after the
    // pack.
    root.WriteFile(kSetFile, whole.substr(0, 10));
    CPK7ResourceFile set(kSet);
    set.Load(true);
    EXPECT_FALSE(set.IsCurrent(manifest));
}

TEST_F(PK7ResourceFile, SendBlockGivesTheLengthThenPacketsOfAtMost1024) {
    std::string bitmap(2500, '\0');
    // 251 does not divide 1024, so the pattern starts differently in each packet and a shifted or
    // repeated piece would not end in the right byte.
    for (std::size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = static_cast<char>(i % 251);
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, PackManifest(Le32(1) + Font(12, 0, bitmap)));
    CPK7Stream stream(4, nullptr, CPK7Stream::kDownload);
    set.SendBlock(stream);
    ASSERT_EQ(stream.QueuedPackets(), 4);
    // 2500 is 0x09C4, sent as four bytes with the lowest first.
    EXPECT_EQ(Bytes(stream.QueuedPacket(0).Payload(), stream.QueuedPacket(0).Payload() + 4), (Bytes{0xC4, 0x09, 0, 0}));
    EXPECT_EQ(stream.QueuedPacket(1).Length(), 1024);
    EXPECT_EQ(stream.QueuedPacket(3).Length(), 452);
    // The data go out as 1024, 1024 and 452 bytes, so index 451 of the last packet is byte 2048 +
    // 451 = 2499 of the block.
    EXPECT_EQ(stream.QueuedPacket(3).Payload()[451], static_cast<std::uint8_t>(2499 % 251));
}

TEST_F(PK7ResourceFile, FontLookups) {
    CPK7ResourceFile empty(kSet);
    // A set without fonts answers harmlessly: no font, a width of 0 and the text uncut.
    EXPECT_EQ(empty.NearestFont(16), nullptr);
    EXPECT_EQ(empty.TextWidthAt(16, "Wa"), 0);
    EXPECT_TRUE(empty.EllipsizeAt(16, "Living Room", 10) == "Living Room");

    CPK7ResourceFile set(kSet);
    set.Build(nullptr, PackManifest(ThreeFonts()));
    const struct {
        int size;
        // Sizes 14 and 18 are ties, and the font that comes first in the pack wins: 12 before 16,
        // and 20 before 16. Reordering the pack would change these answers.
        const char* font;
    } nearest[] = {{16, "16"}, {14, "12"}, {18, "20"}, {40, "20"}, {0, "12"}};
    for (const auto& n : nearest) {
        SCOPED_TRACE(n.size);
        ASSERT_NE(set.NearestFont(n.size), nullptr);
        EXPECT_EQ(set.NearestFont(n.size)->Name(), n.font);
    }
    EXPECT_EQ(set.FindResource("20"), &set.Resource(1));
    // Lookup by name wants an exact match and does not fall back to the nearest size.
    EXPECT_EQ(set.FindResource("24"), nullptr);
    EXPECT_EQ(set.TextWidthAt(16, "Wa"), 17);
    // "Living " is 33 wide and the dots 6, together 39 and just below 40; the space before the
    // dots is kept.
    EXPECT_TRUE(set.EllipsizeAt(16, "Living Room Lights", 40) == "Living ...");
}

TEST_F(PK7ResourceFile, FindResourceIgnoresCase) {
    CPK7ResourceFile set(kSet);
    auto play = std::make_unique<CPK7Resource>(CQMString("Play"), 0);
    // The pointer is taken before the move, as the set owns the resource afterwards. The
    // comparison also shows that the set keeps that very object.
    const CPK7Resource* added = play.get();
    set.AddResource(std::move(play));
    EXPECT_EQ(set.FindResource("PLAY"), added);
}

// A font of the pack whose letters and space are half its size wide.
std::string HalfWidthFont(int size, std::uint32_t offset) {
    std::string glyphs;
    for (char16_t c = u'A'; c <= u'z'; ++c) glyphs += Le16(c) + Le16(static_cast<std::uint16_t>(size / 2));
    glyphs += Le16(u' ') + Le16(static_cast<std::uint16_t>(size / 2));
    // A to z is 58 codes, counting the six signs between Z and a, and the space makes 59, which is
    // 'z' - 'A' + 2. The count must match the loop, or the bitmap length is read from the wrong
    // place.
    return Le32(static_cast<std::uint32_t>(size)) + Le32(offset) + Le32(u'z' - u'A' + 2) + glyphs + Le32(4) + "BITS";
}

TEST_F(PK7ResourceFile, FitFontSizeGivesARowTheLargestSizeWhoseFontFitsEveryLabel) {
    CPK7ResourceFile fonts(kSet);
    // Each bitmap is the four bytes "BITS", hence the offsets 0, 4 and 8.
    fonts.Build(nullptr, PackManifest(Le32(3) + HalfWidthFont(12, 0) + HalfWidthFont(16, 4) + HalfWidthFont(24, 8)));
    const struct {
        const char* why;
        std::vector<int> widths;
        std::vector<int> sizes;
        std::vector<const char16_t*> labels;
        int fitted;
    } cases[] = {
        {"fits at once", {60, 60}, {24, 24}, {u"Play", u"Stop"}, 24},
        {"a label of exactly the width less 2 fits", {50}, {24}, {u"Play"}, 24},
        // 23 to 21 give the 24 font again; 20 is the first size nearer the 16 (the first of a tie).
        {"a pixel too wide goes on to the next font", {49}, {24}, {u"Play"}, 20},
        {"one wide label brings the whole row down", {100, 60}, {24, 24}, {u"Play", u"Living"}, 20},
        {"the smallest of the row is where it starts", {200, 200}, {30, 16}, {u"A", u"B"}, 16},
        {"at most 40", {200}, {60}, {u"A"}, 40},
        {"a row already below 12 stays there", {10, 200}, {10, 24}, {u"Living Room", u"A"}, 10},
        {"no font fits", {60}, {24}, {u"Living Room Lights"}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The row owns the buttons; FitFontSize gets bare pointers and writes the one size it
        // found into each of them.
        std::vector<std::unique_ptr<CPK7Button>> row;
        std::vector<CPK7Button*> buttons;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            row.push_back(std::make_unique<CPK7Button>(nullptr, CQMRect(0, 0, c.widths[i], 30), CQMString(c.labels[i]), 0, nullptr, 0, 0));
            row.back()->SetFontSize(c.sizes[i]);
            buttons.push_back(row.back().get());
        }
        fonts.FitFontSize(buttons);
        for (const CPK7Button* button : buttons) EXPECT_EQ(button->FontSize(), c.fitted);
    }
}

TEST_F(PK7ResourceFile, FitFontSizeWithoutFontsKeepsTheRowsSmallestSize) {
    CPK7ResourceFile empty(kSet);
    CPK7Button wide(nullptr, CQMRect(0, 0, 10, 30), CQMString("Living Room"), 0, nullptr, 0, 0);
    CPK7Button small(nullptr, CQMRect(0, 0, 10, 30), CQMString("A"), 0, nullptr, 0, 0);
    small.SetFontSize(18);
    std::vector<CPK7Button*> buttons{&wide, &small};
    empty.FitFontSize(buttons);
    // With no font to measure by, even the long label in a 10 wide button does not push the size
    // down; the row just takes the 18 of its smallest button.
    EXPECT_EQ(wide.FontSize(), 18);
    EXPECT_EQ(small.FontSize(), 18);
}

}  // namespace
