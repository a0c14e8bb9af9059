#include "brevant/ui/switch8way.h"

#include <gtest/gtest.h>

#include "brevant/graphics/shadedib.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

constexpr COLORREF kBack = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(0, 0, 248);
constexpr COLORREF kPressed = RGB(248, 0, 0);
constexpr int kLeft = 10, kTop = 20;

class SwitchTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        theme.SetMetric(33, 0);
        theme.SetColour(15, kPressed);
        owner->SetFaceColor(kBack);
        pad = new CSwitch8Way(owner, {kLeft, kTop, 150, 150}, RGB(255, 255, 255), kFace, 0);
        owner->AddChild(pad);
        pad->SetEdgeWidth(2);
        pad->SetBevelWidth(3);
        pad->SetText(CQMString("OK"), 0, 0);
    }
    std::unique_ptr<CDIBDC> Painted() {
        auto image = std::make_unique<CDIBDC>(150, 150, kLeft, kTop, 0, 0u);
        image->FillRect(RGB(0, 0, 0), 0, 0, 150, 150);
        pad->Paint(image.get(), 1);
        return image;
    }
    std::vector<CQMWindow*> Children() const {
        std::vector<CQMWindow*> out;
        for (CQMWindow* c = pad->GetFirstChild(); c; c = c->GetNextSibling()) out.push_back(c);
        return out;
    }
    static std::uint16_t At(CDIBDC* image, int x, int y) { return *image->GetPixelAddress(x, y); }
    static int Blue(std::uint16_t p) { return p & 31; }
    static int Red(std::uint16_t p) { return p >> 11; }

    CSwitch8Way* pad = nullptr;
};

TEST_F(SwitchTest, A150PixelPadHasTheGeometryOfItsParts) {
    EXPECT_EQ(pad->GetRadius(), 74);
    EXPECT_FALSE(pad->IsBuilt());
    EXPECT_TRUE(Children().empty());  // the buttons come with the first paint
    Painted();
    ASSERT_TRUE(pad->IsBuilt());
    const std::vector<CQMWindow*> buttons = Children();
    ASSERT_EQ(buttons.size(), 5u);  // left, right, up, down, then the centre
    CQMWindow* centre = buttons[4];
    EXPECT_EQ(centre->GetLeft(), 50);
    EXPECT_EQ(centre->GetTop(), 50);
    EXPECT_EQ(centre->GetWidth(), 50);
    EXPECT_EQ(centre->GetHeight(), 50);
    EXPECT_EQ(centre->GetCornerRadius(), 24);
    EXPECT_EQ(centre->GetText(), CQMString("OK"));
    // The side columns and rows are 76 pixels.
    EXPECT_LE(buttons[0]->GetRight(), 75);
    EXPECT_GE(buttons[1]->GetLeft(), 150 - 76);
    EXPECT_LE(buttons[2]->GetBottom(), 75);
    EXPECT_GE(buttons[3]->GetTop(), 150 - 76);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<CQM3DButton*>(buttons[i])->GetCommandId(), CQMWindow::kNoCommand);

    // A second paint keeps the buttons.
    Painted();
    EXPECT_EQ(Children(), buttons);
}

