// The VS2403's inputs with their viewers: one stream per picture size they need, asked of the
// input the drop list names, with the APP2 motion levels of the pictures; and both models of one
// house on their simulators at once.
#include "vivotekfixture.h"

#include <algorithm>

namespace qmtest {
namespace {

using Motion = VivotekServerSimulator::Motion;

TEST_F(VivotekTest, ViewersOfTwoSizesGetTheirInputsStreams) {
    serverSim->SetMotion(Motion::kLevel, 77);
    ASSERT_NO_FATAL_FAILURE(StartServer(true));
    camera->SetConfigDropList(3);
    RecordingViewer* medium = Attach(false, 1);
    RecordingViewer* large = Attach(false, 2);
    ASSERT_TRUE(PassUntil([&] { return medium->NFrames() >= 3 && large->NFrames() >= 3; }));
    EXPECT_EQ(camera->NIncomingStreams(), 2);
    std::vector<std::string> asked = serverSim->StreamsAsked();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"cam 3 quality 3 size 3", "cam 3 quality 4 size 2"}));
    EXPECT_EQ(medium->LastWidth(), 320);
    EXPECT_EQ(large->LastWidth(), 640);
    {
        std::lock_guard<std::mutex> lock(medium->m_lock);
        EXPECT_EQ(medium->motion.back(), 77);
    }
    EXPECT_TRUE(PassUntil([&] { return Traced("Camera Motion = 77, Avg = 77, StdDev = 0"); }));
    // Pictures without the level item, or without the segment, still come, with no level.
    for (Motion kind : {Motion::kNoLevelItem, Motion::kNoSegment}) {
        serverSim->SetMotion(kind);
        const int before = medium->NFrames();
        ASSERT_TRUE(PassUntil([&] { return medium->NFrames() >= before + 3; }));
        std::lock_guard<std::mutex> lock(medium->m_lock);
        EXPECT_EQ(medium->motion.back(), -1);
    }
    // Another input: its streams are asked anew.
    camera->SetConfigDropList(1);
    ASSERT_TRUE(PassUntil([&] { return serverSim->StreamsAsked().size() >= 4; }));
    EXPECT_EQ(serverSim->StreamsAsked().back().rfind("cam 1 ", 0), 0u);
    Detach(medium);
    Detach(large);
    EXPECT_FALSE(camera->WorkerRunning());
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kClosed);
}

// Both models loaded from one house file, each on its simulator.
TEST_F(VivotekTest, APZ6112AndAVS2403InputOfOneHouseServeTheirViewers) {
    ASSERT_TRUE(LoadHouse(QM_VIVOTEKDRV_PLUGIN,
                          R"({ "components": [ { "name": "Porch", "type": 8027, "trace": true, "tcp": { "host": "127.0.0.1", "port": )" +
                              std::to_string(cameraSim->Port()) +
                              R"( } }, { "name": "Gate", "type": 8026, "choice": 3, "tcp": { "host": "127.0.0.1", "port": )" +
                              std::to_string(serverSim->Port()) + R"( } } ] })"));
    CVivotek* porch = Component<CVivotek>("Porch");
    CVivotek* gate = Component<CVivotek>("Gate");
    ASSERT_TRUE(porch && gate);
    EXPECT_EQ(gate->CameraPort(), 3);
    system->StartStepping();
    RecordingViewer porchViewer, gateViewer(false, 1);
    porch->AddViewer(&porchViewer);
    gate->AddViewer(&gateViewer);
    EXPECT_TRUE(PassUntil([&] { return porchViewer.NFrames() >= 3 && gateViewer.NFrames() >= 3; }));
    EXPECT_EQ(serverSim->StreamsAsked(), std::vector<std::string>{"cam 3 quality 4 size 2"});
    // A move from the core reaches the camera's script.
    porch->MoveFrame(10, -10, 0, 0);
    EXPECT_TRUE(PassUntil([&] { return cameraSim->Commands() == std::vector<std::string>{"camctrl cam=1&x=211&y=96"}; }));
    // The camera closing its control channel: the tunnel comes back, and so do the pictures.
    cameraSim->Close(VivotekCameraSimulator::kControlIn);
    EXPECT_TRUE(PassUntil([&] { return Traced("Control Socket Shutdown by Server"); }));
    const int before = porchViewer.NFrames();
    EXPECT_TRUE(PassUntil([&] { return porchViewer.NFrames() >= before + 3; }));
    porch->RemoveViewer(&porchViewer);
    gate->RemoveViewer(&gateViewer);
}

}  // namespace
}  // namespace qmtest
