/*
 * Gets the text of a weather report from a URL or, when no URL is set, from a file under the root.
 * Fetch chooses the way and gives a body or a failure text; the file way may also give nothing,
 * when the modification time is the one remembered from the last complete read.
 */
#include "varkel/panels/weathersource.h"

#include <fstream>
#include <iterator>

#include "platform/rootfolder.h"
#include "varkel/links/urlfetch.h"

namespace {

// The unsigned loop variable keeps a high byte from being sign-extended: E9 becomes 00E9, not
// FFE9.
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
    // When neither mark occurs, find_first_of gives npos and substr keeps the whole URL.
    return m_weather.url.substr(0, m_weather.url.find_first_of("?#"));
}

std::optional<CWeatherSource::Fetched> CWeatherSource::Fetch() {
    if (!m_weather.url.empty()) return FetchUrl();
    return ReadFile();
}

CWeatherSource::Fetched CWeatherSource::FetchUrl() const {
    CURLFetch fetched = FetchURL(m_weather.url, kMaxBody, static_cast<std::uint32_t>(kTimeoutSeconds * 1000), kMaxRedirects);
    // Size and time are tested before the general error text, so these two failures keep a fixed
    // wording whatever else the fetch reports.
    if (fetched.tooLong) return {"", "a body over 256 KiB"};
    if (fetched.timedOut) return {"", "no answer within 20 s"};
    if (!fetched.error.empty()) return {"", fetched.error};
    if (fetched.status < 200 || fetched.status > 299) return {"", "HTTP " + std::to_string(fetched.status)};
    return {std::move(fetched.body), ""};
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
    // Remembered only after a complete read, so a failed one is tried again at the next call.
    m_lastRead = modified;
    return Fetched{std::move(text), ""};
}
