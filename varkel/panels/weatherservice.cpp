/*
 * Fetches the weather report at intervals, keeps the last good one in memory and on disk, and
 * answers the panels' requests from it. Tick starts a fetch through the worker pool, and its
 * completion passes the result to Fetched, which lets Take replace the report and then saves and
 * announces it. A failed fetch or unreadable text leaves the previous report in use. Requests
 * never wait for the source: they are answered at once, with placeholder values while there is no
 * report.
 */
#include "varkel/panels/weatherservice.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "platform/rootfolder.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clockservice.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/wholefile.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgChanged = 9806;
constexpr std::int16_t kMsgAsk = 9807;
constexpr std::int16_t kMsgDayIcon = 9809;
constexpr std::int16_t kMsgPresentIcon = 9813;
// Sent in place of a number the report lacks, so that a missing value differs from a real 0.
constexpr std::int32_t kNoValue = 10000;
constexpr int kSecondsPerMinute = 60;

// Whole degrees in the house's scale.
std::int32_t Degrees(const std::optional<double>& value, bool celsius) {
    if (!value) return kNoValue;
    double degrees = *value;
    // The report and the house each have their own scale, and a conversion happens only where they
    // differ: 41 from a Fahrenheit report becomes (41 - 32) * 5 / 9 = 5 in a Celsius house.
    if (celsius && !CHVACServer::Celsius()) degrees = degrees * 9 / 5 + 32;
    if (!celsius && CHVACServer::Celsius()) degrees = (degrees - 32) * 5 / 9;
    return static_cast<std::int32_t>(std::lround(degrees));
}

std::int32_t Whole(const std::optional<double>& value) { return value ? static_cast<std::int32_t>(std::lround(*value)) : kNoValue; }
std::int32_t Hundredths(const std::optional<double>& value) {
    // The limit keeps the scaled value below 1e9, within 32 bits. A pressure of 1016.2 is sent as
    // 101620.
    return value && std::fabs(*value) < 1e7 ? static_cast<std::int32_t>(std::lround(*value * 100)) : kNoValue;
}

// A calendar time with its day of the week.
CQMTime Time(int year, int month, int day, int hour, int minute) {
    platform::SystemTime t;
    t.wYear = static_cast<std::uint16_t>(year), t.wMonth = static_cast<std::uint16_t>(month), t.wDay = static_cast<std::uint16_t>(day);
    t.wHour = static_cast<std::uint16_t>(hour), t.wMinute = static_cast<std::uint16_t>(minute);
    // The weekday is not set above; going to epoch milliseconds and back fills it in from the
    // date.
    return CQMTime(platform::SystemTimeFromEpochMs(platform::EpochMsFromSystemTime(t)));
}

// "YYYY-MM-DDTHH:MM", else the fetch time.
CQMTime ReportTime(const std::string& text, const CQMTime& fetched) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // All five numbers must be read and in range. Text after the minutes is ignored, so
    // "2026-12-17T07:00:30" gives 07:00.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d", &year, &month, &day, &hour, &minute) != 5 || year < 1601 || year > 30827 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || hour < 0 || minute < 0)
        return fetched;
    return Time(year, month, day, hour, minute);
}

// The size always goes first, so a panel knows from 0 that no bytes follow.
void PutPicture(CQMMSG& answer, const std::optional<CPictureFolder::Picture>& picture) {
    answer.PutInt(picture ? static_cast<std::int32_t>(picture->bytes->size()) : 0);
    if (picture) answer.PutData(picture->bytes->data(), static_cast<int>(picture->bytes->size()));
}

}  // namespace

// Sets the source and brings back the report saved by an earlier run, so panels have one before
// the first fetch ends. A missing file is normal and passes silently.
void CWeatherService::Configure(const CHouseWeather& weather) {
    m_source = CWeatherSource(weather);
    std::ifstream in(platform::MapPath(kLastReportFile), std::ios::binary);
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (!Take(text, &why)) CSystem::Report("weather: %s is damaged (%s); no report until the source gives one", platform::MapPath(kLastReportFile).string().c_str(), why.c_str());
}

std::vector<std::int16_t> CWeatherService::Records() const { return {kMsgAsk, kMsgDayIcon, kMsgPresentIcon}; }

void CWeatherService::Tick(std::uint32_t now) {
    // The unsigned difference stays right when the tick counter wraps: from 4294967000 to 704 is
    // 1000 ms. The flag prevents a second fetch while one is running.
    if (!m_source.Configured() || m_bFetching || (m_lastFetch && now - *m_lastFetch < m_source.IntervalMs())) return;
    // The interval counts from the start of a fetch, so a failing source is also tried only once
    // per interval.
    m_lastFetch = now;
    m_bFetching = true;
    m_workers.Post(nullptr, [this] {
        const auto fetched = m_source.Fetch();
        // The result is captured by value because this step runs after the fetching lambda has
        // returned. Changes to the service's state belong here, not in the fetch.
        return CWorkerPool::Done([this, fetched] {
            m_bFetching = false;
            if (fetched) Fetched(*fetched);
        });
    });
}

