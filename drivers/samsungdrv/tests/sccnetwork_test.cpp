// The Samsung camera network against its simulated cameras on the fake clock: the dome camera 5
// and the zoom-only camera 6 on one line, asked where they are when it connects; their reports
// in percent to the core, more asked while a viewer follows; the moves, zoom steps, presets and
// point-and-click moves as go-to commands; and the framer's garbage, pairs and overflow.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "common/qmfile.h"
#include "drivers/samsungdrv/samsungscc.h"
#include "drivers/samsungdrv/samsungsccinterface.h"
#include "drivers/samsungdrv/sim/sccbussimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using Sim = qmtest::SCCBusSimulator;
using namespace std::string_literals;

constexpr int kDome = 5;
constexpr int kZoomOnly = 6;

class SCCNetworkTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        {
            auto lock = wire.Lock();
            sim.cameras[kDome];
            sim.cameras[kZoomOnly];
        }
        ASSERT_TRUE(wire.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_SAMSUNGDRV, R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" },
  "links": [ { "name": "Cameras", "interface": 40, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Dome", "type": 20000, "link": "Cameras", "address": 5 },
                  { "name": "Zoom", "type": 20001, "link": "Cameras", "address": 6 } ] })"));
        bus = dynamic_cast<CSamsungSCCInterface*>(system->LinkByName("Cameras"));
        dome = Component<CSamsungSCC>("Dome");
        zoom = Component<CSamsungSCC>("Zoom");
        ASSERT_TRUE(bus && dome && zoom);
        system->StartStepping();
        system->CommPass();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    template <typename F>
    auto Device(F f) {
        auto lock = wire.Lock();
        return f(sim);
    }
    int Requests(int id) {
        return Device([&](Sim& s) { return s.Count(id, 0x50); });
    }
    Sim::Camera Camera(int id) {
        return Device([&](Sim& s) { return s.cameras[id]; });
    }
    std::string Notified(CSamsungSCC* camera, int pan, int tilt, int zoomPercent) {
        return "NotifyPosition(" + std::to_string(camera->ID()) + ", " + std::to_string(pan) + ", " + std::to_string(tilt) + ", " +
               std::to_string(zoomPercent) + ")";
    }
    // A report from the camera, as if it had come off the line.
    void Report(int id, int pan, int tilt, int zoomPosition) {
        const std::string bytes = Sim::Report(id, pan, tilt, zoomPosition);
        CSCCFrame frame;
        std::copy(bytes.begin(), bytes.end(), frame.bytes.begin());
        bus->HandleFrame(frame);
    }
    void Feed(const std::string& bytes) {
        bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // Where the dome was last sent, once the line took it all.
    Sim::Camera Sent() {
        EXPECT_TRUE(PassUntil([&] { return bus->QueuedFrames() == 0; }));
        const auto sends = static_cast<std::size_t>(bus->CommThread()->GetStatistics().nSends);
        EXPECT_TRUE(wire.WaitUntil([&] { return sim.frames.size() >= sends; }));
        return Camera(kDome);
    }

    Sim sim;
    qmtest::DeviceWire wire{sim, qmtest::DeviceWire::Transport::kSerial};
    CSamsungSCCInterface* bus = nullptr;
    CSamsungSCC* dome = nullptr;
    CSamsungSCC* zoom = nullptr;
};

TEST(SCCFrame, FramesCarryTheirChecksumAndPositionsPackIntoElevenNineAndTwelveBits) {
    const CSCCFrame request = CSCCFrame::ToCamera(3, CSCCFrame::kPositionRequest, 0xFFFFFFFF);
    EXPECT_EQ(std::vector<int>(request.bytes.begin(), request.bytes.end()), (std::vector<int>{0xA0, 0xFE, 0x03, 0x50, 0xFF, 0xFF, 0xFF, 0xFF, 0xB2}));
    EXPECT_EQ((CSCCPosition{900, 225, 8}.Packed()), 0x708E1008u);
    for (const CSCCPosition& p : {CSCCPosition{0, 0, 8}, CSCCPosition{1800, 450, 3652}, CSCCPosition{2047, 511, 4095}, CSCCPosition{1, 1, 1}}) {
        const CSCCPosition back = CSCCPosition::Unpacked(p.Packed());
        EXPECT_EQ(back.pan, p.pan);
        EXPECT_EQ(back.tilt, p.tilt);
        EXPECT_EQ(back.zoom, p.zoom);
    }
}

