#include "brevant/pages/media/nowplaying/trackartwnd.h"

#include <gtest/gtest.h>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/media/kit/tests/nowplayingfixture.h"
#include "brevant/ui/theme.h"

namespace {

using nowplayingtest::Ints;
using nowplayingtest::Str;
using qmtest::WireRecord;

// A cover red above, blue below.
std::vector<std::uint8_t> Cover(int width, int height) {
    return MakeJpeg(width, height, [height](int, int y) { return y < height / 2 ? Rgb8{255, 0, 0} : Rgb8{0, 0, 255}; });
}

class TrackArtTest : public nowplayingtest::NowPlayingTest {
protected:
    CTrackArtWnd* MakeArtWnd(int width, int height) {
        auto* art = new CTrackArtWnd(page, {0, 0, width, height}, zone.get());
        page->AddChild(art);
        return art;
    }
    // The controller answers the art request with a key and the picture bytes.
    void ServeArt(std::vector<std::uint8_t> bytes) {
        controller.OnRequest(4099, [bytes](const WireRecord& request) {
            return std::vector<WireRecord>{zonerecords::ArtKey(request.senderId, "cover-7"),
                                           zonerecords::ArtBytes(request.senderId, bytes)};
        });
    }
    void LoadArt() {
        const std::uint16_t version = zone->GetArtVersion();
        zone->RequestArt(1);
        EXPECT_TRUE(PumpUntil([&] { return zone->GetArtVersion() != version; }));
    }
    std::vector<std::string> TextsOf(CTrackArtWnd* window) {
        std::vector<std::string> texts;
        for (int n : {1, 2, 3}) texts.push_back(Str(window->GetText(n)));
        return texts;
    }
};

TEST_F(TrackArtTest, CoverIsShrunkToTheWindowKeepingItsAspectAndMirroredBelow) {
    struct Case {
        int width, height, windowHeight, shownWidth, shownHeight;
    } cases[] = {{400, 400, 300, 188, 188}, {400, 200, 300, 376, 188}, {100, 50, 300, 100, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        CTrackArtWnd* window = MakeArtWnd(400, c.windowHeight);
        ServeArt(Cover(c.width, c.height));
        LoadArt();
        ASSERT_NE(window->GetArt(), nullptr);
        EXPECT_EQ(window->GetArt()->m_width, c.shownWidth);
        EXPECT_EQ(window->GetArt()->m_height, c.shownHeight);
        // The reflection is half as high; its first row is the art's last, at half strength, and
        // it fades out row by row.
        CAlphaDIBDC* reflection = window->GetReflection();
        ASSERT_NE(reflection, nullptr);
        const int half = c.shownHeight / 2;
        EXPECT_EQ(reflection->m_height, half);
        const std::uint16_t bottom = *window->GetArt()->GetPixelAddress(3, c.shownHeight - 1);
        const std::uint16_t halved = ((bottom & 0x07E0) * 32 >> 6 & 0x07E0) | ((bottom & 0xF81F) * 16 >> 5 & 0xF81F);
        EXPECT_EQ(*reflection->GetPixelAddress(3, 0), halved);
        EXPECT_EQ(*reflection->GetAlphaAddress(3, 0), 8);
        const int lastFade = 128 - (half - 1) * 128 / half;
        EXPECT_EQ(*reflection->GetAlphaAddress(3, half - 1), 16 - (lastFade >> 4));
        page->RemoveChild(window);
        delete window;
    }
}

TEST_F(TrackArtTest, CoverIsDrawnCentredWithItsReflectionEightPixelsBelow) {
    CTrackArtWnd* window = MakeArtWnd(400, 300);
    window->SetBackColor(RGB(0, 0, 0));
    ServeArt(Cover(400, 400));
    LoadArt();
    PaintAll();
    const int x = (400 - 188) / 2;
    const int y = 300 / 2 - 188 * 3 / 4;
    const COLORREF top = RGB565ToColorRef(ScreenAt(x + 94, y + 10));
    EXPECT_GT(GetRValue(top), 200);
    EXPECT_LT(GetBValue(top), 60);
    EXPECT_EQ(ScreenAt(x - 1, y + 10), 0) << "left of the art is the background";
    EXPECT_EQ(ScreenAt(x + 94, y + 188 + 4), 0) << "the gap above the reflection";
    const COLORREF mirror = RGB565ToColorRef(ScreenAt(x + 94, y + 188 + 8));
    EXPECT_GT(GetBValue(mirror), 80);
    EXPECT_LT(GetBValue(mirror), 160) << "blue at half strength over black";
}

TEST_F(TrackArtTest, PictureThatIsNotAJpegLeavesNoArt) {
    CTrackArtWnd* window = MakeArtWnd(400, 300);
    ServeArt(Cover(64, 64));
    LoadArt();
    ASSERT_NE(window->GetArt(), nullptr);
    ServeArt({'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
    LoadArt();
    EXPECT_EQ(window->GetArt(), nullptr);
    EXPECT_EQ(window->GetReflection(), nullptr);
    PaintAll();
}

TEST_F(TrackArtTest, ACoverFarTallerThanWideKeepsAOnePixelColumn) {
    CTrackArtWnd* window = MakeArtWnd(400, 300);
    ServeArt(Cover(2, 800));
    LoadArt();
    ASSERT_NE(window->GetArt(), nullptr);
    EXPECT_EQ(window->GetArt()->m_width, 1);
    EXPECT_EQ(window->GetArt()->m_height, 188);
    PaintAll();
}

TEST_F(TrackArtTest, TextsFollowTheQueuesCurrentTrackOrTheStream) {
    CTrackArtWnd* window = MakeArtWnd(400, 300);
    PushTracks(3);
    using Texts = std::vector<std::string>;
    const Texts none{"", "", ""};
    struct Case {
        Ints values;
        Texts texts;
    } cases[] = {
        {{0, 0, 4000, 1, 0}, {"Artist 1", "Album 1", "Song 1"}},
        {{0, 0, 4004, 2, 30}, {"Artist 2", "Album 2", "Song 2"}},
        {{0, 0, 4005, 0, 0}, {"Artist 0", "Album 0", "Song 0"}},
        {{0, 0, 4001, 1, 0}, none},
        {{0, 0, 4004, 3, 0}, none},
        {{0, 0, 4004, -1, 0}, none},
    };
    for (const Case& c : cases) {
        PushQueue(c.values);
        EXPECT_EQ(TextsOf(window), c.texts) << c.values[2] << " " << c.values[3];
    }
    zonerecords::StreamInfo stream;
    stream.title = "Radio One";
    stream.text1 = "Station";
    stream.text2 = "News at ten";
    Push({zonerecords::StreamPlayerInfo(0, stream, 4002)});
    EXPECT_EQ(TextsOf(window), (Texts{"Station", "News at ten", ""}));
    EXPECT_GT(window->GetFontSize(), 0);
    EXPECT_LE(window->GetFontSize(), CTheme::CurrentMetric(CTrackArtWnd::kMaxFontMetric));
    Push({zonerecords::Ints(0, 4002, {3002})});
    EXPECT_EQ(TextsOf(window), (Texts{"Station", "News at ten", ""})) << "another kind keeps the texts";
}

}  // namespace
