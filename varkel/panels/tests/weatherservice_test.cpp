// The weather through the client server: a loopback HTTP server or a file as the house's source,
// the report's form, and what stands when the source fails.
#include "platform/clock.h"
#include "tests/support/fakeaddressserver.h"
#include "tests/support/zonescope.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/panels/tests/houseservicesfixture.h"
#include "varkel/panels/weatherreport.h"

namespace clientservertest {
namespace {

// Builds a full report in Fahrenheit with only the temperature left to the caller. The other
// numbers are the ones the tests below expect back, so a change here has to be made there too. The
// first day has a caption and the second has none.
std::string Report(int temperature, const std::string& extra = "") {
    return R"({ "units": "F", "location": "Lakeside", "time": "2026-12-21T07:00", )" + extra + R"(
  "current": { "condition": "Partly cloudy", "icon": "partly-cloudy", "temperature": )" + std::to_string(temperature) + R"(, "humidity": 65,
               "wind": "NW 8 mph", "pressure": 1016.2, "dewPoint": 30, "windChill": 37, "visibility": 10 },
  "forecast": [ { "date": "2026-12-21", "high": 45, "low": 31, "condition": "Rain", "icon": "rain", "caption": "60%" },
                { "date": "2026-12-22", "high": 40, "low": 28, "condition": "Snow", "icon": "snow" } ] })";
}
// The reply carries no Content-Length, so under HTTP/1.0 its body runs until the connection
// closes.
std::string Http(const std::string& status, const std::string& body) { return "HTTP/1.0 " + status + "\r\n\r\n" + body; }

// The report's values of 9808 as the panel reads them.
struct Read9808 {
    std::string location, condition, wind;
    std::vector<std::int32_t> values;  // temperature, humidity, pressure, dew point, wind chill, visibility
    // High and low of each forecast day, in the report's order.
    std::vector<std::pair<std::int32_t, std::int32_t>> days;
    // Starting at -1 keeps an unread field apart from the 0 the server sends when it has no sun
    // times.
    std::int32_t sunrise = -1, sunset = -1;
};

// Runs the house's server against a fake clock and a loopback HTTP server. A test sets the reply,
// starts the house, then moves the clock to bring on the next fetch and asks a panel's connection
// what it now sees.
class WeatherServiceTest : public HouseServicesTest {
protected:
    // The clock stands on the day of the report's first forecast entry, which is also the day the
    // expected sunrise and sunset are worked out for.
    void SetUp() override {
        HouseServicesTest::SetUp();
        platform::SystemTime day;
        day.wYear = 2026, day.wMonth = 12, day.wDay = 21, day.wHour = 9;
        clock.SetLocalTime(day);
    }
    void TearDown() override {
        HouseServicesTest::TearDown();
        // The format is static state of CHVACServer: a test that leaves it at 1 would change the
        // scale for the tests after it.
        CHVACServer::SetTemperatureFormat(0);
    }
    // The position gives the sun times. The key in the query lets a test check that it reaches the
    // source but not the trace, and the interval of 5 matches the 5000 ms that NextFetch moves the
    // clock by.
    std::string UrlHouse() const {
        return R"({ "location": { "latitude": 51.5074, "longitude": -0.1278 },
                    "weather": { "url": "http://127.0.0.1:)" + std::to_string(http.Port()) + R"(/report.json?key=s3cret", "every": 5 } })";
    }
    // The house with the URL source, started; its first fetch has been made.
    void StartWithUrl() {
        // The first fetch is made during this call, so the reply has to be set before it.
        Start(UrlHouse());
        std::string request;
        ASSERT_TRUE(http.WaitForRequest(&request));
    }
    // Reads the record in its fixed order, since nothing in it marks a field: what the tests don't
    // need must still be read to reach what follows. Gives nothing when no 9808 arrives.
    std::optional<Read9808> Ask(RawClient& panel) {
        Send(panel, 33, 9807);
        auto answer = panel.Next({9808});
        if (!answer) return std::nullopt;
        CQMMSG record = Read(*answer);
        Read9808 read;
        std::int32_t value = 0, count = 0;
        CQMTime time;
        record.GetInt(&value);
        read.location = Text(record);
        record.GetTime(time), record.GetTime(time);
        Text(record);
        read.condition = Text(record);
        // The wind's text stands between the numbers, so they are read as two and then four.
        // Together they fill values[0] to values[5] in the order Read9808 gives.
        for (int i = 0; i < 2 && record.GetInt(&value); ++i) read.values.push_back(value);
        read.wind = Text(record);
        for (int i = 0; i < 4 && record.GetInt(&value); ++i) read.values.push_back(value);
        record.GetInt(&count);
        for (int i = 0; i < count; ++i) {
            std::int32_t high = 0, low = 0;
            record.GetTime(time), record.GetInt(&high), record.GetInt(&low);
            Text(record);
            read.days.emplace_back(high, low);
        }
        record.GetInt(&read.sunrise), record.GetInt(&read.sunset);
        return read;
    }
    // Asks until the report's temperature is the one given.
    bool TemperatureBecomes(RawClient& panel, std::int32_t temperature) {
        // A request seen by the HTTP server doesn't mean its report is in place yet, so the
        // question is repeated. An answer without values counts as not yet.
        return qmtest::WaitUntil([&] {
            const auto read = Ask(panel);
            return read && !read->values.empty() && read->values[0] == temperature;
        }, 10000);
    }
    // The next fetch: the clock moves on by the source's interval and the server is asked.
    void NextFetch(int ms = 5000) {
        clock.Advance(static_cast<std::uint32_t>(ms));
        std::string request;
        ASSERT_TRUE(http.WaitForRequest(&request));
        // Searching backwards from position 0 can only match at the start, so this checks the
        // request line, query included.
        EXPECT_EQ(request.rfind("GET /report.json?key=s3cret HTTP/1.1", 0), 0u) << request;
    }
    // Counts in the whole trace file so far, not just in what was added since the last call.
    int TraceCount(const std::string& text) const {
        const std::string log = root.ReadFile(CSystem::kTraceFile);
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    // With local time equal to UTC, the expected sun times follow from the position and the date
    // alone.
    qmtest::ZoneScope zone{"UTC0"};
    platform::FakeClock clock;
    qmtest::FakeAddressServer http;
};

