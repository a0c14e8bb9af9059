/*
 * Checks a page window that can keep its picture in a buffer, tell its host about repainted parts
 * and draw itself reduced onto a tile. TestPage and Picture give the page and its child known
 * colours, and Tile stands in for both the page's host and the tile's frame. The tests show,
 * buffer or invalidate a page and then compare recorded calls, wire records or pixels. A page must
 * be buffered before a change in a child goes to the tile rather than to the main window.
 */
#include "brevant/ui/pagewnd.h"

#include <gtest/gtest.h>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/ui/pagehost.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace {

using hosttest::kBlue;
using hosttest::kGreen;
using hosttest::kRed;
using hosttest::Probe;
using qmtest::WireRecord;

class TestPage : public CPageWnd {
public:
    TestPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, int pageType)
        : CPageWnd(parent, rect, host) {
        // Zero leaves the type set by the base constructor, which the first test expects to be
        // kNoPageType.
        if (pageType) m_nPageTypeId = pageType;
        m_faceColor = m_backColor = kRed;
    }
    void Draw(CQMDC* dc) override {
        dc->FillRect(m_faceColor, 0, 0, m_width, m_height);
        ++draws;
        // Calls the CQMWindow version directly and so passes over CPageWnd in the chain. The fill
        // comes first so that it lies under what the base draws.
        CQMWindow::Draw(dc);
    }
    int draws = 0;
};

// A child that draws as the panel's controls do, by copying its picture: what a buffer records.
class Picture : public CQMWindow {
public:
    Picture(CQMWindow* parent, const CQMRect& rect, COLORREF colour)
        : CQMWindow(parent, rect, kKindPlain), m_image(rect.width, rect.height) {
        Fill(colour);
    }
    // Changes the stored picture without invalidating anything; a test has to call InvalidateChild
    // itself for the new colour to appear.
    void Fill(COLORREF colour) { m_image.FillRect(colour, 0, 0, m_width, m_height); }
    void Draw(CQMDC* dc) override {
        dc->GetDIB()->BltFrom(0, 0, &m_image, 0, 0, m_width, m_height, 0);
        CQMWindow::Draw(dc);
    }

private:
    CDIBDC m_image;
};

// The tab item and tab: it notes the tile updates and answers a 10-pixel label band.
class Tile : public CPageHost, public CTileFrame {
public:
    void UpdateTile(const CQMRect& rect, CDIBDC* buffer) override {
        // The two lists grow together, so the same index gives an update's rectangle and its
        // buffer.
        updates.push_back(rect);
        buffers.push_back(buffer);
    }
    int GetTileIconInset() override { return 10; }
    CAlphaDIBDC* GetShadowImage(int, int, int) override { return nullptr; }
    std::vector<CQMRect> updates;
    std::vector<CDIBDC*> buffers;
};

class Pages : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeHost();
    }
    // The page gets the tile as its host, so its updates are noted there. The default place lies
    // 20 pixels down, which keeps page and screen coordinates apart.
    TestPage* MakePage(int pageType = 0, CQMRect rect = {0, 20, 80, 40}) {
        auto* page = new TestPage(host.get(), rect, &tile, pageType);
        host->AddChild(page);
        return page;
    }
    // Builds the record payload for a comparison with what arrived, through the same AppendInt32
    // that other tests use for replies.
    static std::vector<std::uint8_t> Ints(std::initializer_list<int> values) {
        std::vector<std::uint8_t> bytes;
        for (int v : values) qmtest::AppendInt32(bytes, v);
        return bytes;
    }

    Tile tile;
};

TEST_F(Pages, ShowingAPageReportsItsTypeAndHidingReportsNothing) {
    LogInToController();
    TestPage* media = MakePage(5006);
    TestPage* plain = MakePage();
    EXPECT_EQ(plain->GetPageTypeId(), CPageWnd::kNoPageType);
    media->Show(1, 0);
    // The hiding sits between two showings. If it sent a record too, there would be three, or the
    // second would not be the plain page's.
    media->Show(0, 0);
    plain->Show(1, 0);
    WireRecord last;
    ASSERT_TRUE(controller.WaitForRecord(CPageWnd::kMsgPageState));
    ASSERT_TRUE(controller.WaitForRecord(CPageWnd::kMsgPageState, &last));
    // Theme requests are left out of the list because they are not what is counted here.
    const std::vector<WireRecord> records = ReceivedAfterLogin({CTheme::kMsgThemeRequest});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].senderId, 0);
    // The type goes out less 5000: 5006 arrives as 6. The page without a type arrives as 27767.
    EXPECT_EQ(records[0].data, Ints({6, -1}));
    EXPECT_EQ(records[1].data, Ints({27767, -1}));
}

