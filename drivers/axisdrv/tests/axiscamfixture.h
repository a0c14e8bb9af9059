#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drivers/axisdrv/axiscamera.h"
#include "drivers/axisdrv/sim/axiscamerasimulator.h"
#include "tests/support/camerasim/cameracoretest.h"
#include "varkel/runtime/videodecoder.h"

namespace qmtest {

// An AXIS camera of the house on the simulator's loopback port, with the plug-in loaded into a core
// of the test's own, run in steps.
class AxisCamTest : public CameraCoreTest<CAXISCamera> {
protected:
    static constexpr const char* kUser = "root";
    static constexpr const char* kPassword = "plim";

    void Start(int model, bool trace = false) {
        if (!sim) sim = std::make_unique<AxisCameraSimulator>();
        ASSERT_TRUE(sim->Listening());
        StartOn(model, sim->Port(), trace);
    }
    void StartOn(int model, int port, bool trace = false, const std::string& password = kPassword) {
        StartCamera(QM_AXISDRV_PLUGIN, model, port, trace, kUser, password);
    }
    // The commands the camera took, as "script query".
    std::vector<std::string> Commands() {
        std::vector<std::string> lines;
        for (const AxisCameraSimulator::Command& command : sim->Commands()) lines.push_back(command.script + " " + command.query);
        return lines;
    }
    static int Width(const std::vector<std::uint8_t>& jpeg) {
        int width = 0, height = 0, components = 0;
        return CVideoDecoder::GetJPEGDimensions(jpeg.data(), static_cast<int>(jpeg.size()), width, height, components) ? width : 0;
    }
    // The widths of the frames a viewer got.
    static std::vector<int> Widths(RecordingViewer& viewer) {
        std::lock_guard<std::mutex> lock(viewer.m_lock);
        std::vector<int> widths;
        for (const std::vector<std::uint8_t>& frame : viewer.frames) widths.push_back(Width(frame));
        return widths;
    }

    std::unique_ptr<AxisCameraSimulator> sim;
};

}  // namespace qmtest
