#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/camerasim/recordingviewer.h"
#include "tests/support/loopback.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

// A camera of the house on a loopback port, with its plug-in loaded into a core of the test's own,
// run in steps, and the viewers the test attaches to it.
template <typename Camera>
class CameraCoreTest : public PluginCoreTest {
protected:
    // The house's one camera "Camera" of that model with the login given, at that host.
    void StartCamera(const char* plugin, int model, int port, bool trace, const std::string& user = "admin",
                     const std::string& password = "admin", const std::string& host = "127.0.0.1") {
        ASSERT_TRUE(LoadHouse(plugin, R"({ "components": [ { "name": "Camera", "type": )" + std::to_string(model) +
                                          R"(, "trace": )" + (trace ? "true" : "false") +
                                          R"(, "tcp": { "host": ")" + host + R"(", "port": )" + std::to_string(port) +
                                          R"( }, "settings": { "user": ")" + user + R"(", "password": ")" + password + R"(" } } ] })"));
        camera = Component<Camera>("Camera");
        ASSERT_NE(camera, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        if (camera)
            for (RecordingViewer* viewer : attached) camera->RemoveViewer(viewer);
        StopCore();
    }
    RecordingViewer* Attach(bool audio = false, int sizeClass = 0) {
        viewers.push_back(std::make_unique<RecordingViewer>(audio, sizeClass));
        attached.push_back(viewers.back().get());
        camera->AddViewer(viewers.back().get());
        return viewers.back().get();
    }
    void Detach(RecordingViewer* viewer) {
        camera->RemoveViewer(viewer);
        std::erase(attached, viewer);
    }
    static int FreePort() { return FreeLoopbackPort(); }

    Camera* camera = nullptr;
    std::vector<std::unique_ptr<RecordingViewer>> viewers;
    std::vector<RecordingViewer*> attached;
};

}  // namespace qmtest
