// The 9100B's road through real processes: our gateway with the plug-in on a house whose server
// link reaches the simulator's loopback port, with inputs 1 and 3, and a panel client of its own
// whose camera-tab tiles get each input's pictures and whose large window on input 3 switches the
// server to that input alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/aviosysdrv/sim/aviosys9100bsimulator.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

class AvioSysRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Listening());
        root.WriteFile("house.json", R"({ "links": [ { "name": "Video server", "interface": 35, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(sim.Port()) + R"( } } ],
  "components": [ { "name": "Gate", "type": 8019, "link": "Video server", "address": 1 },
                  { "name": "Drive", "type": 8019, "link": "Video server", "address": 3 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // The input index the next frame of a window carries (byte 14 of its JPEG), acknowledged; -1
    // when none came.
    int NextFrameInput(qmtest::RecordSink& window) {
        std::unique_ptr<CQMMSG> frame = qmtest::NextRecord(panel, window, 6080);
        if (!frame || frame->DataSize() <= 14) return -1;
        const int input = frame->Data()[14];
        qmtest::SendInts(panel, window.ID(), 6001, {frame->MessageSize()});
        return input;
    }

    qmtest::TempRoot root;
    qmtest::AvioSys9100BSimulator sim;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_AVIOSYSDRV_PLUGIN, "aviosysdrv.so"}}};
    CQMServer panel;
};

TEST_F(AvioSysRoad, TilesOfTwoInputsShareTheStreamAndALargeWindowTakesItsInputAlone) {
    qmtest::RecordSink gateTile, driveTile, driveLarge;
    for (qmtest::RecordSink* sink : {&gateTile, &driveTile, &driveLarge}) panel.AddSink(sink);
    const std::int32_t gate = qmtest::CameraID(panel, gateTile, "Gate"), drive = qmtest::CameraID(panel, gateTile, "Drive");
    ASSERT_TRUE(gate && drive) << gateway.Trace();
    ASSERT_TRUE(qmtest::AskInts(panel, gateTile, 6018, {gate, gateTile.ID(), 160, 120, 7, 0}));
    ASSERT_TRUE(qmtest::AskInts(panel, driveTile, 6018, {drive, driveTile.ID(), 160, 120, 7, 0}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NextFrameInput(gateTile), 0) << gateway.Trace();
        EXPECT_EQ(NextFrameInput(driveTile), 2);
    }
    EXPECT_EQ(sim.Channel(), 261);

    ASSERT_TRUE(qmtest::AskInts(panel, driveLarge, 6018, {drive, driveLarge.ID(), 640, 480, 7, 2}));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return sim.Channel() == 2; })) << gateway.Trace();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NextFrameInput(driveLarge), 2);
    // Its picture size follows the large window, half a second after it came.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return sim.ResType() == 3; })) << gateway.Trace();
}

}  // namespace
