/*
 * Checks how CRRegionWnd and the divider paint, measure themselves and follow the theme. The
 * fixture supplies a flat body and a rim whose sums are exact, so most expected pictures can be
 * computed, with FlatBody predicting the body and its straight edges. Theme values are set before
 * a region is built, or are followed by a call that applies them again. The shadow tests build
 * their expected pictures from the region's own Draw and shadow image. Loops that add children to
 * the host destroy them after each round.
 */
#include "brevant/ui/rregion.h"

#include <gtest/gtest.h>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/tests/regionfixture.h"

namespace regiontest {
namespace {

using pixeltest::At;

// A child that paints all of itself: it takes its rectangle out of the region handed down.
class OpaqueChild : public CQMWindow {
public:
    OpaqueChild(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}
    // The region handed down is in screen coordinates, hence GetScreenRect. A hidden child leaves
    // it whole, so the parent still paints there. The class draws nothing of its own, so a marker
    // pixel in its place shows that the parent left it out.
    int AnyChild(CRectList* region) override {
        if (!IsShown()) return 0;
        const CQMRect place = GetScreenRect();
        region->Subtract(&place);
        return 1;
    }
};

// Right and bottom edges are excluded, so a rectangle of width or height 0 holds no pixel.
bool In(const CQMRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// The flat body's pixel at window position (x, y), border 1, with square corners of size 0 and
// the rounded corners' squares answered by skip.
struct FlatBody {
    int width, height, tl, tr, bl, br;

    bool InRoundCorner(int x, int y) const {
        // A corner of size 0 never matches, since x < 0 and x >= width are both false inside the
        // window. With width 100 and tr 8 the square is columns 92 to 99, rows 0 to 7.
        return (x < tl && y < tl) || (x >= width - tr && y < tr) || (x < bl && y >= height - bl) ||
               (x >= width - br && y >= height - br);
    }
    std::uint16_t At(int x, int y) const {
        // The edges are drawn after the side rims.
        if (y == 0) return kTopEdge565;
        if (y == height - 1) return kBottomEdge565;
        if (x == 0 || x == width - 1) return Side565();
        return kBody565;
    }
};

TEST_F(RegionTest, EachStyleRoundsExactlyItsCorners) {
    const int r = 8;
    const struct {
        int style;
        bool tl, tr, bl, br;
    } cases[] = {{0, true, true, false, false},
                 {1, false, false, true, true},
                 {2, true, false, true, false},
                 {3, false, true, false, true},
                 {4, true, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CRRegionWnd* region = MakeRegion(c.style);
        if (c.style == 0) {
            // Style 0 has colours of its own; a flat body in them keeps the rim exact.
            theme.SetColour(42, kBody);
            theme.SetColour(43, kBody);
            // The region was built before the two colours changed, so its style must be applied
            // again.
            region->ApplyStyle();
        }
        auto image = Render(region);
        const FlatBody body{100, 60, c.tl ? r : 0, c.tr ? r : 0, c.bl ? r : 0, c.br ? r : 0};
        pixeltest::ExpectPixels("body", pixeltest::Rows(*image), [&](int x, int y) {
            if (!In(kPlace, x, y)) return kMarker;
            const int wx = x - kPlace.x, wy = y - kPlace.y;
            // Inside a rounded corner the pixel is compared with itself; the curve is only checked
            // at the two pixels below.
            return body.InRoundCorner(wx, wy) ? At(*image, x, y) : body.At(wx, wy);
        });
        // A rounded corner leaves its outermost pixel to what lies behind and is body inside.
        const int corners[4][2] = {{0, 0}, {99, 0}, {0, 59}, {99, 59}};
        const bool round[4] = {c.tl, c.tr, c.bl, c.br};
        for (int i = 0; i < 4; ++i) {
            const int x = kPlace.x + corners[i][0], y = kPlace.y + corners[i][1];
            if (round[i]) {
                EXPECT_EQ(At(*image, x, y), kMarker) << i;
                // The innermost pixel of each corner square: offset 7 from the left or top, 99 - 7
                // = 92 from the right and 59 - 7 = 52 from the bottom.
                EXPECT_EQ(At(*image, x + (corners[i][0] ? -r + 1 : r - 1), y + (corners[i][1] ? -r + 1 : r - 1)),
                          kBody565)
                    << i;
            }
        }
        host->DestroyChildren();
    }
}

TEST_F(RegionTest, StyleColoursFollowMetric27) {
    const COLORREF c21 = RGB(200, 40, 40), c78 = RGB(40, 200, 40), c42 = RGB(8, 16, 24), c43 = RGB(24, 16, 8);
    // In these rows bit 0x8 of metric 27 brings in colours 21 and 78, and gradient flag 8 appears
    // only when 0x1000 is set as well. Style 0 keeps colours 42 and 43 and flag 0 even with both
    // bits.
    const struct {
        int style, look;
        COLORREF top, middle, bottom;
        std::uint32_t gradient, shadow;
    } cases[] = {
        {0, 0x1008, c42, 0, c43, 0, 0},
        {1, 0, kBody, kBody, kBody, 0, 0},
        {2, 0x8, c21, c78, kBody, 0, 1},
        {3, 0x1008, c21, c78, kBody, 8, 1},
        {4, 0x1000, kBody, kBody, kBody, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        theme.SetMetric(27, c.look);
        CRRegionWnd region(host.get(), kPlace, c.style);
        EXPECT_EQ(region.GetTopColor(), c.top);
        // For style 0 the middle colour in the table is only a filler.
        if (c.style) {
            EXPECT_EQ(region.GetMiddleColor(), c.middle);
        }
        EXPECT_EQ(region.GetBottomColor(), c.bottom);
        EXPECT_EQ(region.GetGradientFlags(), c.gradient);
        EXPECT_EQ(region.GetShadowFlags(), c.shadow);
        EXPECT_EQ(region.GetFaceColor(), c.top);
        EXPECT_EQ(region.GetRimColor(), kRim);
    }
    // Another style starts from a two-colour gradient again.
    theme.SetMetric(27, 0x1008);
    CRRegionWnd region(host.get(), kPlace, 4);
    EXPECT_EQ(region.GetGradientFlags(), 8u);
    theme.SetMetric(27, 0x8);
    // SetStyle reads the metric again and has to clear the 8 left from construction, as 0x8
    // without 0x1000 gives no flag.
    region.SetStyle(2);
    EXPECT_EQ(region.GetGradientFlags(), 0u);
}

TEST_F(RegionTest, BorderIsMetric26OrOnePixel) {
    theme.SetMetric(26, 3);
    CRRegionWnd* region = MakeRegion(1, kPlace, 0);
    EXPECT_EQ(region->GetBorderWidth(), 3);
    auto image = Render(region);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(At(*image, kPlace.x + 50, kPlace.y + y), kTopEdge565) << y;
    EXPECT_EQ(At(*image, kPlace.x + 50, kPlace.y + 3), kBody565);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(At(*image, kPlace.x + x, kPlace.y + 30), Side565()) << x;
    // A negative metric gives one pixel, as the fixture's 0 does for the other tests.
    theme.SetMetric(26, -2);
    EXPECT_EQ(CRRegionWnd(host.get(), kPlace, 1).GetBorderWidth(), 1);
}

TEST_F(RegionTest, GradientIsLeftOutUnderOpaqueChildrenButNotTheRim) {
    CRRegionWnd* region = MakeRegion(4);
    const CQMRect inner(30, 20, 40, 20), overRim(0, 0, 20, 10), hidden(60, 45, 20, 10);
    region->AddChild(new OpaqueChild(region, inner));
    region->AddChild(new OpaqueChild(region, overRim));
    auto* gone = new OpaqueChild(region, hidden);
    region->AddChild(gone);
    gone->Show(0, 1);
    auto image = Render(region);
    const FlatBody body{100, 60, 8, 8, 8, 8};
    pixeltest::ExpectPixels("children", pixeltest::Rows(*image), [&](int x, int y) {
        if (!In(kPlace, x, y)) return kMarker;
        const int wx = x - kPlace.x, wy = y - kPlace.y;
        if (body.InRoundCorner(wx, wy)) return At(*image, x, y);
        const bool onRim = wx == 0 || wy == 0 || wx == 99 || wy == 59;
        // Row 0 and column 0 stay painted although overRim covers them. With the corner square set
        // aside, overRim is judged at columns 8 to 19 in rows 1 to 7, and columns 1 to 19 in rows
        // 8 and 9.
        if (!onRim && (In(inner, wx, wy) || In(overRim, wx, wy))) return kMarker;
        return body.At(wx, wy);
    });
}

TEST_F(RegionTest, ChildBackgroundIsTheGradientBehindIt) {
    theme.SetMetric(27, 0x8);
    CRRegionWnd* region = MakeRegion(4);
    const CQMRect place(10, 20, 30, 15);
    auto* child = new CQMWindow(region, place, CQMWindow::kKindPlain);
    region->AddChild(child);
    auto body = Render(region);
    auto image = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
    image->Clear(kMarker);
    // Painted alone into a fresh image, the child must match the region's picture at the same
    // screen place, from (20 + 10, 30 + 20) = (30, 50). A gradient started anew at the child's top
    // would fail.
    child->Paint(image.get(), 1);
    CQMRect screen = place;
    screen.Translate(kPlace.x, kPlace.y);
    pixeltest::ExpectPixels("blend", pixeltest::Rows(*image),
                            [&](int x, int y) { return In(screen, x, y) ? At(*body, x, y) : kMarker; });
    // The body really is a gradient there: its top and bottom rows differ.
    EXPECT_NE(At(*body, 60, kPlace.y + 2), At(*body, 60, kPlace.y + 57));
}

TEST_F(RegionTest, SetBaseColorMovesTheGradientAndClampsEachChannel) {
    // Both ends move by the wanted colour less the reference. In the first row that is (10, 200,
    // 250) - (80, 80, 80) = (-70, 120, 170): the top becomes (30, 220, 270), cut to 255, and the
    // bottom (-10, 180, 230), raised to 0. In the second the shift is (10, -40, 160).
    const struct {
        const char* name;
        int look;
        COLORREF top, middle, bottom, colour;
        COLORREF wantTop, wantBottom;
    } cases[] = {
        // reference: the mix (80, 80, 80) of top and bottom.
        {"two colours", 0, RGB(100, 100, 100), 0, RGB(60, 60, 60), RGB(10, 200, 250), RGB(30, 220, 255),
         RGB(0, 180, 230)},
        // reference: the middle colour.
        {"three colours", 0x1008, RGB(120, 50, 90), RGB(100, 40, 80), RGB(60, 20, 40), RGB(110, 0, 240),
         RGB(130, 10, 250), RGB(70, 0, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theme.SetMetric(27, c.look);
        CRRegionWnd region(host.get(), kPlace, 4);
        region.SetBodyColors(c.top, c.middle, c.bottom);
        region.SetBaseColor(c.colour);
        EXPECT_EQ(region.GetTopColor(), c.wantTop);
        // The middle becomes the wanted colour itself, even with two colours, where the old middle
        // took no part in the reference.
        EXPECT_EQ(region.GetMiddleColor(), c.colour);
        EXPECT_EQ(region.GetBottomColor(), c.wantBottom);
    }
}

TEST_F(RegionTest, ContentRectangles) {
    theme.SetMetric(26, 2);
    theme.SetMetric(24, 6);
    CRRegionWnd wide(host.get(), {0, 0, 100, 50}, 4), tall(host.get(), {0, 0, 50, 100}, 4),
        square(host.get(), {0, 0, 60, 60}, 4);
    for (CRRegionWnd* r : {&wide, &tall, &square}) r->SetCornerRadius(8);
    // A wide region loses radius + border = 10 at the left and right and the border of 2 above and
    // below. Otherwise the 10 goes to top and bottom and each side loses 1; a square counts as
    // tall.
    EXPECT_EQ(wide.GetContentRect(), CQMRect(10, 2, 80, 46));
    EXPECT_EQ(tall.GetContentRect(), CQMRect(1, 10, 48, 80));
    EXPECT_EQ(square.GetContentRect(), CQMRect(1, 10, 58, 40));
    EXPECT_EQ(wide.GetContentRectTall(), CQMRect(1, 10, 98, 30));
    EXPECT_EQ(wide.GetInnerRect(), CQMRect(5, 5, 90, 40));  // 8 x 40 / 100 + 2
    EXPECT_EQ(wide.GetHorizontalInsetRect(), CQMRect(10, 0, 80, 50));
    // Shadow height 6 + 2 x (2 + 3) = 16; 40 % of it is 6, and the rim 2.
    EXPECT_EQ(wide.GetShadowHeight(), 16);
    EXPECT_EQ(wide.GetOuterRect(), CQMRect(-8, -8, 116, 66));
}

TEST_F(RegionTest, NoShadowWithoutMetric13) {
    CRRegionWnd* region = MakeRegion(4);
    // Stands in the region's upper rows, where a shadow would cover it, so the 0 below is due to
    // metric 13 being 0.
    CQMWindow other(host.get(), {30, 32, 20, 20}, CQMWindow::kKindPlain);
    EXPECT_EQ(region->GetShadowImage(), nullptr);
    EXPECT_EQ(region->CoversWithOverlay(&other), 0);
    auto painted = Render(region);
    auto drawn = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
    drawn->Clear(kMarker);
    // Draw works in window coordinates and needs the origin set first; Render leaves that to
    // Paint.
    drawn->SetOriginFromWindow(region);
    region->Draw(drawn.get());
    pixeltest::ExpectPixels("no shadow", pixeltest::Rows(*painted), [&](int x, int y) { return At(*drawn, x, y); });
}

TEST_F(RegionTest, ShadowImageNeedsAPositiveHeight) {
    theme.SetMetric(13, 60);
    theme.SetMetric(24, -20);  // -20 + 2 x (2 + 3) < 0
    EXPECT_EQ(MakeRegion(4)->GetShadowImage(), nullptr);
    theme.SetMetric(24, 6);
    // The metrics allow a height of 16 again, so it is the region's own height of 0 that rules the
    // image out.
    EXPECT_EQ(MakeRegion(4, {0, 0, 100, 0})->GetShadowImage(), nullptr);
    CAlphaDIBDC* shadow = MakeRegion(4)->GetShadowImage();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->m_width, 100);
    // The same 16 as in ContentRectangles, although the border is 1 here and 2 there: the border
    // width plays no part.
    EXPECT_EQ(shadow->m_height, 16);
    EXPECT_EQ(shadow->GetFlags() & 0x1500u, 0x1500u);
}

TEST_F(RegionTest, PaintDrawsTheShadowOverTheBody) {
    theme.SetMetric(13, 60);
    CRRegionWnd* region = MakeRegion(4);
    auto painted = Render(region);
    auto expected = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
    expected->Clear(kMarker);
    expected->SetOriginFromWindow(region);
    region->Draw(expected.get());
    // Copied before the shadow goes on, so the last check can show that the shadow changes a
    // pixel.
    auto plain = expected->Clone(-1);
    CAlphaDIBDC* shadow = region->GetShadowImage();
    ASSERT_NE(shadow, nullptr);
    shadow->DrawInto(expected.get(), 0, 0, 0, 0, 100, 16, 16);
    pixeltest::ExpectPixels("shadow", pixeltest::Rows(*painted), [&](int x, int y) { return At(*expected, x, y); });
    EXPECT_NE(At(*painted, 70, kPlace.y + 3), At(*plain, 70, kPlace.y + 3));
}

TEST_F(RegionTest, ShadowBandCoversOtherWindows) {
    theme.SetMetric(13, 60);
    // Band: the region's top 2 x (2 + 3) + 6 / 2 = 13 rows, (20, 30) to (119, 42).
    CRRegionWnd* region = MakeRegion(4);
    CRRegionWnd* flat = MakeRegion(1);
    // Overlays are in the other window's coordinates. The first window spans columns 10 to 59 from
    // row 35; the band starts at column 20 and ends at row 42, leaving 40 columns from offset 10
    // and 8 rows from 0. The rest probe the limits: row 42 is covered, row 43 is not, and a window
    // ending at column 19 stops just short.
    const struct {
        CQMRect place;
        int covered;
        CQMRect overlay;
    } cases[] = {
        {{10, 35, 50, 50}, 1, {10, 0, 40, 8}},
        {{60, 42, 10, 10}, 1, {0, 0, 10, 1}},
        {{60, 43, 10, 10}, 0, {0, 0, 0, 0}},
        {{0, 0, 20, 240}, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CQMWindow other(host.get(), c.place, CQMWindow::kKindPlain);
        EXPECT_EQ(region->CoversWithOverlay(&other), c.covered);
        EXPECT_EQ(flat->CoversWithOverlay(&other), 0);
        const CQMRect overlay = region->GetOverlayRect(&other);
        if (c.covered) {
            EXPECT_EQ(overlay, c.overlay);
        } else {
            EXPECT_TRUE(overlay.IsEmpty());
        }
    }
    EXPECT_EQ(region->CoversWithOverlay(region), 0);
    // The overlay is the shadow drawn where the region is, into the other window's picture.
    CQMWindow other(host.get(), {10, 35, 50, 50}, CQMWindow::kKindPlain);
    auto overlaid = pixeltest::PatternImage(50, 50, 0, 1);
    // DrawOverlay receives only the image, so the position stored in it must tell where the
    // picture stands on the screen.
    overlaid->m_posX = 10;
    overlaid->m_posY = 35;
    auto expected = overlaid->Clone(-1);
    expected->m_posX = 10;
    expected->m_posY = 35;
    region->DrawOverlay(overlaid.get());
    expected->SetOriginFromWindow(region);
    // Draws all 16 shadow rows, three more than the band that decides whether a window is covered.
    region->GetShadowImage()->DrawInto(expected.get(), 0, 0, 0, 0, 100, 16, 16);
    pixeltest::ExpectPixels("overlay", pixeltest::Rows(*overlaid), [&](int x, int y) { return At(*expected, x, y); });
}

TEST_F(RegionTest, CachedRimPiecesKeepTheirColoursUntilDropped) {
    CRRegionWnd* region = MakeRegion(4);
    Render(region);
    const COLORREF other = RGB(160, 80, 40);
    region->SetBodyColors(other, other, other);
    // The side rims and corners were rendered once, in the old body colour.
    auto kept = Render(region);
    EXPECT_EQ(At(*kept, kPlace.x, kPlace.y + 30), Side565());
    EXPECT_EQ(At(*kept, kPlace.x + 50, kPlace.y + 30), ToRGB565(other));
    // Offset (7, 7) is the innermost pixel of the 8 x 8 corner piece, so it keeps the cached
    // colour although it is plain body.
    EXPECT_EQ(At(*kept, kPlace.x + 7, kPlace.y + 7), kBody565);
    region->DropCachedImages();
    auto fresh = Render(region);
    EXPECT_EQ(At(*fresh, kPlace.x, kPlace.y + 30), WithRim565(other, 75));
    EXPECT_EQ(At(*fresh, kPlace.x + 7, kPlace.y + 7), ToRGB565(other));
    // A new side drops them too.
    region->SetBodyColors(kBody, kBody, kBody);
    // The cache now holds pieces in the other colour from the last paint, so a side based on kBody
    // proves that they were dropped.
    region->SetSide(2);
    EXPECT_EQ(region->GetSide(), 2);
    EXPECT_EQ(At(*Render(region), kPlace.x, kPlace.y + 30), Side565());
}

TEST_F(RegionTest, InvalidCornerIndexIsReportedAndDrawsNothing) {
    CRRegionWnd* region = MakeRegion(4);
    auto image = pixeltest::PatternImage(100, 60, 0, 1);
    const pixeltest::Snapshot before(*image);
    CRectList remaining;
    remaining.AddRect(0, 0, 100, 60);
    // The values just outside 0 to 3. The list must stay whole too, or the area taken from it
    // would count as already painted.
    for (int index : {4, -1}) region->DrawCornerPiece(image.get(), index, 8, &remaining);
    EXPECT_TRUE(debug.Contains(u"A: rregion(line 801)"));
    pixeltest::ExpectPixels("untouched", pixeltest::Rows(*image), before);
    EXPECT_EQ(remaining.count, 1);
    EXPECT_EQ(remaining.RectAtIndex(0), CQMRect(0, 0, 100, 60));
}

TEST_F(RegionTest, TinyWindowsAndHugeRadiiStayInsideTheirPlace) {
    const struct {
        int width, height, radius, border;
    } cases[] = {{0, 0, 8, 1}, {1, 1, 8, 1}, {1, 10, 8, 3}, {10, 1, 8, 3}, {2, 2, 0, 1}, {20, 20, 50, 1},
                 {20, 12, 200, 4}};
    for (const auto& c : cases) {
        theme.SetMetric(26, c.border);
        // Runs one past style 4, the highest that the other tests use.
        for (int style = 0; style <= 5; ++style) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " r" << c.radius << " style " << style);
            const CQMRect place(50, 50, c.width, c.height);
            CRRegionWnd* region = MakeRegion(style, place, c.radius);
            region->AddChild(new OpaqueChild(region, {0, 0, 1, 1}));
            auto image = Render(region);
            pixeltest::ExpectPixels("outside", pixeltest::Rows(*image), [&](int x, int y) {
                // Pixels inside the place are compared with themselves; only those outside are
                // judged.
                return In(place, x, y) ? At(*image, x, y) : kMarker;
            });
            host->DestroyChildren();
        }
    }
}

TEST_F(RegionTest, DividersOnPixels) {
    const COLORREF fill = RGB(0, 0, 128);
    theme.SetColour(2, fill);
    // Not black, because the edges add a share of the rim to what is already there: grey plus 50,
    // 75 or 100 percent of it.
    const COLORREF grey = RGB(40, 40, 40);
    const std::uint16_t under = ToRGB565(grey), fill565 = ToRGB565(fill);
    const std::uint16_t half = WithRim565(grey, 50), full = WithRim565(grey, 100), threeQuarters = WithRim565(grey, 75);
    const struct {
        const char* name;
        CQMRect place;
        int horizontal;
        std::uint32_t extension;
        std::function<std::uint16_t(int, int)> at;  // window coordinates
    } cases[] = {
        {"horizontal", {10, 20, 40, 4}, 1, 0,
         [&](int x, int y) -> std::uint16_t {
             // The fill rows run the full width and so are asked first. The edge rows 0 and 3
             // leave out the end columns 0 and 39.
             if (y == 1 || y == 2) return fill565;
             if (x == 0 || x == 39 || y < 0 || y > 3) return under;
             return y == 0 ? half : full;
         }},
        {"vertical", {10, 20, 4, 30}, 0, 0,
         [&](int x, int y) -> std::uint16_t {
             if (y < 0 || y >= 30) return under;
             return x == 0 || x == 3 ? threeQuarters : fill565;
         }},
        {"vertical extended", {10, 20, 4, 30}, 0, CDividerWnd::kExtendEnds,
         [&](int x, int y) -> std::uint16_t {
             // Only the two inner columns grow, by one pixel past each end, to rows -1 and 30; the
             // rim columns keep to rows 0 to 29.
             if (x == 1 || x == 2) return y >= -1 && y <= 30 ? fill565 : under;
             return y >= 0 && y < 30 ? threeQuarters : under;
         }},
    };
    for (const auto& c : cases) {
        auto* divider = new CDividerWnd(host.get(), c.place, c.horizontal);
        divider->m_dwExtension = c.extension;
        host->AddChild(divider);
        CDIBDC image(80, 80, 0, 0, 0, 0);
        image.Clear(under);
        divider->Paint(&image, 0);
        pixeltest::ExpectPixels(c.name, pixeltest::Rows(image), [&](int x, int y) {
            const int wx = x - c.place.x, wy = y - c.place.y;
            // Only columns are settled here. Rows outside the place go on to the case, since the
            // extended divider paints there.
            if (wx < 0 || wx >= c.place.width) return under;
            return c.at(wx, wy);
        });
        host->DestroyChildren();
    }
}

}  // namespace
}  // namespace regiontest