TEST_F(WeatherServiceTest, TheSourcesReportReachesThePanelsAndAChangeIsAnnounced) {
    http.SetReply(Http("200 OK", Report(41)));
    StartWithUrl();
    auto panel = Panel();
    ASSERT_TRUE(TemperatureBecomes(*panel, 41));
    auto read = Ask(*panel);
    EXPECT_EQ(read->location, "Lakeside");
    EXPECT_EQ(read->condition, "Partly cloudy");
    EXPECT_EQ(read->wind, "NW 8 mph");
    // Temperature, humidity, dew point and wind chill arrive as reported, while pressure and
    // visibility arrive times 100: 1016.2 becomes 101620 and 10 becomes 1000.
    EXPECT_EQ(read->values, (std::vector<std::int32_t>{41, 65, 101620, 30, 37, 1000}));
    EXPECT_EQ(read->days, (std::vector<std::pair<std::int32_t, std::int32_t>>{{45, 31}, {40, 28}}));
    // Sun times are seconds since midnight: 08:04 is 29040 and 15:53 is 57180, each allowed two
    // minutes either way.
    EXPECT_NEAR(read->sunrise, (8 * 60 + 4) * 60, 120);
    EXPECT_NEAR(read->sunset, (15 * 60 + 53) * 60, 120);

    http.SetReply(Http("200 OK", Report(50)));
    NextFetch();
    // The panel hasn't asked for this record: the server sends it by itself when the report
    // changes, and the panel then asks for the new values.
    auto changed = panel->Next({9806});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->senderId, 0x7fff);
    EXPECT_TRUE(TemperatureBecomes(*panel, 50));
}

