#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brevant/pages/video/tests/mpeg2fixture.h"
#include "drivers/mpegcamdrv/netgator.h"
#include "drivers/mpegcamdrv/netgatorinterface.h"
#include "drivers/mpegcamdrv/sim/netgatorsimulator.h"
#include "tests/support/camerasim/recordingviewer.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/photopicture.h"

namespace qmtest {

// A NetGator 60-4's link on the simulator's loopback port with an input component for each input
// number given ("Input1", ...; the black-and-white type for the gray number), the plug-in loaded into a core of the test's own and run in steps,
// and the viewers the test attaches.
class NetGatorTest : public PluginCoreTest {
protected:
    void Start(const std::vector<int>& numbers, int gray = 0) {
        sim = std::make_unique<NetGatorSimulator>();
        ASSERT_TRUE(sim->Listening());
        std::string components;
        for (int number : numbers)
            components += std::string(components.empty() ? "" : ", ") + R"({ "name": "Input)" + std::to_string(number) +
                          R"(", "type": )" + std::to_string(number == gray ? CNetGator::kGray : CNetGator::kColour) +
                          R"(, "link": "Server", "address": )" + std::to_string(number) + " }";
        ASSERT_TRUE(LoadHouse(QM_MPEGCAMDRV_PLUGIN, R"({ "links": [ { "name": "Server", "interface": 10, "trace": true, "tcp": { "host": "127.0.0.1", "port": )" +
                                                         std::to_string(sim->Port()) + R"( } } ], "components": [ )" + components + " ] }"));
        server = dynamic_cast<CNetGatorInterface*>(system->LinkByName("Server"));
        ASSERT_NE(server, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        for (auto& [input, viewer] : attached) input->RemoveViewer(viewer);
        StopCore();
    }
    CNetGator* Input(int number) { return Component<CNetGator>("Input" + std::to_string(number)); }
    // A viewer of JPEG pictures, or with mpeg one that takes the raw stream.
    RecordingViewer* Attach(int number, bool mpeg = false) {
        viewers.push_back(std::make_unique<RecordingViewer>(false, 0));
        if (mpeg) viewers.back()->SetFlags(CComponentSink::kTakesJPEG | CComponentSink::kTakesMPEG);
        attached.emplace_back(Input(number), viewers.back().get());
        Input(number)->AddViewer(viewers.back().get());
        return viewers.back().get();
    }
    // The colour in the middle of each picture a viewer got.
    static std::vector<CameraColour> ColoursSeen(RecordingViewer& viewer) {
        std::lock_guard<std::mutex> lock(viewer.m_lock);
        std::vector<CameraColour> colours;
        for (const std::vector<std::uint8_t>& frame : viewer.frames) {
            const std::optional<CRgbImage> image = DecodePicture(frame, 4096, 4096);
            if (!image) continue;
            const std::size_t at = (static_cast<std::size_t>(image->height / 2) * image->width + image->width / 4) * 3;
            colours.push_back({image->rgb[at], image->rgb[at + 1], image->rgb[at + 2]});
        }
        return colours;
    }
    static bool Near(const CameraColour& a, const CameraColour& b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    }

public:
    // The MPEG-1 fixture: 12 frames of 352 x 240, each of its own level.
    static std::string Fixture() {
        return mpeg2test::Encode(
            352, 240, 12, [](int t) { return mpeg2test::LevelFrame(352, 240, mpeg2test::Level(t), 77u + static_cast<std::uint32_t>(t)); }, 0);
    }

protected:
    std::unique_ptr<NetGatorSimulator> sim;
    CNetGatorInterface* server = nullptr;
    std::vector<std::unique_ptr<RecordingViewer>> viewers;
    std::vector<std::pair<CNetGator*, RecordingViewer*>> attached;
};

}  // namespace qmtest
