// The Olevia and Samsung road through real processes: our gateway with the demo house's Olevia
// display, Samsung DLP display and camera network (the dome camera 5 and the zoom-only camera 6),
// each on its simulator program's line, and a panel's connection beside it. No panel page shows
// displays, and a camera head reaches the panel only through a network camera that names it as its
// video controller, of which the house has none yet: the road ends at the controller. The network
// asks both cameras where they are when its line comes up, and the dome's answer reaches the
// network through the noise on the line while the zoom-only camera stays silent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The position requests to cameras 5 and 6, as the simulator prints them.
constexpr const char* kAskDome = "A0FE0550FFFFFFFFB0";
constexpr const char* kAskZoomOnly = "A0FE0650FFFFFFFFAF";
// The dome's report of where it starts: pan 0, tilt 0, zoom 8.
constexpr const char* kDomeReport = "RECV: A0 05 00 70 00 00 00 08";

class OleviaSamsungRoad : public ::testing::Test {
protected:
    void SetUp() override {
        olevia = std::make_unique<qmtest::SimulatorProgram>(root, "olevia", QM_OLEVIA_SIMULATOR, std::vector<std::string>{});
        dlp = std::make_unique<qmtest::SimulatorProgram>(root, "samsung", QM_SAMSUNG_SIMULATOR, std::vector<std::string>{});
        cameras = std::make_unique<qmtest::SimulatorProgram>(root, "cameras", QM_SAMSUNG_CAMERA_SIMULATOR,
                                                             std::vector<std::string>{"--camera", "5", "--camera", "6"});
        for (const auto* simulator : {olevia.get(), dlp.get(), cameras.get()}) ASSERT_FALSE(simulator->Pty().empty()) << simulator->Output();
        ASSERT_TRUE(cameras->Remote("noise xyz"));
        ASSERT_TRUE(cameras->Remote("silent 6"));
        root.WriteFile("house.json", R"({ "ports": { "COM22": ")" + olevia->Pty() + R"(", "COM23": ")" + dlp->Pty() +
                                         R"(", "COM24": ")" + cameras->Pty() + R"(" },
  "links": [ { "name": "Cameras", "interface": 40, "serial": { "port": "COM24" }, "trace": true } ],
  "components": [ { "name": "Den TV", "type": 19013, "serial": { "port": "COM22" } },
                  { "name": "Family room TV", "type": 19001, "serial": { "port": "COM23" } },
                  { "name": "Porch camera", "type": 20000, "link": "Cameras", "address": 5 },
                  { "name": "Gate camera", "type": 20001, "link": "Cameras", "address": 6 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        cameras.reset();
        dlp.reset();
        olevia.reset();
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> olevia, dlp, cameras;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_OLEVIA_PLUGIN, "oleviadrv.so"}, {QM_SAMSUNG_PLUGIN, "samsungdrv.so"}}};
    CQMServer panel;
};

TEST_F(OleviaSamsungRoad, BothCamerasAreAskedAndTheDomesReportReachesTheNetworkBesideALoggedInPanel) {
    ASSERT_TRUE(qmtest::WaitUntil([&] { return cameras->Received(kAskDome) && cameras->Received(kAskZoomOnly); }, 10000))
        << cameras->Output() << gateway.Trace();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced(kDomeReport); }, 10000)) << gateway.Trace() << cameras->Output();
    EXPECT_FALSE(gateway.Traced("RECV: A0 06"));
    EXPECT_TRUE(panel.IsConnected());
}

}  // namespace
