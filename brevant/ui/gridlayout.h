#pragma once

// How many columns and rows of equal tiles to lay out for count tiles in an area: the grid whose
// shape comes nearest the area's, then, for grids of more than two rows and columns, the one of
// one column or one row fewer when its last row is fuller. The caller lays out columns x tile
// width by rows x tile height. Zero or negative sizes count as 1.
void ComputeGridLayout(int areaWidth, int areaHeight, int tileWidth, int tileHeight, int count, int* columns,
                       int* rows);
