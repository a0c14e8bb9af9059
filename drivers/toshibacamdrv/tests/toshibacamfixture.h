#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/toshibacamdrv/sim/toshibacamerasimulator.h"
#include "drivers/toshibacamdrv/toshibacamera.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {

// A Toshiba camera of the house on the simulator's loopback port with the camera's factory login,
// the plug-in loaded into a core of the test's own, run in steps.
class ToshibaCamTest : public CameraCoreTest<CToshibaCamera> {
protected:
    void Start(int model, bool trace = false) {
        if (!sim) sim = std::make_unique<ToshibaCameraSimulator>(model);
        ASSERT_TRUE(sim->Listening());
        StartCamera(QM_TOSHIBACAMDRV_PLUGIN, model, sim->Port(), trace, "root", "zupf");
    }
    // The commands the camera took, as "script query".
    std::vector<std::string> Commands() {
        std::vector<std::string> lines;
        for (const ToshibaCameraSimulator::Command& command : sim->Commands()) lines.push_back(command.script + " " + command.query);
        return lines;
    }

    std::unique_ptr<ToshibaCameraSimulator> sim;
};

}  // namespace qmtest
