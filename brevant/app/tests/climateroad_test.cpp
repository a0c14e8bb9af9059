// The thermostats, the whole road through real processes: our gateway with a house holding a
// WDTC-20 behind the Leviton interface and a KNX room controller behind a Tapko module, both
// simulator programs on their lines, and on the panel's side the thermostat model of each on the
// panel's connection.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "brevant/app/tests/thermostatlist.h"
#include "brevant/pages/control/climate/tstat.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/qmtime.h"
#include "tests/support/childprocess.h"
#include "tests/support/headlesspanel.h"
#include "platform/headlessoutput.h"
#include "tests/support/loopback.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The records one sink of the panel received, by id.
class Notices : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { ids.push_back(record->MessageID()); }
    std::vector<std::int16_t> ids;
};

class ClimateRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(zwave.Pty().empty()) << zwave.Output();
        ASSERT_FALSE(knx.Pty().empty()) << knx.Output();
        std::filesystem::create_directories(root.Path() / "drivers");
        std::filesystem::create_symlink(QM_ZWAVE_PLUGIN, root.Path() / "drivers" / "zwavedrv.so");
        std::filesystem::create_symlink(QM_KNX_PLUGIN, root.Path() / "drivers" / "knxtapkodrv.so");
        setenv("QM_DRIVERS", (root.Path() / "drivers").c_str(), 1);
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + zwave.Pty() + R"(", "COM2": ")" + knx.Pty() + R"(" },
  "links": [ { "name": "ZWave", "interface": 54, "serial": { "port": "COM1" } },
             { "name": "KNX", "interface": 72, "serial": { "port": "COM2" } } ],
  "components": [ { "name": "Hall thermostat", "type": 2011, "link": "ZWave", "address": 30 },
                  { "name": "Bedroom", "type": 2014, "link": "KNX", "config": [12, 0, 8192, 68, 1, 8193, 68, 2, 8194, 46,
                    3, 8195, 0, 4, -1, 0, 5, 8197, 0, 6, 8198, 0, 21, -1, 199, 7, 8199, 0, 8, 8448, 39, 9, 8449, 0,
                    10, 8450, 0, 5] } ] })");
        m_port = qmtest::FreeLoopbackPort(true);
        const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
        root.WriteFile("registry.txt", server + "BasePort\tREG_DWORD\t" + std::to_string(m_port) + "\n" + server + "PingPort\tREG_DWORD\t" +
                                           std::to_string(qmtest::FreeLoopbackPort(false)) + "\n" + server + "Address\tREG_SZ\t127.0.0.1\n");
        StartGateway();
    }
    void TearDown() override {
        models.clear();
        panel.Disconnect();
        StopGateway();
        unsetenv("QM_DRIVERS");
    }
    void StartGateway() {
        const int started = TraceCount("client server: listening");
        gateway = std::make_unique<qmtest::ChildProcess>(QM_GATEWAY, std::vector<std::string>{});
        ASSERT_TRUE(qmtest::WaitUntil([&] { return TraceCount("client server: listening") > started; }));
        ASSERT_EQ(panel.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, m_port), 0), 1);
    }
    void StopGateway() {
        if (!gateway) return;
        ::kill(gateway->Pid(), SIGTERM);
        EXPECT_EQ(gateway->Wait(), 0);
        gateway.reset();
    }
    int TraceCount(const std::string& text) const {
        const std::string log = root.ReadFile("trace.log");
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    bool PumpUntil(const std::function<bool()>& done, int ceilingMs = 30000) {
        return qmtest::WaitUntil([&] {
            panel.Pump(5);
            for (auto& model : models) model->OnIdle();
            return done();
        }, ceilingMs);
    }
    std::unique_ptr<CQMMSG> Ask(std::int16_t id, const std::vector<std::int32_t>& values) {
        CQMQuery query;
        CQMMSG request(0, id), *reply = nullptr;
        for (std::int32_t value : values) request.PutInt(value);
        if (query.Ask(&reply, &request) != 1 || !reply) return nullptr;
        return std::make_unique<CQMMSG>(*reply);
    }
    CThermostat& Model(int index) { return *models[static_cast<std::size_t>(index)]; }
    void MakeModels() {
        const auto thermostats = roadtest::ClimateTabThermostats();
        ASSERT_EQ(thermostats.size(), 2u);
        EXPECT_EQ(thermostats[0].second, "Hall thermostat");
        EXPECT_EQ(thermostats[1].second, "Bedroom");
        for (const auto& [id, name] : thermostats) models.push_back(std::make_unique<CThermostat>(id, CQMString(name.c_str())));
        ASSERT_TRUE(PumpUntil([&] { return Model(0).IsConfigured() && Model(1).IsConfigured(); }));
    }
    qmtest::TempRoot root;
    qmtest::SimulatorProgram zwave{root, "zwave", QM_LEVITON_SIMULATOR, {"--thermostat", "30"}};
    qmtest::SimulatorProgram knx{root, "knx", QM_TAPKO_SIMULATOR, {}};
    std::unique_ptr<qmtest::ChildProcess> gateway;
    CQMServer panel;
    std::vector<std::unique_ptr<CThermostat>> models;
    std::uint16_t m_port = 0;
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
    EXPECT_TRUE(PumpUntil([&] { return history.ids == std::vector<std::int16_t>{2002, 2003}; }, 5000));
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

    models.clear();
    panel.Disconnect();
    StopGateway();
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

// The pixels of the hall's tile (the first, in the screen's left half; the bedroom's right of it)
// in a band's colour: the heat band is red, the cool band blue (0x00BBGGRR 0x323296 and 0x963232).
int BandPixels(const RgbImage& image, bool heat) {
    int count = 0;
    for (int y = 80; y < image.height; ++y)
        for (int x = 0; x < image.width / 2; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            const int warm = heat ? p.r : p.b, cold = heat ? p.b : p.r;
            const auto near = [](int value, int target) { return value >= target - 0x28 && value <= target + 0x28; };
            if (near(warm, 0x96) && near(cold, 0x32) && near(p.g, 0x32)) ++count;
        }
    return count;
}

// The panel program on the climate tab: the hall's tile carries the heat band while the WDTC-20
// heats, and the cool band once it is set to cool at its own keys.
TEST_F(ClimateRoad, TheClimateTabsTileShowsTheThermostatsMode) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, m_port, "climate");
    using Kind = platform::PenEvent::Kind;
    const auto pen = [&](Kind kind, int x, int y) { ASSERT_TRUE(program.Pen(kind, x, y)); };
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };
    // The main menu (the bar's left button) lists the home and climate tabs.
    bool heating = false;
    for (int attempt = 0; attempt < 5 && !heating; ++attempt) {
        ASSERT_TRUE(qmtest::WaitUntil(shot, 20000));
        pen(Kind::Down, 50, 37);
        pen(Kind::Up, 50, 37);
        qmtest::WaitUntil([&] { return shot() && image.At(486, 300) != image.At(486, 500); }, 5000);
        pen(Kind::Down, 486, 330);
        pen(Kind::Up, 486, 330);
        heating = qmtest::WaitUntil([&] { return shot() && BandPixels(image, true) > 300; }, 10000);
    }
    EXPECT_TRUE(heating) << root.ReadFile("trace.log");
    EXPECT_LT(BandPixels(image, false), 300);
    ASSERT_TRUE(zwave.Remote("mode 30 cool"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && BandPixels(image, false) > 300 && BandPixels(image, true) < 300; }, 30000));
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
