#include "brevant/ui/qmimage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "common/qmmsg.h"

namespace {

using qmtest::WireRecord;

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

std::vector<std::uint8_t> Text(const char* text, int padTo) {
    std::vector<std::uint8_t> out(text, text + std::strlen(text));
    out.resize(padTo, 0);
    return out;
}

template <class... Parts>
std::vector<std::uint8_t> Join(const Parts&... parts) {
    std::vector<std::uint8_t> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

// A 6 x 4 GIF of one colour, (255, 128, 64) and a 10 x 6 PNG and 16 x 8 JPEG of pure red.
std::vector<std::uint8_t> Gif() {
    GifImage image;
    image.width = 6;
    image.height = 4;
    image.minCodeSize = 2;
    image.indices.assign(24, 1);
    return GifMaker{{0, 0, 0, 255, 128, 64}, {image}}.Make();
}
std::vector<std::uint8_t> Png() {
    PngMaker png;
    png.width = 10;
    png.height = 6;
    for (int y = 0; y < 6; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 10; ++x) row.insert(row.end(), {255, 0, 0});
        png.rows.push_back(row);
    }
    return png.Make();
}
std::vector<std::uint8_t> Jpeg() { return MakeJpeg(16, 8, [](int, int) { return Rgb8{255, 0, 0}; }); }

// A reply: the given ints, then the picture bytes.
WireRecord Reply(std::int16_t sender, std::int16_t id, const std::vector<int>& ints,
                 const std::vector<std::uint8_t>& picture) {
    WireRecord record{sender, id, {}};
    for (int v : ints) qmtest::AppendInt32(record.data, v);
    record.data.insert(record.data.end(), picture.begin(), picture.end());
    return record;
}
int Size(const std::vector<std::uint8_t>& bytes) { return static_cast<int>(bytes.size()); }

// A window of the tree that notes the pictures it is told of and answers as set.
class Watcher : public CQMWindow {
public:
    Watcher(CQMWindow* parent, int answer) : CQMWindow(parent, {0, 0, 10, 10}, 0), m_answer(answer) {}
    int OnImageArrived(CDIBDC* image) override {
        arrived.push_back(image);
        return m_answer;
    }
    std::vector<CDIBDC*> arrived;

private:
    int m_answer;
};

class ImageByName : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeHost();
        LogInToController();
    }

    // Answers every request of that id with the reply made from its sender.
    void Serve(std::int16_t requestId, std::function<WireRecord(std::int16_t sender)> reply) {
        controller.OnRequest(requestId, [reply](const WireRecord& request) {
            return std::vector<WireRecord>{reply(request.senderId)};
        });
    }
    void MakeNonStandardClient() {
        CQMMSG reply(0, 9612);
        reply.PutInt(3);
        CQMMSG received(reply.Header());
        theme.ParseReply(&received);
    }
};

TEST_F(ImageByName, RequestsByKind) {
    const auto name = Join(Bytes({7, 0, 0, 0}), Text("cam.jpg", 8));
    const auto rgbParam = Bytes({0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0, 0, 8, 0, 0, 0});
    const struct {
        int kind;
        bool standard;
        std::int16_t id;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {1, true, 9102, Join(name, rgbParam)},
        {4, true, 9124, name},
        {5, true, 11026, Join(Bytes({0x40, 1, 0, 0, 0xF0, 0, 0, 0}), name)},
        {6, true, 9128, name},
        {4, false, 9124, name},
        {5, false, 9102, Join(Bytes({0x40, 1, 0, 0, 0xF0, 0, 0, 0}), name)},
        {6, false, 9102, name},
    };
    for (const auto& c : cases) {
        if (!c.standard) MakeNonStandardClient();
        CQMImage image(CQMString("cam.jpg"), RGB(0x11, 0x22, 0x33), 0, c.kind, 0, 8);
        WireRecord request;
        ASSERT_TRUE(controller.WaitForRecord(c.id, &request)) << "kind " << c.kind;
        EXPECT_EQ(request.senderId, image.ID());
        EXPECT_EQ(request.data, c.data) << "kind " << c.kind << (c.standard ? "" : " non-standard");
        EXPECT_EQ(image.IsPending(), 1);
        EXPECT_EQ(image.Marked(), 1);
    }
}

