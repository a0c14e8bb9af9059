// The Olevia and Samsung plug-ins in one house, each line on its own pseudo-terminal with its
// simulator: an Olevia source request converges on the display's state through the comm passes, a
// Samsung DLP takes its frames, and a move of the dome camera on the camera network reaches the
// simulated head, whose reports reach the core, while the line carries garbage and the zoom-only
// camera stays silent.
#include <gtest/gtest.h>

#include <iostream>

#include "drivers/oleviadrv/olevia.h"
#include "drivers/oleviadrv/sim/oleviasimulator.h"
#include "drivers/samsungdrv/samsungdlp.h"
#include "drivers/samsungdrv/samsungscc.h"
#include "drivers/samsungdrv/samsungsccinterface.h"
#include "drivers/samsungdrv/sim/samsungdlpsimulator.h"
#include "drivers/samsungdrv/sim/sccbussimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"

namespace {

class DisplayHouseTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        cameraSim.cameras[5];
        cameraSim.cameras[6].silent = true;
        cameraSim.noise = "\x11\x22\x33";
        for (qmtest::DeviceWire* wire : {&oleviaWire, &dlpWire, &cameraWire}) ASSERT_TRUE(wire->IsOpen());
        system = std::make_unique<CSystem>();
        for (const char* plugin : {QM_OLEVIADRV, QM_SAMSUNGDRV}) ASSERT_TRUE(system->LoadPlugIn(plugin));
        CHouse house;
        std::string error;
        ASSERT_TRUE(ParseHouse(R"({ "ports": { "COM1": ")" + oleviaWire.DevicePath() + R"(", "COM2": ")" + dlpWire.DevicePath() +
                                   R"(", "COM3": ")" + cameraWire.DevicePath() + R"(" },
            "links": [ { "name": "Cameras", "interface": 40, "serial": { "port": "COM3" } } ],
            "components": [
              { "name": "Den TV", "type": 19013, "serial": { "port": "COM1" } },
              { "name": "Theatre", "type": 19001, "serial": { "port": "COM2" } },
              { "name": "Porch", "type": 20000, "link": "Cameras", "address": 5 },
              { "name": "Gate", "type": 20001, "link": "Cameras", "address": 6 } ] })",
                               &house, &error))
            << error;
        ASSERT_TRUE(system->BuildHouse(house));
        olevia = Component<COlevia>("Den TV");
        dlp = Component<CSamsungDLP>("Theatre");
        porch = Component<CSamsungSCC>("Porch");
        gate = Component<CSamsungSCC>("Gate");
        ASSERT_TRUE(olevia && dlp && porch && gate);
        system->StartStepping();
        system->CommPass();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    std::string Notified(CSamsungSCC* camera, int pan, int tilt, int zoom) {
        return "NotifyPosition(" + std::to_string(camera->ID()) + ", " + std::to_string(pan) + ", " + std::to_string(tilt) + ", " +
               std::to_string(zoom) + ")";
    }

    qmtest::OleviaSimulator oleviaSim;
    qmtest::SamsungDLPSimulator dlpSim;
    qmtest::SCCBusSimulator cameraSim;
    qmtest::DeviceWire oleviaWire{oleviaSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire dlpWire{dlpSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire cameraWire{cameraSim, qmtest::DeviceWire::Transport::kSerial};
    COlevia* olevia = nullptr;
    CSamsungDLP* dlp = nullptr;
    CSamsungSCC* porch = nullptr;
    CSamsungSCC* gate = nullptr;
};

TEST_F(DisplayHouseTest, DisplaysConvergeAndTheDomeMovesAndReportsThroughGarbageAndASilentCamera) {
    // Both cameras were asked when the line came up; the dome answered through the garbage.
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(porch, 0, 0, 0)); }));
    porch->AddPositionWatcher();
    gate->AddPositionWatcher();
    ASSERT_EQ(porch->MovePanTilt(25, 40), 1);
    ASSERT_EQ(porch->MoveZoom(100), 1);
    olevia->SetDisplaySourceActive(3);
    dlp->SetDisplaySourceActive(8);
    dlp->SetDisplayActive(1);

    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Notified(porch, 25, 40, 100)); }));
    {
        auto lock = cameraWire.Lock();
        const qmtest::SCCBusSimulator::Camera& head = cameraSim.cameras[5];
        EXPECT_EQ(head.pan, 450);
        EXPECT_EQ(head.tilt, 180);
        EXPECT_EQ(head.zoom, 3652);
        EXPECT_EQ(cameraSim.badSums, 0);
        EXPECT_EQ(cameraSim.Count(6, 0x50), 1);
    }
    EXPECT_FALSE(CCallLog::Contains("NotifyPosition(" + std::to_string(gate->ID())));

    // The Olevia stepped from composite to component and stopped there.
    ASSERT_TRUE(PassUntil([&] { return Traced("State Matches OK, Done"); }));
    {
        auto lock = oleviaWire.Lock();
        EXPECT_EQ(oleviaSim.source, 3);
        EXPECT_EQ(oleviaSim.badSums, 0);
    }
    EXPECT_EQ(olevia->QueuedRequests(), 0);
    ASSERT_TRUE(PassUntil([&] {
        auto lock = dlpWire.Lock();
        return dlpSim.commands.size() == 2;
    }));
    auto lock = dlpWire.Lock();
    EXPECT_EQ(dlpSim.input, 8);
    EXPECT_TRUE(dlpSim.power);
    EXPECT_EQ(dlpSim.badSums, 0);
}

}  // namespace
