/*
 * Follows icons from the cache lookup through the controller's answer to the pixels they draw. The
 * cache hands out an icon at once and its image arrives later, so tests wait for the image or pump
 * before they look at pixels. The reply has to be registered before the icon is asked for. Drawing
 * fits the image into a rectangle and can keep the scaled copy for later, which is why several
 * tests count copies as well as pixels.
 */
#include "brevant/ui/icon.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/iconfixture.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/qmwindow.h"

namespace {

using icontest::Bytes;
using icontest::IconReply;
using icontest::PlainPng;
using icontest::RedPng;
using Icons = icontest::IconTest;

TEST_F(Icons, OneIconPerNameAndVariantAndOneRequest) {
    ServeIcon(CIcon::kFormatPng, RedPng(8, 8));
    LogInToController();
    CIcon* play = cache.GetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), 0);
    ASSERT_NE(play, nullptr);
    // The lookup ignores case, so this spelling finds the same icon.
    EXPECT_EQ(cache.GetIcon(CQMString("main\\96pt\\transport\\play"), 0), play);
    // Without theme metric 27 bit 0x10 the recoloured variant is the plain icon.
    EXPECT_EQ(cache.GetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), CIcon::kVariantTinted), play);
    theme.SetMetric(27, 0x10);
    CIcon* tinted = cache.GetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), CIcon::kVariantTinted);
    EXPECT_NE(tinted, play);
    EXPECT_EQ(cache.GetIcon(CQMString(""), 0), nullptr);
    EXPECT_TRUE(play->WaitForImage());
    EXPECT_TRUE(tinted->WaitForImage());
    // One request for the plain icon and one for the tinted one. The repeated lookups and the
    // empty name caused none.
    EXPECT_EQ(requests.load(), 2);
    EXPECT_TRUE(cache.Contains(play));
}

TEST_F(Icons, NoIconIsAskedForWhileARemoteLoginRuns) {
    ServeIcon(CIcon::kFormatPng, RedPng(8, 8));
    LogInToController();
    server.SetRemoteLogin(1);
    CIcon* play = cache.GetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), 0);
    ASSERT_NE(play, nullptr);
    // Pumping gives a request the chance to go out, so the zero below means that it was held back.
    server.Pump(20);
    EXPECT_EQ(requests.load(), 0);
    server.SetRemoteLogin(0);
    // The request was postponed, not lost: the same icon sends it once the remote login is over,
    // without a new lookup.
    EXPECT_TRUE(play->WaitForImage());
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(Icons, ImagesAreSharedByNameAndPurgedWhenDiscardable) {
    LogInToController();
    CQMImage* sky = cache.FindOrCreateImage(CQMString("SKY"));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(cache.FindOrCreateImage(CQMString("sky")), sky);
    CQMImage* sea = cache.FindOrCreateImage(CQMString("SEA"));
    EXPECT_NE(sea, sky);
    ASSERT_TRUE(controller.WaitForRecord(CQMImage::kMsgRequestByName));
    ASSERT_TRUE(PumpUntil([&] {
        int asked = 0;
        for (const auto& record : controller.Received()) asked += record.messageId == CQMImage::kMsgRequestByName;
        return asked == 2;
    }));
    // Only SKY is marked, and it is the one that goes: SEA is found again as the same object after
    // the purge. The sky pointer is not used from then on.
    sky->m_bUsed = 1;
    cache.PurgeImages();
    EXPECT_EQ(cache.ImageCount(), 1);
    EXPECT_EQ(cache.FindOrCreateImage(CQMString("SEA")), sea);
}

TEST_F(Icons, AnEmptyNameIsLoadedAtOnceAndDrawsNothing) {
    CIcon icon;
    icon.SetName(CQMString(""));
    EXPECT_EQ(icon.GetState(), CIcon::kLoaded);
    CDIBDC image(20, 20, 0, 0, 0, 0u);
    image.FillRect(RGB(0, 0, 255), 0, 0, 20, 20);
    // The result tells whether the icon is settled, not whether pixels changed: true for this
    // empty icon and for a failed one, false for one still pending.
    EXPECT_TRUE(icon.Draw(nullptr, &image, 0, {0, 0, 20, 20}, 0, std::nullopt, 100));
    pixeltest::ExpectPixels("empty-icon", {image.m_pBits, image.GetRowPixels(), 20, 20},
                            [](int, int) { return ToRGB565(RGB(0, 0, 255)); });
}

