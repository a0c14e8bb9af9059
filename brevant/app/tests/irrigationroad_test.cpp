// The irrigation's road through real processes: our gateway with a house holding the Hunter
// controller and three zones on the Hunter simulator's pseudo-terminal, and on the panel's side
// the irrigation objects and the status view's record on their own connection.
#include <gtest/gtest.h>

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
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The status view's sink: the last status reply it got.
class StatusWatcher : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() != irrigation::kMsgStatusReply) return;
        status = CIrrigationStatus{};
        status.Read(record);
        ++replies;
    }
    CIrrigationStatus status;
    int replies = 0;
};

class IrrigationRoad : public ::testing::Test {
protected:
    void SetUp() override {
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
        panel.RemoveSink(&view);
        while (!zones.IsEmpty()) delete static_cast<CIrrigationZone*>(zones.RemoveHead());
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }
    // The status view asks, and the next reply comes to it.
    const CIrrigationStatus& Status() {
        const int before = view.replies;
        CQMMSG request(view.ID(), irrigation::kMsgStatus);
        panel.Send(&request);
        EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return view.replies > before; })) << gateway.Trace();
        return view.status;
    }
    bool StatusUntil(const std::function<bool(const CIrrigationStatus&)>& shows) {
        return qmtest::WaitUntil([&] { return shows(Status()); }, 20000);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_IRRIGATION_PLUGIN, "irrigationdrv.so"}}};
    CQMServer panel;
    StatusWatcher view;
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
    EXPECT_TRUE(StatusUntil([](const CIrrigationStatus& s) {
        return s.state == irrigation::kManual && s.zone == "Back Lawn" && s.remaining > 0 && s.remaining <= 150;
    })) << gateway.Trace();
    EXPECT_EQ(view.status.rain, 0);

    ASSERT_TRUE(simulator->Remote("rain on"));
    EXPECT_TRUE(StatusUntil([](const CIrrigationStatus& s) { return s.rain != 0; }));

    CQMMSG off(0, irrigation::kMsgOff);
    panel.Send(&off);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("10104 0 0"); }, 20000)) << simulator->Output();
    EXPECT_TRUE(StatusUntil([](const CIrrigationStatus& s) { return s.state == irrigation::kOff && s.remaining == 0; }));
}

}  // namespace