TEST_F(SCCNetworkTest, EveryCameraIsAskedWhenTheLineComesUpAndItsReportReachesTheCoreInPercent) {
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(dome, 0, 0, 0)) && CCallLog::Contains(Notified(zoom, 0, 0, 0)); }));
    EXPECT_EQ(Requests(kDome), 1);
    EXPECT_EQ(Requests(kZoomOnly), 1);
    EXPECT_EQ(Device([](Sim& s) { return s.badSums; }), 0);
    // Nobody follows them: no further request.
    Passes();
    EXPECT_EQ(Requests(kDome), 1);

    struct Case {
        int pan, tilt, zoom;
        int panPercent, tiltPercent, zoomPercent;
    };
    for (const Case& c : {Case{1800, 450, 3652, 100, 100, 100}, Case{900, 225, 8, 50, 50, 0}, Case{17, 4, 44, 0, 0, 0}, Case{450, 90, 1830, 25, 20, 50}}) {
        Report(kDome, c.pan, c.tilt, c.zoom);
        EXPECT_TRUE(CCallLog::Contains(Notified(dome, c.panPercent, c.tiltPercent, c.zoomPercent))) << c.pan;
        EXPECT_EQ(dome->Position().zoom, c.zoom);
    }
    // Frames of another command or camera change nothing.
    CCallLog::Clear();
    Report(9, 100, 100, 100);
    CSCCFrame other = CSCCFrame::ToCamera(kDome, CSCCFrame::kGoToPosition, 0);
    other.bytes[1] = kDome;
    bus->HandleFrame(other);
    EXPECT_TRUE(CCallLog::Entries().empty());
    EXPECT_EQ(dome->Position().pan, 450);
    // A new line drops what was queued and asks every camera again.
    dome->MovePanTilt(10, 10);
    dome->MoveZoom(10);
    EXPECT_EQ(bus->QueuedFrames(), 4);
    bus->Connected(1);
    ASSERT_EQ(bus->QueuedFrames(), 2);
    EXPECT_TRUE(PassUntil([&] { return Requests(kDome) == 2 && Requests(kZoomOnly) == 2; }));
}

TEST_F(SCCNetworkTest, AFollowedDomeReportsItsWayToTheCommandedPositionAndStopsWhenNobodyFollows) {
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(dome, 0, 0, 0)); }));
    dome->AddPositionWatcher();
    ASSERT_EQ(dome->MovePanTilt(50, 50), 1);
    EXPECT_EQ(bus->QueuedFrames(), 2);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(dome, 50, 50, 0)); }));
    EXPECT_GT(Requests(kDome), 3);
    EXPECT_EQ(dome->PanPercent(), 50);
    // Reports on the way there.
    std::set<std::string> seen;
    for (const std::string& entry : CCallLog::Entries())
        if (entry.rfind("NotifyPosition(" + std::to_string(dome->ID()) + ",", 0) == 0) seen.insert(entry);
    EXPECT_GT(seen.size(), 2u);
    dome->RemovePositionWatcher();
    Passes();
    const int asked = Requests(kDome);
    Passes();
    EXPECT_EQ(Requests(kDome), asked);

    // The zoom goes with the stored pan and tilt.
    ASSERT_EQ(dome->MoveZoom(50), 1);
    const Sim::Camera sent = Sent();
    EXPECT_EQ(sent.targetPan, 900);
    EXPECT_EQ(sent.targetTilt, 225);
    EXPECT_EQ(sent.targetZoom, 1830);
}

