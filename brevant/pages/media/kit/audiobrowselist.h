#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One extra browse view of a source; the media library page makes a tab of it.
struct CAudioBrowseEntry {
    std::int32_t id = 0;
    std::int32_t kind = 0;
    CQMString name;
    CQMString iconName;
    CQMString thirdText;

    // False when the record ended before the entry did; the fields read so far are kept.
    bool Read(CQMMSG* record);
};

// The current source's extra browse views, in the controller's order; owns its entries.
class CAudioBrowseList {
public:
    CAudioBrowseList() = default;
    // Reads a count and that many entries; stops at the first entry the record cannot hold.
    explicit CAudioBrowseList(CQMMSG* record);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Null (and an assertion report) outside 0 .. count-1.
    CAudioBrowseEntry* GetEntry(int index) const;
    void RemoveAll() { m_entries.clear(); }
    void CopyFrom(const CAudioBrowseList& other);

private:
    std::vector<std::unique_ptr<CAudioBrowseEntry>> m_entries;
};
