#pragma once
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The small state the panels' services keep between runs (the house mode in force, ...), one
// JSON object of values by key in house-state.json under the root, written whole at each change
// (a temporary file, then rename). A damaged file is reported with its name and the services
// start from what they are given. Any thread.
class CServiceState {
public:
    static constexpr const char16_t* kDefaultFile = u"\\house-state.json";

    explicit CServiceState(std::u16string windowsPath = kDefaultFile);

    // Reads the file again; a missing file is an empty state.
    void Load();
    std::optional<nlohmann::json> Get(const std::string& key) const;
    // Stores the value and writes the file; false when it could not be written (the value is
    // kept in memory all the same).
    bool Set(const std::string& key, nlohmann::json value);

private:
    std::u16string m_strPath;
    mutable std::mutex m_lock;
    nlohmann::json m_values = nlohmann::json::object();
};
