#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "drivers/sonycamdrv/sonycamera.h"
#include "platform/tcpsocket.h"
#include "tests/support/plugincoretest.h"
#include "varkel/displays/framedata.h"
#include "varkel/displays/videosink.h"

namespace qmtest {

// A viewer as the core attaches one: it records the JPEG frames, the sound and the positions.
class RecordingViewer : public CVideoSink {
public:
    explicit RecordingViewer(bool audio = false) : m_bAudio(audio) {}
    int AcceptFrame(int) override { return 1; }
    int WantsAudio() override { return m_bAudio ? 1 : 0; }
    void OnFrame(const CFrameData& frame) override {
        std::lock_guard<std::mutex> lock(m_lock);
        frames.emplace_back(frame.pJPEG, frame.pJPEG + frame.nJPEGBytes);
        recent.push_back(frame.bRecent);
    }
    void OnAudio(const std::uint8_t* pcm, int bytes) override {
        std::lock_guard<std::mutex> lock(m_lock);
        for (int i = 0; i + 1 < bytes; i += 2) samples.push_back(static_cast<std::int16_t>(pcm[i] | (pcm[i + 1] << 8)));
    }
    void OnCamPos(int pan, int tilt, int zoom, int) override {
        std::lock_guard<std::mutex> lock(m_lock);
        positions.push_back({pan, tilt, zoom});
    }
    int NFrames() {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<int>(frames.size());
    }
    int NSamples() {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<int>(samples.size());
    }
    std::vector<std::vector<int>> Positions() {
        std::lock_guard<std::mutex> lock(m_lock);
        return positions;
    }

    std::mutex m_lock;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<int> recent;
    std::vector<std::int16_t> samples;
    std::vector<std::vector<int>> positions;

private:
    bool m_bAudio;
};

// A camera of the house on the simulator's loopback port, with the plug-in loaded into a core of
// the test's own, run in steps.
class SonyCamTest : public PluginCoreTest {
protected:
    void Start(int model, bool trace = false) {
        if (!sim) sim = std::make_unique<SonySncSimulator>(model);
        ASSERT_TRUE(sim->Listening());
        StartOn(model, sim->Port(), trace);
    }
    void StartOn(int model, int port, bool trace = false) {
        ASSERT_TRUE(LoadHouse(QM_SONYCAMDRV_PLUGIN, R"({ "components": [ { "name": "Camera", "type": )" +
                                                          std::to_string(model) + R"(, "trace": )" + (trace ? "true" : "false") +
                                                          R"(, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(port) +
                                                          R"( }, "settings": { "user": "admin", "password": "admin" } } ] })"));
        camera = Component<CSonyCamera>("Camera");
        ASSERT_NE(camera, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        if (camera)
            for (RecordingViewer* viewer : attached) camera->RemoveViewer(viewer);
        StopCore();
    }
    RecordingViewer* Attach(bool audio = false) {
        viewers.push_back(std::make_unique<RecordingViewer>(audio));
        attached.push_back(viewers.back().get());
        camera->AddViewer(viewers.back().get());
        return viewers.back().get();
    }
    void Detach(RecordingViewer* viewer) {
        camera->RemoveViewer(viewer);
        std::erase(attached, viewer);
    }
    // The body of the next command the camera took.
    bool NextCommand(std::size_t n, SonySncSimulator::Command* command) {
        if (!PassUntil([&] { return sim->Commands().size() >= n; })) return false;
        *command = sim->Commands()[n - 1];
        return true;
    }
    static int FreePort() {
        platform::TcpListener probe;
        return probe.Listen() ? probe.Port() : 0;
    }

    std::unique_ptr<SonySncSimulator> sim;
    CSonyCamera* camera = nullptr;
    std::vector<std::unique_ptr<RecordingViewer>> viewers;
    std::vector<RecordingViewer*> attached;
};

}  // namespace qmtest
