// The thermostats, the whole road through real processes: our gateway with a house holding a
// WDTC-20 behind the Leviton interface and a KNX room controller behind a Tapko module, both
// simulator programs on their lines, and on the panel's side the thermostat model of each on the
// panel's connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "brevant/app/tests/climatetile.h"
#include "brevant/app/tests/thermostatlist.h"
#include "brevant/app/tests/thermostatroad.h"
#include "brevant/pages/control/climate/tstat.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmtime.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "platform/headlessoutput.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// A room temperature's channel in the controller's history file (varkel/runtime/historychannels.h,
// which a panel test may not include).
constexpr int kRoomTempChannel = 100;

// The records one sink of the panel received, by id.
class Notices : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { ids.push_back(record->MessageID()); }
    std::vector<std::int16_t> ids;
};

class ClimateRoad : public roadtest::ThermostatRoad {
protected:
    void SetUp() override {
        ASSERT_FALSE(zwave.Pty().empty()) << zwave.Output();
        ASSERT_FALSE(knx.Pty().empty()) << knx.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + zwave.Pty() + R"(", "COM2": ")" + knx.Pty() + R"(" },
  "links": [ { "name": "ZWave", "interface": 54, "serial": { "port": "COM1" } },
             { "name": "KNX", "interface": 72, "serial": { "port": "COM2" } } ],
  "components": [ { "name": "Hall thermostat", "type": 2011, "link": "ZWave", "address": 30 },
                  { "name": "Bedroom", "type": 2014, "link": "KNX", "config": [12, 0, 8192, 68, 1, 8193, 68, 2, 8194, 46,
                    3, 8195, 0, 4, -1, 0, 5, 8197, 0, 6, 8198, 0, 21, -1, 199, 7, 8199, 0, 8, 8448, 39, 9, 8449, 0,
                    10, 8450, 0, 5] } ] })");
        StartGateway();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    void StartGateway() {
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    std::unique_ptr<CQMMSG> Ask(std::int16_t id, const std::vector<std::int32_t>& values) {
        CQMQuery query;
        CQMMSG request(0, id), *reply = nullptr;
        for (std::int32_t value : values) request.PutInt(value);
        if (query.Ask(&reply, &request) != 1 || !reply) return nullptr;
        return std::make_unique<CQMMSG>(*reply);
    }
    CThermostat& Model(int index) { return *models[static_cast<std::size_t>(index)]; }
    // Entries of an older history in the controller's file, written while the gateway is
    // stopped: {UTC seconds, value}.
    bool SeedHistory(int component, int channel, const std::vector<std::pair<std::int64_t, double>>& entries) {
        sqlite3* db = nullptr;
        bool written = sqlite3_open((root.Path() / "history.db").c_str(), &db) == SQLITE_OK;
        for (const auto& [time, value] : entries) {
            const std::string insert = "INSERT INTO entries(component, channel, time, value, text) VALUES(" + std::to_string(component) + ", " +
                                       std::to_string(channel) + ", " + std::to_string(time) + ", " + std::to_string(value) + ", '')";
            written = written && sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(db);
        return written;
    }
    void MakeModels() {
        const auto thermostats = roadtest::ClimateTabThermostats();
        ASSERT_EQ(thermostats.size(), 2u);
        EXPECT_EQ(thermostats[0].second, "Hall thermostat");
        EXPECT_EQ(thermostats[1].second, "Bedroom");
        ASSERT_TRUE(Watch(thermostats));
    }
    qmtest::TempRoot root;
    qmtest::SimulatorProgram zwave{root, "zwave", QM_LEVITON_SIMULATOR, {"--thermostat", "30"}};
    qmtest::SimulatorProgram knx{root, "knx", QM_TAPKO_SIMULATOR, {}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_ZWAVE_PLUGIN, "zwavedrv.so"}, {QM_KNX_PLUGIN, "knxtapkodrv.so"}}};
};

