// The irrigation's road through real processes: our gateway with a house holding the Hunter
// controller and three zones on the Hunter simulator's pseudo-terminal, and on the panel's side
// the irrigation objects and the status view's record on their own connection, or the panel
// program's irrigation tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationstatus.h"
#include "brevant/pages/irrigation/irrigationzone.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmoblist.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The status view's sink: the last status reply it got.
class StatusWatcher : public CMessageSink {
public:
    // Clearing the old status first keeps fields of an earlier reply from lingering, and the count
    // rises last, so whoever waits on it finds the new status already read.
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() != irrigation::kMsgStatusReply) return;
        status = CIrrigationStatus{};
        status.Read(record);
        ++replies;
    }
    CIrrigationStatus status;
    int replies = 0;
};

// GoogleTest runs TearDown even when an ASSERT in SetUp failed, so the clean-up also has to work
// on a fixture that is half built, with no zones or no simulator.
class IrrigationRoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(QM_PANEL_DIR, root.Path() / "panel", std::filesystem::copy_options::recursive);
        // The simulator starts before the house file is written, because COM1 in that file is the
        // name of its pseudo-terminal.
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "hunter", QM_HUNTER_SIMULATOR, std::vector<std::string>{});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "components": [ { "name": "Garden", "type": 7003, "serial": { "port": "COM1" },
                    "zones": [ { "name": "Front Lawn", "id": 0 }, { "name": "Back Lawn", "id": 1 }, { "name": "Roses", "id": 2 } ] } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
        panel.AddSink(&view);
    }
    void TearDown() override {
        // The view is declared after the connection and so destroyed before it; it is taken off
        // the connection here while both still exist.
        panel.RemoveSink(&view);
        while (!zones.IsEmpty()) delete static_cast<CIrrigationZone*>(zones.RemoveHead());
        // The link ends before the gateway is stopped, and the simulator goes last, so the gateway
        // has its serial line until it has exited.
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }
    // The status view asks, and the next reply comes to it.
    const CIrrigationStatus& Status() {
        // The count is taken before the request goes out: with 3 replies so far, the wait ends at
        // the fourth. On a time-out the test is marked failed and the previous status is returned.
        const int before = view.replies;
        CQMMSG request(view.ID(), irrigation::kMsgStatus);
        panel.Send(&request);
        EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return view.replies > before; })) << gateway.Trace();
        return view.status;
    }
    // The second zone by hand for 150 s.
    void RunBackLawn() {
        CQMQuery controllers;
        CQMMSG* reply = nullptr;
        ASSERT_EQ(controllers.AskReply(&reply, irrigation::kMsgControllers, {}), 1) << gateway.Trace();
        ASSERT_EQ(reply->X_GetInt(), 1);
        // The record is read in order: the count, then the name, which is read just to reach the
        // id behind it.
        reply->GetString();
        const int controller = reply->X_GetInt();
        // The 4 is the house's number of start times, which the first test asks the gateway for
        // and checks.
        ASSERT_TRUE(CIrrigationZone::LoadZones(controller, 4, zones));
        ASSERT_EQ(zones.GetCount(), 3);
        CQMMSG run(0, irrigation::kMsgManualRun);
        run.PutInt(static_cast<CIrrigationZone*>(zones.GetAt(zones.FindIndex(1)))->GetID());
        run.PutInt(150);
        panel.Send(&run);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("10102 2 3"); }, 20000)) << simulator->Output();
    }
    // Each check sends a fresh request. The reference handed to the condition is to the view's own
    // status, which the next reply overwrites.
    bool StatusUntil(const std::function<bool(const CIrrigationStatus&)>& shows) {
        return qmtest::WaitUntil([&] { return shows(Status()); }, 20000);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_IRRIGATION_PLUGIN, "irrigationdrv.so"}}};
    CQMServer panel;
    StatusWatcher view;
    // The list holds plain pointers; TearDown deletes the zones LoadZones put in it.
    CQMObList zones;
};