TEST_F(WeatherServiceTest, AFailingSourceLeavesTheLastReportAndIsTracedOncePerKind) {
    http.SetReply(Http("200 OK", Report(41)));
    StartWithUrl();
    auto panel = Panel();
    ASSERT_TRUE(TemperatureBecomes(*panel, 41));
    // One reply for each kind of failure, with HTTP 500 given twice to show that a repeated kind
    // adds no second trace line. The last body is 300 KiB, over the limit of 256 KiB.
    for (const std::string& reply : {Http("500 Internal Server Error", "oops"), Http("500 Internal Server Error", "oops"),
                                     Http("200 OK", "<html>weather</html>"), Http("200 OK", R"({ "units": "K" })"),
                                     Http("200 OK", std::string(300 * 1024, ' '))}) {
        http.SetReply(reply);
        NextFetch();
        // The old 41 would also be seen before the failure had been dealt with, so the check waits
        // until the workers have finished.
        ASSERT_TRUE(qmtest::WaitUntil([&] { return services->Workers().Idle(); }));
        EXPECT_TRUE(TemperatureBecomes(*panel, 41));
    }
    // A server that never answers, twice: each fetch is given up after 20 s on the clock, and
    // the next turn of the timer, to a server answering again, brings the report back.
    http.GoSilent();
    NextFetch();
    clock.Advance(20000);
    std::string request;
    ASSERT_TRUE(http.WaitForRequest(&request));
    // Set only once the second request has arrived, so that one stays unanswered too and runs out
    // its 20 s. The third request gets the report.
    http.SetReply(Http("200 OK", Report(41)));
    clock.Advance(20000);
    ASSERT_TRUE(http.WaitForRequest(&request));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return services->Workers().Idle(); }));
    EXPECT_TRUE(TemperatureBecomes(*panel, 41));

    // HTTP 500 came twice and the silence twice, yet each counts once. The counts are taken before
    // the restart below, which meets another HTTP 500.
    EXPECT_EQ(TraceCount("(HTTP 500)"), 1);
    EXPECT_EQ(TraceCount("not a weather report: not JSON"), 1);
    EXPECT_EQ(TraceCount("\"units\" is neither"), 1);
    EXPECT_EQ(TraceCount("a body over 256 KiB"), 1);
    EXPECT_EQ(TraceCount("(no answer within 20 s)"), 1);
    // The source's URL holds this key, and the traced failures must not give it away.
    EXPECT_EQ(TraceCount("s3cret"), 0);

    // After a restart the last good report is shown at once, while the source still fails.
    http.SetReply(Http("500 Internal Server Error", "still down"));
    StartWithUrl();
    panel = Panel();
    // Asked once, without waiting for a fetch: the kept report has to be in the very first answer.
    const auto read = Ask(*panel);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->values[0], 41);
}

TEST_F(WeatherServiceTest, AFileSourceIsFollowedAndTemperaturesAreInTheHousesScale) {
    // Format 1 has the panels get Celsius from a report in Fahrenheit: 41 becomes (41 - 32) * 5 /
    // 9 = 5, and 50 becomes 10.
    CHVACServer::SetTemperatureFormat(1);
    Start(R"({ "weather": { "file": "weather.json" } })");
    auto panel = Panel();
    const auto none = Ask(*panel);  // before the first report: no values, no days, no sun times
    ASSERT_TRUE(none);
    // 10000 stands for "no value" in each of the six numbers.
    EXPECT_EQ(none->values, std::vector<std::int32_t>(6, 10000));
    EXPECT_TRUE(none->days.empty());
    EXPECT_EQ(std::pair(none->sunrise, none->sunset), std::pair(0, 0));

    root.WriteFile("weather.json", Report(41));
    clock.Advance(2000);
    ASSERT_TRUE(TemperatureBecomes(*panel, 5));  // 41 °F
    root.WriteFile("weather.json", Report(50));
    // Both writes can fall within one step of the file system's time stamps. A time 3 s ahead
    // makes the second file differ from the first for certain.
    std::filesystem::last_write_time(root.Path() / "weather.json", std::filesystem::file_time_type::clock::now() + std::chrono::seconds(3));
    clock.Advance(2000);
    ASSERT_TRUE(panel->Next({9806}));
    EXPECT_TRUE(TemperatureBecomes(*panel, 10));
}

