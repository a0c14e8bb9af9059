/*
 * Runs CFontServer against generated font files written below a temporary root that also holds a
 * text registry. FontServerTest works without a controller: a test stores a file, builds a fresh
 * server and loads through SetFont, which validates, or LoadFontFile(0), which does not.
 * FontDownloadTest logs in to a controller that answers the font request, so that a local file of
 * the wrong face leads to a download. Registry and font file must be written before the call that
 * reads them.
 */
#include "brevant/graphics/fontserver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "brevant/graphics/tests/fontfixture.h"
#include "common/stringlib.h"
#include "common/tests/serverfixture.h"
#include "platform/debugoutput.h"
#include "platform/programpath.h"

namespace {

using qmtest::FontFileLayout;
using qmtest::FontSize;
using Bytes = std::vector<std::uint8_t>;

constexpr char kFontPath[] = "NANDFlash/BREVANT.FONT";
// The value points into the same directory as kFontPath. Loading depends on it: once the registry
// is emptied, LoadFontFile answers false although the font file is there.
constexpr char kRegistry[] = "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n";

// Builds the string from the iterator pair, so zero bytes inside a font file are kept.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Two sizes in the two glyph formats.
FontFileLayout TwoSizes(const std::string& face = "Tahoma", int codePage = 1252) {
    // Letters a, b and c advance 4, 5 and 6 pixels in the 10-pixel size, and 6, 7 and 8 in the
    // 14-pixel one. The measuring expectations are sums of these.
    return {face, codePage,
            {fonttest::Letters(10, FontSize::kCoverage, {4, 5, 6}, 3),
             fonttest::Letters(14, FontSize::kRunLength, {6, 7, 8}, 8)}};
}

// Each size holds the letter a alone, half as wide as it is high, which is enough for tests that
// look only at heights.
FontFileLayout Sizes(std::vector<int> heights) {
    FontFileLayout layout;
    for (int h : heights) layout.sizes.push_back(fonttest::Letters(h, FontSize::kCoverage, {h / 2}, 3));
    return layout;
}

class FontServerTest : public ::testing::Test {
protected:
    // Runs before the test body, so a server built there already finds the registry and the
    // program path.
    FontServerTest() {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", kRegistry);
    }
    ~FontServerTest() override { platform::OverrideProgramPath(u""); }

    // Returns the length that SetFont expects for this file, so a test can pass it on exactly or
    // shift it to force a mismatch.
    int Store(const Bytes& file) {
        root.WriteFile(kFontPath, Text(file));
        return static_cast<int>(file.size());
    }

