// The camera's pan, zoom and preset requests as the simulator takes them: queued by the viewers'
// threads, sent by the worker one a pass on a connection each, with the login; dropped when the
// camera cannot be reached.
#include "axiscamfixture.h"

#include <functional>

#include "common/qmregistry.h"

namespace qmtest {
namespace {

struct RequestCase {
    const char* what;
    std::function<void(CAXISCamera&)> act;
    std::vector<std::string> commands;
};

class AxisCamRequestTest : public AxisCamTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(AxisCamRequestTest, TheRequestsReachTheCameraInTheirOrder) {
    const RequestCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k214PTZ));
    Attach(false, 1);
    c.act(*camera);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= c.commands.size(); })) << c.what;
    EXPECT_EQ(Commands(), c.commands) << c.what;
    EXPECT_EQ(sim->Refused(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AxisCamRequestTest,
    testing::Values(
        RequestCase{"a move on a 320 x 240 picture",
                    [](CAXISCamera& c) {
                        c.ResMode(1);
                        c.MoveFrame(-25, 0, 10, 10);
                    },
                    {"ptz gotoserverpresetname=PRESET32767&camera=1", "ptz camera=1&imageheight=240&imagewidth=320&center=80,120"}},
        RequestCase{"a step up on 160 x 120", [](CAXISCamera& c) { c.MoveUp(); },
                    {"ptz gotoserverpresetname=PRESET32767&camera=1", "ptz camera=1&imageheight=120&imagewidth=160&center=80,30"}},
        RequestCase{"zoom out", [](CAXISCamera& c) { c.ZoomInOut(1); },
                    {"ptz gotoserverpresetname=PRESET32767&camera=1", "ptz camera=1&rzoom=-2500"}},
        RequestCase{"zoom in", [](CAXISCamera& c) { c.ZoomInOut(0); },
                    {"ptz gotoserverpresetname=PRESET32767&camera=1", "ptz camera=1&rzoom=2500"}},
        RequestCase{"store and recall a preset",
                    [](CAXISCamera& c) {
                        c.PresetControl(1, 2);
                        c.PresetControl(0, 2);
                    },
                    {"ptzconfig camera=1&setserverpresetname=PRESET2", "ptz gotoserverpresetname=PRESET2&camera=1"}}));

TEST_F(AxisCamTest, APOSTIsTheWholeRequestWithItsLoginAndBody) {
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k214PTZ));
    EXPECT_EQ(camera->PresetControl(1, 4), 1);
    EXPECT_EQ(camera->NQueued(), 1);
    Attach();
    ASSERT_TRUE(PassUntil([&] { return !sim->Presets().empty(); }));
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));  // the preset comes first, then the stream
    EXPECT_EQ(request, "POST /axis-cgi/com/ptzconfig.cgi HTTP/1.0\r\nAuthorization: Basic " + Base64("root:plim") +
                           "\r\nContent-Length: 36\r\n\r\ncamera=1&setserverpresetname=PRESET4");
    EXPECT_EQ(sim->Presets(), std::vector<std::string>{"PRESET4"});
}

TEST_F(AxisCamTest, AWrongLoginIsRefusedAndTracedMasked) {
    sim = std::make_unique<AxisCameraSimulator>(0, "root", "other");
    ASSERT_NO_FATAL_FAILURE(Start(CAXISCamera::k214PTZ, true));
    Attach();
    camera->ZoomInOut(0);
    ASSERT_TRUE(PassUntil([&] { return sim->Refused() >= 3; }));
    EXPECT_TRUE(sim->Commands().empty());
    EXPECT_TRUE(Traced("Authorization: Basic ****"));
    EXPECT_FALSE(Traced(Base64("root:plim")));
}

TEST_F(AxisCamTest, RequestsOfAnUnreachableCameraAreDroppedOneAPass) {
    ASSERT_NO_FATAL_FAILURE(StartOn(CAXISCamera::k214PTZ, FreePort()));
    camera->ZoomInOut(0);
    camera->PresetControl(0, 1);
    EXPECT_EQ(camera->NQueued(), 3);
    Attach();
    ASSERT_TRUE(PassUntil([&] { return camera->NQueued() == 0; }));
    EXPECT_GE(camera->GetStatistics().nConnectionFailures, 3);
    EXPECT_EQ(camera->GetStatistics().nSends, 0);
}

TEST_F(AxisCamTest, TheFactoryLoginIsTheControllersSettingUntilTheHouseGivesOne) {
    ASSERT_TRUE(CQMRegistry(CQMString("Cameras")).WriteString(CQMString("AXISPassword"), CQMString("local")));
    ASSERT_TRUE(LoadHouse(QM_AXISDRV_PLUGIN, R"({ "components": [ { "name": "Camera", "type": 8033,
        "tcp": { "host": "127.0.0.1", "port": 80 } } ] })"));
    camera = Component<CAXISCamera>("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->UserName(), "root");
    EXPECT_EQ(camera->Password(), "local");
}

}  // namespace
}  // namespace qmtest
