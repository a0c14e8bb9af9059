#pragma once
#include <mutex>
#include <set>

// The audio server's tab layout manager as the drivers ask it: whether a zone appears on some
// panel tab. The house's panels place zones on tabs; tests place them here.
class CTabLayoutManager {
public:
    static CTabLayoutManager& Instance();

    int HasAnyTabID(int id);
    void AddTabID(int id);
    void Clear();

private:
    std::mutex m_mutex;
    std::set<int> m_ids;
};
