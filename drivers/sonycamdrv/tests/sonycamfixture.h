#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "drivers/sonycamdrv/sonycamera.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {

// A camera of the house on the simulator's loopback port, with the plug-in loaded into a core of
// the test's own, run in steps.
class SonyCamTest : public CameraCoreTest<CSonyCamera> {
protected:
    void Start(int model, bool trace = false) {
        if (!sim) sim = std::make_unique<SonySncSimulator>(model);
        ASSERT_TRUE(sim->Listening());
        StartOn(model, sim->Port(), trace);
    }
    void StartOn(int model, int port, bool trace = false) { StartCamera(QM_SONYCAMDRV_PLUGIN, model, port, trace); }
    // The body of the next command the camera took.
    bool NextCommand(std::size_t n, SonySncSimulator::Command* command) {
        if (!PassUntil([&] { return sim->Commands().size() >= n; })) return false;
        *command = sim->Commands()[n - 1];
        return true;
    }

    std::unique_ptr<SonySncSimulator> sim;
};

}  // namespace qmtest
