// The messaging and photos tabs and the screen saver's pictures through real processes: our gateway
// on the demo's messaging and photo sections with the content the demo's program writes (four
// pictures in two albums, a Maildir of two mails, one with an inline picture, and one new voice
// message), and the panel program, headless, touched and looked at on its screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/screensaversettings.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

namespace fs = std::filesystem;
using Pixel = RgbImage::Pixel;

struct Spot {
    int x, y;
};
// Where the road touches, on the 800 x 600 screen.
constexpr Spot kHomeMessages = {142, 387}, kHomePhotos = {396, 387};
constexpr Spot kBarTab = {150, 37};  // the bar's tab button, back to the tab's tiles
constexpr Spot kMailTile = {245, 330}, kFirstMail = {300, 107}, kReadButton = {745, 562};
constexpr Spot kFirstAlbum = {30, 318}, kSecondThumbnail = {499, 339};

// The demo's colours (gateway/demo/democontent.cpp): the noon and evening beach pictures' skies,
// the sun, and the new-message count of the theme (look/theme.json, colour 71).
constexpr Pixel kNoonSky{90, 160, 230}, kEveningSky{230, 120, 70}, kSun{255, 220, 60}, kNewCount{100, 100, 255};

bool Near(const Pixel& p, const Pixel& want, int tolerance = 24) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}
bool Ink(const Pixel& p) { return std::min({p.r, p.g, p.b}) >= 200; }

// The pixels of the box (inclusive corners) that match.
int Count(const RgbImage& image, int x0, int y0, int x1, int y1, const std::function<bool(const Pixel&)>& match) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += match(image.At(x, y)) ? 1 : 0;
    return n;
}

class MessagesPhotosRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo house's sections (scripts/demo-house.json) and its content.
        root.WriteFile("house.json", R"({
  "messaging": {"mailboxes": [{"name": "Family"}], "email": [{"name": "Home mail", "maildir": "Maildir"}], "chime": true},
  "photos": {"folder": "photos"} })");
        ASSERT_EQ(std::system(("cd '" + root.Path().string() + "' && '" + QM_DEMOCONTENT + "'").c_str()), 0);
        fs::copy(QM_PANEL_DIR, root.Path() / "panel", fs::copy_options::recursive);
        fs::create_directories(root.Path() / "NANDFlash");
    }
    void TearDown() override {
        if (panel) {
            EXPECT_EQ(panel->Stop(), 0);
        }
        EXPECT_EQ(gateway.Stop(), 0);
    }

    // The panel program on its home screen: the Messages and Photos tiles drawn.
    void StartPanel() {
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        panel = std::make_unique<qmtest::HeadlessPanel>(QM_BREVANT, root, gateway.Port(), "messages");
        ASSERT_TRUE(ShowsWithin([](const RgbImage& s) { return s.At(142, 470).g > 100 && s.At(396, 470).g > 100; }, 30000))
            << Kept("home");
    }
    bool ShowsWithin(const std::function<bool(const RgbImage&)>& shown, int ceilingMs) {
        return qmtest::WaitUntil([&] { return panel->Shot(screen) && shown(screen); }, ceilingMs);
    }
    // Touches the spot until the screen shows what shown() looks for within the ceiling (a touch
    // taken while the program still builds its page may be lost); false when it never did.
    bool TapUntil(Spot spot, const std::function<bool(const RgbImage&)>& shown, int ceilingMs = 10000) {
        return panel->TapUntil(spot.x, spot.y, screen, shown, ceilingMs);
    }
    std::string Kept(const std::string& name) const { return panel ? panel->KeepShot("messagesphotos-" + name) : ""; }

    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {},
                                   "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n"
                                   "SOFTWARE\\Quillmont\\gateway\\ClientServer\tSystemName\tREG_SZ\tDemo\n"};
    std::unique_ptr<qmtest::HeadlessPanel> panel;
    RgbImage screen;
};

