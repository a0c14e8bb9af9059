/*
 * Checks the scroll panel: its shaded background and margins, the part of the page it leaves free,
 * the tab buttons it creates, and its two animations. The still tests build a panel under the
 * fixture's owner or a page and compare rectangles, style bits and pixels. The animation tests
 * hand over a hook on a fake clock, whose onPass callback samples the screen during the call; the
 * samples and the final screen are judged after it returns.
 */
#include "brevant/ui/scrollpanel.h"

#include <optional>

#include "brevant/graphics/dibserv.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/flatbutton.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/tests/animationfixture.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

using pixeltest::At;

// A page: the window the panel's remainder is taken from.
class Page : public CQMWindow {
public:
    Page(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}
    // Answering with itself makes this window the one whose rectangle the remainder test expects
    // to see reduced.
    CQMWindow* GetPage() override { return this; }
};

class ScrollPanelTest : public buttontest::ButtonTest {
protected:
    CScrollPanel* MakePanel(const CQMRect& rect, int orientation) {
        auto* panel = new CScrollPanel(owner, rect, orientation);
        owner->AddChild(panel);
        return panel;
    }
    // The shaded image the image service gives for the panel.
    CDIBDC* Expected(int style, int width, int height) {
        // Style, width and height are what vary between calls; the other arguments have to match
        // the panel's own request, or the cache would not give the same image.
        CDIBCacheEntry* entry = faces.GetImage(style, width, height, 0, 0, 0, 0, 0, 0xC0, 0);
        return entry ? entry->m_pImage.get() : nullptr;
    }
};

TEST_F(ScrollPanelTest, TheBackgroundIsTheImageServicesShadedStripForTheOrientation) {
    for (int orientation : {0, 1, 2}) {
        SCOPED_TRACE(orientation);
        CScrollPanel* panel = MakePanel({10, 20, 120, 30}, orientation);
        CDIBDC* background = panel->GetBackgroundImage();
        ASSERT_NE(background, nullptr);
        // This compares pointers, not pixels: the panel must hold the very image the service hands
        // out. Orientation 1 uses style 2, orientations 0 and 2 use style 1.
        EXPECT_EQ(background, Expected(orientation == 1 ? 2 : 1, 120, 30)) << "shared through the cache";
        CDIBDC painted(320, 240, 0, 0, 0, 0);
        panel->Paint(&painted, 0);
        pixeltest::ExpectPixels("panel", pixeltest::Rows(painted), [&](int x, int y) {
            // Outside the panel the expected pixel is the painted one itself, so only the 120 by
            // 30 rectangle is really compared.
            const bool inside = x >= 10 && x < 130 && y >= 20 && y < 50;
            return inside ? At(*background, x - 10, y - 20) : At(painted, x, y);
        });
        delete panel;
    }
}

TEST_F(ScrollPanelTest, MarginsNarrowTheBackgroundAndChildrenShowItsPart) {
    CScrollPanel* panel = MakePanel({0, 0, 200, 30}, 1);
    auto* left = new CQMWindow(panel, {0, 0, 40, 30}, CQMWindow::kKindPlain);  // ends at panel x 39
    panel->AddChild(left);
    auto* right = new CQMWindow(panel, {180, 0, 20, 30}, CQMWindow::kKindPlain);
    panel->AddChild(right);
    panel->SetLeftEdge(left);
    panel->SetRightEdge(right);
    // Each margin reaches one pixel past its edge window: 0 + 40 + 1 = 41 on the left, 200 - 180 +
    // 1 = 21 on the right. That leaves a background of 138 pixels.
    EXPECT_EQ(panel->GetLeftMargin(), 41);
    EXPECT_EQ(panel->GetRightMargin(), 21);
    CDIBDC* background = panel->GetBackgroundImage();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->m_width, 200 - 41 - 21);

    // A child's background is its part of the panel's image.
    auto* child = new CQMWindow(panel, {60, 5, 20, 10}, CQMWindow::kKindPlain);
    panel->AddChild(child);
    CDIBDC onScreen(320, 240, 0, 0, 0, 0);
    child->Paint(&onScreen, 1);
    // The background image starts at the left margin, not at the panel's edge, so the child's
    // column 0, at panel x 60, shows image column 60 - 41 = 19.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(At(onScreen, 60 + x, 5 + y), At(*background, 60 - 41 + x, 5 + y));

    // The left margin becomes 180 + 20 + 1 = 201, which with the 21 on the right exceeds the
    // panel's 200, so there is no image to give.
    panel->SetLeftEdge(right);  // the margins leave no width
    EXPECT_EQ(panel->GetBackgroundImage(), nullptr);
    panel->ResetEdges();
    ASSERT_NE(panel->GetBackgroundImage(), nullptr);
    EXPECT_EQ(panel->GetBackgroundImage()->m_width, 200);
}

