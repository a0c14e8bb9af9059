#include "brevant/ui/textlabel.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/ui/linewnd.h"
#include "brevant/ui/servervaluelabel.h"
#include "tests/support/fontfilemaker.h"
#include "common/widetext.h"
#include "platform/programpath.h"

namespace {

using pixeltest::Box;
using pixeltest::ExpectPixels;
using qmtest::FontSize;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr int kSize = 24;  // the one font size: every letter and space 10 pixels wide

std::u16string Text(const CQMString& text) { return WideText(text); }

// A panel with its font server and a page to hold the labels.
class Labels : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {FontSize{kSize, FontSize::kCoverage, {}}}};
        for (char16_t c : std::u16string(u"abcdefgh -."))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, kSize, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }
    void TearDown() override {
        HostTest::TearDown();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    // The label painted alone onto a navy image of its size.
    platform::PixelRows Painted(CQMWindow& window) {
        image = std::make_unique<CDIBDC>(window.GetWidth(), window.GetHeight(), 0, 0, 0, 0u);
        image->FillRect(kNavy, 0, 0, window.GetWidth(), window.GetHeight());
        window.Paint(image.get(), 0);
        return {image->m_pBits, image->GetRowPixels(), image->m_width, image->m_height};
    }

    CFontServer fonts;
    CQMWindow page{nullptr, {0, 0, 320, 240}, CQMWindow::kKindPlain};
    std::unique_ptr<CDIBDC> image;
};

TEST_F(Labels, MultiLineLabelsWrapToTheLinesTheirHeightHolds) {
    const struct {
        int height;
        const char16_t* shown;
    } cases[] = {
        {50, u"ab\ncd"},  // two lines of 24 fit in 50
        {20, u"ab"},      // a font taller than the label still gets one line
    };
    for (const auto& c : cases) {
        CTextLabel label(&page, {0, 0, 30, c.height});
        label.SetFontSize(kSize);
        label.SetStyle(CQMWindow::kStyleLineBreaks, 1);
        label.SetText(CQMString("ab cd ef"), 0, 0);
        EXPECT_EQ(Text(label.GetText()), c.shown) << c.height;
    }
}

TEST_F(Labels, SettingTheSameWrappedTextAgainRepaintsNothing) {
    MakeHost();
    CTextLabel* label = page.CreateLabel({0, 0, 30, 50}, CQMString(""), kSize);
    label->SetStyle(CQMWindow::kStyleLineBreaks, 1);
    label->SetText(CQMString("ab cd"), 0, 0);
    label->SetText(CQMString("ab cd"), 0, 1);
    EXPECT_TRUE(host->invalidated.empty());
    label->SetText(CQMString("ab ef"), 0, 1);
    EXPECT_FALSE(host->invalidated.empty());
    EXPECT_EQ(Text(label->GetText()), u"ab\nef");
}

TEST_F(Labels, ADisabledLabelBlendsItsTextTowardsTheBackColour) {
    CTextLabel label(&page, {0, 0, 40, 30}, CQMString("ab"));
    label.SetFontSize(kSize);
    label.SetTextFormat(0);
    label.SetTextColor(kWhite);
    label.SetBackColor(RGB(0, 0, 0));
    ExpectPixels("label-enabled", Painted(label), Box({0, 0, 20, kSize}, ToRGB565(kWhite), ToRGB565(kNavy)));
    EXPECT_EQ(Text(label.GetDrawnText()), u"ab");
    label.Enable(0, 0);
    const std::uint16_t dim = ToRGB565(BlendColor(RGB(0, 0, 0), kWhite, 0.25));
    ASSERT_NE(dim, ToRGB565(kWhite));
    ExpectPixels("label-disabled", Painted(label), Box({0, 0, 20, kSize}, dim, ToRGB565(kNavy)));
}

