// The controller's main tab list (its answer to 8146 and the record 8147).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brevant/core/tablist.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, 8147);
    record.PutData(data, static_cast<int>(size));
    std::vector<CTabListEntry> entries;
    ReadTabList(&record, entries);
    for (const CTabListEntry& entry : entries) entry.name.GetLength();
    return 0;
}