TEST_F(Icons, AJpegIconLosesItsWhiteBackground) {
    ServeIcon(CIcon::kFormatJpeg,
              MakeJpeg(16, 16, [](int x, int) { return x < 8 ? Rgb8{255, 255, 255} : Rgb8{255, 0, 0}; }));
    LogInToController();
    CIcon* icon = cache.GetIcon(CQMString("ICONS\\STOP"), 0);
    ASSERT_TRUE(icon->WaitForImage());
    CDIBDC* image = icon->GetAlphaImage();
    ASSERT_NE(image, nullptr);
    // Both samples lie well away from the colour edge at x = 8, where JPEG's losses can mix the
    // two colours.
    EXPECT_EQ(*image->GetAlphaAddress(2, 8), 0);    // white: fully transparent
    EXPECT_EQ(*image->GetAlphaAddress(13, 8), 255);  // saturated: opaque
}

TEST_F(Icons, LargePicturesAreHalvedUntilSmallEnough) {
    // 1000 x 800 is 800000 pixels, 500 x 400 is 200000 and 250 x 200 is 50000, so the second
    // halving is the one that gets below the limit.
    ServeIcon(CIcon::kFormatPng, RedPng(1000, 800));
    LogInToController();
    CIcon* icon = cache.GetIcon(CQMString("PHOTO"), 0);
    ASSERT_TRUE(icon->WaitForImage());
    ASSERT_NE(icon->GetImage(), nullptr);
    EXPECT_EQ(icon->GetImage()->m_width, 250);  // 500 x 400 still has more than 144400 pixels
    EXPECT_EQ(icon->GetImage()->m_height, 200);
    EXPECT_NE(icon->GetAlphaImage(), nullptr);
}

TEST_F(Icons, DrawsFittedAndKeepsTheTenLatestSizes) {
    ServeIcon(CIcon::kFormatPng, RedPng(20, 10));
    LogInToController();
    CIcon* icon = cache.GetIcon(CQMString("WIDE"), 0);
    CDIBDC image(100, 100, 0, 0, 0, 0u);
    image.FillRect(RGB(0, 0, 255), 0, 0, 100, 100);
    ASSERT_TRUE(icon->WaitForImage());
    // The smaller ratio decides: 40 / 20 = 2 against 40 / 10 = 4. The 20 rows left over are split
    // evenly, so the icon starts at y = 10 + 10 = 20.
    ASSERT_TRUE(icon->Draw(nullptr, &image, 0, {10, 10, 40, 40}, 0, std::nullopt, 100));
    // 20 x 10 fitted into 40 x 40: 40 x 20, centred.
    pixeltest::ExpectPixels("icon-fitted", {image.m_pBits, image.GetRowPixels(), 100, 100},
                            pixeltest::Box({10, 20, 50, 40}, ToRGB565(RGB(255, 0, 0)), ToRGB565(RGB(0, 0, 255))));
    // Eleven more sizes after the 40 x 40 one make twelve, two more than are kept.
    for (int size = 10; size < 21; ++size) icon->Draw(nullptr, &image, 0, {0, 0, size, size}, 0, std::nullopt, 100);
    EXPECT_EQ(icon->ScaledCopyCount(), CIcon::kScaledCopyLimit);
    EXPECT_TRUE(icon->Draw(nullptr, &image, 0, {0, 0, 4, 40}, 0, std::nullopt, 100));  // too narrow: nothing to draw
}

TEST_F(Icons, AnUnansweredIconStopsWaitingAfterThirtySeconds) {
    LogInToController();
    CIcon* icon = cache.GetIcon(CQMString("SILENT"), 0);
    ASSERT_TRUE(controller.WaitForRecord(CIcon::kMsgIconRequest));
    const std::uint32_t start = platform::TickCount();
    {
        // Moves the test clock on, so the time limit passes without thirty real seconds.
        servertest::ClockTicker ticker(clock, 500);
        EXPECT_FALSE(icon->WaitForImage());
    }
    EXPECT_GT(platform::TickCount() - start, CIcon::kWaitLimitMs);
    // Running out of time ends the wait but not the request: the icon stays pending, and the late
    // failure sent below still reaches it.
    EXPECT_EQ(icon->GetState(), CIcon::kPending);
    CDIBDC image(20, 20, 0, 0, 0, 0u);
    EXPECT_FALSE(icon->Draw(nullptr, &image, 0, {0, 0, 20, 20}, 0, std::nullopt, 100));  // still pending
    controller.SendNow(qmtest::Frame({{icon->ID(), CIcon::kMsgFailed, {}}}));
    ASSERT_TRUE(PumpUntil([&] { return icon->GetState() == CIcon::kFailed; }));
    EXPECT_TRUE(icon->Draw(nullptr, &image, 0, {0, 0, 20, 20}, 0, std::nullopt, 100));
}