TEST_F(SCCNetworkTest, ZoomStepsPresetsAndPointAndClickMoves) {
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(zoom, 0, 0, 0)); }));
    // The zoom-only camera takes the zoom step command.
    ASSERT_EQ(zoom->StepZoom(0), 1);
    ASSERT_EQ(zoom->StepZoom(1), 1);
    EXPECT_TRUE(PassUntil([&] { return Device([](Sim& s) { return s.Count(kZoomOnly, 0x01); }) == 2; }));
    EXPECT_EQ(bus->QueuedFrames(), 0);
    EXPECT_TRUE(Device([](Sim& s) { return s.frames.back(); }) == "A0FE0601" "20FFFFFF" "DD");

    // The dome steps by its magnification table.
    Report(kDome, 100, 50, 8);
    ASSERT_EQ(dome->StepZoom(0), 1);
    EXPECT_EQ(Sent().targetZoom, 1396);
    EXPECT_EQ(Sent().targetPan, 100);
    Report(kDome, 100, 50, 3652);
    dome->StepZoom(0);
    EXPECT_EQ(Sent().targetZoom, 3652);
    Report(kDome, 100, 50, 2316);
    dome->StepZoom(1);
    EXPECT_EQ(Sent().targetZoom, 1976);

    // Presets hold the camera's own position; one past the eighth is refused.
    Report(kDome, 321, 123, 2000);
    CCallLog::Clear();
    ASSERT_EQ(dome->UsePreset(1, 7), 1);
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    EXPECT_EQ(dome->UsePreset(1, 8), 0);
    EXPECT_EQ(dome->UsePreset(0, 8), 0);
    Report(kDome, 0, 0, 8);
    ASSERT_EQ(dome->UsePreset(0, 7), 1);
    const Sim::Camera preset = Sent();
    EXPECT_EQ(preset.targetPan, 321);
    EXPECT_EQ(preset.targetTilt, 123);
    EXPECT_EQ(preset.targetZoom, 2000);

    // Point and click, from a head looking straight out: the pan turns by the lens's half angle
    // at the picture's edge, less when zoomed in, and wraps below 0; the tilt stays above the
    // horizon and folds back past the nadir; a narrower view zooms in.
    struct Case {
        int pan, tilt, zoom, dx, dy, view;
        int targetPan, targetTilt, targetZoom;
    };
    for (const Case& c : {Case{0, 0, 8, 50, 0, 0, 118, 0, 8}, Case{0, 0, 8, -50, 0, 0, 1681, 0, 8}, Case{0, 0, 1396, 50, 0, 0, 59, 0, 1396},
                          Case{900, 0, 8, 0, -50, 0, 900, 0, 8}, Case{900, 10, 8, 0, 50, 50, 900, 130, 1396},
                          Case{0, 300, 8, 0, 0, 0, 0, 300, 8}, Case{0, 440, 8, 0, 50, 0, 900, 340, 8}}) {
        Report(kDome, c.pan, c.tilt, c.zoom);
        ASSERT_EQ(dome->MoveToPoint(c.dx, c.dy, c.view, 0), 1);
        const Sim::Camera target = Sent();
        EXPECT_NEAR(target.targetPan, c.targetPan, 1) << c.pan << " " << c.dx << " " << c.dy;
        EXPECT_NEAR(target.targetTilt, c.targetTilt, 1) << c.tilt << " " << c.dy;
        EXPECT_EQ(target.targetZoom, c.targetZoom);
    }
}

TEST_F(SCCNetworkTest, TheFramerDropsGarbageCutsPairsAndKeepsTheNewBytesOfAnOverflow) {
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(zoom, 0, 0, 0)); }));
    Feed("\x11\x22"s + Sim::Report(kDome, 1, 2, 3).substr(0, 4));
    EXPECT_EQ(bus->ReceivedFrames(), 0);
    Feed(Sim::Report(kDome, 1, 2, 3).substr(4) + "\x33"s + Sim::Report(kZoomOnly, 4, 5, 6) + Sim::Report(kDome, 7, 8, 9));
    EXPECT_EQ(bus->ReceivedFrames(), 3);
    // 8 bytes held and 250 more: reported, the buffer emptied and the 250 kept.
    CCallLog::Clear();
    Feed(Sim::Report(kZoomOnly, 1, 1, 1).substr(0, 8));
    Feed(std::string(241, '\x55') + Sim::Report(kDome, 1800, 0, 8));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(samsungsccinterface"));
    EXPECT_EQ(bus->ReceivedFrames(), 4);
    system->IdlePass();
    EXPECT_EQ(bus->ReceivedFrames(), 0);
    EXPECT_TRUE(CCallLog::Contains(Notified(dome, 100, 0, 0)));
}

TEST_F(SCCNetworkTest, PresetsAreSavedAndDataFromBeforeVersion189HasNone) {
    Report(kDome, 10, 20, 30);
    dome->UsePreset(1, 2);
    {
        CQMFile file(u"\\dome.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(dome->WriteData(&file, CSystem::kDataVersion));
        ASSERT_TRUE(dome->WriteData(&file, CSamsungSCC::kVersionPresets - 1));
    }
    CSystemComponentDef def(CSamsungSCC::kTypeDome, "Samsung SmartDome Camera", "Camera ID", 0, 0);
    CSamsungSCC read(&def);
    CQMFile file(u"\\dome.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(read.ReadData(&file, CSystem::kDataVersion));
    EXPECT_EQ(read.Preset(2).pan, 10);
    EXPECT_EQ(read.Preset(2).tilt, 20);
    EXPECT_EQ(read.Preset(2).zoom, 30);
    EXPECT_EQ(read.Name(), "Dome");
    // The older data is the same but for its presets, which the reader takes for none.
    CSamsungSCC older(&def);
    ASSERT_TRUE(older.ReadData(&file, CSamsungSCC::kVersionPresets - 1));
    EXPECT_EQ(older.Name(), "Dome");
    for (int i = 0; i < CSamsungSCC::kPresets; ++i) EXPECT_EQ(older.Preset(i).pan + older.Preset(i).tilt + older.Preset(i).zoom, 0);
}

}  // namespace