TEST_F(Pages, AnInactivePageWithoutBufferSkipsTheIdlePassOfItsSubtree) {
    TestPage* page = MakePage();
    auto* child = new Probe(page, {0, 0, 10, 10}, kBlue, log, "child");
    page->AddChild(child);
    int passes = 0;
    // Counts how often the idle pass reaches the child, which shows whether the page let it
    // through to its subtree.
    child->onIdle = [&] { ++passes; };
    EXPECT_EQ(page->OnIdle(0), 0);
    EXPECT_EQ(page->OnIdle(1), 1);
    EXPECT_EQ(passes, 0);
    page->SetActive(1);
    page->OnIdle(0);
    EXPECT_EQ(passes, 1);
    page->SetActive(0);
    // Inactive again, but a buffer alone is enough for the pass to go down to the children.
    page->SetBuffered(1);
    page->OnIdle(0);
    EXPECT_EQ(passes, 2);
}

TEST_F(Pages, TheBufferIsMadeOnceAndPaintedOnce) {
    TestPage* page = MakePage();
    page->SetBuffered(0);  // nothing to drop
    EXPECT_FALSE(page->IsBuffered());
    EXPECT_EQ(page->GetBuffer(), nullptr);
    // Hidden on purpose: making the buffer shows the page again.
    page->Show(0, 0);
    page->SetBuffered(1);
    EXPECT_TRUE(page->IsShown());
    CDIBDC* buffer = page->GetBuffer();
    ASSERT_NE(buffer, nullptr);
    page->SetBuffered(1);
    // A second request must keep the same buffer and not paint again, hence the single draw below.
    EXPECT_EQ(page->GetBuffer(), buffer);
    EXPECT_EQ(page->draws, 1);
    EXPECT_EQ(buffer->m_width, 80);
    EXPECT_EQ(buffer->m_height, 40);
    pixeltest::ExpectPixels("buffer", platform::PixelRows{buffer->m_pBits, buffer->GetRowPixels(), 80, 40},
                            [](int, int) { return ToRGB565(kRed); });
    page->SetBuffered(0);
    EXPECT_FALSE(page->IsBuffered());
}

TEST_F(Pages, AChildOfABufferedPageRepaintsIntoTheBufferAndTheTile) {
    TestPage* page = MakePage();
    auto* child = new Picture(page, {20, 10, 10, 5}, kBlue);
    page->AddChild(child);
    EXPECT_EQ(page->InvalidateChild(child), 0);  // no buffer yet: the main window repaints
    page->SetBuffered(1);
    CDIBDC* buffer = page->GetBuffer();
    // The page is not its own child, so even with a buffer it declines and no tile update goes
    // out.
    EXPECT_EQ(page->InvalidateChild(page), 0);
    EXPECT_TRUE(tile.updates.empty());
    // Only the child's part is painted anew.
    page->SetFaceColor(kGreen);
    child->Fill(RGB(255, 255, 0));
    EXPECT_EQ(page->InvalidateChild(child), 1);
    ASSERT_FALSE(tile.updates.empty());
    for (std::size_t i = 0; i < tile.updates.size(); ++i) {
        const CQMRect& r = tile.updates[i];
        // The child covers columns 20 to 29 and rows 10 to 14, and Right and Bottom are the last
        // ones inside. The update may come in several pieces, so each is checked against these
        // limits instead of for equality.
        EXPECT_TRUE(r.x >= 20 && r.y >= 10 && r.Right() <= 29 && r.Bottom() <= 14) << r.x << "," << r.y;
        EXPECT_EQ(tile.buffers[i], buffer);
    }
    ASSERT_NE(buffer->GetChangedRects(), nullptr);
    // By the time InvalidateChild returns, the changed parts have been handed on and the list is
    // empty again.
    EXPECT_EQ(buffer->GetChangedRects()->count, 0);
    pixeltest::ExpectPixels("child repainted", platform::PixelRows{buffer->m_pBits, buffer->GetRowPixels(), 80, 40},
                            [&](int x, int y) {
                                const bool inChild = x >= 20 && x < 30 && y >= 10 && y < 15;
                                return ToRGB565(inChild ? RGB(255, 255, 0) : kRed);
                            });
}

