// An idle panel on an ordinary house, through real processes: our gateway with a house holding a
// lighting controller, a thermostat and a Denon receiver on its simulator, and the panel program,
// headless. The panel reaches its home screen at once, keeps its link through the screen saver,
// and a panel that is killed is let go of at once.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/childprocess.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/pngread.h"
#include "tests/support/screensaversettings.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeight = 600;
// Both ends of a link end it after 10 s without a word: idle for longer than that.
constexpr int kIdleMs = 12000;

class IdlePanel : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR, std::vector<std::string>{});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Living room", "type": 10095, "link": "Denon",
                    "sources": [ { "name": "DVD" }, { "name": "CD" } ] },
                  { "name": "House lights", "type": 3000 },
                  { "name": "Hall thermostat", "type": 2014 } ] })");
        root.WriteFile("panel/settings.qmr", qmtest::QuickScreenSaverSettings());
        ASSERT_TRUE(gateway.Start()) << Trace();
    }
    void TearDown() override {
        if (panel) {
            ::kill(panel->Pid(), SIGTERM);
            panel->Wait();
        }
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }

    std::string Trace() const { return gateway.Trace(); }
    bool Traced(const std::string& text) const { return gateway.Traced(text); }

    // The panel program, headless, logged in and on its home screen, reached without a wait gone
    // unanswered: the query's time-out (30 s) would outlast the wait for the screen, and a dropped
    // link (10 s) shows as its close and a second login. How long the start-up itself takes is
    // the machine's load, not the panel's.
    void StartPanelAtHome() {
        const std::string screenshot = (root.Path() / "screen.png").string();
        std::filesystem::create_symlink(QM_BREVANT, root.Path() / "brevant");
        setenv("QM_HEADLESS", "1", 1);
        setenv("QM_SCREENSHOT", screenshot.c_str(), 1);
        panel = std::make_unique<qmtest::ChildProcess>((root.Path() / "brevant").string(),
                                                       std::vector<std::string>{"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port()),
                                                                                "/WNDDX:800", "/WNDDY:600"});
        unsetenv("QM_SCREENSHOT");
        unsetenv("QM_HEADLESS");
        ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("client 1 logged in"); }, 20000)) << Trace();
        // The home screen: the bar's title strip lit above the home page.
        ASSERT_TRUE(qmtest::WaitUntil([&] {
            return ReadPng(screenshot, screen) && screen.width == 800 && screen.At(400, 20).r + screen.At(400, 20).g > 0x20;
        }, 20000)) << Trace();
        EXPECT_FALSE(LinkClosed()) << Trace();
        EXPECT_FALSE(Traced("client 2 logged in")) << Trace();
        EXPECT_FALSE(Traced("is not served")) << Trace();
        m_screenshot = screenshot;
    }
    bool LinkClosed() const { return Traced("client server: link of client"); }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY,
                                   {{QM_DENON_PLUGIN, "denondrv.so"}, {QM_X10_PLUGIN, "x10drv.so"}, {QM_KNX_PLUGIN, "knxtapkodrv.so"}},
                                   "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n"};
    std::unique_ptr<qmtest::ChildProcess> panel;
    RgbImage screen;
    std::string m_screenshot;
};

TEST_F(IdlePanel, KeepsItsLinkThroughTheScreenSaver) {
    ASSERT_NO_FATAL_FAILURE(StartPanelAtHome());
    // Idle: the screen saver starts, asks for the tab to show and for pictures, and is answered
    // at once (the home tab; no picture in a house without photos); the link holds on both sides,
    // and the panel never reconnects.
    EXPECT_FALSE(qmtest::WaitUntil([&] { return LinkClosed(); }, kIdleMs)) << Trace();
    EXPECT_FALSE(Traced("record 15531 is not served")) << Trace();
    EXPECT_FALSE(Traced("record 11048 is not served")) << Trace();
    EXPECT_FALSE(Traced("client 2 logged in")) << Trace();
    // No picture came: the screen saver's clock strip is black.
    ASSERT_TRUE(ReadPng(m_screenshot, screen));
    for (int x = 0; x < 800; x += 7) ASSERT_EQ(screen.At(x, kHeight - 47 + 20), (RgbImage::Pixel{0, 0, 0})) << x;
}

TEST_F(IdlePanel, AKilledPanelIsLetGoOfAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartPanelAtHome());
    ::kill(panel->Pid(), SIGKILL);
    panel->Wait();
    panel.reset();
    const auto killed = Clock::now();
    // Its system ends the link, with a reset when the panel left input unread.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Traced("link of client 1 closed"); })) << Trace();
    EXPECT_TRUE(Traced("its sinks and watches released"));
    EXPECT_LT(Clock::now() - killed, std::chrono::milliseconds(2000));
}

}  // namespace