TEST_F(SwitchTest, EachDirectionPressesAndReleasesItsCommands) {
    Painted();
    const struct {
        const char* name;
        int x, y, press;
    } cases[] = {
        {"up", 75, 12, 0}, {"down", 75, 138, 1}, {"left", 12, 75, 2}, {"right", 138, 75, 3}, {"centre", 75, 75, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner->sent.clear();
        EXPECT_TRUE(host->OnPenDown(kLeft + c.x, kTop + c.y, 0));
        EXPECT_TRUE(host->OnPenUp(kLeft + c.x, kTop + c.y, 0));
        EXPECT_EQ(owner->sent, (std::vector<int>{c.press, c.press + CSwitch8Way::kReleaseOffset}));
    }
    // Outside the disc nothing takes the pen.
    owner->sent.clear();
    host->OnPenDown(kLeft + 2, kTop + 2, 0);
    host->OnPenUp(kLeft + 2, kTop + 2, 0);
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(SwitchTest, TheDiscIsShadedOverTheBackgroundAndPressedInTheThemeColour) {
    std::unique_ptr<CDIBDC> image = Painted();
    EXPECT_EQ(At(image.get(), 1, 1), ToRGB565(kBack));  // outside the disc
    EXPECT_GT(Blue(At(image.get(), 12, 75)), 20);          // the left sector in the face colour
    EXPECT_EQ(Red(At(image.get(), 12, 75)), 0);
    CQMWindow* left = Children()[0];
    left->OnPenDown(kLeft + 12, kTop + 75, 0);
    image = Painted();
    EXPECT_GT(Red(At(image.get(), 12, 75)), 20);
    EXPECT_EQ(Blue(At(image.get(), 12, 75)), 0);
    EXPECT_EQ(Blue(At(image.get(), 138, 75)) > 20, true);  // the others stay
}

TEST_F(SwitchTest, ShapeImagesAreCachedPerSignOfTheInset) {
    CShadeDIB* grown = pad->GetShapeImage(2, 7);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->m_width, 150 + 2 * 9);
    EXPECT_EQ(pad->GetShapeImage(2, 7), grown);
    CShadeDIB* shrunk = pad->GetShapeImage(-3, 4);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_NE(shrunk, grown);
    EXPECT_EQ(shrunk->m_height, 150 + 2 * 7);
    EXPECT_EQ(pad->GetShapeImage(2, 7), grown);
    EXPECT_EQ(pad->GetShapeImage(-3, 4), shrunk);
    EXPECT_EQ(pad->GetShapeImage(1, 8)->m_tag, 1);  // another inset of that sign is built anew
}

// A wide pad, with and without a bevel, its faces in a gradient as the demo's look has them: each
// direction's wedge is its own, drawn in the face colour and pressed in the theme's, under the point
// that presses it.
class WidePadTest : public SwitchTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kW = 350, kH = 200;
    void SetUp() override {
        SwitchTest::SetUp();
        theme.SetMetric(33, 64);
        pad->SetRect({kLeft, kTop, kW, kH});
        pad->SetBevelWidth(GetParam());
        pad->SetEdgeWidth(1);
    }
    std::unique_ptr<CDIBDC> PaintedWide() {
        auto image = std::make_unique<CDIBDC>(kW, kH, kLeft, kTop, 0, 0u);
        image->FillRect(RGB(0, 0, 0), 0, 0, kW, kH);
        pad->Paint(image.get(), 1);
        return image;
    }
};

TEST_P(WidePadTest, EachWedgeIsDrawnAndPressedWhereItsDirectionIs) {
    const struct {
        const char* name;
        int x, y, press;
    } sectors[] = {{"up", 175, 12, 0}, {"down", 175, 188, 1}, {"left", 15, 100, 2}, {"right", 335, 100, 3}};
    std::unique_ptr<CDIBDC> image = PaintedWide();
    for (const auto& s : sectors) {
        SCOPED_TRACE(s.name);
        EXPECT_GT(Blue(At(image.get(), s.x, s.y)), Red(At(image.get(), s.x, s.y)) + 8);
        owner->sent.clear();
        ASSERT_TRUE(host->OnPenDown(kLeft + s.x, kTop + s.y, 0));
        std::unique_ptr<CDIBDC> pressed = PaintedWide();
        EXPECT_GT(Red(At(pressed.get(), s.x, s.y)), Blue(At(pressed.get(), s.x, s.y)) + 8);
        host->OnPenUp(kLeft + s.x, kTop + s.y, 0);
        EXPECT_EQ(owner->sent, (std::vector<int>{s.press, s.press + CSwitch8Way::kReleaseOffset}));
    }
}

INSTANTIATE_TEST_SUITE_P(Bevels, WidePadTest, ::testing::Values(3, 0));

}  // namespace