TEST_F(ScrollPanelTest, TheRemainderIsThePageLessThePanelsStrip) {
    auto* page = new Page(owner, {0, 0, 300, 200});
    owner->AddChild(page);
    struct Case {
        int orientation;
        CQMRect expected;
    };
    // The panel sits at (260, 170) in a page of 300 by 200. Orientation 0 cuts the width to 260,
    // orientation 1 the height to 170, and orientation 2 takes nothing off.
    for (const Case& c : {Case{0, {0, 0, 260, 200}}, Case{1, {0, 0, 300, 170}}, Case{2, {0, 0, 300, 200}}}) {
        auto* panel = new CScrollPanel(page, {260, 170, 40, 30}, c.orientation);
        page->AddChild(panel);
        CQMRect remainder;
        panel->GetParentRemainder(&remainder);
        EXPECT_EQ(remainder, c.expected) << c.orientation;
    }
    CScrollPanel* loose = MakePanel({0, 0, 40, 30}, 0);
    CQMRect remainder;
    loose->GetParentRemainder(&remainder);
    // This panel hangs under the owner instead of a Page, and the answer is then the host's screen
    // rectangle.
    EXPECT_EQ(remainder, host->GetScreenRect());
}

TEST_F(ScrollPanelTest, TabButtonsTakeTheirShapeFromTheOrientation) {
    struct Case {
        int orientation, flags;
        std::uint32_t style;
    };
    // The orientation sets one bit: 0x20 for 0, 0x10 for 1, 0x8 for 2. Flag 0x2 adds 0x40 and flag
    // 0x8 adds 0x80, so orientation 2 with 0xA gives 0x8 + 0x40 + 0x80 = 0xC8.
    const Case cases[] = {{2, 0, 0x8}, {1, 0, 0x10}, {0, 0, 0x20}, {1, 0x2, 0x50}, {0, 0x8, 0xA0}, {2, 0xA, 0xC8}};
    constexpr int kFontSizeForTabs = 14;
    theme.SetMetric(41, kFontSizeForTabs);
    for (const Case& c : cases) {
        CScrollPanel* panel = MakePanel({0, 0, 200, 40}, c.orientation);
        CFlat3DButton* shaded = panel->AddFlat3DButton({0, 0, 60, 40}, c.flags, CQMString("ABC"), CQMString(""), 0, owner);
        CFlatButton* flat = panel->AddFlatButton({60, 0, 60, 40}, c.flags, CQMString("DEF"), CQMString(""), 0, owner);
        for (CQM3DButton* button : {static_cast<CQM3DButton*>(shaded), static_cast<CQM3DButton*>(flat)}) {
            EXPECT_EQ(button->GetParent(), panel);
            EXPECT_EQ(button->GetOwner(), owner);
            // The mask drops the three lowest style bits, which this test leaves open.
            EXPECT_EQ(button->GetFaceStyle() & 0xF8u, c.style) << c.orientation << " " << c.flags;
            EXPECT_EQ(button->GetFontSize(), kFontSizeForTabs);
        }
        EXPECT_EQ(shaded->GetText(), CQMString("ABC"));
        EXPECT_EQ(flat->GetNextSibling(), nullptr);
        delete panel;
    }
}

class PanelSlide : public ScrollPanelTest {
protected:
    void SetUp() override {
        ScrollPanelTest::SetUp();
        theme.SetColour(2, RGB(0, 0, 0));  // what the set shows where nothing is
        // The hook keeps to this clock, so it is made after the clock and released before it.
        slideClock.emplace();
        hook = std::make_unique<animationtest::ClockHook>(*slideClock);
        Screen().Fill(nullptr, hosttest::kMarker);
    }
    void TearDown() override {
        hook.reset();
        slideClock.reset();
        ScrollPanelTest::TearDown();
    }

    std::optional<platform::FakeClock> slideClock;
    std::unique_ptr<animationtest::ClockHook> hook;
};

