/*
 * Decodes the browse views that a zone state record carries, reading from the position the caller
 * left, and owns the resulting entries.
 */
#include "brevant/pages/media/kit/audiobrowselist.h"

#include "common/qmassert.h"
#include "common/recordread.h"

namespace {
// id, name, kind, icon name, third text: three empty strings and two ints.
constexpr int kMinEntryBytes = 20;
}  // namespace

// Reads in the record's order, which differs from the order of the members.
bool CAudioBrowseEntry::Read(CQMMSG* record) {
    return record->GetInt(&id) && record->GetString(name) && record->GetInt(&kind) &&
           record->GetString(iconName) && record->GetString(thirdText);
}

CAudioBrowseList::CAudioBrowseList(CQMMSG* record) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return;
    count = RecordCount(record, count, kMinEntryBytes);
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<CAudioBrowseEntry>();
        // A partly read entry is discarded, while the complete ones before it stay.
        if (!entry->Read(record)) break;
        m_entries.push_back(std::move(entry));
    }
}

CAudioBrowseEntry* CAudioBrowseList::GetEntry(int index) const {
    if (!QM_VERIFY(index >= 0 && index < GetCount())) return nullptr;
    return m_entries[static_cast<std::size_t>(index)].get();
}

void CAudioBrowseList::CopyFrom(const CAudioBrowseList& other) {
    // Copying onto itself would otherwise empty the list before it is read.
    if (&other == this) return;
    RemoveAll();
    for (const auto& entry : other.m_entries) m_entries.push_back(std::make_unique<CAudioBrowseEntry>(*entry));
}