TEST_F(Labels, TextRectanglesFollowTheTextFormat) {
    const struct {
        int format;
        CQMRect rect;
    } cases[] = {
        {0, {10, 20, 20, kSize}},
        {4, {10 + 100 - 20, 20, 20, kSize}},            // right
        {2 | 4, {10 + 50 - 10, 20, 20, kSize}},         // centre wins over right
        {16, {10, 20 + 30 - kSize / 2, 20, kSize}},     // vertical centre
    };
    CQMWindow parent(&page, {10, 20, 100, 60}, CQMWindow::kKindPlain);
    page.AddChild(&parent);
    for (const auto& c : cases) {
        CTextLabel label(&parent, {0, 0, 100, 60}, CQMString("ab"));
        label.SetFontSize(kSize);
        label.SetTextFormat(c.format);
        CRectList list;
        label.AddTextRect(list);
        ASSERT_EQ(list.count, 1);
        const CQMRect got = list.RectAtIndex(0);
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.width, got.height}),
                  (std::vector<int>{c.rect.x, c.rect.y, c.rect.width, c.rect.height}))
            << c.format;
    }
    page.RemoveChild(&parent);
}

TEST_F(Labels, CountLinesTakesARunOfLineEndsAsOneBreak) {
    const std::pair<const char*, int> cases[] = {
        {"", 1}, {"one", 1}, {"one\r\ntwo", 2}, {"one\r\n\r\ntwo", 2}, {"a\nb\rc", 3}, {"\r\nlead", 2}};
    for (auto [text, lines] : cases) EXPECT_EQ(CTextLabel::CountLines(CQMString(text)), lines) << text;
}

TEST_F(Labels, FitTextEndsATooLongTextWithDots) {
    CTextLabel label(&page, {0, 0, 50, 30}, CQMString("abcdefgh"));
    label.SetFontSize(kSize);
    label.FitText();
    EXPECT_EQ(Text(label.GetText()), u"ab...");
}

TEST_F(Labels, LinesAreOnePixelWideLinesOrAFrame) {
    const struct {
        CQMRect rect;
        pixeltest::Expected expected;
    } cases[] = {
        {{0, 0, 1, 10}, Box({0, 0, 1, 10}, ToRGB565(kWhite), ToRGB565(kNavy))},
        {{0, 0, 10, 1}, Box({0, 0, 10, 1}, ToRGB565(kWhite), ToRGB565(kNavy))},
        {{0, 0, 10, 10},
         [](int x, int y) {
             return x == 0 || y == 0 || x == 9 || y == 9 ? ToRGB565(kWhite) : ToRGB565(kNavy);
         }},
    };
    for (const auto& c : cases) {
        CLineWnd* line = page.AddLine(c.rect, kWhite);
        ExpectPixels("line", Painted(*line), c.expected);
        page.RemoveChild(line);
        delete line;
    }
}

class ValueLabels : public Labels {};

TEST_F(ValueLabels, EachLabelAsksForItsIDAndShowsOnlyItsOwnValue) {
    LogInToController();
    CServerValueLabel seven(&page, {0, 0, 60, 30}, 7);
    CServerValueLabel eight(&page, {0, 30, 60, 30}, 8);
    qmtest::WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CServerValueLabel::kMsgValueRequest, &request));
    EXPECT_EQ(request.senderId, seven.ID());
    EXPECT_EQ(request.data, (std::vector<std::uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(seven.GetTextColor(), kWhite);
    qmtest::WireRecord value{kBroadcastSender, CServerValueLabel::kMsgValue, {}};
    qmtest::AppendInt32(value.data, 7);
    qmtest::AppendInt32(value.data, -3);
    controller.SendNow(qmtest::Frame({value}));
    ASSERT_TRUE(PumpUntil([&] { return !seven.GetText().IsEmpty(); }));
    EXPECT_EQ(Text(seven.GetText()), u"-3");
    EXPECT_TRUE(eight.GetText().IsEmpty());
}

TEST_F(Labels, ATitleTakesTheThemesTitleFontSize) {
    theme.SetMetric(4, 33);
    CTextLabel title(&page, {0, 0, 100, 40}, CTextLabel::Title{});
    EXPECT_EQ(title.GetFontSize(), 33);
    EXPECT_EQ(title.GetEdgeWidth(), 0);
}

}  // namespace