TEST_F(ClimateRoad, ThePanelsModelsCommandTheThermostatsAndFollowTheirReports) {
    MakeModels();
    EXPECT_EQ(roadtest::Names(Model(0).GetModes()), (std::vector<std::string>{"Off", "Heat", "Cool"}));
    EXPECT_EQ(Model(0).GetFanCount(), 0);
    EXPECT_EQ(roadtest::Names(Model(1).GetModes()), (std::vector<std::string>{"Comfort", "Standby", "Night", "Protection"}));
    EXPECT_EQ(Model(1).GetFanCount(), 2);

    // A heat set point reaches the WDTC-20, and its next report comes back.
    ASSERT_TRUE(PumpUntil([&] { return Model(0).GetHVACMode() == 1; }));
    Model(0).SendCommand(2076, 7000);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return zwave.Received(">N30SE67,1,1,9,70"); }, 20000)) << zwave.Output();
    EXPECT_TRUE(PumpUntil([&] { return Model(0).GetSetPoint(2)->GetValue() == 7000; }));
    // The thermostat's own sensor.
    ASSERT_TRUE(zwave.Remote("temp 30 74"));
    EXPECT_TRUE(PumpUntil([&] { return Model(0).GetFirstValue() == 7400; })) << Model(0).GetFirstValue() << " " << Model(0).GetHVACMode()
                                                                             << zwave.Output().substr(zwave.Output().size() > 600 ? zwave.Output().size() - 600 : 0);

    // The room controller's temperature, in the house's scale; on line once it told its mode.
    ASSERT_TRUE(knx.Remote("4/0/0 2 $0C $33"));
    EXPECT_TRUE(PumpUntil([&] { return Model(1).GetFirstValue() == 7070; }));
    ASSERT_TRUE(PumpUntil([&] { return Model(1).GetHVACMode() == 7; }));
    Model(1).SetModeByIndex(2);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return knx.Output().find("received tds (4/0/5") != std::string::npos; }, 20000)) << knx.Output();
    EXPECT_TRUE(PumpUntil([&] { return Model(1).GetHVACMode() == 9; }));

    // A timed hold of ten minutes.
    Model(0).SetHoldTime(600);
    Model(0).SetHoldMode(3);
    EXPECT_TRUE(PumpUntil([&] { return Model(0).GetHoldMode() == 3 && Model(0).GetHoldTime() > 0 && Model(0).GetHoldTime() <= 600; }));

    // The whole-house table and the histories answer at once.
    auto rows = Ask(2088, {});
    ASSERT_NE(rows, nullptr);
    std::int32_t count = 0;
    rows->GetInt(&count);
    EXPECT_EQ(count, 2);
    EXPECT_NE(Ask(15156, {1}), nullptr);
    Notices history;
    panel.AddSink(&history);
    CQMTime now;
    for (std::int16_t id : {2102, 2104}) {
        CQMMSG request(0, id);
        request.PutInt(Model(0).GetThermostatID());
        request.PutTime(now);
        request.PutTime(now);
        request.PutInt(history.ID());
        panel.Send(&request);
    }
    // Each is answered by a worker of its own, so in either order.
    EXPECT_TRUE(PumpUntil([&] {
        std::vector<std::int16_t> ids = history.ids;
        std::sort(ids.begin(), ids.end());
        return ids == std::vector<std::int16_t>{2002, 2003};
    }, 5000));
    panel.RemoveSink(&history);
}

TEST_F(ClimateRoad, ASavedScheduleIsAnnouncedAndOutlivesARestart) {
    MakeModels();
    Notices schedules;
    panel.AddSink(&schedules);
    CQMMSG watch(0, 2028);
    watch.PutInt(schedules.ID());
    panel.Send(&watch);
    CThermostat& hall = Model(0);
    ASSERT_EQ(hall.GetScheduleCount(), 1);
    CHVACScheduleDay* day = hall.GetSchedule(0)->GetDay(0);
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(hall.StepEntryField(day, 1, CThermostat::kFieldSetPoint2, -2));  // 8:00's heat, two steps down
    ASSERT_TRUE(hall.SaveSchedules());
    EXPECT_TRUE(PumpUntil([&] { return schedules.ids.size() >= 2; }, 5000));
    EXPECT_EQ(schedules.ids, (std::vector<std::int16_t>{2004, 2001}));
    panel.RemoveSink(&schedules);

    Disconnect();
    EXPECT_EQ(gateway.Stop(), 0);
    StartGateway();
    auto saved = Ask(2078, {roadtest::ClimateTabThermostats().at(0).first});
    ASSERT_NE(saved, nullptr);
    const auto ints = [&](int n) {
        std::vector<std::int32_t> values;
        std::int32_t value = 0;
        for (int i = 0; i < n && saved->GetInt(&value); ++i) values.push_back(value);
        return values;
    };
    // Count, week map, periods, groups, weekdays; 6:00 as it was, 8:00 with the heat it was given.
    EXPECT_EQ(ints(8), (std::vector<std::int32_t>{1, 1, 4, 1, 0x7F, 360, 7800, 6800}));
    std::uint8_t fan = 0, spare = 0;
    saved->GetBYTE(&fan), saved->GetBYTE(&spare);
    EXPECT_EQ(ints(3), (std::vector<std::int32_t>{480, 7800, 6600}));
}

