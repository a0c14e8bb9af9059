#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/aviosysdrv/aviosys.h"
#include "drivers/aviosysdrv/aviosysinterface.h"
#include "drivers/aviosysdrv/sim/aviosys9100bsimulator.h"
#include "tests/support/camerasim/recordingviewer.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

// A 9100B video server's link on the simulator's loopback port with an input component for each
// input number given ("Input1", ...; number 0 as "Input0"), the plug-in loaded into a core of the
// test's own and run in steps, and the viewers the test attaches.
class AvioSysTest : public PluginCoreTest {
protected:
    void Start(const std::vector<int>& numbers, int port = 0) {
        if (!port) {
            sim = std::make_unique<AvioSys9100BSimulator>();
            ASSERT_TRUE(sim->Listening());
            port = sim->Port();
        }
        std::string components;
        for (int number : numbers)
            components += std::string(components.empty() ? "" : ", ") + R"({ "name": "Input)" + std::to_string(number) +
                          R"(", "type": 8019, "link": "Server", "address": )" + std::to_string(number) + " }";
        ASSERT_TRUE(LoadHouse(QM_AVIOSYSDRV_PLUGIN, R"({ "links": [ { "name": "Server", "interface": 35, "trace": true, "tcp": { "host": "127.0.0.1", "port": )" +
                                                        std::to_string(port) + R"( } } ], "components": [ )" + components + " ] }"));
        server = dynamic_cast<CAvioSysInterface*>(system->LinkByName("Server"));
        ASSERT_NE(server, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        for (auto& [input, viewer] : attached) input->RemoveViewer(viewer);
        StopCore();
    }
    CAvioSys* Input(int number) { return Component<CAvioSys>("Input" + std::to_string(number)); }
    RecordingViewer* Attach(int number, bool thumbnail, int sizeClass = 0, bool audio = false) {
        viewers.push_back(std::make_unique<RecordingViewer>(audio, sizeClass));
        RecordingViewer* viewer = viewers.back().get();
        viewer->SetThumbnail(thumbnail);
        attached.emplace_back(Input(number), viewer);
        Input(number)->AddViewer(viewer);
        return viewer;
    }
    void Detach(RecordingViewer* viewer) {
        for (auto at = attached.begin(); at != attached.end(); ++at)
            if (at->second == viewer) {
                at->first->RemoveViewer(viewer);
                attached.erase(at);
                return;
            }
    }
    // The input index each frame of a viewer carries in its byte 14.
    static std::vector<int> InputsSeen(RecordingViewer& viewer) {
        std::lock_guard<std::mutex> lock(viewer.m_lock);
        std::vector<int> inputs;
        for (const std::vector<std::uint8_t>& frame : viewer.frames) inputs.push_back(frame.size() > 14 ? frame[14] : -1);
        return inputs;
    }
    bool HasSetting(const std::string& query) {
        for (const std::string& setting : sim->Settings())
            if (setting == query) return true;
        return false;
    }

    std::unique_ptr<AvioSys9100BSimulator> sim;
    CAvioSysInterface* server = nullptr;
    std::vector<std::unique_ptr<RecordingViewer>> viewers;
    std::vector<std::pair<CAvioSys*, RecordingViewer*>> attached;
};

}  // namespace qmtest
