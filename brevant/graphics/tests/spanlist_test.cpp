/*
 * Checks the spans CSpanList makes for plain, rounded and corner shapes, and the ordering and
 * index checks of CPointList. Cover turns a list into a set of pixels for questions about shape
 * and overlap, whatever the order of the spans. Spans keeps the order, for tests that compare
 * lists exactly.
 */
#include "brevant/graphics/spanlist.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brevant/graphics/pointlist.h"
#include "platform/debugoutput.h"

namespace {

// The pixels a list covers, each counted once, and whether any was covered twice.
struct Cover {
    explicit Cover(const CSpanList& list) {
        // insert reports false for a pixel already in the set, which is how a double cover shows;
        // a span of length 0 adds nothing.
        for (int i = 0; i < list.count; ++i)
            for (int k = 0; k < list.length[i]; ++k)
                if (!pixels.insert({list.x[i] + k, list.y[i]}).second) overlap = true;
    }
    bool Has(int x, int y) const { return pixels.count({x, y}) != 0; }
    std::set<std::pair<int, int>> pixels;
    bool overlap = false;
};

// One {x, y, length} per span in list order, so two lists covering the same pixels in another
// order compare unequal.
std::vector<std::vector<int>> Spans(const CSpanList& list) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < list.count; ++i) out.push_back({list.x[i], list.y[i], list.length[i]});
    return out;
}

}  // namespace

TEST(CSpanListTest, BoundsAndTransforms) {
    CSpanList list;
    // Starts as a non-empty rectangle, so the empty list has to write zeros over it.
    CQMRect bounds(1, 1, 1, 1);
    list.GetBounds(&bounds);
    EXPECT_EQ(bounds, CQMRect(0, 0, 0, 0));
    list.AddSpan(2, 1, 3);
    list.AddSpan(0, 4, 2);
    list.AddSpan(5, 5, 0);  // nothing
    list.GetBounds(&bounds);
    // Columns 0 to 4 and rows 1 to 4; the empty span at row 5 does not stretch them.
    EXPECT_EQ(bounds, CQMRect(0, 1, 5, 4));
    list.Transform(10, 8, true, true);
    // A span turns to x = 10 - x - length and y = 7 - y: (0, 4, 2) becomes (8, 3, 2). The list
    // order is reversed too, so rows still ascend.
    EXPECT_EQ(Spans(list), (std::vector<std::vector<int>>{{8, 3, 2}, {5, 6, 3}}));
}

TEST(CSpanListTest, RoundedRectangles) {
    CSpanList all;
    // Inset 1 leaves columns 1 to 10 and rows 1 to 8, with corners of radius 3; style -1 rounds
    // all four.
    all.AddRoundRect(12, 10, 1, 3, -1, 0);
    const Cover shape(all);
    EXPECT_FALSE(shape.overlap);
    EXPECT_FALSE(shape.Has(0, 5));   // the inset
    EXPECT_TRUE(shape.Has(1, 5));
    EXPECT_FALSE(shape.Has(1, 1));   // a rounded corner
    EXPECT_FALSE(shape.Has(10, 8));
    EXPECT_TRUE(shape.Has(5, 1));
    for (const auto& [x, y] : shape.pixels) {
        EXPECT_TRUE(shape.Has(11 - x, y) && shape.Has(x, 9 - y)) << x << "," << y;  // symmetric
    }
    // Only the top corners: the bottom ones are square.
    CSpanList top;
    top.AddRoundRect(12, 10, 1, 3, 0, 0);
    const Cover topShape(top);
    EXPECT_FALSE(topShape.Has(1, 1));
    EXPECT_TRUE(topShape.Has(1, 8));
    EXPECT_TRUE(topShape.Has(10, 8));

    // One corner: style 7 turned both ways is style 5.
    CSpanList seven, five;
    seven.AddRoundRect(12, 10, 1, 3, 7, 0);
    five.AddRoundRect(12, 10, 1, 3, 5, 0);
    // Style 7 rounds the bottom right corner only. Turned both ways it becomes the top left one,
    // and the spans must match in order as well.
    EXPECT_FALSE(Cover(seven).Has(10, 8));
    EXPECT_TRUE(Cover(seven).Has(1, 1));
    seven.Transform(12, 10, true, true);
    EXPECT_EQ(Spans(seven), Spans(five));

    // Too large a radius is capped; the shape stays inside.
    CSpanList big;
    big.AddRoundRect(8, 6, 0, 50, -1, 1);
    CQMRect bounds;
    big.GetBounds(&bounds);
    EXPECT_TRUE(bounds.x >= 0 && bounds.y >= 0 && bounds.Right() <= 7 && bounds.Bottom() <= 5);
}

TEST(CSpanListTest, CornerAreasCompleteTheRoundedRectangle) {
    CSpanList corners, round;
    corners.AddCornerAreas(12, 10, 0, 3, -1);
    round.AddRoundRect(12, 10, 0, 3, -1, 0);
    const Cover outside(corners), inside(round);
    EXPECT_FALSE(outside.overlap);
    EXPECT_TRUE(outside.Has(0, 0));
    EXPECT_FALSE(outside.Has(0, 5));  // nothing but the corners
    EXPECT_FALSE(outside.Has(5, 0));
    // Corner areas and rounded rectangle together must leave no gap in the 3 x 3 corner block.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(outside.Has(x, y) || inside.Has(x, y)) << x << "," << y;

    CSpanList framed;
    // A border of 2 adds the outer two rows and columns. They cross at the corners, yet no pixel
    // may be covered twice.
    framed.AddCornerAreas(12, 12, 2, 3, -1);
    const Cover frame(framed);
    EXPECT_TRUE(frame.Has(5, 1));   // the border rows
    EXPECT_TRUE(frame.Has(1, 5));   // the border columns
    EXPECT_FALSE(frame.Has(5, 5));  // the inside
    EXPECT_FALSE(frame.overlap);
}

TEST(CPointListTest, InsertsRemovesAndReportsBadIndexes) {
    platform::DebugCapture debug;
    CPointList list;
    // The list runs from high y to low: 7, 5, 5, 1. Add then appends at the end, giving a second
    // (4, 1).
    list.InsertByY(1, 5);
    list.InsertByY(2, 7);
    list.InsertByY(3, 5);  // after the equal one
    list.InsertByY(4, 1);
    list.Add(4, 1);
    ASSERT_EQ(list.count, 5);
    EXPECT_EQ(list.x, (std::vector<int>{2, 1, 3, 4, 4}));
    // Only the repeated (4, 1) goes; the points that share y = 5 differ in x and both stay.
    list.RemoveDuplicates();
    EXPECT_EQ(list.count, 4);
    list.SetX(0, 9);
    EXPECT_EQ(list.GetX(0), 9);
    EXPECT_EQ(list.GetY(3), 1);

    list.RemoveAt(4);  // = count: reported, nothing removed
    EXPECT_EQ(list.count, 4);
    EXPECT_TRUE(debug.Contains(u"shadepoly(line 912)"));
    // A bad index reads as 0 besides being reported.
    EXPECT_EQ(list.GetY(-1), 0);
    EXPECT_TRUE(debug.Contains(u"shadepoly(line 729)"));
    list.RemoveAt(1);
    EXPECT_EQ(list.x, (std::vector<int>{9, 3, 4}));
    list.RemoveLast();
    EXPECT_EQ(list.count, 2);
    list.RemoveAll();
    EXPECT_EQ(list.count, 0);
    // Removing from an empty list leaves the count at 0, not below it.
    list.RemoveLast();
    EXPECT_EQ(list.count, 0);
}
