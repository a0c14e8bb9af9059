/*
 * Reads a tab list record into a vector, header first, and reports how far the record could be
 * trusted to be complete.
 */
#include "brevant/core/tablist.h"

#include "common/qmmsg.h"

namespace {
constexpr int kMaxTabs = 100;
}  // namespace

CTabListRead ReadTabList(CQMMSG* record, std::vector<CTabListEntry>& entries) {
    entries.clear();
    record->ResetRead();
    std::int32_t unused = 0;
    std::int32_t count = 0;
    if (!record->GetInt(&unused) || !record->GetInt(&count)) return CTabListRead::kNotWhole;
    // Checked before the loop, so a corrupt count cannot drive it: 0 and 101 are both refused.
    if (count < 1 || count > kMaxTabs) return CTabListRead::kBadCount;
    for (int i = 0; i < count; ++i) {
        CTabListEntry entry;
        if (!record->GetInt(&entry.kind) || !record->GetString(entry.name)) return CTabListRead::kNotWhole;
        entries.push_back(entry);
    }
    return CTabListRead::kWhole;
}
