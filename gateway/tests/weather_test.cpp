// The weather through real processes: our gateway fetching from a loopback HTTP server that
// fails in each of its ways, and following a file that a person edits.
#include <gtest/gtest.h>

#include <chrono>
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

namespace {

std::string Report(int temperature) {
    return R"({ "units": "F", "location": "Lakeside", "current": { "condition": "Clear", "temperature": )" +
           std::to_string(temperature) + R"( }, "forecast": [] })";
}
std::string Http(const std::string& status, const std::string& body) { return "HTTP/1.0 " + status + "\r\n\r\n" + body; }

class WeatherRoad : public ::testing::Test {
protected:
    void Start(const std::string& weather) {
        root.WriteFile("house.json", R"({ "weather": )" + weather + " }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        panel = std::make_unique<qmtest::RawClient>(gateway.Port());
        ASSERT_TRUE(panel->LogIn("", "Local Config", 0, "Hall"));
    }
    void TearDown() override {
        panel.reset();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // The report's present temperature (10000 for none), as 9808 answers it.
    std::optional<std::int32_t> Temperature() {
        panel->Send(33, 9807);
        const auto answer = panel->Next({9808});
        if (!answer) return std::nullopt;
        CQMMSG record = qmtest::RawClient::Items(*answer);
        std::int32_t code = 0, temperature = 0;
        CQMString text;
        CQMTime time;
        record.GetInt(&code);
        record.GetString(text);
        record.GetTime(time), record.GetTime(time);
        record.GetString(text), record.GetString(text);
        if (!record.GetInt(&temperature)) return std::nullopt;
        return temperature;
    }
    bool TemperatureBecomes(std::int32_t temperature, int ceilingMs = 10000) {
        return qmtest::WaitUntil([&] { return Temperature() == temperature; }, ceilingMs);
    }

    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
    std::unique_ptr<qmtest::RawClient> panel;
};

TEST_F(WeatherRoad, AFailingSourceLeavesTheLastReportAndIsLoggedOncePerKind) {
    qmtest::FakeAddressServer http;
    http.SetReply(Http("200 OK", Report(41)));
    Start(R"({ "url": "http://127.0.0.1:)" + std::to_string(http.Port()) + R"(/now.json", "every": 5 })");
    ASSERT_TRUE(TemperatureBecomes(41));

    // A server error twice (the second adds no line), then a body that is not the form, then
    // silence: each leaves the report as it was.
    const struct {
        std::string reply;  // none: the server keeps the link and never answers
        std::string logged;
        int fetches;
    } failures[] = {{Http("500 Internal Server Error", "oops"), "(HTTP 500)", 2},
                    {Http("200 OK", "<html>weather</html>"), "not a weather report: not JSON", 1},
                    {"", "(no answer within 20 s)", 1}};
    for (const auto& failure : failures) {
        if (failure.reply.empty())
            http.GoSilent();
        else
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
