/*
 * Checks the shapes that CShadeDIB builds, merges and measures by reading its 16-bit cells back. A
 * cell holds coverage in its low byte and light in its high byte; 0 is empty and kSolid is the
 * unlit interior. Tests fill a shape with BuildBevelShape, BuildWedgeH, BuildWedgeV or FillCells,
 * then look at single cells through At and Coverage, or at whole shapes through Cells. The
 * expected side is a literal cell, a second shape made another way, or a relation such as symmetry
 * between cells.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/shadedib.h"
#include "platform/debugoutput.h"

namespace {

std::uint16_t At(CShadeDIB& shape, int x, int y) { return *shape.GetPixelAddress(x, y); }
// Drops the light: 0x9108 is light 0x91 = 145 with coverage 8. Half an edge pixel is 8, the
// covered bevel cells below hold 17 or 18, and the solid interior holds 255.
int Coverage(CShadeDIB& shape, int x, int y) { return At(shape, x, y) & 0xFF; }

// Row by row in one vector, so that a single EXPECT_EQ compares two shapes cell for cell, light
// included.
std::vector<std::uint16_t> Cells(CShadeDIB& shape) {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < shape.m_height; ++y)
        for (int x = 0; x < shape.m_width; ++x) out.push_back(At(shape, x, y));
    return out;
}

class ShadeDIBTest : public ::testing::Test {
protected:
    // No test names the tables; they are held by lifetime alone and exist before a test body
    // builds its first shape.
    CMathTables tables;
    platform::DebugCapture debug;
};

}  // namespace

// Light levels worked out by hand from the height curve and the directional light: raised
// bevel, 40 x 24, radius 6, edge rows from the outside in, at the middle of each edge.
TEST_F(ShadeDIBTest, BevelEdgeRowsCarryCoverageAndLight) {
    struct Case {
        int depth, style, row;
        std::uint16_t top, bottom, side;
    };
    // Read each cell as light, then coverage: 0x8611 is light 134 at coverage 17, and 0x7F08 is
    // light 127 at coverage 8.
    const Case cases[] = {
        {2, 0, 0, 0x9108, 0x5408, 0x5408},  // outermost row: half a pixel, light 145 on top, 84 elsewhere
        {2, 0, 1, 0x8611, 0x7A11, 0x7A11},  // covered, nearer the bevel's inner side
        {2, 0, 2, 0x8012, 0x7F12, 0x7F12},  // past the bevel: flat
        {0, 0, 0, 0x7F08, 0x7F08, 0x7F08},  // no bevel and no light
        {0, 2, 0, 0x8208, 0x7F08, 0x7F08},  // no bevel, light 100 from above
    };
    for (const Case& c : cases) {
        CShadeDIB shape(40, 24, 0);
        shape.BuildBevelShape(6, c.depth, c.style, 0, 0, 0);
        // Rows count inwards from every edge: r = 1 reads row 1 at the top, row 22 at the bottom
        // and columns 1 and 38 at the sides.
        const int r = c.row;
        EXPECT_EQ(At(shape, 20, r), c.top) << c.depth << "/" << c.style << " row " << r;
        EXPECT_EQ(At(shape, 20, 23 - r), c.bottom) << c.depth << "/" << c.style << " row " << r;
        EXPECT_EQ(At(shape, r, 12), c.side) << c.depth << "/" << c.style << " row " << r;
        EXPECT_EQ(At(shape, 39 - r, 12), c.side) << c.depth << "/" << c.style << " row " << r;
    }
}

TEST_F(ShadeDIBTest, RaisedBevelIsSymmetricWithSolidInteriorAndEmptyCorners) {
    CShadeDIB shape(40, 24, 0);
    // Margin 2 keeps the shape within columns 2 to 37 and rows 2 to 21; cells outside must be
    // wholly 0, light included.
    shape.BuildBevelShape(8, 3, 0, 2, 0, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // Only coverage is mirrored. Light is not compared, since a raised bevel is brighter
            // on its top edge than on its bottom one.
            ASSERT_EQ(Coverage(shape, x, y), Coverage(shape, 39 - x, y)) << x << "," << y;
            ASSERT_EQ(Coverage(shape, x, y), Coverage(shape, x, 23 - y)) << x << "," << y;
            const bool inMargin = x < 2 || y < 2 || x >= 38 || y >= 22;
            if (inMargin) {
                ASSERT_EQ(At(shape, x, y), 0) << x << "," << y;
            }
        }
    EXPECT_EQ(At(shape, 2, 2), 0);  // outside the rounded corner
    EXPECT_EQ(At(shape, 20, 12), CShadeDIB::kSolid);
    // Coverage grows from the corner's outline toward the interior along the diagonal.
    int last = 0;
    // Runs from the margin's inner corner at 2 to 9, the last step within the radius of 8, so the
    // outline has been crossed when the loop ends.
    for (int i = 2; i < 10; ++i) {
        EXPECT_GE(Coverage(shape, i, i), last) << i;
        last = Coverage(shape, i, i);
    }
    EXPECT_EQ(last, 255);
}

TEST_F(ShadeDIBTest, EngravedBevelIsSolidOutsideAndEmptyInside) {
    CShadeDIB shape(30, 20, 0);
    // Style 1 turns the coverage inside out: the cell beyond the rounded corner is solid and the
    // middle is empty.
    shape.BuildBevelShape(6, 2, 1, 0, 0, 0);
    EXPECT_EQ(At(shape, 0, 0), CShadeDIB::kSolid);
    EXPECT_EQ(At(shape, 15, 10), 0);
    // The straight top edge, outermost row first: d = 24, then 8, then nothing.
    EXPECT_EQ(Coverage(shape, 15, 0), 17);
    EXPECT_EQ(Coverage(shape, 15, 1), 8);
    EXPECT_EQ(Coverage(shape, 15, 2), 0);
    // The lit side faces up: the bottom edge carries more light than the top.
    EXPECT_GT(At(shape, 15, 19) >> 8, At(shape, 15, 0) >> 8);
}

TEST_F(ShadeDIBTest, OversizedRadiusAndMarginAreClamped) {
    struct Case {
        int radius, margin, sameRadius, sameMargin;
    };
    // The shape is 20 high, so the margin stops at 20 / 2 = 10. The radius stops one short of half
    // the height left between the margins: 20 / 2 - 1 = 9 without a margin, (20 - 2 x 3) / 2 - 1 =
    // 6 with margin 3.
    const Case cases[] = {{50, 0, 9, 0}, {6, 50, 6, 10}, {50, 3, 6, 3}};
    for (const Case& c : cases) {
        CShadeDIB big(40, 20, 0), same(40, 20, 0);
        big.BuildBevelShape(c.radius, 2, 0, c.margin, 0, 0);
        same.BuildBevelShape(c.sameRadius, 2, 0, c.sameMargin, 0, 0);
        EXPECT_EQ(Cells(big), Cells(same)) << c.radius << "/" << c.margin;
    }
}

TEST_F(ShadeDIBTest, SolidAndShadedAreasCoverTheShape) {
    CShadeDIB shape(40, 24, CShadeDIB::kKeepAreas);
    shape.BuildBevelShape(6, 2, 0, 0, 0, 0);
    auto inList = [](const CRectList& list, int x, int y) {
        for (int i = 0; i < list.count; ++i)
            if (list.RectAtIndex(i).IsPointInside(x, y)) return true;
        return false;
    };
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // The lists are checked in one direction only: a solid rectangle may hold nothing but
            // kSolid cells, and an edge cell must lie in a shaded rectangle. Shaded rectangles may
            // also take in other cells.
            const bool solid = inList(shape.m_solidArea, x, y), shaded = inList(shape.m_shadedArea, x, y);
            if (solid) {
                EXPECT_EQ(At(shape, x, y), CShadeDIB::kSolid) << x << "," << y;
            }
            const bool edge = At(shape, x, y) != 0 && At(shape, x, y) != CShadeDIB::kSolid;
            EXPECT_TRUE(!edge || shaded) << x << "," << y;
        }
    // With an empty solid list the loop above would pass without testing a single solid cell.
    EXPECT_GT(shape.m_solidArea.count, 0);
}

TEST_F(ShadeDIBTest, WedgesShadeTheirEdgesAndFillBetween) {
    CShadeDIB bar(20, 10, 0);
    // Equal thickness at both ends makes each column alike. Four rows centred on the 10-row shape
    // are rows 3 to 6.
    bar.BuildWedgeH(4, 4, 2, true, 0);
    for (int x = 0; x < 20; ++x) {
        for (int y : {0, 1, 2, 7, 8, 9}) EXPECT_EQ(At(bar, x, y), 0) << x << "," << y;
        EXPECT_EQ(At(bar, x, 3), 0x8E11) << x;  // lit upper edge, light 142
        EXPECT_EQ(At(bar, x, 4), CShadeDIB::kSolid) << x;
        EXPECT_EQ(At(bar, x, 5), CShadeDIB::kSolid) << x;
        EXPECT_EQ(At(bar, x, 6), 0x6E11) << x;  // flat lower edge, light 110
    }
    // A slot: solid around it, two shaded rows on each side, empty in the middle.
    CShadeDIB slot(20, 14, 0);
    // Eight rows centred in 14 are rows 3 to 10; with two shaded rows at either side, rows 5 to 8
    // stay empty.
    slot.BuildWedgeH(8, 8, 2, false, 0);
    for (int y : {0, 2, 11, 13}) EXPECT_EQ(At(slot, 5, y), CShadeDIB::kSolid) << y;
    for (int y : {3, 4, 9, 10}) EXPECT_NE(At(slot, 5, y) & 0xFF, 0) << y;
    for (int y = 5; y <= 8; ++y) EXPECT_EQ(At(slot, 5, y), 0) << y;
}

TEST_F(ShadeDIBTest, TaperedWedgeStartsEmptyAndVerticalMatchesHorizontalCoverage) {
    // The thickness grows from 0 at the first column, or row for the vertical wedge, towards 8 at
    // the far end. The two shapes have swapped sizes so that one is the transpose of the other.
    CShadeDIB h(16, 12, 0), v(12, 16, 0);
    h.BuildWedgeH(0, 8, 2, true, 0);
    v.BuildWedgeV(0, 8, 2, true, 0);
    for (int y = 0; y < 12; ++y) EXPECT_EQ(At(h, 0, y), 0) << y;
    int thick = 0;
    // Counts covered cells, whatever their coverage; the bound allows the last column to be one
    // row short of 8.
    for (int y = 0; y < 12; ++y) thick += Coverage(h, 15, y) != 0;
    EXPECT_GE(thick, 7);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(Coverage(h, x, y), Coverage(v, y, x)) << x << "," << y;
}

TEST_F(ShadeDIBTest, CombineShapeCopiesEqualCoverageExceptUpsideDown) {
    struct Case {
        int mode;
        bool copies;
        int sourceX, sourceY;  // where the destination's (0, 0) comes from
    };
    // Mode 1 mirrors the source sideways and mode 3 both ways. Mode 2 turns it upside down, and
    // there equal coverage leaves the destination as it was.
    const Case cases[] = {{0, true, 0, 0}, {1, true, 3, 0}, {2, false, 0, 0}, {3, true, 3, 1}};
    for (const Case& c : cases) {
        CShadeDIB shape(4, 2, 0), other(4, 2, 0);
        shape.FillCells(0x8008, {0, 0, 4, 2});
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) *other.GetPixelAddress(x, y) = static_cast<std::uint16_t>((x + 4 * y + 1) << 8 | 8);
        shape.CombineShape(&other, 0, 0, c.mode);
        // The light byte x + 4 * y + 1 names the source cell: mode 1 must bring 0x0408 from (3,
        // 0), mode 3 0x0808 from (3, 1).
        const std::uint16_t expected = c.copies ? At(other, c.sourceX, c.sourceY) : 0x8008;
        EXPECT_EQ(At(shape, 0, 0), expected) << "mode " << c.mode;
    }
    CShadeDIB shape(4, 4, 0), other(2, 2, 0);
    shape.FillCells(0x9010, {0, 0, 4, 4});
    other.FillCells(0x7005, {0, 0, 2, 2});
    *other.GetPixelAddress(1, 1) = 0x40FF;
    shape.CombineShape(&other, 2, 2, 0);
    EXPECT_EQ(At(shape, 2, 2), 0x9010);  // lower coverage loses
    EXPECT_EQ(At(shape, 3, 3), CShadeDIB::kSolid);  // the interior wins and is unlit
    // Only the source's (1, 1), the solid one, lands inside, on (0, 0).
    shape.CombineShape(&other, -1, -1, 0);          // placed partly outside: clipped
    EXPECT_EQ(At(shape, 0, 0), CShadeDIB::kSolid);
    EXPECT_EQ(At(shape, 1, 1), 0x9010);
}

TEST_F(ShadeDIBTest, SubtractIntersectAndUnionMergeByCoverage) {
    auto make = [](int w, int h, std::uint16_t value) {
        auto s = std::make_unique<CShadeDIB>(w, h, 0);
        s->FillCells(value, {0, 0, w, h});
        return s;
    };
    auto full = make(4, 4, CShadeDIB::kSolid);
    auto shape = make(4, 4, 0x9014);
    shape->SubtractShape(full.get(), 0, 0);
    EXPECT_EQ(shape->GetShapeBounds().width, 0);  // emptied

    shape = make(4, 4, 0x9014);
    auto edge = make(2, 2, 0x3005);
    // Coverage 20 counts as 16 before the subtraction, and cells outside the smaller shape keep
    // their value.
    shape->SubtractShape(edge.get(), 0, 0);
    EXPECT_EQ(At(*shape, 0, 0), 0x900B);  // 16 - 5 = 11, light kept
    EXPECT_EQ(At(*shape, 2, 2), 0x9014);

    shape = make(4, 4, 0x9014);
    // The lower coverage wins along with its light, 5 against 20. Cells the other shape does not
    // reach are kept, not cleared.
    shape->IntersectShape(edge.get(), 1, 1);
    EXPECT_EQ(At(*shape, 1, 1), 0x3005);
    EXPECT_EQ(At(*shape, 0, 0), 0x9014);
    // Here the higher coverage wins; the shape placed at (2, 2) does not reach (1, 1).
    shape->UnionShape(full.get(), 2, 2);
    EXPECT_EQ(At(*shape, 1, 1), 0x3005);
    EXPECT_EQ(At(*shape, 3, 3), CShadeDIB::kSolid);
}

TEST_F(ShadeDIBTest, BoundsAndSpansFollowTheCoveredCells) {
    CShadeDIB shape(20, 20, 0);
    EXPECT_EQ(shape.GetShapeBounds(), CQMRect(0, 0, 0, 0));
    // Without spans there is nothing to fit into, so the whole shape is the content.
    EXPECT_EQ(shape.GetContentRect(CSpanList()), CQMRect(0, 0, 20, 20));
    // A plus sign: content fits only where both bars cross.
    shape.FillCells(CShadeDIB::kSolid, {0, 8, 20, 4});
    shape.FillCells(CShadeDIB::kSolid, {8, 0, 4, 20});
    *shape.GetPixelAddress(8, 0) = 0x8004;
    EXPECT_EQ(shape.GetShapeBounds(), CQMRect(0, 0, 20, 20));
    // Neither solid nor empty cells count here, which leaves the single edge cell.
    EXPECT_EQ(shape.GetNonSolidBounds(), CQMRect(8, 0, 1, 1));
    const auto spans = shape.CreateSpanList();
    // One span for each row. The edge cell at (8, 0) belongs to its row's span, so row 0 starts at
    // 8 with length 4.
    ASSERT_EQ(spans->count, 20);
    EXPECT_EQ(spans->x[0], 8);
    EXPECT_EQ(spans->length[0], 4);
    EXPECT_EQ(spans->x[8], 0);
    EXPECT_EQ(spans->length[8], 20);
    EXPECT_EQ(shape.GetContentRect(*spans), CQMRect(8, 8, 4, 4));
}

TEST_F(ShadeDIBTest, UnknownShaderModeIsReportedAndLit) {
    EXPECT_EQ(CShadeDIB(1, 1, 0).SelectShader(3, 0), &CShadeDIB::ShadeCellFlat);
    // Must come before the call with mode 5, which writes the message looked for below.
    EXPECT_TRUE(debug.Lines().empty());
    EXPECT_EQ(CShadeDIB(1, 1, 0).SelectShader(5, 0), &CShadeDIB::ShadeCellLit);
    EXPECT_TRUE(debug.Contains(u"shadedib(line 4971)"));
}
