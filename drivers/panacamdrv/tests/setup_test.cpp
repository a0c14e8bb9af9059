// A found camera's one-time set-up on its configuration thread: the address pushed by its MAC
// until it answers on TCP, then its web interface, and what a new address or a restart does.
#include "setupfixture.h"

#include <algorithm>

namespace qmtest {
namespace {

TEST_F(PanaSetUpTest, AFoundCameraGetsItsAddressAndItsWebSetUpOnce) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    camera->SetTraceOn(1);
    ASSERT_TRUE(ClockUntil([&] { return camera->ConfigState() == CPanaCamera::kConfigured && camera->ConfigThreadState() == 0; }));
    char port[8];
    std::snprintf(port, sizeof port, "%04X", httpPort);
    EXPECT_EQ(peer->SetUpEntries(), (std::vector<std::string>{"32:7F000001", "33:FFFFFF00", "34:00000000", "35:0000000000000000",
                                                              std::string("37:") + port, "166:12", "173:0F01"}));
    EXPECT_EQ(peer->NConfirmed(), 1);
    EXPECT_TRUE(Traced("ACK From Camera OK"));
    EXPECT_TRUE(Traced("Connect to TCP Socket OK, CONFIG_IP Done."));
    EXPECT_EQ(WebCommands(), (std::vector<std::string>{"POST /CgiKantan", "POST /CgiAdministrator", "POST /CgiAdministrator",
                                                       "GET /Set", "POST /CgiGeneralUserModify"}));
    const std::vector<PanaCameraSimulator::Command> forms = Web()->Commands();
    EXPECT_EQ(forms[0].fields, "Language=0&Mode=0&Wireless=0&AdministratorID=Administrator&AdministratorPassword1=quenlorb&"
                               "AdministratorPassword2=quenlorb&Next=+++Save+++");
    EXPECT_EQ(forms[1].fields, "PAGE=SecurityAdministrator&AuthenticationMode=3&Language=0&AdministratorID=Administrator&"
                               "AdministratorPassword1=quenlorb&AdministratorPassword2=quenlorb&FirstTime=1&Save=+++Save+++");
    EXPECT_EQ(forms[3].fields, "Func=Admin&Kind=1&Mode=1&ID=Administrator&Pass=quenlorb");
    EXPECT_NE(forms[4].fields.find("&NewUserAttribute37=ON&NewUserAttribute39=ON&NewUserAttribute43=ON&Save=+++Save+++"),
              std::string::npos);
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    // The login never reaches the trace.
    EXPECT_FALSE(Traced("quenlorb"));

    // After a restart the camera is there again, set up: nothing runs again.
    system->IdlePass();
    ASSERT_TRUE(RestartHouse());
    camera = Component<CPanaCamera>("BB-HCM381A at (127.0.0.1)");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kConfigured);
    EXPECT_EQ(camera->CameraMAC(), kMAC);
    EXPECT_EQ(camera->Port(), httpPort);
    Passes();
    EXPECT_EQ(peer->NSetUps(), 1);
    EXPECT_EQ(Web()->Commands().size(), 5u);
    // A second restart keeps it too.
    system->IdlePass();
    ASSERT_TRUE(RestartHouse());
    camera = Component<CPanaCamera>("BB-HCM381A at (127.0.0.1)");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kConfigured);
    // And it streams from there.
    this->camera = camera;
    RecordingViewer* viewer = Attach(false, 1);
    ASSERT_TRUE(ClockUntil([&] { return viewer->NFrames() >= 2; }));
}

TEST_F(PanaSetUpTest, ACameraThatNeverComesUpIsTriedAgain) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    NeverUp();
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    camera->SetTraceOn(1);
    ASSERT_TRUE(ClockUntil([&] { return peer->NSetUps() >= 2; }));
    EXPECT_GE(TraceCount("CONFIG_IP Failed"), 5);
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kPushAddress);
}

TEST_F(PanaSetUpTest, AnAcknowledgementWithAWrongChecksumDoesNotCount) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    peer->SpoilAcknowledgement(true);
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    camera->SetTraceOn(1);
    ASSERT_TRUE(ClockUntil([&] { return peer->NSetUps() >= 2; }));
    EXPECT_FALSE(Traced("ACK From Camera OK"));
    EXPECT_EQ(peer->NConfirmed(), 0);
}

TEST_F(PanaSetUpTest, AWrongLoginLeavesTheWebSetUpToBeTriedAgain) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    WebLogin("other");
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(ClockUntil([&] { return WebCommands().size() >= 3; }));
    // Each try: the first page, then the refused administrator page.
    EXPECT_EQ(WebCommands()[0], "POST /CgiKantan");
    EXPECT_EQ(WebCommands()[1], "POST /CgiKantan");
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kWebSetUp);
    EXPECT_GE(Web()->Refused(), 1);
}

TEST_F(PanaSetUpTest, TheLoginIsPercentEncodedInTheForms) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    WebLogin("a&b=c");
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->SetSetting("password", "a&b=c"), 1);
    ASSERT_TRUE(ClockUntil([&] { return camera->ConfigState() == CPanaCamera::kConfigured; }));
    EXPECT_EQ(Web()->Commands()[3].fields, "Func=Admin&Kind=1&Mode=1&ID=Administrator&Pass=a%26b%3Dc");
    EXPECT_NE(Web()->Commands()[0].fields.find("&AdministratorPassword1=a%26b%3Dc&"), std::string::npos);
}

TEST_F(PanaSetUpTest, ANewAddressDecidesWhetherTheCameraIsSetUpAgain) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(ClockUntil([&] { return camera->ConfigState() == CPanaCamera::kConfigured && camera->ConfigThreadState() == 0; }));
    // A found camera is sent its new address.
    EXPECT_EQ(camera->SetNetConfig("127.0.0.1", httpPort), 1);
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kPushAddress);
    ASSERT_TRUE(ClockUntil([&] { return peer->NSetUps() == 2 && camera->ConfigState() == CPanaCamera::kConfigured; }));
    EXPECT_EQ(camera->SetNetConfig("", 80), 0);
}

TEST_F(PanaSetUpTest, ANewAddressDuringTheWebSetUpStopsItAndPushesTheAddressAgain) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    HoldPage("/CgiAdministrator");
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(ClockUntil([&] { return WebCommands().size() == 2; }));
    EXPECT_EQ(camera->ConfigThreadState(), CPanaCamera::kThreadRunning);
    EXPECT_EQ(camera->SetNetConfig("127.0.0.1", httpPort), 1);
    EXPECT_EQ(camera->ConfigThreadState(), CPanaCamera::kThreadStopping);
    // The held page's wait runs out: the stop ends the web set-up before its next page.
    Advance(1000);
    ASSERT_TRUE(ClockUntil([&] { return peer->NSetUps() == 2; }));
    const std::vector<std::string> pages = WebCommands();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "GET /Set"), 0);
}

TEST_F(PanaSetUpTest, ACameraEnteredByHandIsNeverSetUp) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kPushAddress);
    Passes();
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kConfigured);
    EXPECT_EQ(camera->SetNetConfig("127.0.0.1", sim->Port()), 1);
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kConfigured);
    Passes();
    EXPECT_EQ(peer->NSetUps(), 0);
}

}  // namespace
}  // namespace qmtest