TEST_F(WeatherServiceTest, TheDaysAndThePresentConditionBringTheirIcons) {
    // The length is given because the bytes hold zeros: without it the string would end after 7 of
    // its 14 bytes.
    const std::string gif("GIF89a\x02\x00\x02\x00\x00\x00\x00;", 14);
    root.WriteFile("panel/icons/WEATHER/rain.gif", gif);
    root.WriteFile("panel/icons/WEATHER/partly-cloudy.gif", gif);
    root.WriteFile("weather.json", Report(41));
    Start(R"({ "weather": { "file": "weather.json" } })");
    auto panel = Panel();
    ASSERT_TRUE(TemperatureBecomes(*panel, 41));
    // For 9809 the first value is the day, counted from 0, and the text is that day's caption. For
    // 9813 the text is the present condition's icon name. Type and size are both 0 when there is
    // no picture, be it for want of a file (day 1) or of the day itself (day 7).
    const struct {
        std::int16_t request;
        std::vector<std::int32_t> values;
        std::string text;
        std::int32_t type, size;
    } cases[] = {{9809, {0, 80, 80}, "60%", 1, static_cast<std::int32_t>(gif.size())},
                 {9809, {1, 80, 80}, "", 0, 0},  // snow: no file
                 {9809, {7, 80, 80}, "", 0, 0},
                 {9813, {200, 200}, "partly-cloudy", 1, static_cast<std::int32_t>(gif.size())}};
    for (const auto& c : cases) {
        CQMMSG request(44, c.request);
        for (std::int32_t value : c.values) request.PutInt(value);
        panel->SendRecord(qmtest::WireRecord::From(request));
        // Each answer's id is the request's plus 1: 9810 for 9809 and 9814 for 9813.
        auto answer = panel->Next({static_cast<std::int16_t>(c.request + 1)});
        ASSERT_TRUE(answer);
        CQMMSG reply = Read(*answer);
        std::int32_t type = -1, size = -1;
        reply.GetInt(&type);
        EXPECT_EQ(Text(reply), c.text);
        reply.GetInt(&size);
        EXPECT_EQ(std::pair(type, size), std::pair(c.type, c.size)) << c.request << " " << c.values[0];
    }
}

TEST(WeatherReport, ReadsTheFormAndRefusesWhatIsNotIt) {
    std::string days;
    // Twelve days, from 2026-12-10 to 2026-12-21, of which the reader is to keep ten.
    for (int i = 0; i < 12; ++i) days += std::string(i ? "," : "") + R"({ "date": "2026-12-)" + std::to_string(10 + i) + R"(", "high": 1 })";
    // Unknown keys, an unknown icon and a temperature that is no number are passed over, and an
    // empty object is a report too. Broken JSON, an unknown unit, a part of the wrong shape or a
    // date in another form refuses the whole text.
    const struct {
        std::string text;
        bool read;
        std::size_t days;
    } cases[] = {{"{}", true, 0},
                 {R"({ "units": "C", "current": { "temperature": 5, "colour": "grey" }, "extra": [1, 2] })", true, 0},
                 {R"({ "current": { "temperature": "warm", "icon": "volcano" } })", true, 0},
                 {R"({ "forecast": [)" + days + "] }", true, 10},
                 {"[1, 2]", false, 0},
                 {"{ \"units\": \"F\", ", false, 0},
                 {R"({ "units": "K" })", false, 0},
                 {R"({ "current": 41 })", false, 0},
                 {R"({ "forecast": { "date": "2026-12-21" } })", false, 0},
                 {R"({ "forecast": [ { "date": "21.12.2026" } ] })", false, 0},
                 {R"({ "forecast": [ 7 ] })", false, 0}};
    for (const auto& c : cases) {
        std::string why;
        const auto report = ReadWeatherReport(c.text, &why);
        ASSERT_EQ(report.has_value(), c.read) << c.text << " " << why;
        if (report) { EXPECT_EQ(report->forecast.size(), c.days); }
    }
    std::string why;
    const auto celsius = ReadWeatherReport(R"({ "units": "C", "current": { "temperature": 5, "icon": "volcano" } })", &why);
    // The reader leaves the number in the report's own unit and only notes which it is. An unknown
    // icon becomes an empty name, and a humidity not given stays without a value instead of
    // becoming 0.
    EXPECT_TRUE(celsius->celsius);
    EXPECT_EQ(celsius->temperature, 5.0);
    EXPECT_TRUE(celsius->icon.empty());
    EXPECT_FALSE(celsius->humidity);
}

}  // namespace
}  // namespace clientservertest
