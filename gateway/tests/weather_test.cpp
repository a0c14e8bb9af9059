// The weather through real processes: our gateway fetching from a loopback HTTP server that
// fails in each of its ways, with the sun times of the house's place, and following a file that
// a person edits.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "common/qmtime.h"
#include "tests/support/fakeaddressserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/house/suntimes.h"

namespace {

std::string Report(int temperature, const std::string& units = "F") {
    return R"({ "units": ")" + units + R"(", "location": "Lakeside", "current": { "condition": "Clear", "temperature": )" +
           std::to_string(temperature) + R"( }, "forecast": [] })";
}
std::string Http(const std::string& status, const std::string& body) { return "HTTP/1.0 " + status + "\r\n\r\n" + body; }

class WeatherRoad : public ::testing::Test {
protected:
    // The house file's sections beside "weather".
    void Start(const std::string& weather, const std::string& sections = "") {
        root.WriteFile("house.json", "{ " + sections + R"( "weather": )" + weather + " }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        panel = std::make_unique<qmtest::RawClient>(gateway.Port());
        ASSERT_TRUE(panel->LogIn("", "Local Config", 0, "Hall"));
    }
    void TearDown() override {
        panel.reset();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // 9808's present temperature (10000 for none) and sun times, in seconds after midnight.
    struct Read9808 {
        std::int32_t temperature = 0, sunrise = 0, sunset = 0;
    };
    std::optional<Read9808> Ask() {
        panel->Send(33, 9807);
        const auto answer = panel->Next({9808});
        if (!answer) return std::nullopt;
        CQMMSG record = qmtest::RawClient::Items(*answer);
        Read9808 read;
        std::int32_t value = 0;
        CQMString text;
        CQMTime time;
        record.GetInt(&value);
        record.GetString(text);
        record.GetTime(time), record.GetTime(time);
        record.GetString(text), record.GetString(text);
        if (!record.GetInt(&read.temperature)) return std::nullopt;
        record.GetInt(&value), record.GetString(text);
        for (int i = 0; i < 5; ++i) record.GetInt(&value);  // the other values and no days
        if (!record.GetInt(&read.sunrise) || !record.GetInt(&read.sunset)) return std::nullopt;
        return read;
    }
    std::optional<std::int32_t> Temperature() {
        const auto read = Ask();
        return read ? std::optional(read->temperature) : std::nullopt;
    }
    bool TemperatureBecomes(std::int32_t temperature, int ceilingMs = 10000) {
        return qmtest::WaitUntil([&] { return Temperature() == temperature; }, ceilingMs);
    }

    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
    std::unique_ptr<qmtest::RawClient> panel;
};

TEST_F(WeatherRoad, AFailingSourceLeavesTheLastReportAndIsLoggedOncePerKind) {
    // 5 deg C in a Fahrenheit house, at a place whose sun rises and sets today.
    qmtest::FakeAddressServer http;
    http.SetReply(Http("200 OK", Report(5, "C")));
    Start(R"({ "url": "http://127.0.0.1:)" + std::to_string(http.Port()) + R"(/now.json", "every": 5 })",
          R"("location": { "latitude": 51.5074, "longitude": -0.1278 },)");
    ASSERT_TRUE(TemperatureBecomes(41));
    const auto read = Ask();
    ASSERT_TRUE(read);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto sun = SunTimesOn(51.5074, -0.1278, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    ASSERT_TRUE(sun);
    EXPECT_EQ(read->sunrise, sun->sunrise * 60);
    EXPECT_EQ(read->sunset, sun->sunset * 60);

    // A server error twice (the second adds no line), then a body that is not the form, then a
    // close without a reply: each leaves the report as it was. (A server that keeps silent is
    // given up after 20 s on the clock, which the client server's test moves on.)
    const struct {
        std::string reply;
        std::string logged;
        int fetches;
    } failures[] = {{Http("500 Internal Server Error", "oops"), "(HTTP 500)", 2},
                    {Http("200 OK", "<html>weather</html>"), "not a weather report: not JSON", 1},
                    {"", "(Server returned nothing", 1}};
    for (const auto& failure : failures) {
        http.SetReply(failure.reply);
        std::string request;
        while (http.WaitForRequest(&request, 0)) {
        }
        // Fetches follow one another, so a request after the last failing one means that one
        // has been taken.
        for (int i = 0; i <= failure.fetches; ++i) ASSERT_TRUE(http.WaitForRequest(&request, 30000)) << failure.logged;
        EXPECT_EQ(Temperature(), 41) << failure.logged;
    }
    for (const auto& failure : failures) EXPECT_EQ(gateway.TraceCount(failure.logged), 1) << failure.logged;
}

TEST_F(WeatherRoad, AnEditedFileIsFollowed) {
    root.WriteFile("weather.json", Report(41));
    Start(R"({ "file": "weather.json" })");
    ASSERT_TRUE(TemperatureBecomes(41));

    root.WriteFile("weather.json", Report(50));
    // A write within the same second as the first may keep its modification time.
    std::filesystem::last_write_time(root.Path() / "weather.json", std::filesystem::file_time_type::clock::now() + std::chrono::seconds(3));
    const auto changed = panel->Next({9806}, 10000);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(TemperatureBecomes(50));
}

}  // namespace
