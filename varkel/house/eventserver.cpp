#include "varkel/house/eventserver.h"

#include <algorithm>
#include <mutex>

#include "varkel/runtime/calllog.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/runtime/historylog.h"

namespace {

std::mutex g_mutex;
std::vector<CEventServer::CEntry> g_entries;

int Check(CEventServer::Kind kind, int ownerId, int number, int family, int flag) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& e : g_entries)
        if (e.kind == kind && e.ownerID == ownerId && e.number == number) return 1;
    g_entries.push_back({kind, ownerId, number, family, flag});
    return 1;
}

void Delete(CEventServer::Kind kind, int ownerId, int number) {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::erase_if(g_entries, [&](const CEventServer::CEntry& e) { return e.kind == kind && e.ownerID == ownerId && e.number == number; });
}

}  // namespace

int CEventServer::CheckEvent(int ownerId, int number, int family, int flag) {
    CCallLog::Record("CheckEvent(%d, %d, %d, %d)", ownerId, number, family, flag);
    return Check(kEvent, ownerId, number, family, flag);
}

int CEventServer::CheckCommand(int ownerId, int number, int family, int flag) {
    CCallLog::Record("CheckCommand(%d, %d, %d, %d)", ownerId, number, family, flag);
    return Check(kCommand, ownerId, number, family, flag);
}

int CEventServer::CheckCondition(int ownerId, int number, int family) {
    CCallLog::Record("CheckCondition(%d, %d, %d)", ownerId, number, family);
    return Check(kCondition, ownerId, number, family, 0);
}

int CEventServer::AddMediaMap(int ownerId, int number) {
    CCallLog::Record("AddMediaMap(%d, %d)", ownerId, number);
    return Check(kMediaMap, ownerId, number, 0, 0);
}

void CEventServer::DeleteEvent(int ownerId, int number) {
    CCallLog::Record("DeleteEvent(%d, %d)", ownerId, number);
    Delete(kEvent, ownerId, number);
}

void CEventServer::DeleteCommand(int ownerId, int number) {
    CCallLog::Record("DeleteCommand(%d, %d)", ownerId, number);
    Delete(kCommand, ownerId, number);
}

void CEventServer::DeleteCondition(int ownerId, int number) {
    CCallLog::Record("DeleteCondition(%d, %d)", ownerId, number);
    Delete(kCondition, ownerId, number);
}

void CEventServer::DeleteAllByOwner(int ownerId) {
    CCallLog::Record("DeleteAllByOwner(%d)", ownerId);
    std::lock_guard<std::mutex> lock(g_mutex);
    std::erase_if(g_entries, [&](const CEntry& e) { return e.ownerID == ownerId; });
}

void CEventServer::RegisterEvent(int ownerId, int number, int value) {
    CCallLog::Record("RegisterEvent(%d, %d, %d)", ownerId, number, value);
    CHistoryLog::Instance().RecordEvent(ownerId, historychannels::kAutomationEvent + number, value);
}

bool CEventServer::IsRegistered(Kind kind, int ownerId, int number) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::any_of(g_entries.begin(), g_entries.end(), [&](const CEntry& e) {
        return e.kind == kind && e.ownerID == ownerId && e.number == number;
    });
}

std::vector<CEventServer::CEntry> CEventServer::Entries() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_entries;
}

void CEventServer::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_entries.clear();
}
