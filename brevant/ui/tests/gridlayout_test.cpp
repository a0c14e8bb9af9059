#include "brevant/ui/gridlayout.h"

#include <gtest/gtest.h>

namespace {

struct GridCase {
    int areaWidth, areaHeight, tileWidth, tileHeight, count;
    int columns, rows;
};

TEST(ComputeGridLayout, ChoosesTheGridOfTheAreasShapeWithTheFullerLastRow) {
    const GridCase cases[] = {
        {800, 480, 48, 36, 0, 1, 1},    // nothing to lay out still takes one cell
        {800, 480, 48, 36, 1, 1, 1},
        {800, 480, 48, 36, 2, 1, 2},    // a tie between a column and a row adds the row
        {800, 480, 48, 36, 7, 4, 2},    // 3 x 3 found, one row fewer fills its last row better
        {800, 480, 48, 36, 10, 5, 2},   // 4 x 3 found
        {800, 480, 48, 36, 11, 6, 2},   // grid B grows beyond one more column
        {800, 480, 48, 36, 13, 5, 3},   // 4 x 4 found
        {600, 600, 100, 100, 10, 2, 5}, // 3 x 4 found, its last row a third full: one column fewer
        {600, 600, 100, 100, 9, 3, 3},  // a full last row stays
        {400, 200, 150, 40, 5, 2, 3},   // two columns: never replaced
        {400, 0, 0, 40, 3, 3, 1},       // sizes of 0 count as 1 instead of dividing by zero
    };
    for (const GridCase& c : cases) {
        int columns = -1, rows = -1;
        ComputeGridLayout(c.areaWidth, c.areaHeight, c.tileWidth, c.tileHeight, c.count, &columns, &rows);
        EXPECT_EQ(std::make_pair(columns, rows), std::make_pair(c.columns, c.rows))
            << c.areaWidth << " x " << c.areaHeight << ", tiles " << c.tileWidth << " x " << c.tileHeight << ", "
            << c.count;
    }
}

TEST(ComputeGridLayout, AHugeCountStillGivesAGridThatHoldsIt) {
    int columns = 0, rows = 0;
    ComputeGridLayout(800, 480, 150, 40, 400000, &columns, &rows);
    EXPECT_GE(static_cast<long long>(columns) * rows, 400000);
    EXPECT_GT(columns, 0);
    EXPECT_GT(rows, 0);
}

}  // namespace
