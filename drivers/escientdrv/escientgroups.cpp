#include "drivers/escientdrv/escientgroups.h"

#include <strings.h>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kGroupClass = 20;
constexpr int kCountCode = 1;
constexpr int kListCode = 2;

}  // namespace

std::vector<GroupEntry> CQueryGroupsProc::Groups() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_groups;
}

std::optional<GroupEntry> CQueryGroupsProc::Selected(int id) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_groups.empty()) return std::nullopt;
    for (const GroupEntry& group : m_groups)
        if (group.groupId == id) return group;
    return m_groups.front();
}

std::optional<GroupEntry> CQueryGroupsProc::Named(const char* name, const char* other) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const GroupEntry& group : m_groups)
        if (strcasecmp(group.name.c_str(), name) == 0 || strcasecmp(group.name.c_str(), other) == 0) return group;
    return std::nullopt;
}

int CQueryGroupsProc::AskCount(int* count) {
    CEscientCommand ask(kGroupClass, kCountCode);
    ask.AddNumber2(m_nGroupType);
    CEscientBuffer reply(kReplyBuffer);
    if (!SendAcked(ask, kAckMs) || !ReadReply(&reply, kAckMs)) return 0;
    *count = ParseReply(reply).FieldNumber(0);
    return *count >= 0 ? 1 : 0;
}

int CQueryGroupsProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    if (!CEscientProc::DoProc(socket, music, movie) || !FlushInput()) return 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_groups.clear();
    }
    int count = 0;
    if (!AskCount(&count)) return 0;
    if (count == 0) return 1;
    CEscientCommand list(kGroupClass, kListCode);
    list.AddNumber2(m_nGroupType);
    list.AddNumber4(1);
    list.AddNumber4(count);
    CEscientBuffer reply(kReplyBuffer);
    if (!SendAcked(list, kAckMs) || !ReadReply(&reply, kAckMs)) return 0;
    const CEscientParser line = ParseReply(reply);
    if (line.FieldCount() != 2 * count) {
        AssertWrap("escientproc", 354);
        return 0;
    }
    CTraceProducer* trace = Trace();
    if (trace && trace->TraceOn()) trace->Trace("Found %d Groups Type (%d)", count, m_nGroupType);
    std::vector<GroupEntry> groups;
    for (int i = 1; i <= count; ++i) {
        const std::optional<std::string> titles = line.FieldText(2 * i - 2, kNameBytes);
        const std::optional<std::string> name = line.FieldText(2 * i - 1, kNameBytes);
        if (!titles || !name) return 0;
        if (titles->empty() || name->empty()) continue;
        const int number = line.FieldNumber(2 * i - 2);
        if (trace && trace->TraceOn()) {
            trace->Trace("Group #%d (%s)", i, name->c_str());
            trace->Trace("Found %d Titles in Group (%s)", number, name->c_str());
        }
        groups.push_back({m_nGroupType, i, number, *name});
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_groups = std::move(groups);
    return 1;
}
