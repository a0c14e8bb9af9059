// The IK-WB21A's and IK-WB15A's streams: pictures split at the marker, the WAVE parts' samples as
// they came, and the command scripts with the camera's cookies and login, masked in the trace.
#include "toshibacamfixture.h"

#include <functional>

namespace qmtest {
namespace {

std::string Unpadded(std::string base64) {
    base64.erase(base64.find_last_not_of('=') + 1);
    return base64;
}

std::string ShortCookie(int port, const char* model) {
    return "Cookie: TSBNWCAM_IP=127.0.0.1; TSBNWCAM_Port=" + std::to_string(port) + "; TSBNWCAM_Name=" + model +
           "; TSBNWCAM_USERID=" + Unpadded(Base64("root")) + "; TSBNWCAM_PASSWD=" + Unpadded(Base64("zupf")) +
           "; TSBNWCAM_USERLV=1; Tcuments\\ToshibaNetworkCamera\\; TSBNWCAM_MY_LOCAL_SAVE_NUM_W=80; TSBNWCAM_MY_LOCAL_SAVE_NUM_S=80; "
           "TSBNWCAM_MY_IP_PORT=http://127.0.0.1:" + std::to_string(port) + "/; ptcurpage=\r\n";
}

TEST_F(ToshibaCamTest, TheStreamsPicturesReachTheViewer) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB21A));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    EXPECT_EQ(request, "GET /user/cgi-bin/getstream.cgi?10&&&&0&0&0&0&0 HTTP/1.1\r\nUser-Agent: HTTP\r\nHost: 127.0.0.1\r\n"
                       "Connection: Keep-Alive\r\n" + ShortCookie(sim->Port(), "nwcam21") + "Authorization: Basic " +
                           Base64("root:zupf") + "\r\n\r\n");
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    EXPECT_EQ(viewer->frames.back().front(), 0xFF);
    EXPECT_EQ(viewer->frames.back().back(), 0xD9);
}

// The samples are the camera's own, from the first: no byte of a chunk's header or size is played.
TEST_F(ToshibaCamTest, TheWaveSamplesReachTheViewerAsTheCameraSentThem) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB15A));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NSamples() >= 2000; }));
    const std::vector<std::int16_t> sent = sim->ToneSent();
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    ASSERT_GE(sent.size(), 2000u);
    EXPECT_EQ(std::vector<std::int16_t>(viewer->samples.begin(), viewer->samples.begin() + 2000),
              std::vector<std::int16_t>(sent.begin(), sent.begin() + 2000));
    EXPECT_EQ(sim->SoundStreamsServed(), 1);
}

TEST_F(ToshibaCamTest, WaveePartsWithoutTheirDataChunkGiveNoSound) {
    sim = std::make_unique<ToshibaCameraSimulator>(CToshibaCamera::kWB21A);
    sim->SendWaveWithoutData(true);
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB21A));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 5 && sim->SoundStreamsServed() == 1; }));
    Passes();
    EXPECT_EQ(viewer->NSamples(), 0);
    sim->SendWaveWithoutData(false);
    EXPECT_TRUE(PassUntil([&] { return viewer->NSamples() > 0; }));
}

struct CommandCase {
    int model;
    const char* what;
    std::function<int(CToshibaCamera&)> act;
    std::string command;
};

class ToshibaCommandTest : public ToshibaCamTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(ToshibaCommandTest, TheCommandReachesItsScriptWithTheCookieAndLogin) {
    const CommandCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.model));
    EXPECT_EQ(c.act(*camera), 1) << c.what;
    ASSERT_TRUE(PassUntil([&] { return !Commands().empty(); })) << c.what;
    EXPECT_EQ(Commands().front(), c.command) << c.what;
    EXPECT_EQ(sim->Refused(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToshibaCommandTest,
    testing::Values(
        CommandCase{8014, "picture size", [](CToshibaCamera& c) { return c.ResMode(2); },
                    "cmr_general DEFonoff_general=0&page_URL=user_set.thtml&pic_size=3&pic_sizeorg=3"},
        CommandCase{8014, "move to the middle", [](CToshibaCamera& c) { return c.MoveFrame(0, 0, 0, 0); },
                    "directmoveapi cont_3=1800%20HTTP/1.0"},
        CommandCase{8017, "move left", [](CToshibaCamera& c) { return c.MoveLeft(); }, "directmoveapi cont_3=0776%20HTTP/1.0"},
        CommandCase{8014, "zoom in", [](CToshibaCamera& c) { return c.ZoomInOut(0); }, "wbsetzoom type=Set&Zoom=Tele"},
        CommandCase{8017, "zoom out", [](CToshibaCamera& c) { return c.ZoomInOut(1); }, "wbsetzoom type=Set&Zoom=Wide"},
        CommandCase{8017, "store preset 2", [](CToshibaCamera& c) { return c.PresetControl(1, 2); },
                    "presetapi cont_4=515&savesysvar&id=1144699986886"},
        CommandCase{8017, "go to preset 2", [](CToshibaCamera& c) { return c.PresetControl(0, 2); }, "presetapi cont_4=259"}));

TEST_F(ToshibaCamTest, ThePictureSizePostIsWholeAndItsTraceMasksTheLogin) {
    ASSERT_NO_FATAL_FAILURE(Start(CToshibaCamera::kWB21A, true));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    camera->ResMode(0);
    ASSERT_TRUE(PassUntil([&] { return !Commands().empty() && viewer->NSamples() > 0; }));
    std::string request, post;
    while (post.empty() && sim->WaitForRequest(&request))
        if (request.rfind("POST ", 0) == 0) post = request;
    const std::string body = "DEFonoff_general=0&page_URL=user_set.thtml&pic_size=1&pic_sizeorg=1";
    EXPECT_NE(post.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    EXPECT_EQ(post.substr(post.size() - body.size() - 4), "\r\n\r\n" + body);
    for (const std::string& secret : {Unpadded(Base64("root")), Unpadded(Base64("zupf")), Base64("root:zupf")})
        EXPECT_FALSE(Traced(secret)) << secret;
    EXPECT_TRUE(Traced("Cookie: ****"));
    EXPECT_TRUE(Traced("getstream.cgi?7R5513F92E46121&381759904618372&****&****&1&1&1&0&60000"));
}

}  // namespace
}  // namespace qmtest
