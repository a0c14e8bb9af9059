#pragma once
#include <string>
#include <vector>

// One page of a third-generation data set as its "$UPDATE$" reports it: the set's row and page
// counts, this page's number and line count, and each line's row number and columns.
struct DataSetRow {
    int row = 0;
    std::vector<std::string> columns;
};

struct DataSetPage {
    static constexpr int kCountSize = 15;
    static constexpr int kRowSize = 10;
    static constexpr int kColumnSize = 100;

    int rowCount = 0;
    int pageCount = 0;
    int pageNum = 0;
    int lineCount = 0;
    std::vector<DataSetRow> rows;
};

// Reads a data-set reply whose rows have that many columns (each cut to 99 characters, counts to
// 14). False when a line's row or one of its columns is missing: the rows before it are kept,
// and nothing past the reply, or past the next row's item, is read for it.
bool ReadDataSetPage(const char* text, int columns, DataSetPage& page);
