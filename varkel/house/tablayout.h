#pragma once
#include <vector>

class CQMFile;
class CQMMSG;

// An ordered list of ids (zones, systems, partitions, keypads) that a screen shows as tabs.
class CTabLayout {
public:
    CTabLayout() = default;
    explicit CTabLayout(std::vector<int> ids) : m_ids(std::move(ids)) {}

    int NTabs() const { return static_cast<int>(m_ids.size()); }
    // The id of the tab, or -1 past the end.
    int TabID(int i) const { return i >= 0 && i < NTabs() ? m_ids[static_cast<std::size_t>(i)] : -1; }
    // The place of the id, or -1.
    int IndexOf(int id) const;
    bool Contains(int id) const { return IndexOf(id) >= 0; }
    const std::vector<int>& IDs() const { return m_ids; }
    void SetIDs(std::vector<int> ids) { m_ids = std::move(ids); }
    void Append(int id) { m_ids.push_back(id); }
    // Removes the ids for which gone is true; how many went.
    template <typename Gone>
    int RemoveIf(Gone gone) {
        return static_cast<int>(std::erase_if(m_ids, gone));
    }

    // The configuration tool's form: a count, then the ids.
    void LoadCurrentTabID(CQMMSG* msg) const;
    // Reads that form; false (the list unchanged) when the record ends early.
    bool SaveCurrentTabID(CQMMSG* msg);
    // Saved data: the same form. False when the file ends early or holds a negative count.
    bool Read(CQMFile* file);
    bool Write(CQMFile* file) const;

private:
    std::vector<int> m_ids;
};
