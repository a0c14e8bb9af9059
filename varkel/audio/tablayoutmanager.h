#pragma once
#include <mutex>
#include <set>

// The audio server's tab layout manager as the drivers reach it: which zones appear on some panel
// tab. The house's panels place zones on tabs; tests place them here.
class CTabLayoutManager {
public:
    static CTabLayoutManager& Instance();

    // Adds the zone to every tab (flag as the driver passes it).
    void AppendAllTabID(int id, int flag);
    int HasAnyTabID(int id);
    // Takes the zone off every tab (a zone the device no longer has).
    void RemoveAllTabID(int id);
    void AddTabID(int id);
    // A driver appended zones to the tabs: the panels reload their tab layouts.
    void NotifyTabLayoutChanged();
    void Clear();

private:
    std::mutex m_mutex;
    std::set<int> m_ids;
};