TEST_F(ImageByName, AnUnknownKindIsReportedAndNothingSent) {
    CQMImage image(CQMString("x.gif"), 0, 0, 3, 0, 0);
    EXPECT_TRUE(debug.Contains(u"qmimage(line 474)"));
    EXPECT_EQ(image.IsPending(), 1);
}

TEST_F(ImageByName, TheReplyDecodesByNameOrByType) {
    const auto gif = Gif(), png = Png(), jpeg = Jpeg();
    const struct {
        const char* name;
        std::int16_t reply;
        std::vector<int> ints;  // before the bytes
        std::vector<std::uint8_t> bytes;
        int rowLength, height;
        std::uint16_t pixel;
        bool alpha;
    } cases[] = {
        {"logo.gif", 9103, {6, 4, Size(gif)}, gif, 8, 4, 0xFC08, true},
        {"logo", 9107, {6, 4, Size(gif)}, gif, 8, 4, 0xFC08, true},
        {"logo.Png", 9103, {10, 6, Size(png)}, png, 12, 6, 0xF800, false},
        {"logo.JpG", 9103, {16, 8, Size(jpeg)}, jpeg, 16, 8, 0xF800, false},
        {"logo.jpeg", 9103, {16, 8, Size(jpeg)}, jpeg, 16, 8, 0xF800, false},
        {"logo.gif", 9125, {5, 10, 6, Size(png)}, png, 12, 6, 0xF800, false},
        {"logo.png", 9127, {2, 16, 8, Size(jpeg)}, jpeg, 16, 8, 0xF800, false},
        {"logo.png", 9129, {1, 6, 4, Size(gif)}, gif, 8, 4, 0xFC08, true},
        {"camera", 11000, {16, 8}, jpeg, 16, 8, 0xF800, false},
    };
    for (const auto& c : cases) {
        const std::vector<int> ints = c.ints;
        const std::vector<std::uint8_t> bytes = c.bytes;
        const std::int16_t replyId = c.reply;
        Serve(9124, [ints, bytes, replyId](std::int16_t sender) { return Reply(sender, replyId, ints, bytes); });
        CQMImage image(CQMString(c.name), 0, 0, 4, 0, 0);
        CDIBDC* got = image.Fetch(nullptr, -1, -1);
        ASSERT_TRUE(got) << c.name << " " << c.reply;
        EXPECT_EQ(image.GetWidth(), c.rowLength) << c.name;
        EXPECT_EQ(image.GetHeight(), c.height) << c.name;
        const std::uint16_t p = *got->GetPixelAddress(1, 1);
        EXPECT_LE(std::abs((p >> 11) - (c.pixel >> 11)), 1) << c.name << " " << c.reply;
        EXPECT_LE(std::abs((p & 0x7E0) - (c.pixel & 0x7E0)) >> 5, 2) << c.name << " " << c.reply;
        EXPECT_EQ(got->GetAlphaDIB() != nullptr, c.alpha) << c.name;
        EXPECT_EQ(image.IsPending(), 0);
        EXPECT_EQ(server.FindSink(image.ID()), nullptr) << "unregistered once the picture came";
    }
}