// The hall's history as the HVAC page's history view reads it: per value series the samples'
// whole degrees, per state series its intervals.
struct History {
    std::vector<std::vector<std::int32_t>> values;
    std::vector<int> intervals;
};

std::optional<History> ReadHistory(CQMMSG& record, int valueSeries, int stateSeries) {
    History history;
    for (int i = 0; i < valueSeries + stateSeries; ++i) {
        std::int32_t count = 0;
        if (!record.GetInt(&count)) return std::nullopt;
        std::vector<std::int32_t> values;
        for (int n = 0; n < count; ++n) {
            CQMTime start, end;
            std::int32_t value = 0;
            if (!record.GetPackedTime(start) || !(i < valueSeries ? record.GetInt(&value) : record.GetPackedTime(end))) return std::nullopt;
            values.push_back(value);
        }
        if (i < valueSeries) history.values.push_back(values);
        else history.intervals.push_back(count);
    }
    return history;
}

// The WDTC-20 heats below its heat set point and stops above it: its room temperatures and the
// heating interval are kept by the controller (2102 for the last hour), with the heating time of
// the span (2104), and both outlive a restart of the gateway.
TEST_F(ClimateRoad, TheHallsTemperaturesAndHeatingAreKeptAcrossARestart) {
    MakeModels();
    ASSERT_TRUE(zwave.Remote("mode 30 heat"));
    ASSERT_TRUE(zwave.Remote("temp 30 61"));
    ASSERT_TRUE(PumpUntil([&] { return Model(0).GetFirstValue() == 6100 && (Model(0).GetActiveBits() & 2); })) << zwave.Output();
    ASSERT_TRUE(zwave.Remote("temp 30 77"));
    ASSERT_TRUE(PumpUntil([&] { return Model(0).GetFirstValue() == 7700 && !(Model(0).GetActiveBits() & 2); })) << zwave.Output();
    const int hall = Model(0).GetThermostatID();
    const auto ask = [&](std::int16_t id) -> std::unique_ptr<CQMMSG> {
        std::unique_ptr<CQMMSG> answer;
        struct Keep : CMessageSink {
            std::unique_ptr<CQMMSG>* into;
            void OnMessage(CQMMSG* record) override { *into = std::make_unique<CQMMSG>(*record); }
        } keep;
        keep.into = &answer;
        panel.AddSink(&keep);
        CQMTime start, end;
        start.AddHours(-1);
        end.AddMinutes(1);
        CQMMSG request(0, id);
        request.PutInt(hall);
        request.PutTime(start);
        request.PutTime(end);
        request.PutInt(keep.ID());
        panel.Send(&request);
        PumpUntil([&] { return answer != nullptr; }, 10000);
        panel.RemoveSink(&keep);
        return answer;
    };
    const auto samples = [&] {
        std::optional<History> history;
        // The controller writes its history in batches: asked again until both are there.
        PumpUntil([&] {
            auto answer = ask(2102);
            history = answer ? ReadHistory(*answer, 3, 2) : std::nullopt;
            const auto& temps = history ? history->values[0] : std::vector<std::int32_t>{};
            return history && std::count(temps.begin(), temps.end(), 61) == 1 && std::count(temps.begin(), temps.end(), 77) == 1 &&
                   history->intervals[0] == 1;
        }, 15000);
        return history;
    };
    auto history = samples();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->intervals, (std::vector<int>{1, 0}));
    auto summary = ask(2104);
    ASSERT_NE(summary, nullptr);
    CQMString heating, cooling;
    summary->GetString(heating), summary->GetString(cooling);
    heating.ConvertTochar(), cooling.ConvertTochar();
    EXPECT_EQ(std::string(static_cast<const char*>(heating)).rfind("Heating ", 0), 0u) << static_cast<const char*>(heating);
    EXPECT_STREQ(static_cast<const char*>(cooling), "Cooling 0 min");

    Disconnect();
    EXPECT_EQ(gateway.Stop(), 0);
    StartGateway();
    history = samples();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->intervals, (std::vector<int>{1, 0}));
}

