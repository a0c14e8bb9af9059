// The panel program as a real process, headless, against the fake controller on loopback.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "brevant/app/tests/panelscript.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "platform/headlessoutput.h"
#include "platform/namedmutex.h"
#include "tests/support/childprocess.h"
#include "tests/support/pngread.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/weatherrecords.h"

namespace {

using qmtest::WireRecord;

constexpr char kRegistry[] = "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n";

class BrevantProgram : public ::testing::Test {
protected:
    void SetUp() override {
        root.WriteFile("registry.txt", kRegistry);
        root.WriteFile("windows/version.txt", "Build 7\r\nQuillmont SDK Version 5.2");
        screenshot = (root.Path() / "screen.png").string();
        // Installed as the tablet monitor installs it: the program file lies in the root.
        program = root.Path() / "brevant";
        std::filesystem::create_symlink(QM_BREVANT, program);
        setenv("QM_HEADLESS", "1", 1);
        setenv("QM_SCREENSHOT", screenshot.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QM_SCREENSHOT");
        unsetenv("QM_HEADLESS");
    }

    std::unique_ptr<qmtest::ChildProcess> Start(std::vector<std::string> arguments = {}) {
        std::vector<std::string> all{"/IP:127.0.0.1", "/PORT:" + std::to_string(controller.Port()), "/WNDDX:800",
                                     "/WNDDY:600"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return std::make_unique<qmtest::ChildProcess>(program.string(), all);
    }
    // The ids the controller got after the login, in order, each once.
    std::vector<std::int16_t> FirstAfterLogin(const std::vector<std::int16_t>& wanted) {
        std::vector<std::int16_t> ids;
        bool loggedIn = false;
        for (const WireRecord& r : controller.Received()) {
            if (r.messageId == 27) loggedIn = true;
            if (!loggedIn) continue;
            if (std::find(wanted.begin(), wanted.end(), r.messageId) != wanted.end() &&
                std::find(ids.begin(), ids.end(), r.messageId) == ids.end())
                ids.push_back(r.messageId);
        }
        return ids;
    }

    qmtest::TempRoot root;
    qmtest::FakeController controller;
    std::string screenshot;
    std::filesystem::path program;
};

TEST_F(BrevantProgram, LogsInAndReachesTheHomeScreen) {
    paneltest::ServePanelStartup(controller);
    auto panel = Start();
    ASSERT_TRUE(controller.WaitForRecord(27, nullptr, 20000));
    WireRecord hello;
    ASSERT_TRUE(controller.WaitForRecord(29, &hello, 20000));
    EXPECT_EQ(hello.data, (std::vector<std::uint8_t>{0x71, 0x01, 0x00, 0x00}));
    ASSERT_TRUE(controller.WaitForRecord(9621, nullptr, 20000));
    EXPECT_EQ(FirstAfterLogin({29, 17504, 15503, 8146, 8110, 8267}),
              (std::vector<std::int16_t>{29, 17504, 15503, 8146, 8110, 8267}));
    ASSERT_TRUE(controller.WaitForRecord(9681, nullptr, 20000));

    // The home page lies under the bar (75 lines on 600) on a grid of 255: the button's middle
    // is blue, the label's text is white, the bar's title strip is lit.
    RgbImage image;
    ASSERT_TRUE(qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && image.width == 800 && image.At(60, 400).b > 0xC0; }, 20000));
    EXPECT_EQ(image.height, 600);
    EXPECT_GT(image.At(60, 400).b, 0xC0);
    EXPECT_LT(image.At(60, 400).r, 0x60);
    EXPECT_GT(image.At(400, 20).r + image.At(400, 20).g, 0x20);
    EXPECT_EQ(image.At(600, 300), (RgbImage::Pixel{0, 0, 0}));
    bool labelText = false;
    for (int x = 31; x < 344; ++x)
        for (int y = 95; y < 177; ++y)
            if (image.At(x, y) == (RgbImage::Pixel{0xFF, 0xFF, 0xFF})) labelText = true;
    EXPECT_TRUE(labelText);
    // The program asks for its version once it runs: the same version ends the check.
    WireRecord versionQuestion;
    ASSERT_TRUE(controller.WaitForRecord(8128, &versionQuestion, 20000));
    EXPECT_EQ(versionQuestion.data, (std::vector<std::uint8_t>{0, 0, 0, 0, 12, 0, 0, 0}));

