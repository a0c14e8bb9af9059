// The 9100B server's link on its simulator: which inputs and resolution it asks for from the
// viewers, each setting on a connection of its own, the pictures handed to the inputs they name,
// the sound for input 1, and the inputs' numbers, settings and flags.
#include "aviosysfixture.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/house.h"
#include "platform/tcpsocket.h"
#include "varkel/links/bridge.h"

namespace qmtest {
namespace {

bool OnlyInput(const std::vector<int>& inputs, int index) {
    return !inputs.empty() && std::all_of(inputs.begin(), inputs.end(), [&](int input) { return input == index; });
}

TEST_F(AvioSysTest, ThumbnailViewersOfInputsOneAndThreeGetTheirOwnFramesFromOneStream) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 3}));
    RecordingViewer* first = Attach(1, true);
    RecordingViewer* third = Attach(3, true);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 3 && third->NFrames() >= 3; }));
    EXPECT_TRUE(OnlyInput(InputsSeen(*first), 0));
    EXPECT_TRUE(OnlyInput(InputsSeen(*third), 2));
    EXPECT_EQ(sim->Channel(), 261);
    EXPECT_TRUE(Traced("CHAN = 0x105 (0101) NSTREAM = 2 MODE = THUMBNAIL"));
    // Each setting went on a connection of its own before the stream opened.
    EXPECT_EQ(sim->Settings(), (std::vector<std::string>{"SetChannel.cgi?Channel=261", "ChangeResolution.cgi?ResType=5",
                                                         "SetAudio.cgi?Enable=false"}));
    EXPECT_EQ(sim->StreamsServed(), 1);
    EXPECT_TRUE(Traced("SetParam->WaitResponse() OK"));
    EXPECT_TRUE(Traced("Dropping Startup Frame for Camera[0] 8 to go"));
    EXPECT_TRUE(Traced("Dropping Startup Frame for Camera[2] 1 to go"));
}

TEST_F(AvioSysTest, AStreamViewerSwitchesTheServerToItsInputAlone) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 3}));
    RecordingViewer* first = Attach(1, true);
    RecordingViewer* thumbnail = Attach(3, true);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2 && thumbnail->NFrames() >= 2; }));
    RecordingViewer* stream = Attach(3, false);
    ASSERT_TRUE(PassUntil([&] { return stream->NFrames() >= 3; }));
    EXPECT_EQ(sim->Channel(), 2);
    EXPECT_TRUE(Traced("Stream Mask Change in STREAM MODE, Shutting Down"));
    EXPECT_TRUE(Traced("CHAN = 0x02 (0100) NSTREAM = 1 MODE = STREAMS"));
    EXPECT_TRUE(OnlyInput(InputsSeen(*stream), 2));
    // Input 1's thumbnail gets nothing more while the stream viewer watches input 3.
    const int before = first->NFrames();
    const int streamed = stream->NFrames();
    ASSERT_TRUE(PassUntil([&] { return stream->NFrames() >= streamed + 3; }));
    EXPECT_EQ(first->NFrames(), before);
    // Its going brings the thumbnails back, both inputs on one stream again.
    Detach(stream);
    ASSERT_TRUE(PassUntil([&] { return sim->Channel() == 261 && first->NFrames() > before; }));
}

TEST_F(AvioSysTest, TheLargestPreferredSizeIsChosenHalfASecondAfterAChange) {
    ASSERT_NO_FATAL_FAILURE(Start({2}));
    RecordingViewer* viewer = Attach(2, false, 2);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; }));
    EXPECT_EQ(viewer->LastWidth(), 160);
    EXPECT_EQ(server->Resolution(), 0);
    Advance(CAvioSysInterface::kReevaluateMs + 1);
    ASSERT_TRUE(PassUntil([&] { return viewer->LastWidth() == 640; }));
    EXPECT_TRUE(Traced("Preferred res = 0-2"));
    EXPECT_TRUE(Traced("Resolution Change, shutting Down"));
    EXPECT_TRUE(Traced("Changing Resolution 0->2"));
    EXPECT_TRUE(HasSetting("ChangeResolution.cgi?ResType=3"));
    EXPECT_EQ(Input(2)->ResMode(), 2);
}

TEST_F(AvioSysTest, SoundIsStartedAfterItsHeaderAndGoesToInputOne) {
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    Input(1)->SetConfigDropList(1);
    EXPECT_EQ(Input(1)->CameraFlags(), 0x808);
    Input(1)->SetAudioOn(1);
    RecordingViewer* viewer = Attach(1, false, 0, true);
    ASSERT_TRUE(PassUntil([&] { return viewer->NSamples() >= 800 && viewer->NFrames() >= 2; }));
    EXPECT_TRUE(HasSetting("SetAudio.cgi?Enable=true"));
    EXPECT_TRUE(Traced("Wave Sync OK"));
    EXPECT_EQ(sim->AudioStreamsServed(), 1);
    std::string request;
    while (sim->WaitForRequest(&request, 1000) && request.find("GetAudioData") == std::string::npos) {
    }
    EXPECT_NE(request.find("Audio=1; AudioFormat=0"), std::string::npos) << request;
}

