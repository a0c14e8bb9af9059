// The LG display's road through real processes: our gateway with a house holding the display on
// the simulator program's line, and a panel's connection beside it. No panel page shows displays
// yet, so the road ends at the controller: the display is built on its line, a panel logs in to
// the house that holds it, and what the display puts on its line reaches the display's component.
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

// The display's power reply, set 1, off: "a 01 OK00x".
constexpr const char* kReplyTrace = "RECV: 61 20 30 31 20 4F 4B 30 30 78 ASCII: a 01 OK00x";

class DisplayRoad : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "lg", QM_LG_SIMULATOR, std::vector<std::string>{});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "components": [ { "name": "Bedroom TV", "type": 19016, "serial": { "port": "COM1" }, "trace": true } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_LG_PLUGIN, "lgdrv.so"}}};
    CQMServer panel;
};

TEST_F(DisplayRoad, WhatTheDisplaySendsReachesItsComponentBesideALoggedInPanel) {
    ASSERT_TRUE(simulator->Remote("report"));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced(kReplyTrace); }, 10000)) << gateway.Trace() << simulator->Output();
    EXPECT_TRUE(panel.IsConnected());
}

}  // namespace