TEST_F(PanelSlide, TheNewPictureArrivesFromTheSideTheOldOneLeavesBy) {
    constexpr std::uint16_t kRed565 = ToRGB565(hosttest::kRed), kGreen565 = ToRGB565(hosttest::kGreen);
    const CQMRect place(20, 30, 100, 60);
    struct Case {
        int orientation, forward;
    };
    for (const Case c : {Case{0, 1}, Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.forward);
        Screen().Fill(nullptr, hosttest::kMarker);
        CScrollPanel* panel = MakePanel(place, c.orientation);
        auto before = animationtest::Solid(100, 60, kRed565, place.x, place.y);
        auto after = animationtest::Solid(100, 60, kGreen565, place.x, place.y);
        const bool across = c.orientation == 0;
        // The new picture fades in as it moves: any green in it.
        auto isNew = [](std::uint16_t p) { return p != hosttest::kMarker && (p & 0x07E0) != 0; };
        // How far the new picture is in along the middle line.
        std::vector<int> arrived;
        // Counts new pixels along one line through the middle: 100 columns when the panel slides
        // across, 60 rows otherwise. The callback refers to locals of this loop pass and is
        // cleared at its end.
        hook->onPass = [&](int) {
            int n = 0;
            const int length = across ? 100 : 60;
            for (int i = 0; i < length; ++i) {
                const int x = across ? place.x + i : place.x + 50, y = across ? place.y + 30 : place.y + i;
                n += isNew(ScreenAt(x, y));
            }
            // Frames with nothing or everything arrived say nothing about direction. In between,
            // going forward must show the new picture at the left or top edge, going back at the
            // right edge.
            if (n == 0 || n == length) return;
            arrived.push_back(n);
            // The new picture's leading edge comes from the start side when going forward.
            const int firstX = across ? (c.forward ? place.x : place.x + 99) : place.x + 50;
            const int firstY = across ? place.y + 30 : place.y;
            EXPECT_TRUE(isNew(ScreenAt(firstX, firstY)));
        };
        panel->AnimateSwap(before.get(), after.get(), c.forward, place, hook.get());
        ASSERT_GE(arrived.size(), 3u);
        for (std::size_t i = 1; i < arrived.size(); ++i) EXPECT_GE(arrived[i], arrived[i - 1]);
        // During the slide any green passes as new; at the end the full green is required, so the
        // fade must have finished.
        for (int y = place.y; y < place.Bottom(); ++y)
            for (int x = place.x; x < place.Right(); ++x) ASSERT_EQ(ScreenAt(x, y), kGreen565) << x << "," << y;
        // The old picture leaves within the rectangle: the side bar beside a closing source page
        // kept its face only when something repainted it after the slide.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (!place.IsPointInside(x, y)) ASSERT_EQ(ScreenAt(x, y), hosttest::kMarker) << x << "," << y;
        hook->onPass = nullptr;
        delete panel;
    }
}

TEST_F(PanelSlide, StretchUncoverEndsOnTheNewViewAndPushesTheOldOneAside) {
    constexpr std::uint16_t kRed565 = ToRGB565(hosttest::kRed);
    const CQMRect area(20, 30, 200, 120);
    // The selected row of a list, across the whole view or with a piece beside it that moves sideways.
    for (const CQMRect& row : {CQMRect(20, 70, 200, 20), CQMRect(20, 70, 150, 20)})
    for (int closing : {0, 1}) {
        SCOPED_TRACE(testing::Message() << closing << " " << row.width);
        Screen().Fill(nullptr, hosttest::kMarker);
        auto red = animationtest::Solid(200, 120, kRed565, area.x, area.y);
        auto pattern = pixeltest::PatternImage(200, 120, 0, 2);
        pattern->m_posX = area.x;
        pattern->m_posY = area.y;
        // Opening leaves the red list for the patterned message, closing the red message for the list.
        CDIBDC* from = red.get();
        // The pictures keep their roles for both values of closing; only the flag passed to
        // StretchUncover changes.
        CDIBDC* to = pattern.get();
        // The screen shows the view that goes.
        {
            // The block ends the screen context's life before the animation starts drawing.
            CQMDC screen(host.get());
            screen.BltFrom(area.x, area.y, from, 0, 0, area.width, area.height, 0);
        }
        std::vector<int> redRows;
        hook->onPass = [&](int) {
            int n = 0;
            // Column 120 is the middle of the area and lies within both row widths, 20 to 219 and
            // 20 to 169.
            for (int y = area.y; y < area.y + area.height; ++y) n += ScreenAt(120, y) == kRed565;
            if (n > 0 && n < area.height) redRows.push_back(n);
        };
        CScrollPanel::StretchUncover(from, to, closing, area, row, hook.get());
        ASSERT_GE(redRows.size(), 3u);
        // The old view may regain a single row between frames: 40 red rows followed by 41 pass, 42
        // would fail.
        for (std::size_t i = 1; i < redRows.size(); ++i) EXPECT_LE(redRows[i], redRows[i - 1] + 1);
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                ASSERT_EQ(ScreenAt(x, y), pixeltest::Pattern(x - area.x, y - area.y, 2)) << x << "," << y;
        hook->onPass = nullptr;
    }
}

}  // namespace
