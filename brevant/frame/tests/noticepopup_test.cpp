#include "brevant/ui/noticepopup.h"

#include <gtest/gtest.h>

#include <string>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/graphics/fontserver.h"
#include "common/qmmsg.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace mainwndtest {
namespace {

// Every glyph of the font at size 40 is 13 pixels wide and 40 high.
constexpr int kGlyphWidth = 13;

class Notices : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{40, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : std::u16string(u"AB "))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, kGlyphWidth, 40, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        wnd = MakeMainWnd(800, 480);
        page = new Probe(wnd, {0, 30, 800, 450}, kRed, log, "page");
        wnd->SetPage(page);
        wnd->InvalidateRect({0, 0, 800, 480}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }
    void TearDown() override {
        MainWndTest::TearDown();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    CFontServer fonts;
    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
};

TEST_F(Notices, SizedFromTheTextRoundedToFourAndClampedToTheScreen) {
    // "AB": 26 + 80 = 106, up to 108; 40 + 80 high.
    EXPECT_EQ(CNoticePopup::PlaceFor(u"AB", 800, 480), CQMRect(346, 180, 108, 120));
    const CQMString wide(std::u16string(100, u'A').c_str());
    EXPECT_EQ(CNoticePopup::PlaceFor(wide, 800, 480), CQMRect(0, 180, 800, 120));
}

TEST_F(Notices, FadesInOnTheScreenAndClosesAfterTenSecondsOrOnATap) {
    Animated([&] { wnd->ShowNotice(u"AB"); });
    CPopupWnd* notice = wnd->GetPopupContent();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetScreenRect(), CQMRect(346, 180, 108, 120));
    EXPECT_NE(ScreenAt(400, 240), ToRGB565(kRed)) << "the notice shows";
    EXPECT_EQ(ScreenAt(300, 240), ToRGB565(kRed)) << "the screen around it is not dimmed";
    wnd->InvalidateRect({0, 0, 800, 480}, 0);
    clock.Advance(20);
    const std::uint16_t shown = ScreenAt(360, 200);
    wnd->UpdateScreen();
    EXPECT_EQ(ScreenAt(360, 200), shown) << "a repaint keeps it";

    wnd->OnIdle(0);
    EXPECT_EQ(wnd->GetPopupContent(), notice);
    clock.Advance(10000);
    Animated([&] { wnd->OnIdle(0); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(ScreenAt(400, 240), ToRGB565(kRed)) << "faded out";

    // The controller's notice record; the screen wakes for it.
    wnd->SetDisplayState(CMainWnd::kDisplayScreenSaver);
    CQMMSG record(1, CMainWnd::kMsgNotice);
    record.PutString(u"AB");
    record.ResetRead();
    Animated([&] { wnd->OnMessage(&record); });
    ASSERT_NE(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    Animated([&] {
        platform::SendWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 1, platform::PackPoint(400, 240));
    });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_TRUE(log.empty()) << "the tap went no further";
}

}  // namespace
}  // namespace mainwndtest