    // A second copy hands over at once, saying so; the first holds both mutexes for its life.
    const std::string said = (root.Path() / "second.txt").string();
    const std::string second = "'" + program.string() + "' /IP:127.0.0.1 /PORT:" + std::to_string(controller.Port()) +
                               " 2>'" + said + "'";
    EXPECT_EQ(std::system(second.c_str()), 0);
    EXPECT_NE(root.ReadFile("second.txt").find("another panel program runs on this root"), std::string::npos)
        << root.ReadFile("second.txt");
    EXPECT_EQ(controller.Links(), 1);
    platform::NamedMutex shutdown("ShutdownBrevantMutex");
    EXPECT_FALSE(shutdown.Lock(0));

    kill(panel->Pid(), SIGTERM);
    EXPECT_EQ(panel->Wait(), 0);
    EXPECT_TRUE(shutdown.Lock(0));
}

// A weather page of the home layout asks for the report, and each forecast row for its icon,
// which it shows once the controller sent it.
TEST_F(BrevantProgram, AWeatherControlOfTheHomeLayoutShowsTheForecastIcons) {
    paneltest::ServePanelStartup(controller);
    controller.OnRequest(9621, [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, 9622, deftest::LayoutData({frametest::DefAt(106, 130, 10, 120, 200)})}};
    });
    controller.OnRequest(9807, [](const WireRecord& request) {
        weatherrecords::Report report;
        report.days = weatherrecords::Days(2);
        return std::vector<WireRecord>{weatherrecords::ReportRecord(request.senderId, report)};
    });
    const std::vector<std::uint8_t> red = MakeJpeg(16, 16, [](int, int) { return Rgb8{255, 0, 0}; });
    controller.OnRequest(9809, [red](const WireRecord& request) {
        CQMMSG reply(request.senderId, 9810);
        reply.PutInt(2);
        reply.PutString(CQMString(""));
        reply.PutInt(static_cast<int>(red.size()));
        reply.PutData(red.data(), static_cast<int>(red.size()));
        return std::vector<WireRecord>{WireRecord::From(reply)};
    });
    auto panel = Start();
    ASSERT_TRUE(controller.WaitForRecord(9809, nullptr, 20000));
    // The page lies right of the middle of the page area under the bar.
    const auto redInPage = [](const RgbImage& image) {
        for (int y = 100; y < 500; y += 2)
            for (int x = 400; x < 800; x += 2)
                if (image.At(x, y).r > 0xE0 && image.At(x, y).g < 0x40 && image.At(x, y).b < 0x40) return true;
        return false;
    };
    RgbImage image;
    EXPECT_TRUE(qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && image.width == 800 && redInPage(image); }, 20000));
    kill(panel->Pid(), SIGTERM);
    EXPECT_EQ(panel->Wait(), 0);
}

// A link that drops during start-up: the panel goes on, shows the connecting screen, connects
// again and builds its home screen from the controller once it can.
TEST_F(BrevantProgram, ALinkLostAtStartUpIsRetriedAndTheHomeScreenFollows) {
    controller.DropLink();
    paneltest::ServePanelStartup(controller);
    auto panel = Start();
    ASSERT_TRUE(controller.WaitForLink(20000));
    ASSERT_TRUE(controller.WaitForRecord(9621, nullptr, 30000));
    RgbImage image;
    EXPECT_TRUE(qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && image.width == 800 && image.At(60, 400).b > 0xC0; }, 20000));
    EXPECT_GE(controller.Links(), 2);
    kill(panel->Pid(), SIGTERM);
    EXPECT_EQ(panel->Wait(), 0);
}

