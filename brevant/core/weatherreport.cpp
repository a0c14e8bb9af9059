/*
 * Requests the weather report from the server, unpacks the record that carries it and formats its
 * numbers for display. Read takes the fields in the record's fixed order and ends with the
 * forecast, whose days the report owns and replaces at each read. The format functions turn the
 * missing-value marker into a dash.
 */
#include "brevant/core/weatherreport.h"

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/recordread.h"

namespace {

// A day's time, two temperatures and a text's length code.
constexpr int kMinDayBytes = 16 + 4 + 4 + 4;

CQMString Dash() { return CQMString("-"); }

}  // namespace

CWeatherReport::CWeatherReport() {
    m_firstTime.GetPresentTime(1);
    m_secondTime = m_firstTime;
}

CWeatherReport::~CWeatherReport() { ClearForecast(); }

void CWeatherReport::Request(std::int16_t sinkId) {
    CQMServer* server = GetServer();
    // Without a server the request is silently dropped.
    if (!server) return;
    CQMMSG request(sinkId, kMsgRequest);
    server->Send(&request);
}

void CWeatherReport::ClearForecast() {
    while (!m_days.IsEmpty()) delete static_cast<CForecastDay*>(m_days.RemoveHead());
}

// The day stays owned by the report; the pointer dies with the next Read or ClearForecast.
CForecastDay* CWeatherReport::GetForecastDay(int index) const {
    if (index < 0 || index >= m_days.GetCount()) return nullptr;
    return static_cast<CForecastDay*>(m_days.GetAt(m_days.FindIndex(index)));
}

bool CWeatherReport::Read(CQMMSG& record) {
    ClearForecast();
    // The order here is the record's layout. The chain stops at the first failure, so after false
    // the earlier fields are new, the later ones old and the forecast incomplete.
    return record.GetInt(&m_nCode) && record.GetString(m_strFirstText) && record.GetTime(m_firstTime) &&
           record.GetTime(m_secondTime) && record.GetString(m_strSecondText) && record.GetString(m_strCondition) &&
           record.GetInt(&m_nTemperature) && record.GetInt(&m_nHumidity) && record.GetString(m_strWind) &&
           record.GetInt(&m_nBarometer) && record.GetInt(&m_nDewPoint) && record.GetInt(&m_nWindChill) &&
           record.GetInt(&m_nVisibility) && ReadForecast(record);
}

// The count comes from outside: a count the rest of the record cannot hold fails at the first
// day that is not there, without making days for the rest.
bool CWeatherReport::ReadForecast(CQMMSG& record) {
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return false;
    // No forecast days is a valid report, not an error.
    if (count <= 0) return true;
    const int room = RecordCount(&record, count, kMinDayBytes);
    for (int i = 0; i < room; ++i) {
        auto* day = new CForecastDay;
        if (!day->Read(record)) {
            delete day;
            return false;
        }
        m_days.AddTail(day);
    }
    // With a count of 5 and room for 3, three days are read and kept, yet the read fails.
    return room == count;
}

CQMString FormatWholeDegrees(int value) {
    if (value == CWeatherReport::kNoValue) return Dash();
    CQMString text;
    text.Format(u"%d\u00BA", value);
    return text;
}

CQMString FormatWholeNumber(int value) {
    if (value == CWeatherReport::kNoValue) return Dash();
    CQMString text;
    text.Format(u"%d", value);
    return text;
}

// 2992 gives "29.92". The marker is tested on the raw value, so 10000 shows "-" and not "100.00".
CQMString FormatHundredths(int value) {
    if (value == CWeatherReport::kNoValue) return Dash();
    CQMString text;
    text.Format(u"%0.02f", value * 0.01);
    return text;
}
