#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "drivers/veocamdrv/sim/veocamerasimulator.h"
#include "drivers/veocamdrv/veocamera.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {

// The Veo camera of the house on the simulator's loopback port with the camera's factory login,
// the plug-in loaded into a core of the test's own, run in steps; the test decompressor is
// registered unless the test says otherwise.
class VeoCamTest : public CameraCoreTest<CVeoCamera> {
protected:
    void Start(bool trace = false, bool decompressor = true) {
        VeoCameraSimulator::RegisterTestDecompressor(decompressor);
        if (!sim) sim = std::make_unique<VeoCameraSimulator>();
        ASSERT_TRUE(sim->Listening());
        StartCamera(QM_VEOCAMDRV_PLUGIN, CVeoCamera::kType, sim->Port(), trace, "admin", "quenlorb");
    }
    void TearDown() override {
        CameraCoreTest<CVeoCamera>::TearDown();
        VeoCameraSimulator::RegisterTestDecompressor(false);
    }

    std::unique_ptr<VeoCameraSimulator> sim;
};

}  // namespace qmtest
