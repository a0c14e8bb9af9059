#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"
#include "drivers/vivotekdrv/sim/vivotekserversimulator.h"
#include "drivers/vivotekdrv/vivotek.h"
#include "varkel/runtime/calllog.h"
#include "tests/support/camerasim/cameracoretest.h"

namespace qmtest {

// A Vivotek camera of the house on its simulator's loopback port, with the plug-in loaded into a
// core of the test's own, run in steps.
class VivotekTest : public CameraCoreTest<CVivotek> {
protected:
    void StartCamera(bool trace = true) {
        ASSERT_TRUE(cameraSim->Listening());
        CameraCoreTest::StartCamera(QM_VIVOTEKDRV_PLUGIN, CVivotek::kPZ6112, cameraSim->Port(), trace);
    }
    void StartServer(bool trace = false) {
        ASSERT_TRUE(serverSim->Listening());
        CameraCoreTest::StartCamera(QM_VIVOTEKDRV_PLUGIN, CVivotek::kVS2403, serverSim->Port(), trace);
    }
    // The commands the camera took, in order.
    std::vector<std::string> Commands(const std::vector<VivotekCameraSimulator::Message>& messages) const {
        std::vector<std::string> commands;
        for (const VivotekCameraSimulator::Message& message : messages) commands.push_back(message.command);
        return commands;
    }
    bool Sent(const std::string& command) {
        for (const VivotekCameraSimulator::Message& message : cameraSim->Messages())
            if (message.command == command) return true;
        return false;
    }
    static bool Asserted() {
        for (const std::string& entry : CCallLog::Entries())
            if (entry.rfind("AssertWrap(vivotek, ", 0) == 0) return true;
        return false;
    }

    std::unique_ptr<VivotekCameraSimulator> cameraSim = std::make_unique<VivotekCameraSimulator>();
    std::unique_ptr<VivotekServerSimulator> serverSim = std::make_unique<VivotekServerSimulator>();
};

}  // namespace qmtest