    qmtest::TempRoot root;
    platform::DebugCapture debug;
};

TEST_F(FontServerTest, ValidFileLoadsWithoutAsking) {
    const int length = Store(qmtest::FontFile(TwoSizes()));
    CFontServer server;
    EXPECT_TRUE(server.GetFaceName() == "Tahoma");
    EXPECT_TRUE(server.SetFont(CQMString("panel"), CQMString("Tahoma"), length));
    ASSERT_EQ(server.GetFontCount(), 2);
    EXPECT_EQ(server.GetSizeAt(0), 10);
    EXPECT_EQ(server.GetFont(10)->GetFormat(), 2);
    EXPECT_EQ(server.GetFont(14)->GetFormat(), 1);
    // The widest line counts: abc is 6 + 7 + 8 = 21 and ab only 13. Two lines of 14 pixels make
    // the height 28.
    const CTextExtent extent = server.GetTextExtent(14, CQMString("abc\nab"));
    EXPECT_EQ(extent.width, 21);
    EXPECT_EQ(extent.height, 28);
    // a and b take 13 pixels and c would bring the sum to 21, one more than the 20 allowed, so two
    // characters fit.
    EXPECT_EQ(server.GetFitLength(14, u"abcabc", 6, 20, 0, 0), 2);
}

// Only the validating load tests length, face and code page; the others read any sound file.
TEST_F(FontServerTest, ValidationTestsLengthFaceAndCodePage) {
    struct Case {
        const char* name;
        FontFileLayout layout;
        int lengthDelta;
    };
    // Each row spoils one condition and leaves the other two matching the request for Tahoma.
    const Case cases[] = {
        {"length", TwoSizes(), 1},
        {"face", TwoSizes("Verdana"), 0},
        {"code page", TwoSizes("Tahoma", 1255), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int length = Store(qmtest::FontFile(c.layout));
        CFontServer server;
        EXPECT_FALSE(server.SetFont(CQMString("panel"), CQMString("tahoma"), length + c.lengthDelta));
        EXPECT_EQ(server.GetFontCount(), 0);
        // The file just refused loads here, which shows that the refusal came from the validation
        // and not from damage.
        EXPECT_TRUE(server.LoadFontFile(0));
        EXPECT_EQ(server.GetFontCount(), 2);
    }
}

TEST_F(FontServerTest, SameFaceWithFontsKeepsThem) {
    const int length = Store(qmtest::FontFile(TwoSizes()));
    CFontServer server;
    ASSERT_TRUE(server.SetFont(CQMString("panel"), CQMString("Tahoma"), length));
    // With the file emptied, a second load could not succeed, so the two fonts found below must be
    // the ones already in memory.
    root.WriteFile(kFontPath, "");
    // The face differs from the loaded one in case only and counts as the same. The name and
    // length of the new request are still recorded, although 77 matches no file.
    EXPECT_TRUE(server.SetFont(CQMString("other"), CQMString("TAHOMA"), 77));
    EXPECT_EQ(server.GetFontCount(), 2);
    EXPECT_TRUE(server.GetRequestName() == "other");
    EXPECT_EQ(server.GetExpectedLength(), 77);
}

TEST_F(FontServerTest, FaceComesFromTheRegistry) {
    // WriteFile replaces the whole registry, so the launch entry is written again in front of the
    // new one. Fields are separated by tabs: key, value name, type, data.
    root.WriteFile("registry.txt", std::string(kRegistry) +
                                       "SOFTWARE\\Quillmont\\brevant\\UserInterface\tDefaultFont\tREG_SZ\tVerdana\n");
    CFontServer server;
    EXPECT_TRUE(server.GetFaceName() == "Verdana");
}

TEST_F(FontServerTest, NearestSizeAndIndex) {
    Store(qmtest::FontFile(Sizes({10, 14, 20})));
    CFontServer server;
    ASSERT_TRUE(server.LoadFontFile(0));
    // The largest size not above the asked one is chosen, so 13 gives 10 and 19 gives 14. Below
    // the smallest size there is none to round down to, and 9 gives 10.
    const std::pair<int, int> nearest[] = {{9, 10}, {10, 10}, {13, 10}, {14, 14}, {19, 14}, {25, 20}};
    for (auto [asked, got] : nearest) {
        EXPECT_EQ(server.GetNearestSize(asked), got) << asked;
        EXPECT_EQ(server.FindFont(asked)->GetHeight(), got) << asked;
    }
    // The index follows the same rule as the size: 15 falls back to 14, which is entry 1, and 40
    // to the last entry.
    EXPECT_EQ(server.GetSizeIndex(9), 0);
    EXPECT_EQ(server.GetSizeIndex(15), 1);
    EXPECT_EQ(server.GetSizeIndex(40), 2);
    EXPECT_EQ(server.GetSizeAt(2), 20);
    // An index past the end answers 0 instead of failing, as does -1 in the test without fonts.
    EXPECT_EQ(server.GetSizeAt(3), 0);
    // Measuring clamps the size first: 5 is measured as 11, which the 10-pixel font serves.
    EXPECT_EQ(server.GetTextExtent(5, u"a", 1).height, 10);
}

TEST_F(FontServerTest, WithoutFontsTheSystemFontMeasures) {
    CFontServer server;
    server.EnumerateFamilies();
    // With no sizes loaded the lookups answer 0, -1 or null, so callers have to expect each of
    // these.
    EXPECT_EQ(server.GetNearestSize(12), 0);
    EXPECT_EQ(server.GetSizeIndex(12), -1);
    EXPECT_EQ(server.GetSizeAt(-1), 0);
    EXPECT_EQ(server.FindFont(12), nullptr);
    // The system font that draws the text measures what fits.
    EXPECT_EQ(server.GetFitLength(12, u"abc", 3, 1, 0, 0), 0);
    // Using the measured width of Hello as the limit ties the two functions together: text that
    // fills the limit exactly still fits, and the following space does not.
    const int hello = server.GetTextExtent(12, CQMString("Hello")).width;
    EXPECT_EQ(server.GetFitLength(12, u"Hello world", 11, hello, 0, 0), 5);
    EXPECT_EQ(server.GetFitLength(12, u"Hello world", 11, 1000, 0, 0), 11);
    // "Tahoma" is not installed here: the default face measures.
    EXPECT_EQ(server.GetFamilyLogFont(), nullptr);
    const CTextExtent extent = server.GetTextExtent(14, CQMString("Hello"));
    EXPECT_GT(extent.width, 20);
    EXPECT_EQ(extent.height, 14);
    // The upper clamp: a size of 300 is measured as 199.
    EXPECT_EQ(server.GetTextExtent(300, CQMString("H")).height, 199);
    ASSERT_NE(server.FindFamily(CQMString("dejavu sans")), nullptr);
    // The result is ignored because no font file exists. What matters is that the request names an
    // installed family, which the server can then use for its system font.
    server.SetFont(CQMString("panel"), CQMString("DejaVu Sans"), 0);
    ASSERT_NE(server.GetFamilyLogFont(), nullptr);
    EXPECT_NE(server.CreateGdiFont(14), nullptr);
}

// Copies the bytes because the offset need not be aligned for a 32-bit integer.
void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// Damaged files: each is refused with a trace and adds no font, whatever it announces.
TEST_F(FontServerTest, DamagedFilesAreRejected) {
    const FontFileLayout layout = TwoSizes();
    const Bytes records = qmtest::FontRecords(layout);
    const Bytes whole = qmtest::PackFontFile(layout, records);
    // For Tahoma this is 4 + 6 + 8 = 18 bytes, so a cut at 6 falls inside the name and a cut at 24
    // inside what follows the header.
    const std::size_t header = 4 + layout.face.size() + 8;  // face, code page, reserved
    // The records lie back to back, so the size of the first is the offset of the second.
    const std::size_t secondRecord = qmtest::FontRecord(layout.sizes[0]).size();
    auto truncated = [&](std::size_t n) { return Bytes(whole.begin(), whole.begin() + static_cast<long>(n)); };
    // Damages the records before packing, so the packed data itself stays sound and the fault
    // shows only after unpacking.
    auto withRecords = [&](const std::function<void(Bytes&)>& damage) {
        Bytes changed = records;
        damage(changed);
        return qmtest::PackFontFile(layout, changed);
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    // The optional arguments of PackFontFile replace, in order, the record count, the unpacked
    // size and the packed size. The glyph row overwrites the entry for c in the first record, 4 *
    // 99 = 396 bytes into its glyph table.
    const Case cases[] = {
        {"cut in the face", truncated(6)},
        {"cut in the sizes", truncated(header + 6)},
        {"cut in the packed data", truncated(whole.size() - 10)},
        {"packed data corrupted", [&] { Bytes b = whole; b[whole.size() - 40] ^= 0x5A; b[whole.size() - 41] ^= 0xA5; return b; }()},
        {"unpacked size too small", qmtest::PackFontFile(layout, records, {}, static_cast<int>(records.size()) - 1)},
        {"unpacked size too large", qmtest::PackFontFile(layout, records, {}, static_cast<int>(records.size()) + 1)},
        {"unpacked size huge", qmtest::PackFontFile(layout, records, {}, 0x7FFFFFFF)},
        {"packed size beyond the file", qmtest::PackFontFile(layout, records, {}, {}, 0x7FFFFFF0)},
        {"negative count", qmtest::PackFontFile(layout, records, -5)},
        {"more records than there are", qmtest::PackFontFile(layout, records, 3)},
        {"record length beyond the data",
         withRecords([&](Bytes& r) { PutInt32(r, secondRecord, static_cast<int>(r.size())); })},
        {"record length short of its strip", withRecords([&](Bytes& r) { PutInt32(r, 0, 262156); })},
        {"negative record length", withRecords([&](Bytes& r) { PutInt32(r, secondRecord, -8); })},
        {"pitch beyond the record",
         withRecords([&](Bytes& r) { PutInt32(r, secondRecord + qmtest::kRecordPitch, 1 << 20); })},
        {"glyph beyond the strip",
         withRecords([&](Bytes& r) { PutInt32(r, qmtest::kRecordGlyphs + 4 * 'c', 0x7FFF00 | 6); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.file);
        // The capture lives as long as the fixture, so without clearing it a trace from an earlier
        // row would satisfy this one.
        debug.Clear();
        CFontServer server;
        EXPECT_FALSE(server.LoadFontFile(0));
        EXPECT_EQ(server.GetFontCount(), 0);
        EXPECT_TRUE(debug.Contains(u"Font file rejected"));
    }
}

TEST_F(FontServerTest, NoFileOrNoKeyAnswersFalse) {
    CFontServer server;
    EXPECT_FALSE(server.LoadFontFile(0));
    Store(qmtest::FontFile(TwoSizes()));
    // The font file stays in place, so this second failure comes from the registry alone.
    root.WriteFile("registry.txt", "");
    EXPECT_FALSE(server.LoadFontFile(0));
}

// A font file of another face is replaced by the controller's, asked for with 9681.
class FontDownloadTest : public servertest::ServerTest {
protected:
    // The base set-up runs first. The local file carries the wrong face, so a request for Tahoma
    // fails validation and turns to the controller.
    void SetUp() override {
        ServerTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", kRegistry);
        root.WriteFile(kFontPath, Text(qmtest::FontFile(TwoSizes("Verdana"))));
        LogInToController();
    }
    void TearDown() override { platform::OverrideProgramPath(u""); }

    // The controller answers 9681 with this file; the request's text is noted.
    void Serve(const Bytes& file) {
        // Only registers the handler; it runs when SetFont sends the request. The file is captured
        // by value and so outlives the caller's copy. The first four bytes of the request are
        // skipped as not being part of the text.
        controller.OnRequest(CFontServer::kMsgFontFile, [this, file](const qmtest::WireRecord& request) {
            // The text may travel as 8-bit or UTF-16 characters.
            for (auto at = request.data.begin() + 4; at != request.data.end(); ++at)
                if (*at) requested.push_back(static_cast<char>(*at));
            // The answer holds the file length as a 32-bit integer, then the file's bytes, and
            // goes back under the sender id of the request.
            qmtest::WireRecord answer{request.senderId, 8131, {}};
            qmtest::AppendInt32(answer.data, static_cast<std::int32_t>(file.size()));
            answer.data.insert(answer.data.end(), file.begin(), file.end());
            return std::vector<qmtest::WireRecord>{answer};
        });
    }

    std::string requested;
};

TEST_F(FontDownloadTest, MismatchDownloadsAndLoads) {
    const Bytes file = qmtest::FontFile(TwoSizes("Tahoma"));
    Serve(file);
    CFontServer server;
    EXPECT_TRUE(server.SetFont(CQMString("panel-tahoma"), CQMString("Tahoma"), static_cast<int>(file.size())));
    EXPECT_NE(requested.find("panel-tahoma"), std::string::npos);
    EXPECT_EQ(server.GetFontCount(), 2);
    // The download also replaces the Verdana file on disk, byte for byte.
    EXPECT_EQ(root.ReadFile(kFontPath), Text(file));
}

TEST_F(FontDownloadTest, DamagedDownloadIsRejected) {
    Bytes file = qmtest::FontFile(TwoSizes("Tahoma"));
    // The answer announces the shortened length, so the transfer is complete and the damage is
    // left for the font loader to find.
    file.resize(file.size() - 100);
    Serve(file);
    platform::DebugCapture capture;
    CFontServer server;
    EXPECT_FALSE(server.SetFont(CQMString("panel"), CQMString("Tahoma"), 0));
    EXPECT_EQ(server.GetFontCount(), 0);
    EXPECT_TRUE(capture.Contains(u"Font file rejected"));
    EXPECT_EQ(server.GetFont(14), nullptr);
    // After a refused download the server still measures text, with the system font.
    EXPECT_GT(server.GetTextExtent(14, CQMString("Hello")).width, 0);
}

}  // namespace
