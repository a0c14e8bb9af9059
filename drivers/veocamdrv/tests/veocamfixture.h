#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "common/qmregistry.h"
#include "drivers/veocamdrv/sim/veocamerasimulator.h"
#include "drivers/veocamdrv/sim/veosetuppeer.h"
#include "drivers/veocamdrv/sim/veotestdecompressor.h"
#include "drivers/veocamdrv/veocamera.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {

// The Veo camera of the house on the simulator's loopback port with the camera's factory login,
// the plug-in loaded into a core of the test's own, run in steps; the test decompressor is
// registered unless the test says otherwise. The set-up protocol's broadcasts stay on loopback,
// on a port of the test's own, where the camera's set-up service answers when the test starts one.
class VeoCamTest : public CameraCoreTest<CVeoCamera> {
protected:
    static constexpr VeoSetupPeer::MAC kMAC = {0x00, 0x0B, 0x5D, 0x10, 0x20, 0x30};

    void SetUp() override {
        setUpPort = FreePort();
        CQMRegistry network(CQMString("Network"));
        ASSERT_TRUE(network.WriteString(CQMString("BroadcastAddress"), CQMString("127.0.0.1")));
        CQMRegistry cameras(CQMString("Cameras"));
        ASSERT_TRUE(cameras.WriteInt(CQMString("VeoSetupPort"), setUpPort));
    }
    void Start(bool trace = false, bool decompressor = true, const std::string& host = "127.0.0.1") {
        VeoCameraSimulator::RegisterTestDecompressor(decompressor);
        if (!sim) sim = std::make_unique<VeoCameraSimulator>();
        ASSERT_TRUE(sim->Listening());
        StartCamera(QM_VEOCAMDRV_PLUGIN, CVeoCamera::kType, sim->Port(), trace, "admin", "quenlorb", host);
    }
    // The camera's set-up service, answering with the simulator's port.
    void StartSetUpPeer() {
        if (!sim) sim = std::make_unique<VeoCameraSimulator>();
        peer = std::make_unique<VeoSetupPeer>(setUpPort, kMAC, sim->Port());
        ASSERT_TRUE(peer->Listening());
    }
    void TearDown() override {
        CameraCoreTest<CVeoCamera>::TearDown();
        VeoCameraSimulator::RegisterTestDecompressor(false);
        SetVeoTestDecodeMs(0);
        peer.reset();
    }

    int setUpPort = 0;
    std::unique_ptr<VeoCameraSimulator> sim;
    std::unique_ptr<VeoSetupPeer> peer;
};

}  // namespace qmtest
