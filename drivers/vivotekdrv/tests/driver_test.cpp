// The plug-in's two types, the server input's drop list and how it is kept, the PZ6112's queued
// requests and the VS2403's stream requests.
#include "vivotekfixture.h"

#include <functional>

#include "common/qmmsg.h"
#include "tests/support/pluginexportstest.h"

namespace qmtest {
namespace {

// Loads the plug-in to check the types it exports, then starts one camera or server component and
// compares the requests it makes. Moves, zooms and picture sizes are read back from the
// component's own queue, which Queued empties, so whole requests can be compared byte for byte.
// The drop list test also restarts the house to see that the chosen input outlives the component
// that was told of it.
class VivotekExportsTest : public PluginExportsTest {
protected:
    VivotekExportsTest() : PluginExportsTest(QM_VIVOTEKDRV_PLUGIN) {}
};

TEST_F(VivotekExportsTest, TwoCameraTypesWithTheirLabelsAndFlags) {
    EXPECT_EQ(TypesOf(8), (std::vector<int>{8026, 8027}));
    EXPECT_TRUE(TypesOf(3).empty());
    const std::vector<CSystemComponentDef*> defs = Defs(8);
    EXPECT_EQ(defs[0]->TypeName(), CQMString("Vivotek Video Port on VS2403"));
    EXPECT_EQ(defs[0]->AddressLabel(), CQMString("Video Source"));
    EXPECT_EQ(defs[1]->TypeName(), CQMString("Vivotek Network Camera PZ6112"));
    EXPECT_EQ(defs[1]->AddressLabel(), CQMString(""));
    const auto server = Create(8026), camera = Create(8027);
    // Both must exist before they are dereferenced below; an EXPECT would carry on with a null
    // pointer.
    ASSERT_TRUE(server && camera);
    EXPECT_EQ(dynamic_cast<CVivotek&>(*server).CameraFlags(), 0x1000);
    EXPECT_EQ(dynamic_cast<CVivotek&>(*server).SecondFlags(), 0x8000);
    EXPECT_EQ(dynamic_cast<CVivotek&>(*camera).CameraFlags(), 0x1082);
    EXPECT_EQ(dynamic_cast<CVivotek&>(*camera).SecondFlags(), 0);
    EXPECT_EQ(Create(8025), nullptr);
}

// Takes requests until TakeRequest reports none left, so a second call gives only what was queued
// since the first.
std::vector<std::string> Queued(CVivotek& camera) {
    std::vector<std::string> texts;
    std::string text;
    while (camera.TakeRequest(&text)) texts.push_back(text);
    return texts;
}

const char kControlLines[] = "Pragma: no-cache\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n";

struct RequestCase {
    const char* what;
    std::function<int(CVivotek&)> act;
    int result;
    // Compared whole and in order. An empty list demands that the operation queued nothing, as the
    // preset case does although both of its calls return 0.
    std::vector<std::string> queued;
};

class VivotekRequestTest : public VivotekTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(VivotekRequestTest, TheViewersOperationsQueueWholeRequests) {
    const RequestCase& c = GetParam();
    // An ASSERT inside StartCamera only leaves that helper. The wrapper ends this test as well,
    // before camera is used.
    ASSERT_NO_FATAL_FAILURE(StartCamera(false));
    EXPECT_EQ(c.act(*camera), c.result) << c.what;
    EXPECT_EQ(Queued(*camera), c.queued) << c.what;
}

// The move cases fit a picture of 352 by 240 whose centre is 176,120, with the first two arguments
// as percentages of its width and height. For -25, 25 that gives x = 176 - 88 = 88 and y = 120 +
// 60 = 180; for 50, -50 it gives 352 and 0. The last two arguments, 10 and 10 in the corner case,
// leave the position unchanged.
INSTANTIATE_TEST_SUITE_P(
    Requests, VivotekRequestTest,
    testing::Values(
        RequestCase{"a move left and down", [](CVivotek& c) { return c.MoveFrame(-25, 25, 0, 0); }, 0,
                    {std::string("GET /cgi-bin/camctrl.cgi?cam=1&x=88&y=180 HTTP/1.0\r\n") + kControlLines}},
        RequestCase{"a move to the corner", [](CVivotek& c) { return c.MoveFrame(50, -50, 10, 10); }, 0,
                    {std::string("GET /cgi-bin/camctrl.cgi?cam=1&x=352&y=0 HTTP/1.0\r\n") + kControlLines}},
        RequestCase{"zoom in", [](CVivotek& c) { return c.ZoomInOut(0); }, 0,
                    {std::string("GET /cgi-bin/camctrl.cgi?zoom=tele HTTP/1.0\r\n") + kControlLines}},
        RequestCase{"zoom out", [](CVivotek& c) { return c.ZoomInOut(1); }, 0,
                    {std::string("GET /cgi-bin/camctrl.cgi?zoom=wide HTTP/1.0\r\n") + kControlLines}},
        RequestCase{"a preset", [](CVivotek& c) { return c.PresetControl(1, 3) + c.PresetControl(0, 3); }, 0, {}},
        // The base's steps are moves by a quarter of the picture.
        RequestCase{"a step up and one left", [](CVivotek& c) { return c.MoveUp() + c.MoveLeft(); }, 0,
                    {std::string("GET /cgi-bin/camctrl.cgi?cam=1&x=176&y=60 HTTP/1.0\r\n") + kControlLines,
                     std::string("GET /cgi-bin/camctrl.cgi?cam=1&x=88&y=120 HTTP/1.0\r\n") + kControlLines}}));

TEST_F(VivotekTest, APictureSizeIsTheSetUpPostWithItsVideoSize) {
    ASSERT_NO_FATAL_FAILURE(StartCamera(false));
    // Each call queues one request, so the index into queued is the place in this list and not the
    // mode: queued[3] belongs to mode 7.
    for (int mode : {0, 1, 2, 7}) camera->ResMode(mode);
    const std::vector<std::string> queued = Queued(*camera);
    ASSERT_EQ(queued.size(), 4u);
    const std::string host = "127.0.0.1:" + std::to_string(cameraSim->Port());
    const std::string body =
        "video_text=&video_color=1&video_size=5&vmodtype=0&video_maxframe=30&video_codectype=1&video_quant=4&video_flip=0"
        "&video_mirror=0&video_udpslowstart=0&video_imprinttimestamp=0&return=%2Fsetup%2Fvideo.vspx";
    // Mode 2 is compared in full, with Content-Length worked out from the body so that the two
    // cannot drift apart. The other modes are checked below for their video_size alone.
    EXPECT_EQ(queued[2], "POST /cgi-bin/admin/setparam.cgi HTTP/1.0\r\nHost: " + host + "\r\nReferer: http://" + host +
                             "/setup/video.vspx\r\nPragma: no-cache\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    for (const auto& [at, size] : std::vector<std::pair<int, std::string>>{{0, "2"}, {1, "3"}, {3, "0"}})
        EXPECT_NE(queued[static_cast<std::size_t>(at)].find("&video_size=" + size + "&"), std::string::npos) << at;
    // The mode is kept as it was given, even though 7 was sent to the camera as size 0.
    EXPECT_EQ(camera->ResMode(), 7);
}

TEST_F(VivotekTest, TheServerInputIsItsDropListAndIsKept) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    CQMMSG list(0, 0);
    ASSERT_EQ(camera->LoadConfigDropList(&list), 1);
    // The message was just written, so reading has to be set back to its start. It holds the
    // integer 1, the count 4, and then a label and a value for each input.
    list.ResetRead();
    std::int32_t value = 0;
    ASSERT_TRUE(list.GetInt(&value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(list.GetInt(&value));
    ASSERT_EQ(value, 4);
    for (int port = 1; port <= 4; ++port) {
        EXPECT_EQ(list.GetString(), CQMString(("Port #" + std::to_string(port)).c_str()));
        ASSERT_TRUE(list.GetInt(&value));
        EXPECT_EQ(value, port);
    }
    camera->SetConfigDropList(3);
    camera->SetConfigDropList(5);  // no such input
    // The 5 is ignored rather than clamped or stored, so the earlier 3 stands.
    EXPECT_EQ(camera->CameraPort(), 3);
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    system->IdlePass();
    ASSERT_TRUE(RestartHouse());
    // The restart builds the house again, so the component is looked up anew instead of using the
    // pointer from before.
    camera = Component<CVivotek>("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CameraPort(), 3);
}

TEST_F(VivotekTest, TheServersStreamsAskTheirInputQualityAndSizeByMode) {
    // StreamRequest is static, so no server is started. The input goes into cam unchanged, while
    // the mode picks quality and size together: 0 gives 4 and 1, 1 gives 4 and 2, 2 gives 3 and 3,
    // and 9, outside that range, gives 2 and 0.
    EXPECT_EQ(CVivotek::StreamRequest(3, 1), "GET /cgi-bin/video.jpg?cam=3&quality=4&size=2 HTTP/1.0\r\n\r\n");
    EXPECT_EQ(CVivotek::StreamRequest(1, 0), "GET /cgi-bin/video.jpg?cam=1&quality=4&size=1 HTTP/1.0\r\n\r\n");
    EXPECT_EQ(CVivotek::StreamRequest(2, 2), "GET /cgi-bin/video.jpg?cam=2&quality=3&size=3 HTTP/1.0\r\n\r\n");
    EXPECT_EQ(CVivotek::StreamRequest(4, 9), "GET /cgi-bin/video.jpg?cam=4&quality=2&size=0 HTTP/1.0\r\n\r\n");
}

}  // namespace
}  // namespace qmtest
