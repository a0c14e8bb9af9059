/*
 * Turns the text of a data-set reply into a page of counts and rows: the counts are looked up by
 * key, then one cursor runs forward through the row and column items.
 */
#include "drivers/imergedrv/imergemsdataset.h"

#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/imergecommand.h"

namespace {

int Count(const char* text, const char* key) {
    char value[DataSetPage::kCountSize] = "";
    int pos = 0;
    FindValue(text, pos, key, value, sizeof value);
    const long n = std::strtol(value, nullptr, 10);
    // Clamped before the cast, because long may be wider than int: a count of "99999999999"
    // becomes 1000000000.
    return n > 1000000000 ? 1000000000 : n < -1000000000 ? -1000000000 : static_cast<int>(n);
}

}  // namespace

bool ReadDataSetPage(const char* text, int columns, DataSetPage& page) {
    page = DataSetPage{};
    if (!text) return false;
    page.rowCount = Count(text, "<ROWCOUNT>");
    page.pageCount = Count(text, "<PAGECOUNT>");
    page.pageNum = Count(text, "<PAGENUM>");
    page.lineCount = Count(text, "<LINECOUNT>");
    int pos = 0;
    for (int line = 0; line < page.lineCount; ++line) {
        char value[DataSetPage::kColumnSize];
        if (!FindValue(text, pos, "<ROW>", value, DataSetPage::kRowSize)) return false;
        DataSetRow row;
        row.row = std::atoi(value);
        // A row's columns stand before the next row's item.
        const char* next = std::strstr(text + pos, "<ROW>");
        const int end = next ? static_cast<int>(next - text) : static_cast<int>(std::strlen(text));
        for (int c = 0; c < columns; ++c) {
            // A row one column short would find the next row's column, which puts pos past end, so
            // reading stops there instead of mixing two rows.
            if (!FindValue(text, pos, "<COL>", value, sizeof value) || pos > end) return false;
            row.columns.emplace_back(value);
        }
        page.rows.push_back(std::move(row));
    }
    return true;
}
