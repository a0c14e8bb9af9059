#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "drivers/escientdrv/escientproc.h"

// One group of a server's list: its type, its id (1-based position in the list), its number of
// titles and its name.
struct GroupEntry {
    int groupType = 0;
    int groupId = 0;
    int titles = 0;
    std::string name;
};

// A server's list of groups of one type (1 music, 91 all tracks, 3 radio), loaded on the link.
class CQueryGroupsProc : public CEscientProc {
public:
    static constexpr int kReplyBuffer = 1024;
    static constexpr int kNameBytes = 256;

    explicit CQueryGroupsProc(int groupType) : m_nGroupType(groupType) {}

    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;

    int GroupType() const { return m_nGroupType; }
    int Loaded() const { return m_bLoaded.load() ? 1 : 0; }
    void SetLoaded(int loaded) { m_bLoaded.store(loaded != 0); }
    std::vector<GroupEntry> Groups() const;
    // The group of that id, else the first; none in an empty list.
    std::optional<GroupEntry> Selected(int id) const;
    // The first group of one of the names (without case).
    std::optional<GroupEntry> Named(const char* name, const char* other) const;

private:
    // The number of groups the server has of the type.
    int AskCount(int* count);

    const int m_nGroupType;
    std::atomic<bool> m_bLoaded{false};
    mutable std::mutex m_lock;
    std::vector<GroupEntry> m_groups;
};