// The voice mailbox's page with its new message, the e-mail account's page with its two rows and
// the mail with the picture read, on pixels.
TEST_F(MessagesPhotosRoad, TheVoiceMailAndEmailPagesShowTheirMessages) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    // The messaging tab opens on the voice mailbox: one new message in the count's colour, the
    // Kitchen's row in light text.
    const auto voiceMail = [](const RgbImage& s) {
        return Count(s, 660, 5, 710, 50, [](const Pixel& p) { return Near(p, kNewCount); }) > 40 &&
               Count(s, 85, 280, 220, 325, Ink) > 40;
    };
    EXPECT_TRUE(TapUntil(kHomeMessages, voiceMail)) << Kept("voicemail");

    // The tab's tiles: the voice mailbox's count of 1 in the label colour (white), the call log's
    // 0 in the shade; then the e-mail account's list: Bob's and Ann's rows, nothing below.
    const auto white = [](const Pixel& p) { return std::min({p.r, p.g, p.b}) >= 235; };
    const auto shade = [](const Pixel& p) { return std::min({p.r, p.g, p.b}) >= 150 && std::max({p.r, p.g, p.b}) < 235; };
    const auto tiles = [&](const RgbImage& s) {
        return s.At(245, 385).b > s.At(245, 385).r + 60 && Count(s, 33, 335, 65, 380, white) > 60 &&
               Count(s, 500, 335, 532, 380, white) == 0 && Count(s, 500, 335, 532, 380, shade) > 100;
    };
    ASSERT_TRUE(TapUntil(kBarTab, tiles)) << Kept("tiles");
    const auto rows = [](const RgbImage& s) {
        return Count(s, 150, 95, 400, 120, Ink) > 60 && Count(s, 150, 155, 400, 180, Ink) > 60 &&
               Count(s, 0, 205, 799, 500, Ink) == 0;
    };
    ASSERT_TRUE(TapUntil(kMailTile, rows)) << Kept("email");

    // Bob's mail read: its text and its inline picture, the sky and the sun at their own size.
    ASSERT_TRUE(TapUntil(kFirstMail, [](const RgbImage& s) { return s.At(400, 107).r > 60; })) << Kept("selected");
    const auto picture = [](const RgbImage& s) {
        return Count(s, 20, 120, 640, 380, [](const Pixel& p) { return Near(p, kNoonSky); }) > 100000 &&
               Count(s, 20, 120, 640, 380, [](const Pixel& p) { return Near(p, kSun); }) > 5000 &&
               Count(s, 15, 90, 300, 110, Ink) > 60;
    };
    EXPECT_TRUE(TapUntil(kReadButton, picture)) << Kept("mail");
}

// The photos tab: an album's thumbnails in the pictures' colours, and a tapped one full screen.
TEST_F(MessagesPhotosRoad, ThePhotosTabShowsThumbnailsAndAPicture) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    const auto albums = [](const RgbImage& s) { return Count(s, 0, 300, 120, 375, Ink) > 60; };
    ASSERT_TRUE(TapUntil(kHomePhotos, albums)) << Kept("albums");
    const auto thumbnails = [](const RgbImage& s) {
        return Count(s, 200, 270, 600, 410, [](const Pixel& p) { return Near(p, kEveningSky); }) > 5000 &&
               Count(s, 200, 270, 600, 410, [](const Pixel& p) { return Near(p, kNoonSky); }) > 5000 &&
               Count(s, 200, 270, 600, 410, [](const Pixel& p) { return Near(p, kSun); }) > 200;
    };
    ASSERT_TRUE(TapUntil(kFirstAlbum, thumbnails)) << Kept("thumbnails");
    const auto full = [](const RgbImage& s) {
        return Count(s, 0, 0, 799, 599, [](const Pixel& p) { return Near(p, kNoonSky); }) > 150000;
    };
    // The full picture decodes with the panel's progress, a frame drawn at each step: on a loaded
    // machine the sanitized panel takes half a second a step, and a tap while it waits adds nothing.
    EXPECT_TRUE(TapUntil(kSecondThumbnail, full, 60000)) << Kept("picture");
}

// Idle with a short screen-saver delay (the panel settings in the panel folder): the saver shows
// the pictures, its strip the new-message icon beside the clock, and the link holds past the 60 s
// the saver would wait for a picture, with the panel never logging in again.
TEST_F(MessagesPhotosRoad, TheScreenSaverShowsPicturesAndTheNewMessageIcon) {
    root.WriteFile("panel/settings.qmr", qmtest::QuickScreenSaverSettings());
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    const auto saver = [](const RgbImage& s) {
        // The strip's clock button face, and a picture above it, sky to ground.
        if (!(s.At(650, 575).b > 120 && s.At(650, 575).r < 90)) return false;
        return Count(s, 100, 150, 700, 500, [](const Pixel& p) { return p.r + p.g + p.b > 150; }) > 200000;
    };
    // The icon at the strip's right end (drawn after the strip's face, so waited for too), left of
    // which the face holds only the clock's text.
    const auto icon = [](const RgbImage& s) { return Count(s, 750, 556, 797, 595, Ink) > 100; };
    ASSERT_TRUE(ShowsWithin([&](const RgbImage& s) { return saver(s) && icon(s); }, 20000)) << Kept("saver");
    EXPECT_EQ(Count(screen, 560, 556, 745, 595, Ink), 0) << Kept("strip");

    EXPECT_FALSE(qmtest::WaitUntil([&] { return gateway.Traced("client server: link of client"); }, 75000)) << gateway.Trace();
    EXPECT_EQ(gateway.TraceCount("logged in"), 1) << gateway.Trace();
    EXPECT_FALSE(gateway.Traced("is not served")) << gateway.Trace();
    EXPECT_TRUE(ShowsWithin(saver, 5000)) << Kept("saver-later");
}

}  // namespace
