// The third-generation server's data-set reports: counts, rows and columns read from a reply line
// of any bytes, for each column count the lists use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/imergedrv/imergemsdataset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int columns : {1, 2, 3, 4, 6}) {
        DataSetPage page;
        ReadDataSetPage(text.c_str(), columns, page);
        if (page.rows.size() > static_cast<std::size_t>(page.lineCount > 0 ? page.lineCount : 0)) std::abort();
        for (const DataSetRow& row : page.rows) {
            if (row.columns.size() != static_cast<std::size_t>(columns)) std::abort();
            for (const std::string& column : row.columns)
                if (column.size() >= DataSetPage::kColumnSize) std::abort();
        }
    }
    return 0;
}