// The pixels of the hall's tile (the first, in the screen's left half; the bedroom's right of it)
// in a band's colour: the heat band is red, the cool band blue (0x00BBGGRR 0x323296 and 0x963232),
// and where they lie.
struct Band {
    int count = 0;
    long sumX = 0, sumY = 0;
    int X() const { return count ? static_cast<int>(sumX / count) : 0; }
    int Y() const { return count ? static_cast<int>(sumY / count) : 0; }
};

Band BandOf(const RgbImage& image, bool heat) {
    Band band;
    for (int y = 80; y < image.height; ++y)
        for (int x = 0; x < image.width / 2; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            const int warm = heat ? p.r : p.b, cold = heat ? p.b : p.r;
            const auto near = [](int value, int target) { return value >= target - 0x28 && value <= target + 0x28; };
            if (!near(warm, 0x96) || !near(cold, 0x32) || !near(p.g, 0x32)) continue;
            ++band.count;
            band.sumX += x;
            band.sumY += y;
        }
    return band;
}

int BandPixels(const RgbImage& image, bool heat) { return BandOf(image, heat).count; }

// A selected button, in the theme's selection blue.
bool Lit(const RgbImage::Pixel& p) { return p.b > 0x80 && p.b >= p.r + 0x50; }

// The HVAC page's mode bar along the screen's foot: the strip is where the row is not black, its
// selected button where it is lit.
struct ModeBar {
    int left = -1, right = -1, litLeft = -1, litRight = -1;
    bool Found() const { return right > left && litRight > litLeft; }
    int Width() const { return right - left + 1; }
    int LitWidth() const { return litRight - litLeft + 1; }
    // Which third of the strip the selected button lies in.
    int LitThird() const { return Found() ? 3 * ((litLeft + litRight) / 2 - left) / Width() : -1; }
};

ModeBar ModeBarOf(const RgbImage& image) {
    constexpr int kRow = 560;
    ModeBar bar;
    for (int x = 0; x < image.width; ++x) {
        const RgbImage::Pixel p = image.At(x, kRow);
        if (p == RgbImage::Pixel{0, 0, 0}) continue;
        if (bar.left < 0) bar.left = x;
        bar.right = x;
        if (!Lit(p)) continue;
        if (bar.litLeft < 0) bar.litLeft = x;
        bar.litRight = x;
    }
    return bar;
}

// The side bar's items in the page's top bar: temperature, schedules, history.
constexpr int kSideItemY = 37;
constexpr int kScheduleItemX = 680;
constexpr int kHistoryItemX = 760;

// The lines of the page's body that hold the heat set point's red text: one on the temperature
// view, one per period of the day on the schedule view.
int RedLines(const RgbImage& image) {
    int lines = 0;
    bool inLine = false;
    for (int y = 80; y < 520; ++y) {
        int red = 0;
        for (int x = 0; x < image.width; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            red += p.r > 0x90 && p.g < 0x40 && p.b < 0x40 ? 1 : 0;
        }
        if (red >= 5 && !inLine) ++lines;
        inLine = red >= 5;
    }
    return lines;
}

// The history view's legend under the top bar: a row with the heat set point's dark red box and
// the cool set point's dark yellow one.
bool HistoryLegend(const RgbImage& image) {
    for (int y = 80; y < 120; ++y) {
        int red = 0, yellow = 0;
        for (int x = 0; x < image.width; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            const auto dark = [](int value) { return value >= 0x30 && value <= 0xA0; };
            red += dark(p.r) && p.g < 0x18 && p.b < 0x18 ? 1 : 0;
            yellow += dark(p.r) && dark(p.g) && p.b < 0x18 ? 1 : 0;
        }
        if (red > 150 && yellow > 150) return true;
    }
    return false;
}

