#pragma once
#include <mutex>
#include <vector>

// The tab layout of the panels' audio pages: which zones each tab shows.
class CTabLayoutManager {
public:
    // Adds the zone to every tab (flag as the driver passes it).
    void AppendAllTabID(int id, int flag);
    int HasAnyTabID(int id);

private:
    std::mutex m_mutex;
    std::vector<int> m_ids;
};

// The core's audio service, as the drivers reach it.
class CAudioServer {
public:
    static CAudioServer* Instance();
    CTabLayoutManager* TabLayoutManager() { return &m_tabLayout; }

private:
    CTabLayoutManager m_tabLayout;
};
