#include "brevant/ui/gridlayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// Wide arithmetic: the products of a large count overflow 32 bits, the results never do.
using Wide = std::int64_t;

Wide AtLeastOne(int value) { return std::max(1, value); }

Wide Distance(Wide a, Wide b) { return a > b ? a - b : b - a; }

// How full the last row of a grid is, in percent, the grid being filled row by row.
Wide LastRowFill(Wide count, Wide columns, Wide rows) { return 100 * (count - (rows - 1) * columns) / columns; }

// The smallest n >= from with n x other >= count.
Wide Enough(Wide count, Wide other, Wide from) { return std::max(from, (count + other - 1) / other); }

}  // namespace

void ComputeGridLayout(int areaWidth, int areaHeight, int tileWidth, int tileHeight, int count, int* columns,
                       int* rows) {
    const Wide w = AtLeastOne(tileWidth), h = AtLeastOne(tileHeight), n = count;
    const Wide aspect = Wide{areaWidth} * 100 / AtLeastOne(areaHeight);
    Wide c = 1, r = 1;
    while (c * r < n) {
        const Wide a = Distance((c + 1) * w * 100 / (r * h), aspect);
        const Wide b = Distance(c * w * 100 / ((r + 1) * h), aspect);
        if (a < b)
            ++c;
        else
            ++r;
    }
    if (r > 2 && c > 2) {
        const Wide fill = LastRowFill(n, c, r);
        const Wide rowsA = Enough(n, c - 1, r), columnsB = Enough(n, r - 1, c);
        const Wide fillA = LastRowFill(n, c - 1, rowsA), fillB = LastRowFill(n, columnsB, r - 1);
        if (fillA > fillB) {
            if (fillA > fill) --c, r = rowsA;
        } else if (fillB > fill) {
            --r, c = columnsB;
        }
    }
    *columns = static_cast<int>(c);
    *rows = static_cast<int>(r);
}
