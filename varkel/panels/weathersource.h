#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "varkel/house/house.h"

// The house's weather source (the house file's "weather"): a URL fetched over http or https
// (redirects followed at most 3 times and only to http or https, TLS verified, no answer within
// 20 s or a body over 256 KiB a failure), or a file under the root, read again when its
// modification time changes. A fetch runs on a worker, one at a time.
class CWeatherSource {
public:
    static constexpr long kTimeoutSeconds = 20;
    static constexpr std::size_t kMaxBody = 256 * 1024;
    static constexpr long kMaxRedirects = 3;
    static constexpr std::uint32_t kFileCheckMs = 2000;

    struct Fetched {
        std::string body;     // when it succeeded
        std::string failure;  // else what kind of failure ("HTTP 500", "no answer", ...)
    };

    explicit CWeatherSource(CHouseWeather weather = {}) : m_weather(std::move(weather)) {}
    bool Configured() const { return !m_weather.url.empty() || !m_weather.file.empty(); }
    // Between two fetches.
    std::uint32_t IntervalMs() const;
    // None when the file did not change since it was last read.
    std::optional<Fetched> Fetch();
    // The source as traces name it: a URL without its query (it may hold an access key).
    std::string Name() const;

private:
    Fetched FetchUrl() const;
    std::optional<Fetched> ReadFile();

    CHouseWeather m_weather;
    std::optional<std::filesystem::file_time_type> m_lastRead;
};
