/*
 * Builds the connecting notice in a test host and checks its layout and its animation. The fixture
 * writes a font file with glyphs of known width and publishes the loaded font server through a
 * global, so the expected rectangles can be worked out by hand. The tests then read the spinner
 * and the label back from the notice and drive its idle pass with a clock they advance themselves.
 */
#include "brevant/ui/connectingwnd.h"

#include <gtest/gtest.h>

#include "brevant/graphics/fontserver.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/ui/textlabel.h"
#include "common/widetext.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace {

constexpr char16_t kText[] = u"Connecting, Please Wait...";

// A panel whose font has the notice's letters at size 42, each 10 pixels wide.
class Connecting : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{42, qmtest::FontSize::kCoverage, {}}}};
        std::u16string letters;
        // Each letter goes in once, however often the text repeats it, so the font holds one glyph
        // per character.
        for (char16_t c : std::u16string(kText))
            if (letters.find(c) == std::u16string::npos) letters += c;
        for (char16_t c : letters) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, 42, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        // The registry text and the font file must be written by now, since this load reads from
        // them.
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        MakeHost(480, 200);
    }
    void TearDown() override {
        // The base is torn down first, while the global still points at a live font server; the
        // pointer is cleared after that.
        HostTest::TearDown();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }
    CFontServer fonts;
};

TEST_F(Connecting, TheNoticeCentresTheSpinnerAndTheTextTogether) {
    CConnectingWnd notice(host.get(), {0, 0, 480, 200});
    // 26 letters: 260 pixels, plus the spinner's 52 and a gap of 32; 344 x 52 centred.
    CBusySpinner* spinner = notice.GetSpinner();
    ASSERT_NE(spinner, nullptr);
    // Centred in 480 x 200: x = (480 - 344) / 2 = 68 and y = (200 - 52) / 2 = 74. The text then
    // starts at 68 + 52 + 32 = 152.
    EXPECT_EQ(spinner->GetScreenRect(), CQMRect(68, 74, 52, 52));
    EXPECT_EQ(spinner->m_nLayer, CConnectingWnd::kSpinnerLevel);
    auto* label = dynamic_cast<CTextLabel*>(notice.GetFirstChild());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetScreenRect(), CQMRect(152, 74, 260, 52));
    EXPECT_EQ(label->GetFontSize(), 42);
    EXPECT_EQ(WideText(label->GetText()), kText);
}

TEST_F(Connecting, ItsIdlePassTurnsTheSpinner) {
    CConnectingWnd notice(host.get(), {0, 0, 480, 200});
    const int angle = notice.GetSpinner()->GetAngle();
    EXPECT_EQ(notice.OnIdle(0), 0);  // not yet time for a step
    clock.Advance(CBusySpinner::kStepMs);
    EXPECT_EQ(notice.OnIdle(0), 1);
    EXPECT_NE(notice.GetSpinner()->GetAngle(), angle);
    // A negative idle count comes back unchanged, even right after a step.
    EXPECT_EQ(notice.OnIdle(-1), -1);
}

}  // namespace
