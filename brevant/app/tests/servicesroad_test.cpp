// The controller's own services on the panel's screen, through real processes: our gateway with
// a house of four modes and a home layout of three house-mode buttons and the mode banner, the
// panel program headless, and a second client on the test's own connection that sets the mode and
// stores a note. With the panel's built-in theme, an icon of the layout; with the default look, a
// weather source on a loopback HTTP server and a month calendar.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "brevant/core/tests/controldefrecord.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "common/pline.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/qmtime.h"
#include "tests/support/fakeaddressserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/recordsink.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace fs = std::filesystem;

namespace {

// A pixel box of the 800 x 600 screen.
struct Box {
    int x0, y0, x1, y1;
};
// The layout's places on the page under the bar (the 256-unit grid maps to about 3.1 pixels
// across and 2 down): the three mode buttons side by side, the banner below them; with the
// built-in theme the icon below it, with the default look the calendar, its caption first.
constexpr Box kButtons[] = {{40, 100, 240, 180}, {290, 100, 490, 180}, {560, 100, 760, 180}};
constexpr Box kTopBar = {0, 0, 800, 75};
constexpr Box kBanner = {30, 190, 780, 225};
constexpr Box kCalendar = {30, 245, 780, 600};
constexpr Box kCaption = {30, 245, 780, 300};
constexpr Box kIconArea = {0, 320, 800, 600};

bool Same(const RgbImage& a, const RgbImage& b, const Box& box) {
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

// The box around the pixels that differ; empty when none do.
Box Changed(const RgbImage& a, const RgbImage& b, const Box& within) {
    Box box{within.x1, within.y1, within.x0, within.y0};
    for (int y = within.y0; y < within.y1; ++y)
        for (int x = within.x0; x < within.x1; ++x)
            if (!(a.At(x, y) == b.At(x, y))) box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    return box;
}

int Count(const RgbImage& image, const Box& box, const std::function<bool(const RgbImage::Pixel&)>& is) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += is(image.At(x, y)) ? 1 : 0;
    return n;
}

bool White(const RgbImage::Pixel& p) { return p.r > 0xE0 && p.g > 0xE0 && p.b > 0xE0; }
bool Red(const RgbImage::Pixel& p) { return p.r > 0xE0 && p.g < 0x30 && p.b < 0x30; }
// The selected mode button's face is blue.
bool Selected(const RgbImage& image, const Box& box) {
    const int blue = Count(image, box, [](const RgbImage::Pixel& p) { return p.b > p.r + 40; });
    return blue > (box.x1 - box.x0) * (box.y1 - box.y0) / 2;
}

std::string Report(int temperature) {
    return "HTTP/1.0 200 OK\r\n\r\n" + std::string(R"({ "units": "F", "location": "Lakeside", "current": { "condition": "Clear",
      "icon": "clear", "temperature": )") + std::to_string(temperature) + R"( }, "forecast": [] })";
}

// The gateway on a root whose home layout holds the three mode buttons, the banner and what the
// test adds, and the test's own connection to it.
class PanelServicesRoad : public ::testing::Test {
protected:
    void Start(const std::string& house, std::vector<deftest::Def> more) {
        fs::create_directories(root.Path() / "drivers");
        setenv("QM_DRIVERS", (root.Path() / "drivers").c_str(), 1);
        root.WriteFile("house.json", house);
        std::vector<deftest::Def> home;
        const char* names[] = {"Home", "Away", "Night"};
        for (int i = 0; i < 3; ++i) {
            home.push_back(frametest::DefAt(101 + i, 12 + 84 * i, 8, 64, 40, 10 + i));
            home.back().caption = names[i];
            home.back().style[0] = 24;
            home.back().text = {255, 255, 255};
        }
        home.push_back(frametest::DefAt(104, 12, 52, 232, 24, 20));
        home.back().style[0] = 24;
        home.back().text = {255, 255, 255};
        home.insert(home.end(), more.begin(), more.end());
        const auto layout = deftest::LayoutData(home);
        root.WriteFile("panel/home.qmr", std::string(reinterpret_cast<const char*>(layout.data()), layout.size()));
        ASSERT_TRUE(gateway.Start()) << root.ReadFile("trace.log");
        Connect();
    }
    void TearDown() override {
        client.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        unsetenv("QM_DRIVERS");
    }
    void Connect() {
        client.SetKeepAlive(0);
        ASSERT_EQ(client.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, gateway.Port()), 0), 1);
    }
    // A red 32 x 32 icon of the panel folder.
    void RedIcon(const std::string& path) const {
        PngMaker red;
        red.width = 32, red.height = 32;
        red.rows.assign(32, std::vector<std::uint8_t>());
        for (auto& row : red.rows)
            for (int x = 0; x < 32; ++x) row.insert(row.end(), {0xFF, 0x00, 0x00});
        const auto png = red.Make();
        root.WriteFile(path, std::string(png.begin(), png.end()));
    }
    std::optional<std::vector<std::int32_t>> Ask(std::int16_t id) {
        CQMQuery query;
        CQMMSG request(0, id), *reply = nullptr;
        if (query.Ask(&reply, &request) != 1 || !reply) return std::nullopt;
        return qmtest::RecordInts(*reply);
    }
    void SelectMode(int mode) {
        CQMMSG select(0, 112);
        select.PutInt(mode);
        ASSERT_EQ(client.Send(&select), 1);
    }

    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
    CQMServer client;
};

