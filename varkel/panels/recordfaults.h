#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>

// A service's trace of the records it cannot use (cut short, a value out of range): one line per
// record id and kind of fault, so a panel that repeats a bad record does not flood the log. Any
// thread may trace.
class CRecordFaults {
public:
    explicit CRecordFaults(std::string service) : m_strService(std::move(service)) {}
    void Trace(int clientId, std::int16_t recordId, const std::string& why);

private:
    std::string m_strService;
    std::mutex m_mutex;
    std::set<std::pair<std::int16_t, std::string>> m_traced;
};