TEST_F(ImageByName, RepliesThatDoNotHoldWhatTheyAnnounceGiveNoImage) {
    const auto jpeg = Jpeg();
    const struct {
        const char* what;
        std::int16_t reply;
        std::vector<int> ints;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"size past the record", 9103, {16, 8, Size(jpeg) + 1}, jpeg},
        {"negative size", 9103, {16, 8, -1}, jpeg},
        {"no size", 9103, {16, 8}, {}},
        {"no type", 9125, {}, {}},
        {"huge picture", 11000, {100000, 100000}, jpeg},
        {"picture larger than announced", 11000, {8, 8}, jpeg},
        {"unknown type", 9125, {3, 16, 8, Size(jpeg)}, jpeg},
        {"bytes no picture", 9103, {16, 8, 4}, Bytes({1, 2, 3, 4})},
    };
    for (const auto& c : cases) {
        const std::vector<int> ints = c.ints;
        const std::vector<std::uint8_t> bytes = c.bytes;
        const std::int16_t replyId = c.reply;
        Serve(9124, [ints, bytes, replyId](std::int16_t sender) { return Reply(sender, replyId, ints, bytes); });
        CQMImage image(CQMString("cam.jpg"), 0, 0, 4, 0, 0);
        EXPECT_FALSE(image.Fetch(nullptr, -1, -1)) << c.what;
        EXPECT_EQ(image.IsPending(), 0) << c.what;
    }
}

TEST_F(ImageByName, FailureRepliesDropTheRequest) {
    for (std::int16_t failure : {30, 31}) {
        Serve(9124, [failure](std::int16_t sender) { return WireRecord{sender, failure, {}}; });
        CQMImage image(CQMString("gone.gif"), 0, 0, 4, 0, 0);
        EXPECT_FALSE(image.Fetch(nullptr, -1, -1));
        EXPECT_EQ(image.IsPending(), 0);
        EXPECT_EQ(image.Marked(), 0);
        EXPECT_EQ(server.FindSink(image.ID()), nullptr);
    }
}

TEST_F(ImageByName, ObserversInTheTreeAreToldUntilOneDeclines) {
    const auto gif = Gif();
    CQMImage image(CQMString("logo.gif"), 0, 0, 4, 0, 0);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(9124, &request));

    Watcher first(g_pMainWnd, 1), declines(g_pMainWnd, 0), after(g_pMainWnd, 1);
    for (Watcher* w : {&first, &declines, &after}) g_pMainWnd->AddChild(w);
    Watcher outside(nullptr, 1);
    for (Watcher* w : {&first, &outside, &first, &declines, &after}) EXPECT_FALSE(image.Fetch(w, -1, -1));

    controller.SendNow(qmtest::Frame({Reply(image.ID(), 9103, {6, 4, Size(gif)}, gif)}));
    ASSERT_TRUE(PumpUntil([&] { return image.GetWidth() != 0; }));
    EXPECT_EQ(first.arrived.size(), 1u);
    EXPECT_EQ(declines.arrived.size(), 1u);
    EXPECT_TRUE(after.arrived.empty());
    EXPECT_TRUE(outside.arrived.empty());
    EXPECT_EQ(first.arrived[0], image.Fetch(nullptr, -1, -1));
}

TEST_F(ImageByName, ASecondReplyIsReportedAndReplacesTheImage) {
    const auto gif = Gif(), png = Png();
    Serve(9124, [gif](std::int16_t sender) { return Reply(sender, 9125, {1, 6, 4, Size(gif)}, gif); });
    CQMImage image(CQMString("logo.gif"), 0, 0, 4, 0, 0);
    ASSERT_TRUE(image.Fetch(nullptr, -1, -1));
    WireRecord second = Reply(image.ID(), 9125, {5, 10, 6, Size(png)}, png);
    const std::vector<std::uint8_t> frame = second.Bytes();
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(frame.data()));
    image.OnMessage(&record);
    EXPECT_TRUE(debug.Contains(u"qmimage(line 107)"));
    EXPECT_EQ(image.GetWidth(), 12);
}