TEST_F(Pages, TheMiniatureIsThePageReducedAndCentredBesideTheLabelBand) {
    TestPage* page = MakePage(0, {0, 20, 80, 40});
    auto* right = new Probe(page, {40, 0, 40, 40}, kBlue, log, "right");
    page->AddChild(right);
    for (int flags : {0, CPageWnd::kBandAtBottom}) {
        CDIBDC tileImage(100, 70);
        // Green marks what the drawing leaves alone; the page itself has just red and blue.
        tileImage.FillRect(kGreen, 0, 0, 100, 70);
        CQMDC* dc = &tileImage;
        page->DrawScaled(dc, &tile, 2, 60, flags);
        // 40 x 20 in the 100 x 50 left of 60 rows by the band: at x 30, y 25 (band on top) or 15.
        const int top = flags ? 15 : 25;
        pixeltest::ExpectPixels(flags ? "miniature, band below" : "miniature",
                                platform::PixelRows{tileImage.m_pBits, tileImage.GetRowPixels(), 100, 70},
                                [&](int x, int y) {
                                    if (y < top || y >= top + 20 || x < 30 || x >= 70) return ToRGB565(kGreen);
                                    // The blue child starts at page column 40, which is 20 in the
                                    // miniature and so column 50 of the tile.
                                    return ToRGB565(x < 50 ? kRed : kBlue);
                                });
    }
    // A hidden page is shown for the drawing only.
    page->Show(0, 0);
    CDIBDC tileImage(100, 70);
    page->DrawScaled(&tileImage, &tile, 2, 60, 0);
    EXPECT_FALSE(page->IsShown());
    // Column 35, row 30 lies in the red left half of the miniature, so the hidden page was really
    // drawn, although it is hidden again afterwards.
    EXPECT_EQ(tileImage.m_pBits[30 * tileImage.GetRowPixels() + 35], ToRGB565(kRed));
}

TEST_F(Pages, TheMiniaturesChangedPartsAreRedrawnInsideItsFrame) {
    theme.SetColour(4, RGB(255, 255, 0));
    theme.SetMetric(16, 0);
    TestPage* page = MakePage(0, {0, 0, 80, 40});
    auto* child = new Probe(page, {40, 20, 10, 10}, kBlue, log, "child");
    page->AddChild(child);
    CDIBDC tileImage(40, 30);
    tileImage.FillRect(kGreen, 0, 0, 40, 30);
    CRectList changed;
    // An odd start and an odd size on purpose: at a reduction of 2 the part has to grow outwards
    // to even edges, so 41 to 47 becomes 40 to 47, that is 8 pixels.
    changed.AddRect(41, 21, 7, 7);
    page->DrawScaledRects(&tileImage, &tile, 10, 30, 2, changed, 0);
    // The part (40, 20, 8 x 8) reduced to 4 x 4 at the area's origin (0, 10) plus (20, 10); the
    // area framed in theme colour 4.
    pixeltest::ExpectPixels("parts", platform::PixelRows{tileImage.m_pBits, tileImage.GetRowPixels(), 40, 30},
                            [&](int x, int y) {
                                if (y >= 10 && (x == 0 || x == 39 || y == 10 || y == 29))
                                    return ToRGB565(RGB(255, 255, 0));
                                if (x >= 20 && x < 24 && y >= 20 && y < 24) return ToRGB565(kBlue);
                                // Neither the rows above the area nor its unchanged inside are
                                // touched. The page's red is absent too, since the child covers
                                // the whole widened part.
                                return ToRGB565(kGreen);
                            });
}

TEST_F(Pages, TheAnchorRectangleIsTheAnchorWindowsOnTheScreen) {
    struct Anchored : TestPage {
        using TestPage::TestPage;
        // Picks the first child for a nonzero first argument and nothing otherwise, so both
        // outcomes of GetAnchorRect can be tried on one page.
        CQMWindow* GetAnchorWindow(int a, int) override { return a ? GetFirstChild() : nullptr; }
    };
    auto* page = new Anchored(host.get(), {0, 20, 80, 40}, nullptr, 0);
    host->AddChild(page);
    page->AddChild(new Probe(page, {5, 6, 7, 8}, kBlue, log, "anchor"));
    EXPECT_EQ(page->GetAnchorRect(0, 0), nullptr);
    const std::unique_ptr<CQMRect> rect = page->GetAnchorRect(1, 0);
    ASSERT_NE(rect, nullptr);
    // The child's 6 is added to the page's 20 to give the screen row 26; the size stays as it is.
    EXPECT_EQ(*rect, CQMRect(5, 26, 7, 8));
}

}  // namespace
