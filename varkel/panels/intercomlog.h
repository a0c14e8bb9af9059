#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The call log: the house's intercom calls, oldest first, the newest kMaxCalls of them kept in
// intercom-calls.json under the root (written whole at each call). A damaged file is reported with
// its name and the log starts empty.
class CIntercomLog {
public:
    static constexpr std::size_t kMaxCalls = 200;
    struct Call {
        std::int32_t id = 0;
        std::int64_t startMs = 0;  // since the Unix epoch
        std::uint32_t lengthMs = 0;
        std::string caller, callee;
    };

    void Load();
    const std::vector<Call>& Calls() const { return m_calls; }
    void Add(std::int64_t startMs, std::uint32_t lengthMs, const std::string& caller, const std::string& callee);

private:
    std::vector<Call> m_calls;
    std::int32_t m_nNextId = 1;
};