// The controller's three tabs under the strip theme: the main-menu button drops the strip of
// main tabs, which pushes the home page down; a tap on "Security" (the middle third of the strip)
// slides the page area to that tab's tile page.
TEST_F(BrevantProgram, ShowsTheControllersTabsAndSlidesToTheOneTappedInTheStrip) {
    paneltest::ServePanelStartup(controller);
    controller.OnRequest(8146, [](const WireRecord& request) {
        return std::vector<WireRecord>{frametest::TabList(request.senderId, {{0, "Home"}, {1, "Security"}, {5, "Lighting"}})};
    });
    const std::size_t fontSize = paneltest::PanelFontFile().size();
    controller.OnRequest(9611, [fontSize](const WireRecord& request) {
        return std::vector<WireRecord>{paneltest::ThemeReply(request.senderId, fontSize, 0x400)};
    });
    const std::string touch = "panel-" + std::to_string(getpid());
    setenv("QM_TOUCH", touch.c_str(), 1);
    auto panel = Start();
    unsetenv("QM_TOUCH");
    // Each tab sends its first request as it is built, in the reply's order.
    ASSERT_TRUE(controller.WaitForRecord(3010, nullptr, 20000));
    std::vector<std::int16_t> firsts;
    for (const WireRecord& r : controller.Received())
        if (r.messageId == 9621 || r.messageId == 1005 || r.messageId == 3010) firsts.push_back(r.messageId);
    EXPECT_EQ(firsts, (std::vector<std::int16_t>{9621, 1005, 3010}));
    // The lighting tab, built from its areas, subscribes to the plain area's level.
    WireRecord subscribe;
    ASSERT_TRUE(controller.WaitForRecord(3054, &subscribe, 20000));
    EXPECT_EQ(subscribe.data, (std::vector<std::uint8_t>{0, 0, 0, 0, paneltest::kLightingAreaId, 0, 0, 0, 0, 0, 0, 0}));

    // Column 60 crosses the home page's blue button; where it starts tells where the page lies.
    const auto isBlue = [](RgbImage::Pixel p) { return p.b > 0xC0 && p.r < 0x60; };
    const auto buttonTop = [&](const RgbImage& image) {
        for (int y = 75; y < image.height; ++y)
            if (isBlue(image.At(60, y))) return y;
        return -1;
    };
    RgbImage image;
    ASSERT_TRUE(qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && image.width == 800 && buttonTop(image) > 0; }, 20000));
    const int homeTop = buttonTop(image);
    const RgbImage home = image;
    // The screen takes touches once the main loop runs, which may be after the first picture.
    const auto tap = [&](int x, int y) { ASSERT_TRUE(qmtest::WaitUntil([&] { return platform::PostTap(touch, x, y); }, 20000)); };

    // The strip hides two seconds after it dropped: a machine slow to show it gets another go.
    bool slid = false;
    for (int attempt = 0; attempt < 5 && !slid; ++attempt) {
        tap(50, 37);  // the main-menu button at the bar's left
        if (!qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && buttonTop(image) == homeTop + 30; }, 20000)) break;
        if (attempt == 0) {
            bool stripShown = false;
            for (int x = 0; x < 800 && !stripShown; ++x) stripShown = image.At(x, 90) != home.At(x, 90);
            EXPECT_TRUE(stripShown) << "the strip lies over the top of the page";
        }
        tap(400, 52);  // "Security"
        slid = qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && buttonTop(image) < 0; }, 3000);
    }
    ASSERT_TRUE(slid) << "the page area shows the Security tab";
    // Under the strip, which stays down over a tab's tile page with "Security" lit, lies the
    // tab's own page: the empty row of its tiles, the face with the shade band across it.
    // Within the dither of the shaded ramps.
    const auto near = [](RgbImage::Pixel a, RgbImage::Pixel b) {
        return std::abs(a.r - b.r) <= 16 && std::abs(a.g - b.g) <= 16 && std::abs(a.b - b.b) <= 16;
    };
    const auto settled = [&](const RgbImage& shot) {
        for (int y = 105; y < 600; y += 5)
            for (int x = 0; x < 800; x += 25)
                if (!near(shot.At(x, y), shot.At(400, y))) return false;
        return near(shot.At(130, 10), shot.At(660, 10)) && shot.At(400, 10).b > shot.At(130, 10).b + 16;
    };
    EXPECT_TRUE(qmtest::WaitUntil([&] { return ReadPng(screenshot, image) && settled(image); }, 20000));

    kill(panel->Pid(), SIGTERM);
    EXPECT_EQ(panel->Wait(), 0);
}

}  // namespace