// A 10 x 10 icon drawn into the middle of a 30 x 30 blue image.
class IconDrawing : public Icons {
protected:
    const CQMRect kPlace{10, 10, 10, 10};

    CIcon* LoadIcon(const Bytes& file) {
        ServeIcon(CIcon::kFormatPng, file);
        LogInToController();
        CIcon* icon = cache.GetIcon(CQMString("ICON"), 0);
        // ASSERT_TRUE returns without a value and cannot be used in a function that returns a
        // pointer, so a failure here is only recorded.
        EXPECT_TRUE(icon->WaitForImage());
        return icon;
    }
    void ExpectIconArea(const char* name, CDIBDC& image, COLORREF inside) {
        // The icons used here are square, so fitting them into kPlace fills all of it, from 10 up
        // to 20 both ways.
        pixeltest::ExpectPixels(name, {image.m_pBits, image.GetRowPixels(), 30, 30},
                                pixeltest::Box({10, 10, 20, 20}, ToRGB565(inside), ToRGB565(kBlue)));
    }

    static constexpr COLORREF kBlue = RGB(0, 0, 255);
};

TEST_F(IconDrawing, ATintColoursAThrowAwayCopy) {
    CIcon* icon = LoadIcon(PlainPng(8, 8, 255, 255, 255, 255));
    CDIBDC image(30, 30, 0, 0, 0, 0u);
    image.FillRect(kBlue, 0, 0, 30, 30);
    struct Case {
        const char* name;
        std::optional<COLORREF> tint;
        int flags;
        COLORREF inside;
    };
    const Case cases[] = {
        {"tint-new-copy", RGB(0, 255, 0), 0, RGB(0, 255, 0)},
        {"untinted", std::nullopt, 0, RGB(255, 255, 255)},
        {"tint-of-kept-copy", RGB(255, 0, 0), 0, RGB(255, 0, 0)},
        {"tint-on-key-colour", RGB(0, 255, 0), CIcon::kDrawOnKeyColour, RGB(0, 255, 0)},
    };
    // The order matters: the first case tints with no scaled copy kept, the second leaves one
    // behind and the third tints from that. The image needs no new fill in between, since each
    // draw covers the same square with an opaque colour.
    for (const Case& c : cases) {
        ASSERT_TRUE(icon->Draw(nullptr, &image, kBlue, kPlace, c.flags, c.tint, 100)) << c.name;
        ExpectIconArea(c.name, image, c.inside);
    }
    EXPECT_EQ(icon->ScaledCopyCount(), 1);  // tinted copies are not kept
}

TEST_F(IconDrawing, IntoTheTargetImageCopiesPixelsAndAlpha) {
    CIcon* icon = LoadIcon(PlainPng(8, 8, 255, 0, 0, 128));
    CAlphaDIBDC image(30, 30, 0, 0, 0);
    image.FillRect(kBlue, 0, 0, 30, 30);
    // Blending red at alpha 128 would let about half of the blue through. Pure red in the result
    // shows a plain copy.
    ASSERT_TRUE(icon->Draw(nullptr, &image, 0, kPlace, CIcon::kDrawIntoTargetImage, std::nullopt, 100));
    ExpectIconArea("into-target", image, RGB(255, 0, 0));  // copied, not blended
    EXPECT_EQ(*image.GetAlphaAddress(15, 15), 128);
    // Outside the icon the alpha is still 0, although FillRect has painted the colour there.
    EXPECT_EQ(*image.GetAlphaAddress(5, 5), 0);
}

TEST_F(IconDrawing, EraseShapePaintsTheWindowBackgroundThroughTheIcon) {
    CIcon* icon = LoadIcon(RedPng(8, 8));
    CQMWindow window(nullptr, {0, 0, 30, 30}, 0);
    window.SetBackColor(RGB(0, 255, 0));
    CDIBDC image(30, 30, 0, 0, 0, 0u);
    image.FillRect(kBlue, 0, 0, 30, 30);
    // The icon gives only the shape: the square turns the window's green, and none of the icon's
    // red appears.
    ASSERT_TRUE(icon->Draw(&window, &image, 0, kPlace, CIcon::kDrawEraseShape, std::nullopt, 100));
    ExpectIconArea("erase-shape", image, RGB(0, 255, 0));
    EXPECT_EQ(icon->ScaledCopyCount(), 0);
}

}  // namespace
