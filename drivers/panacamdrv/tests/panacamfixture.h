#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/panacamdrv/panacamera.h"
#include "drivers/panacamdrv/sim/panacamerasimulator.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {

// A Panasonic camera of the house on the simulator's loopback port, with the plug-in loaded into a
// core of the test's own, run in steps.
class PanaCamTest : public CameraCoreTest<CPanaCamera> {
protected:
    static constexpr int kBBHCM381A = 8016;
    static constexpr const char* kUser = "Administrator";
    static constexpr const char* kPassword = "quenlorb";

    void Start(int model = kBBHCM381A, bool trace = false) {
        if (!sim) sim = std::make_unique<PanaCameraSimulator>();
        ASSERT_TRUE(sim->Listening());
        StartCamera(QM_PANACAMDRV_PLUGIN, model, sim->Port(), trace, kUser, kPassword);
    }
    // The commands the camera took, as "METHOD path fields".
    std::vector<std::string> Commands() {
        std::vector<std::string> lines;
        for (const PanaCameraSimulator::Command& command : sim->Commands())
            lines.push_back(command.method + " " + command.path + " " + command.fields);
        return lines;
    }
    // Passes until the control threads ended and the camera took that many commands.
    bool TookCommands(std::size_t n) {
        return PassUntil([&] { return camera->NControlThreads() == 0 && sim->Commands().size() >= n; });
    }

    std::unique_ptr<PanaCameraSimulator> sim;
};

}  // namespace qmtest
