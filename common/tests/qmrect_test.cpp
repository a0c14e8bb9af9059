/*
 * These tests check integer rectangles, given as x, y, width and height, and the fixed-capacity
 * list that combines them into a region. Tables pin the exact entries, and their order, where the
 * result is small. For subtraction a pixel-by-pixel comparison checks the covered area, however it
 * is cut up. The later tests cover bad indexes and a list that has run full.
 */
#include "common/qmrect.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/debugoutput.h"

namespace {

using Rects = std::vector<CQMRect>;

Rects Entries(const CRectList& list) {
    Rects out;
    for (int i = 0; i < list.count; ++i) out.push_back(list.RectAtIndex(i));
    return out;
}

// AddRect stores each rectangle as given, without joining or trimming, so a test starts from
// exactly the entries it lists.
CRectList ListOf(const Rects& rects) {
    CRectList list;
    for (const CQMRect& r : rects) list.AddRect(&r);
    return list;
}

// Every pixel of the box is inside the region exactly when inside(x, y) says so.
void ExpectCoverage(const CRectList& list, const CQMRect& box, bool (*inside)(int, int)) {
    // Both bounds are inclusive, as Right() and Bottom() name the last pixel. Callers pass a box
    // one pixel larger than the region, so that area leaking outside is noticed too.
    for (int py = box.y; py <= box.Bottom(); ++py)
        for (int px = box.x; px <= box.Right(); ++px) {
            bool covered = false;
            // Entries may overlap, so a pixel counts as covered when at least one of them holds
            // it.
            for (int i = 0; i < list.count; ++i) covered = covered || list.RectAtIndex(i).IsPointInside(px, py);
            ASSERT_EQ(covered, inside(px, py)) << px << "," << py;
        }
}

// The last column is x + width - 1: 10 + 5 - 1 = 14, so a rectangle starting at 15 touches without
// intersecting.
TEST(QMRect, EdgesAreInclusive) {
    CQMRect r(10, 20, 5, 4);
    EXPECT_TRUE(r.IsPointInside(14, 23));
    EXPECT_FALSE(r.IsPointInside(15, 20));
    CQMRect touching(15, 20, 3, 3);
    EXPECT_FALSE(r.Intersects(&touching));
    EXPECT_EQ(r.IntersectWith(touching).width, 0);
    // A gap gives a negative width: the columns run from 10 to 2, and 2 - 10 + 1 = -7. Code
    // testing for an empty result must therefore use <= 0, not == 0.
    EXPECT_LT(r.IntersectWith(CQMRect(0, 20, 3, 3)).width, 0);
    EXPECT_EQ(r.IntersectWith(CQMRect(12, 18, 10, 4)), CQMRect(12, 20, 3, 2));
    RECT gdi;
    r.GetRECT(&gdi);
    // GetRECT returns exclusive edges, one past the last pixel: 10 + 5 = 15 and 20 + 4 = 24.
    EXPECT_EQ(gdi.right, 15);
    EXPECT_EQ(gdi.bottom, 24);
    EXPECT_TRUE(CQMRect(11, 21, 2, 2).IsInside(&r));
}

// The Create calls leave the source alone and clamp the size, so 150 becomes 100 and -5 becomes 0.
// The BreakOff calls shrink the source itself.
TEST(QMRect, SplitsSectionsAndBreakOffs) {
    CQMRect r(0, 0, 100, 50);
    EXPECT_EQ(r.CreateSplitLeft(150), CQMRect(0, 0, 100, 50));
    EXPECT_EQ(r.CreateSplitRight(-5), CQMRect(100, 0, 0, 50));
    EXPECT_EQ(r.CreateSplitBottom(10), CQMRect(0, 40, 100, 10));
    EXPECT_EQ(r.CreateXSection(2, 4, 4), CQMRect(52, 0, 22, 50));  // step (100 + 4) / 4 = 26
    EXPECT_EQ(r.CreateYSection(1, 2, 0), CQMRect(0, 25, 100, 25));
    CQMRect negative(0, 0, -4, -4);
    EXPECT_EQ(negative.CreateSplitLeft(3).width, 0);
    EXPECT_EQ(negative.CreateSplitTop(3).height, -4);  // the vertical pair keeps a negative size

    CQMRect b(0, 0, 100, 50);
    // The source loses the full 30 columns, but the returned piece has only 28; the remaining 2
    // form the gap between them.
    EXPECT_EQ(b.BreakOffLeft(30, 2), CQMRect(0, 0, 28, 50));
    EXPECT_EQ(b, CQMRect(30, 0, 70, 50));
    // The source covers columns 30 to 99 and keeps 30 to 79. The gap takes 80 to 84 and the piece
    // starts at 85.
    EXPECT_EQ(b.BreakOffRight(20, 5), CQMRect(85, 0, 15, 50));
    EXPECT_EQ(b.width, 50);
    b.BreakOffTop(80, 0);
    EXPECT_EQ(b.height, -30);  // no clamping

    CQMRect c(0, 0, 10, 10);
    // CenterDownTo only shrinks: the width goes from 10 to 4 and x moves by half the difference,
    // while the height stays at 10 because 20 is larger. CenterUpTo only grows.
    c.CenterDownTo(4, 20);
    EXPECT_EQ(c, CQMRect(3, 0, 4, 10));
    c.CenterUpTo(8, 10);
    EXPECT_EQ(c, CQMRect(1, 0, 8, 10));
}

// The shortened entry gets width 6, so column 5 belongs to both rectangles. In the trimming case
// the piece covers columns 5 to 14, the entry already holds up to 9, and 10 to 14 remain.
TEST(RectList, AddRectRefCases) {
    struct Case {
        const char* name;
        Rects before;
        CQMRect add;
        Rects after;
    } cases[] = {
        {"inside an entry", {{0, 0, 10, 10}}, {2, 2, 3, 3}, {{0, 0, 10, 10}}},
        {"joins on the same rows", {{0, 0, 10, 10}}, {10, 0, 10, 10}, {{0, 0, 20, 10}}},
        {"joins on the same columns", {{0, 0, 10, 10}}, {0, 10, 10, 5}, {{0, 0, 10, 15}}},
        {"shortens the entry", {{0, 0, 10, 10}}, {5, 0, 10, 20}, {{0, 0, 6, 10}, {5, 0, 10, 20}}},
        {"replaces only the first contained entry", {{2, 2, 2, 2}, {6, 6, 2, 2}}, {0, 0, 10, 10},
         {{0, 0, 10, 10}, {6, 6, 2, 2}}},
        {"trims the new piece", {{0, 0, 10, 10}}, {5, 2, 10, 4}, {{0, 0, 10, 10}, {10, 2, 5, 4}}},
        {"empty piece ignored", {{0, 0, 10, 10}}, {20, 20, 0, 5}, {{0, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        CRectList list = ListOf(c.before);
        // A copy is needed because AddRectRef may change the rectangle it is given, and the table
        // is const.
        CQMRect add = c.add;
        list.AddRectRef(&add);
        EXPECT_EQ(Entries(list), c.after) << c.name;
    }
    CRectList list = ListOf({{0, 0, 10, 10}});
    CQMRect piece(5, 2, 10, 4);
    list.AddRectRef(&piece);
    EXPECT_EQ(piece, CQMRect(10, 2, 5, 4));  // the caller's rectangle is trimmed in place
}

TEST(RectList, SubtractCutsAroundAndOverlaps) {
    CRectList list = ListOf({{0, 0, 10, 10}});
    CQMRect hole(2, 2, 2, 2);
    list.Subtract(&hole);
    // The four pieces are left, top, bottom and right of the hole. Their areas 4 + 20 + 60 + 12
    // make 96, which is 100 less the 4 pixels cut out.
    EXPECT_EQ(Entries(list), (Rects{{0, 2, 2, 2}, {0, 0, 10, 2}, {0, 4, 10, 6}, {4, 2, 6, 2}}));
    ExpectCoverage(list, CQMRect(-1, -1, 12, 12), [](int x, int y) {
        return x >= 0 && x < 10 && y >= 0 && y < 10 && !(x >= 2 && x < 4 && y >= 2 && y < 4);
    });

    // A subtraction overlapping several entries in every way leaves exactly the difference.
    CRectList region = ListOf({{0, 0, 10, 4}, {0, 4, 4, 8}, {12, 0, 6, 20}, {4, 8, 6, 4}});
    // Covers columns 3 to 12 and rows 2 to 8. It takes a corner of the first entry, part of the
    // last column of the second, part of the first column of the third and the top row of the
    // fourth.
    CQMRect cut(3, 2, 10, 7);
    region.Subtract(&cut);
    ExpectCoverage(region, CQMRect(-1, -1, 22, 24), [](int x, int y) {
        bool in = (x < 10 && y < 4 && x >= 0 && y >= 0) || (x >= 0 && x < 4 && y >= 4 && y < 12) ||
                  (x >= 12 && x < 18 && y >= 0 && y < 20) || (x >= 4 && x < 10 && y >= 8 && y < 12);
        bool cutOut = x >= 3 && x < 13 && y >= 2 && y < 9;
        return in && !cutOut;
    });
    // Two covered entries in a row: removing the first must not make the loop skip the second.
    CRectList whole = ListOf({{0, 0, 5, 5}, {10, 10, 5, 5}});
    CQMRect all(0, 0, 20, 20);
    whole.Subtract(&all);
    EXPECT_EQ(whole.count, 0);
}

TEST(RectList, MergeAdjacentAndBounds) {
    CRectList list = ListOf({{0, 0, 10, 10}, {10, 0, 5, 10}, {30, 0, 5, 10}, {42, 0, 5, 10}});
    list.MergeAdjacent();
    EXPECT_EQ(Entries(list), (Rects{{0, 0, 15, 10}, {30, 0, 5, 10}, {42, 0, 5, 10}}));
    // The last entry ends at column 46, so the width is 47. Gaps between entries count as part of
    // the bounds.
    EXPECT_EQ(list.GetBoundingRect(), CQMRect(0, 0, 47, 10));
    EXPECT_EQ(ListOf({{3, 4, 5, 6}}).GetBoundingRect(), CQMRect(3, 4, 5, 6));
    EXPECT_EQ(CRectList().GetBoundingRect(), CQMRect(0, 0, 0, 0));
    CRectList vertical = ListOf({{0, 0, 4, 4}, {0, 4, 4, 4}});
    vertical.MergeAdjacent();
    EXPECT_EQ(Entries(vertical), (Rects{{0, 0, 4, 8}}));
}

TEST(RectList, OutOfRangeIndexesReportAndLeaveTheListAlone) {
    // Must be alive before the bad calls, because it collects the reports that they write.
    platform::DebugCapture debug;
    CRectList list = ListOf({{0, 0, 1, 1}});
    EXPECT_EQ(list.RectAtIndex(1), CQMRect(0, 0, 0, 0));
    list.RemoveAt(-1);
    EXPECT_EQ(list.count, 1);
    EXPECT_TRUE(debug.Contains(u"A: qmrect(line 1008)"));
    EXPECT_TRUE(debug.Contains(u"A: qmrect(line 1375)"));
}

// A full region must never forget an area: the new piece or the cut pieces would be lost, so the
// region collapses into a rectangle that covers everything it held.
TEST(RectList, FullRegionCollapsesInsteadOfLosingAreas) {
    CRectList list;
    for (int i = 0; i < 300; ++i) list.AddRect(i * 4, 0, 2, 2);
    // Plain AddRect drops what does not fit: 44 of the 300 rectangles are not stored.
    EXPECT_EQ(list.count, 256);

    CQMRect extra(2000, 50, 10, 10);
    list.AddRectRef(&extra);
    ASSERT_EQ(list.count, 1);
    CQMRect bounds = list.RectAtIndex(0);
    // The far ends are checked for containment only, so the collapsed rectangle may be larger than
    // the exact bounds.
    EXPECT_TRUE(CQMRect(0, 0, 2, 2).IsInside(&bounds));
    EXPECT_TRUE(CQMRect(2000, 50, 10, 10).IsInside(&bounds));

    CRectList full;
    // The pieces are 3 wide at a step of 4, so none touch. The last starts at 255 * 4 = 1020 and
    // is the one looked for after the collapse.
    for (int i = 0; i < 256; ++i) full.AddRect(i * 4, 0, 3, 3);
    CQMRect hole(1, 1, 1, 1);  // cutting around it needs three more entries
    full.Subtract(&hole);
    ASSERT_EQ(full.count, 1);
    CQMRect fullBounds = full.RectAtIndex(0);
    EXPECT_TRUE(CQMRect(1020, 0, 3, 3).IsInside(&fullBounds));
}

}  // namespace
