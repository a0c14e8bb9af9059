// The controller's own services through real processes: our gateway with a house of four modes and
// a panel folder whose home layout holds three mode buttons, the mode banner and an icon; the
// panel program shows them, and a second client on the test's own connection changes the mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "brevant/core/tests/controldefrecord.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/recordsink.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// A pixel box of the 800 x 600 screen.
struct Box {
    int x0, y0, x1, y1;
};
// The layout's places on the page under the bar (the 256-unit grid maps to about 3.1 pixels
// across and 2 down): the three mode buttons side by side, the banner below them, the icon below it.
// (The banner's text is not checked: with the panel's built-in theme it draws none yet.)
constexpr Box kButtons[] = {{40, 100, 240, 180}, {290, 100, 490, 180}, {560, 100, 760, 180}};

bool Same(const RgbImage& a, const RgbImage& b, const Box& box) {
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

// The selected mode button's face is blue.
bool Selected(const RgbImage& image, const Box& box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += image.At(x, y).b > image.At(x, y).r + 40;
    return n > (box.x1 - box.x0) * (box.y1 - box.y0) / 2;
}

int RedPixels(const RgbImage& image) {
    int n = 0;
    for (int y = 320; y < 600; ++y)
        for (int x = 0; x < 800; ++x) n += image.At(x, y).r > 0xE0 && image.At(x, y).g < 0x30 && image.At(x, y).b < 0x30;
    return n;
}

class HouseModesRoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.Path() / "drivers");
        setenv("QM_DRIVERS", (root.Path() / "drivers").c_str(), 1);
        root.WriteFile("house.json", R"({ "houseModes": [ { "name": "Home", "icon": "I_HOME" }, { "name": "Away" }, { "name": "Night" },
                                          { "name": "Vacation" } ] })");
        std::vector<deftest::Def> home;
        const char* names[] = {"Home", "Away", "Night"};
        for (int i = 0; i < 3; ++i) {
            home.push_back(frametest::DefAt(101 + i, 12 + 84 * i, 8, 64, 40, 10 + i));
            home.back().caption = names[i];
            home.back().style[0] = 24;
            home.back().text = {255, 255, 255};
        }
        home.push_back(frametest::DefAt(104, 12, 70, 232, 40, 20));
        home.back().style[0] = 24;
        home.push_back(frametest::DefAt(113, 100, 130, 56, 100, 21));
        home.back().text2 = "MAIN\\96PT\\SUN";
        root.WriteFile("panel/home.qmr", std::string(reinterpret_cast<const char*>(deftest::LayoutData(home).data()), deftest::LayoutData(home).size()));
        PngMaker red;
        red.width = 32, red.height = 32;
        for (int y = 0; y < 32; ++y) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < 32; ++x) row.insert(row.end(), {0xFF, 0x00, 0x00});
            red.rows.push_back(row);
        }
        const auto png = red.Make();
        root.WriteFile("panel/icons/main/96pt/sun.png", std::string(png.begin(), png.end()));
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
    std::optional<std::vector<std::int32_t>> Ask(std::int16_t id) {
        CQMQuery query;
        CQMMSG request(0, id), *reply = nullptr;
        if (query.Ask(&reply, &request) != 1 || !reply) return std::nullopt;
        return qmtest::RecordInts(*reply);
    }

    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
    CQMServer client;
};

TEST_F(HouseModesRoad, APanelShowsTheIconAndFollowsAModeSetByAnotherClientAcrossARestart) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "housemodes");
    RgbImage before, after;
    ASSERT_TRUE(qmtest::WaitUntil([&] { return program.Shot(before) && RedPixels(before) > 500 && Selected(before, kButtons[0]); }, 30000))
        << root.ReadFile("trace.log");

    // The test's own client reads the four modes and puts the house in Night.
    CQMQuery list;
    CQMMSG request(0, 8228), *reply = nullptr;
    ASSERT_EQ(list.Ask(&reply, &request), 1);
    std::int32_t count = 0;
    reply->GetInt(&count);
    EXPECT_EQ(count, 4);
    CQMMSG select(0, 112);
    select.PutInt(2);
    ASSERT_EQ(client.Send(&select), 1);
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

}  // namespace