// With the panel's built-in theme and an icon of the layout.
class HouseModesRoad : public PanelServicesRoad {
protected:
    void SetUp() override {
        RedIcon("panel/icons/main/96pt/sun.png");
        std::vector<deftest::Def> icon{frametest::DefAt(113, 100, 130, 56, 100, 21)};
        icon.back().text2 = "MAIN\\96PT\\SUN";
        Start(R"({ "houseModes": [ { "name": "Home", "icon": "I_HOME" }, { "name": "Away" }, { "name": "Night" }, { "name": "Vacation" } ] })", icon);
    }
};

// With the default look, the weather of a loopback HTTP server and a month calendar whose arrows
// are red icons.
class ServicesRoad : public PanelServicesRoad {
protected:
    void SetUp() override {
        fs::copy(QM_PANEL_DIR, root.Path() / "panel", fs::copy_options::recursive);
        for (const char* arrow : {"LEFT", "RIGHT"}) RedIcon(std::string("panel/icons/MAIN/96PT/TRANSPORT/") + arrow + ".png");
        http.SetReply(Report(41));
        Start(R"({ "houseModes": [ { "name": "Home" }, { "name": "Away" }, { "name": "Night" }, { "name": "Vacation" } ],
            "weather": { "url": "http://127.0.0.1:)" + std::to_string(http.Port()) + R"(/now.json", "every": 5 } })",
              {frametest::DefAt(180, 12, 84, 232, 170, 21)});
    }
    // Today's note of that many strokes (a line count of 0 clears it).
    void StoreNote(int lines) {
        CQMMSG store(0, 17004);
        store.PutTime(CQMTime());
        CPLineSet set;
        for (int i = 0; i < lines; ++i) {
            CPLine* line = set.AddLine();
            line->AddPoint(100, static_cast<std::int16_t>(100 + i));
            line->AddPoint(900, static_cast<std::int16_t>(100 + i));
        }
        set.Write(store);
        ASSERT_EQ(client.Send(&store), 1);
    }

    qmtest::FakeAddressServer http;
};

TEST_F(HouseModesRoad, APanelShowsTheIconAndFollowsAModeSetByAnotherClientAcrossARestart) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "housemodes");
    RgbImage before, after;
    ASSERT_TRUE(qmtest::WaitUntil([&] { return program.Shot(before) && Count(before, kIconArea, Red) > 500 && Selected(before, kButtons[0]); }, 30000))
        << root.ReadFile("trace.log");

    // The test's own client reads the four modes and puts the house in Night.
    CQMQuery list;
    CQMMSG request(0, 8228), *reply = nullptr;
    ASSERT_EQ(list.Ask(&reply, &request), 1);
    std::int32_t count = 0;
    reply->GetInt(&count);
    EXPECT_EQ(count, 4);
    SelectMode(2);
    EXPECT_EQ(Ask(110), (std::vector<std::int32_t>{2, 0}));

    // On the panel the Night button is selected in place of Home.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return program.Shot(after) && !Selected(after, kButtons[0]) && Selected(after, kButtons[2]);
    }, 20000));
    EXPECT_TRUE(Same(before, after, kButtons[1]));
    EXPECT_EQ(program.Stop(), 0);

    // The mode outlives the gateway.
    client.Disconnect();
    ASSERT_EQ(gateway.Stop(), 0);
    ASSERT_TRUE(gateway.Start());
    Connect();
    EXPECT_EQ(Ask(110), (std::vector<std::int32_t>{2, 0}));
}

TEST_F(ServicesRoad, TheBarsWeatherTheBannerAndTheCalendarFollowTheController) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "services");
    RgbImage first, image;
    const auto shot = [&](RgbImage& into) { return program.Shot(into); };
    // The calendar's arrows draw their red icons; the banner names the mode in force.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return shot(first) && Count(first, kCaption, Red) > 2 * 400 && Count(first, kBanner, White) > 50; }, 30000))
        << program.KeepShot("services-start") << root.ReadFile("trace.log");

    // The weather's temperature changes at the source: the bar's indicator follows it, and
    // back.
    http.SetReply(Report(50));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot(image) && !Same(first, image, kTopBar); }, 30000)) << program.KeepShot("services-50");
    http.SetReply(Report(41));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot(image) && Same(first, image, kTopBar); }, 30000)) << program.KeepShot("services-41");

    // Another client puts the house in Night: the selection moves to its button, and the banner's
    // text changes.
    SelectMode(2);
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return shot(image) && Selected(image, kButtons[2]) && !Same(first, image, kBanner) && Count(image, kBanner, White) > 50;
    }, 20000))
        << program.KeepShot("services-night");

    // A note stored for today frames today's day button, one day's square of the grid; cleared,
    // the calendar is as it was.
    RgbImage before;
    ASSERT_TRUE(shot(before));
    StoreNote(1);
    Box framed{};
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        if (!shot(image) || Same(before, image, kCalendar)) return false;
        framed = Changed(before, image, kCalendar);
        return true;
    }, 20000)) << program.KeepShot("services-note");
    EXPECT_LT(framed.x1 - framed.x0, 150) << program.KeepShot("services-note");
    EXPECT_LT(framed.y1 - framed.y0, 100);
    StoreNote(0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot(image) && Same(before, image, kCalendar); }, 20000)) << program.KeepShot("services-cleared");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
