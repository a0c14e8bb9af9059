#include "varkel/panels/weathersource.h"

#include <curl/curl.h>

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/clock.h"
#include "platform/rootfolder.h"

namespace {

struct Body {
    std::string bytes;
    bool tooLong = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    if (body.bytes.size() + size * count > CWeatherSource::kMaxBody) {
        body.tooLong = true;
        return 0;  // ends the transfer
    }
    body.bytes.append(data, size * count);
    return size * count;
}

// Ends a transfer that has run for the time-out on the process's clock, which a test moves on;
// libcurl calls it about once a second also while nothing arrives.
struct Deadline {
    std::uint32_t started = platform::TickCount();
    bool passed = false;
};

int CheckDeadline(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    Deadline& deadline = *static_cast<Deadline*>(user);
    constexpr auto kTimeoutMs = static_cast<std::uint32_t>(CWeatherSource::kTimeoutSeconds * 1000);
    deadline.passed = platform::TickCount() - deadline.started >= kTimeoutMs;
    return deadline.passed ? 1 : 0;
}

std::u16string Wide(const std::string& text) {
    std::u16string wide;
    for (const unsigned char c : text) wide += static_cast<char16_t>(c);
    return wide;
}

}  // namespace

std::uint32_t CWeatherSource::IntervalMs() const {
    return m_weather.url.empty() ? kFileCheckMs : static_cast<std::uint32_t>(m_weather.every) * 1000u;
}

std::string CWeatherSource::Name() const {
    if (m_weather.url.empty()) return m_weather.file;
    return m_weather.url.substr(0, m_weather.url.find_first_of("?#"));
}

std::optional<CWeatherSource::Fetched> CWeatherSource::Fetch() {
    if (!m_weather.url.empty()) return FetchUrl();
    return ReadFile();
}

CWeatherSource::Fetched CWeatherSource::FetchUrl() const {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return {"", "no transfer could be made"};
    Body body;
    curl_easy_setopt(curl, CURLOPT_URL, m_weather.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    Deadline deadline;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckDeadline);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &deadline);
    // In real time too, so a fetch ends when a clock that stands still never passes the deadline.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no alarm signals for the name lookup
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (body.tooLong) return {"", "a body over 256 KiB"};
    if (result == CURLE_OPERATION_TIMEDOUT || deadline.passed) return {"", "no answer within 20 s"};
    if (result != CURLE_OK) return {"", curl_easy_strerror(result)};
    if (status < 200 || status > 299) return {"", "HTTP " + std::to_string(status)};
    return {std::move(body.bytes), ""};
}

std::optional<CWeatherSource::Fetched> CWeatherSource::ReadFile() {
    const std::filesystem::path path = platform::MapPath(u"\\" + Wide(m_weather.file));
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return Fetched{"", "the file cannot be read"};
    if (m_lastRead == modified) return std::nullopt;
    if (std::filesystem::file_size(path, error) > kMaxBody || error) return Fetched{"", "a file over 256 KiB"};
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return Fetched{"", "the file cannot be read"};
    m_lastRead = modified;
    return Fetched{std::move(text), ""};
}