// The room temperature's curve on the history view, in the plain text colour (a light grey):
// the columns of the plot's left half (right of the value axis, left of the summary's chips, above
// the state bands) that hold it.
int TemperatureCurve(const RgbImage& image) {
    int columns = 0;
    for (int x = 135; x < 500; ++x) {
        bool found = false;
        for (int y = 120; y < 430 && !found; ++y) {
            const RgbImage::Pixel p = image.At(x, y);
            found = p.r > 0xB0 && p.g > 0xB0 && p.b > 0xB0;
        }
        columns += found ? 1 : 0;
    }
    return columns;
}

// The panel program on the climate tab: the hall's tile carries the heat band while the WDTC-20
// heats, and the cool band once it is set to cool at its own keys. Its page's mode bar offers the
// thermostat's three modes, and a held press on Cool reaches it; the side bar opens the schedule
// and history views. Each waits far less than a query's 30-s time-out, and the link holds.
TEST_F(ClimateRoad, TheClimateTabsTileShowsTheThermostatsModeAndItsPageCommandsIt) {
    // The controller's history holds the hall's room temperature of the last twenty hours.
    const int hall = roadtest::ClimateTabThermostats().at(0).first;
    panel.Disconnect();
    ASSERT_EQ(gateway.Stop(), 0);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(SeedHistory(hall, kRoomTempChannel, {{now - 20 * 3600, 19.5}, {now - 10 * 3600, 21.5}}));
    StartGateway();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "climate");
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };
    // The main menu (the bar's left button) lists the home and climate tabs.
    EXPECT_TRUE(program.OpenTab(image, [](const RgbImage& screen) { return BandPixels(screen, true) > 300; }))
        << program.KeepShot("climate-heat") << gateway.Trace();
    EXPECT_LT(BandPixels(image, false), 300);
    ASSERT_TRUE(zwave.Remote("mode 30 cool"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && BandPixels(image, false) > 300 && BandPixels(image, true) < 300; }, 30000))
        << program.KeepShot("climate-cool");

    // Heating again at its own keys; its page shows Heat selected of three modes.
    ASSERT_TRUE(zwave.Remote("mode 30 heat"));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return shot() && BandPixels(image, true) > 300; }, 30000)) << program.KeepShot("climate-heat-again");
    const Band tile = BandOf(image, true);
    ModeBar modes;
    // (A loaded machine may still be drawing the tiles' last change: touched again if need be.)
    ASSERT_TRUE(program.TapUntil(tile.X(), tile.Y(), image, [&](const RgbImage& shown) { return (modes = ModeBarOf(shown)).Found(); }))
        << program.KeepShot("climate-page") << gateway.Trace();
    EXPECT_NEAR(3 * modes.LitWidth(), modes.Width(), modes.Width() / 10);
    EXPECT_EQ(modes.LitThird(), 1);

    // A held press on Cool: the thermostat is sent cool mode, and the bar follows it.
    const int cool = modes.left + 5 * modes.Width() / 6;
    EXPECT_FALSE(zwave.Received(">N30SE64,1,2"));
    ASSERT_TRUE(roadtest::HoldOnModeBar(program, cool, [&] { return zwave.Received(">N30SE64,1,2"); })) << zwave.Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && ModeBarOf(image).LitThird() == 2; })) << program.KeepShot("climate-cool-mode");

    // The schedule view: the starting program's four periods with their heat set points; then the
    // history view with its legend. (The side bar's own highlight may lag behind the view it
    // opened on a loaded machine: the views are what is checked.)
    EXPECT_TRUE(program.TapUntil(kScheduleItemX, kSideItemY, image, [](const RgbImage& shown) { return RedLines(shown) == 4; }))
        << RedLines(image) << program.KeepShot("climate-schedules") << gateway.Trace();
    EXPECT_TRUE(program.TapUntil(kHistoryItemX, kSideItemY, image,
                                 [](const RgbImage& shown) { return HistoryLegend(shown) && TemperatureCurve(shown) > 200; }))
        << TemperatureCurve(image) << program.KeepShot("climate-history") << gateway.Trace();
    // Only the test's own link ended, before the restart that gave the history; the test's
    // connection logged in before and after it, the program's once.
    EXPECT_EQ(gateway.TraceCount("client server: link of client"), 1) << gateway.Trace();
    EXPECT_EQ(gateway.TraceCount(" logged in (client type"), 3);
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