TEST_F(AvioSysTest, BadPartsCostTheirPictureAndTheStreamGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2}));
    RecordingViewer* viewer = Attach(1, false);
    RecordingViewer* other = Attach(2, false);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1 && other->NFrames() >= 1; }));
    std::vector<std::uint8_t> unknown = AvioSys9100BSimulator::Picture(0, 160, 120, 0);
    unknown[14] = 7;
    const std::vector<std::uint8_t> large = AvioSys9100BSimulator::Picture(0, 800, 600, 0);
    for (const std::string& part : {std::string("no picture here"), std::string("\xFF\xD8 cut short", 11),
                                    std::string(unknown.begin(), unknown.end()), std::string(large.begin(), large.end())})
        sim->SendRawPart(part);
    ASSERT_TRUE(PassUntil([&] { return Traced("Frame for unknown input 7 dropped") && Traced("JPEG of 800x600 is too large, dropped"); }));
    const int before = viewer->NFrames();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= before + 2; }));
    for (int width : {viewer->LastWidth(), other->LastWidth()}) EXPECT_EQ(width, 160);
}

TEST_F(AvioSysTest, TheLastViewerGoingClosesTheStream) {
    ASSERT_NO_FATAL_FAILURE(Start({4}));
    RecordingViewer* viewer = Attach(4, false);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    Detach(viewer);
    ASSERT_TRUE(PassUntil([&] { return Traced("No Streams, shutting down") && sim->NLinks() == 0; }));
}

TEST_F(AvioSysTest, AnUnreachableServerIsTriedAgainEachPass) {
    platform::TcpListener probe;
    ASSERT_TRUE(probe.Listen());
    const int port = probe.Port();
    probe.Close();
    ASSERT_NO_FATAL_FAILURE(Start({1}, port));
    Attach(1, true);
    ASSERT_TRUE(PassUntil([&] { return server->CommThread()->GetStatistics().nConnectionFailures >= 2; }));
    EXPECT_TRUE(Traced("Failed to Connect TCP"));
}

TEST_F(AvioSysTest, AnInputWithoutANumberTakesTheLowestFreeOne) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2, 4, 0}));
    Input(0)->OnPostSystemInit();
    EXPECT_EQ(Input(0)->DeviceNetID(), 3);
}

TEST_F(AvioSysTest, AFifthInputKeepsNumberZero) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2, 3, 4, 0}));
    Input(0)->OnPostSystemInit();
    EXPECT_EQ(Input(0)->DeviceNetID(), 0);
}

TEST_F(AvioSysTest, TheSoundSettingIsADropListAndIsSavedWithTheInput) {
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    CQMMSG list(0, 0);
    ASSERT_TRUE(Input(1)->LoadConfigDropList(&list));
    list.ResetRead();
    std::int32_t current = -1, count = 0;
    CQMString first;
    ASSERT_TRUE(list.GetInt(&current) && list.GetInt(&count) && list.GetString(first));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, CQMString("Disable Audio"));
    EXPECT_EQ(Input(1)->CameraFlags(), 0x800);
    EXPECT_EQ(Input(1)->SecondFlags(), 0x40008001);
    Input(1)->SetConfigDropList(1);
    ASSERT_TRUE(RestartHouse());
    EXPECT_EQ(Input(1)->HasAudio(), 1);
    EXPECT_EQ(Input(1)->CameraFlags(), 0x808);
}

TEST_F(AvioSysTest, AnInputWithdrawsTheTwoEventsItCannotRaise) {
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    const int id = Input(1)->ID();
    for (int number : {CAvioSys::kFirstEvent, CAvioSys::kSecondEvent, 2285}) CEventServer::CheckEvent(id, number, 8, 0);
    Input(1)->RegisterEventServer();
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kEvent, id, CAvioSys::kFirstEvent));
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kEvent, id, CAvioSys::kSecondEvent));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, id, 2285));
}

TEST_F(AvioSysTest, TheCapabilityWordTakesInTheWordOfTheInputsCameraHead) {
    system = std::make_unique<CSystem>();
    CHouse house;
    std::string error;
    ASSERT_TRUE(system->LoadPlugIn(QM_AVIOSYSDRV_PLUGIN) && system->LoadPlugIn(QM_SAMSUNGDRV_PLUGIN));
    ASSERT_TRUE(ParseHouse(R"({ "ports": { "COM1": "/dev/null" },
  "links": [ { "name": "Server", "interface": 35, "tcp": { "host": "127.0.0.1", "port": 1 } },
             { "name": "Heads", "interface": 40, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Input1", "type": 8019, "link": "Server", "address": 1, "settings": { "controller": "Dome" } },
                  { "name": "Input2", "type": 8019, "link": "Server", "address": 2, "settings": { "controller": "Input1" } },
                  { "name": "Dome", "type": 20000, "link": "Heads", "address": 5 } ] })",
                           &house, &error))
        << error;
    ASSERT_TRUE(system->BuildHouse(house));
    const int dome = system->ComponentByName("Dome")->ID();
    ASSERT_NE(system->VideoControllerByID(dome), nullptr);
    EXPECT_EQ(system->VideoControllerByID(Input(1)->ID()), nullptr);
    EXPECT_EQ(Input(1)->VideoControllerID(), dome);
    EXPECT_EQ(Input(1)->CameraFlags(), 0x800 + 1922);
    Input(1)->SetConfigDropList(1);
    EXPECT_EQ(Input(1)->CameraFlags(), 0x808 + 1922);
    // A name that is no camera head gives none.
    EXPECT_EQ(Input(2)->VideoControllerID(), 0);
    EXPECT_EQ(Input(2)->CameraFlags(), 0x800);
}

}  // namespace
}  // namespace qmtest