void CWeatherService::Fetched(const CWeatherSource::Fetched& fetched) {
    std::string failure = fetched.failure;
    // Comparing parsed JSON rather than text ignores differences in spacing and key order, so a
    // source that merely reformats its answer causes no write and no broadcast.
    const bool same = failure.empty() && m_report &&
                      nlohmann::json::parse(fetched.body, nullptr, false) == nlohmann::json::parse(m_strReportText, nullptr, false);
    if (failure.empty() && !same && !Take(fetched.body, &failure)) failure = "not a weather report: " + failure;
    if (!failure.empty()) {
        // Each distinct failure is reported once; the set is emptied at the next success, after
        // which the same failure is reported again.
        if (m_tracedFailures.insert(failure).second)
            CSystem::Report("weather: %s gave no report (%s); the last one stands", m_source.Name().c_str(), failure.c_str());
        return;
    }
    m_tracedFailures.clear();
    // Even an unchanged report renews the fetch time, which Report sends to panels that ask.
    m_fetched.GetPresentTime();
    if (same) return;
    const std::string text = m_strReportText;
    WriteWholeFile(kLastReportFile, [&](CQMFile& file) { return file.WriteBytes(text.data(), static_cast<int>(text.size())) != 0; });
    CQMMSG changed(CServerHost::kBroadcastSink, kMsgChanged);
    CServerHost::Broadcast(changed);
}

// Replaces the report and its text together, and only after parsing succeeds. Fetched compares new
// text with the stored one, so the two must stay in step.
bool CWeatherService::Take(const std::string& body, std::string* why) {
    auto report = ReadWeatherReport(body, why);
    if (!report) return false;
    m_report = std::move(report);
    m_strReportText = body;
    return true;
}

void CWeatherService::Answer(CClientLink& link, CQMMSG& record) {
    // Reading starts again from the beginning of the record, so the handlers find their first
    // field wherever an earlier reader stopped.
    record.ResetRead();
    switch (record.MessageID()) {
    case kMsgAsk:
        return Report(link, record.SenderID());
    case kMsgDayIcon:
        return DayIcon(link, record);
    default:
        return PresentIcon(link, record);
    }
}

void CWeatherService::Report(CClientLink& link, std::int16_t sink) {
    // Without a report this empty one is sent in the same layout: empty texts, 10000 for the
    // numbers and no forecast days.
    const WeatherReport none;
    const WeatherReport& report = m_report ? *m_report : none;
    CQMMSG answer(sink, kMsgAsk + 1);
    CQMTime present;
    const CQMTime& fetched = m_report ? m_fetched : present;
    answer.PutInt(0);
    answer.PutString(CQMString(report.location.c_str()));
    answer.PutTime(ReportTime(report.time, fetched));
    answer.PutTime(fetched);
    answer.PutString(CQMString(""));
    answer.PutString(CQMString(report.condition.c_str()));
    answer.PutInt(Degrees(report.temperature, report.celsius));
    answer.PutInt(Whole(report.humidity));
    answer.PutString(CQMString(report.wind.c_str()));
    answer.PutInt(Hundredths(report.pressure));
    answer.PutInt(Degrees(report.dewPoint, report.celsius));
    answer.PutInt(Degrees(report.windChill, report.celsius));
    answer.PutInt(Hundredths(report.visibility));
    answer.PutInt(static_cast<std::int32_t>(report.forecast.size()));
    for (const WeatherDay& day : report.forecast) {
        answer.PutTime(Time(day.year, day.month, day.day, 0, 0));
        answer.PutInt(Degrees(day.high, report.celsius));
        answer.PutInt(Degrees(day.low, report.celsius));
        answer.PutString(CQMString(day.condition.c_str()));
    }
    const SunTimes sun = m_clock.Today().value_or(SunTimes{0, 0});
    // Sun times are held in minutes after midnight and sent in seconds: 450, or 07:30, goes out as
    // 27000. Both are 0 when the clock service has none for today.
    answer.PutInt(sun.sunrise * kSecondsPerMinute);
    answer.PutInt(sun.sunset * kSecondsPerMinute);
    link.Send(answer);
}

// {day, width, height} → {type, the day's caption, size, the icon's bytes}; no icon: size 0.
void CWeatherService::DayIcon(CClientLink& link, CQMMSG& record) {
    std::int32_t index = -1;
    if (!record.GetInt(&index)) m_faults.Trace(link.Client().ID(), record.MessageID(), "has no day");
    // A missing index stays -1 and is handled like one out of range: the panel still gets an
    // answer, with an empty caption and no picture.
    const bool known = m_report && index >= 0 && index < static_cast<std::int32_t>(m_report->forecast.size());
    const WeatherDay day = known ? m_report->forecast[static_cast<std::size_t>(index)] : WeatherDay{};
    const auto picture = day.icon.empty() ? std::nullopt : m_icons.Find("WEATHER\\" + day.icon);
    CQMMSG answer(record.SenderID(), kMsgDayIcon + 1);
    answer.PutInt(picture ? picture->header.format : 0);
    answer.PutString(CQMString(day.caption.c_str()));
    PutPicture(answer, picture);
    link.Send(answer);
}

void CWeatherService::PresentIcon(CClientLink& link, CQMMSG& record) {
    const std::string icon = m_report ? m_report->icon : std::string();
    const auto picture = icon.empty() ? std::nullopt : m_icons.Find("WEATHER\\" + icon);
    CQMMSG answer(record.SenderID(), kMsgPresentIcon + 1);
    answer.PutInt(picture ? picture->header.format : 0);
    // The icon's name takes the place that the caption has in DayIcon's answer.
    answer.PutString(CQMString(icon.c_str()));
    PutPicture(answer, picture);
    link.Send(answer);
}