TEST_F(ImageByName, FetchScalesToTheAskedSize) {
    const auto png = Png();  // row length 12
    Serve(9124, [png](std::int16_t sender) { return Reply(sender, 9103, {10, 6, Size(png)}, png); });
    CQMImage image(CQMString("logo.png"), 0, 0, 4, 0, 0);
    // Waiting, only a smaller image is enlarged, and by nearest pixel.
    CDIBDC* got = image.Fetch(nullptr, 8, 4);
    ASSERT_TRUE(got);
    EXPECT_EQ(image.GetWidth(), 12);
    EXPECT_EQ(image.Fetch(nullptr, -1, -1), got);
    EXPECT_EQ(image.Fetch(nullptr, 12, -1), got);
    // Held, any other positive size is a smooth copy; its row length is rounded up again.
    got = image.Fetch(nullptr, 10, 5);
    EXPECT_EQ(got->m_width, 10);
    EXPECT_EQ(image.GetWidth(), 12);
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_NE(image.Fetch(nullptr, 10, 5), nullptr);
    EXPECT_EQ(image.GetHeight(), 5);

    CQMImage small(CQMString("logo.png"), 0, 0, 4, 0, 0);
    got = small.Fetch(nullptr, 24, 12);
    ASSERT_TRUE(got);
    EXPECT_EQ(small.GetWidth(), 24);
    EXPECT_EQ(small.GetHeight(), 12);
    EXPECT_EQ(*got->GetPixelAddress(23, 11), 0xF800);
}

TEST_F(ImageByName, TheBlockingFetchGivesUpAfterFifteenSeconds) {
    CQMImage image(CQMString("never.gif"), 0, 0, 4, 0, 0);
    ASSERT_TRUE(controller.WaitForRecord(9124));
    const std::uint32_t start = platform::TickCount();
    {
        servertest::ClockTicker ticker(clock, 500);
        EXPECT_FALSE(image.Fetch(nullptr, -1, -1));
    }
    EXPECT_GE(platform::TickCount() - start, static_cast<std::uint32_t>(CQMImage::kFetchTimeoutMs));
    EXPECT_EQ(image.IsPending(), 1);
}

TEST_F(ImageByName, TheConnectionDecidesWhatIsPendingAndSentAgain) {
    CQMImage image(CQMString("logo.gif"), 0, 0, 4, 0, 0);
    ASSERT_TRUE(controller.WaitForRecord(9124));
    image.OnConnectionChanged(0);
    EXPECT_EQ(image.IsPending(), 0);
    EXPECT_FALSE(image.Fetch(nullptr, -1, -1)) << "nothing pending: no wait";
    image.OnConnectionChanged(1);
    EXPECT_TRUE(controller.WaitForRecord(9124)) << "asked again";
    EXPECT_EQ(image.IsPending(), 0);

    server.Disconnect();
    CQMImage offline(CQMString("logo.gif"), 0, 0, 4, 0, 0);
    EXPECT_EQ(offline.IsPending(), 0) << "the send failed";
    EXPECT_FALSE(offline.Fetch(nullptr, -1, -1));
}

TEST_F(ImageByName, MatchName) {
    CQMImage image(CQMString("Logo.GIF"), RGB(1, 2, 3), 4, 1, 5, 6);
    EXPECT_TRUE(image.MatchName(CQMString("logo.gif"), RGB(1, 2, 3), 4, 1, 5, 6));
    EXPECT_FALSE(image.MatchName(CQMString("logo.png"), RGB(1, 2, 3), 4, 1, 5, 6));
    EXPECT_FALSE(image.MatchName(CQMString("logo.gif"), RGB(1, 2, 4), 4, 1, 5, 6));
    EXPECT_FALSE(image.MatchName(CQMString("logo.gif"), RGB(1, 2, 3), 0, 1, 5, 6));
    EXPECT_FALSE(image.MatchName(CQMString("logo.gif"), RGB(1, 2, 3), 4, 4, 5, 6));
    EXPECT_FALSE(image.MatchName(CQMString("logo.gif"), RGB(1, 2, 3), 4, 1, 0, 6));
    EXPECT_FALSE(image.MatchName(CQMString("logo.gif"), RGB(1, 2, 3), 4, 1, 5, 0));
}

}  // namespace