TEST_F(IrrigationRoad, AManualRunReachesTheControllerAndTheStatusFollowsItAndTheRainSensor) {
    // The tab's lists: the controller and the start times.
    CQMQuery controllers;
    CQMMSG* reply = nullptr;
    ASSERT_EQ(controllers.AskReply(&reply, irrigation::kMsgControllers, {}), 1) << gateway.Trace();
    ASSERT_EQ(reply->X_GetInt(), 1);
    EXPECT_TRUE(reply->GetString() == "Garden");
    const int controller = reply->X_GetInt();
    CQMQuery startTimes;
    ASSERT_EQ(startTimes.AskReply(&reply, irrigation::kMsgStartTimes, {}), 1);
    const int nStartTimes = reply->X_GetInt();
    EXPECT_EQ(nStartTimes, 4);
    ASSERT_TRUE(CIrrigationZone::LoadZones(controller, nStartTimes, zones));
    ASSERT_EQ(zones.GetCount(), 3);
    auto* back = static_cast<CIrrigationZone*>(zones.GetAt(zones.FindIndex(1)));
    EXPECT_TRUE(back->GetName() == "Back Lawn");

    // The second zone (number 1 at the controller) runs by hand for 150 s.
    CQMMSG run(0, irrigation::kMsgManualRun);
    run.PutInt(back->GetID());
    run.PutInt(150);
    panel.Send(&run);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("10102 2 3"); }, 20000)) << simulator->Output();
    // The time left depends on when the poll lands, so anything above 0 and up to the 150 s asked
    // for passes.
    EXPECT_TRUE(StatusUntil([](const CIrrigationStatus& s) {
        return s.state == irrigation::kManual && s.zone == "Back Lawn" && s.remaining > 0 && s.remaining <= 150;
    })) << gateway.Trace();
    // Dry before the sensor is switched, so the wait for rain below can't pass on a value that was
    // there all along.
    EXPECT_EQ(view.status.rain, 0);

    ASSERT_TRUE(simulator->Remote("rain on"));
    EXPECT_TRUE(StatusUntil([](const CIrrigationStatus& s) { return s.rain != 0; }));

    // The record carries no fields: it names neither a zone nor a controller.
    CQMMSG off(0, irrigation::kMsgOff);
    panel.Send(&off);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("10104 0 0"); }, 20000)) << simulator->Output();
    EXPECT_TRUE(StatusUntil([](const CIrrigationStatus& s) { return s.state == irrigation::kOff && s.remaining == 0; }));
}

// The panel program on the irrigation tab, the house's one tab beside home: its page shows the
// status, which changes as the controller waters the second zone.
TEST_F(IrrigationRoad, TheIrrigationPageShowsTheZoneWatering) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "irrigation");
    const RgbImage home = program.Settled([](const RgbImage&) { return true; }, 2000);
    // Counts differing samples, one pixel in four: 200 of them stand for about 800 pixels.
    // Pictures of unequal size are compared where they overlap, so an empty one counts as no
    // difference.
    const auto differs = [](const RgbImage& a, const RgbImage& b) {
        int n = 0;
        for (int y = 0; y < a.height && y < b.height; y += 2)
            for (int x = 0; x < a.width && x < b.width; x += 2) n += a.At(x, y) == b.At(x, y) ? 0 : 1;
        return n;
    };
    RgbImage image;
    ASSERT_TRUE(program.OpenTab(image, [&](const RgbImage& screen) { return differs(screen, home) > 5000; }))
        << program.KeepShot("irrigation-page") << gateway.Trace();
    // The page at rest is the picture to compare with, so it must be taken before the watering
    // starts.
    const RgbImage idle = program.Settled([](const RgbImage&) { return true; }, 3000);
    // The run is sent on the fixture's own connection, so the program learns of it through the
    // gateway. An ASSERT inside the helper leaves just the helper, hence the check around the
    // call.
    ASSERT_NO_FATAL_FAILURE(RunBackLawn());
    EXPECT_TRUE(qmtest::WaitUntil([&] { return program.Shot(image) && differs(image, idle) > 200; }, 20000))
        << program.KeepShot("irrigation-watering");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
