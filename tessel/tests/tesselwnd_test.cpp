#include "tessel/tesselwnd.h"

#include <gtest/gtest.h>

#include "platform/popupmenu.h"
#include "platform/trayicon.h"
#include "tessel/tests/tesselfixture.h"
#include "tests/support/childprocess.h"

namespace tesseltest {
namespace {

std::vector<std::uint32_t> MenuCommands() {
    std::vector<std::uint32_t> commands;
    for (const auto& item : platform::LastShownMenu())
        if (!item.separator) commands.push_back(item.command);
    return commands;
}

class TesselWndTest : public TesselTest {
protected:
    void Tap() { CTesselWnd::Live()->Window()->Send(platform::kWmLButtonDown); }
    void Command(std::uint32_t id) { CTesselWnd::Live()->Window()->Send(platform::kWmCommand, id); }
};

TEST_F(TesselWndTest, MenuItemsFollowTheState) {
    ServeVersion("5.5.115.1");
    Tap();
    EXPECT_EQ(MenuCommands(), (std::vector<std::uint32_t>{1125, 1133, 1126, 1129, 1130}));  // no local program
    Command(0);  // closes the menu's flag

    InstallBrevant(1);
    Tap();
    EXPECT_EQ(MenuCommands(), (std::vector<std::uint32_t>{1125, 1133, 1126, 1127, 1128, 1129, 1130}));
    EXPECT_TRUE(platform::LastShownMenu()[platform::LastShownMenu().size() - 3].checked);  // monitor mode
    Command(0);

    server.Socket()->Disconnect();
    Tap();
    EXPECT_EQ(MenuCommands(), (std::vector<std::uint32_t>{1125, 1133, 1127, 1128, 1129, 1130}));
    Command(0);

    qmtest::ChildProcess brevant(StubPath(1), {});
    ASSERT_TRUE(WaitForStarts(1));
    Tap();
    EXPECT_EQ(MenuCommands(), (std::vector<std::uint32_t>{1125, 1133, 1131, 1129, 1130}));
}

TEST_F(TesselWndTest, TheTapThatClosesAMenuOpensNone) {
    server.Socket()->Disconnect();
    Tap();
    EXPECT_TRUE(platform::LastShownMenu().back().text == u"Exit");
    state.monitorMode = 0;
    Tap();  // only closes
    EXPECT_TRUE(platform::LastShownMenu()[platform::LastShownMenu().size() - 3].checked);
    Tap();
    EXPECT_FALSE(platform::LastShownMenu()[platform::LastShownMenu().size() - 3].checked);
}

TEST_F(TesselWndTest, StatusLogKeepsTheNewestFifty) {
    for (int i = 0; i < 60; ++i) {
        CQMString line;
        line.Format("line %d", i);
        CTesselWnd::AddStatusLine(line);
    }
    const auto log = Log();
    ASSERT_EQ(log.size(), 50u);
    EXPECT_EQ(log.front(), "line 10");
    EXPECT_EQ(log.back(), "line 59");
}

TEST_F(TesselWndTest, Commands) {
    platform::ProgramWindow* appWindow = CTesselWnd::Live()->Window();
    Command(CTesselWnd::kCmdMonitorMode);
    EXPECT_EQ(state.monitorMode, 0);
    appWindow->Send(platform::kWmClose);
    EXPECT_FALSE(appWindow->IsVisible());
    Command(CTesselWnd::kCmdStartupDefaults);
    EXPECT_EQ(state.monitorMode, 1);
    EXPECT_TRUE(appWindow->IsVisible());
    EXPECT_TRUE(Logged("Startup Defaults"));
    Command(CTesselWnd::kCmdRestartNetwork);
    const auto log = Log();
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"Restarting Network...", "ERROR: Can't LoadLibrary()", "Error"}));
    appWindow->Send(platform::kWmClose);
    appWindow->Send(CTesselWnd::kTrayMessage, 0, platform::kWmLButtonUp);
    EXPECT_TRUE(appWindow->IsVisible());

    state.firstConnection = 0;
    state.monitorMode = 0;
    Command(CTesselWnd::kCmdExit);  // posts the end
    EXPECT_FALSE(loop.Pass());
    EXPECT_EQ(CTesselWnd::Live(), nullptr);
}

TEST_F(TesselWndTest, TrayIconShowsTheLink) {
    platform::WindowHandle handle = CTesselWnd::Live()->Window()->Handle();
    responder.SetAnswers({});  // the controller cannot be found for now
    server.Socket()->Disconnect();
    server.Pump(0);
    EXPECT_EQ(platform::FindTrayIcon(handle, 1)->icon, 102);
    EXPECT_TRUE(Logged("Disconnected from gateway."));

    responder.SetAnswers({qmtest::FakePingResponder::Reply(kSystemName, controller.Port())});
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        clock.Advance(600);  // the next discovery ping is due
        server.Pump(0);
        return server.IsConnected();
    }));
    server.Pump(0);
    EXPECT_EQ(platform::FindTrayIcon(handle, 1)->icon, 101);
    EXPECT_EQ(platform::FindTrayIcon(handle, 1)->callbackMessage, 1124u);
    EXPECT_EQ(Log().back(), "Connected to gateway.");
}

TEST_F(TesselWndTest, PaintsTheTableAboveTheLog) {
    const auto& rows = CTesselWnd::Live()->Rows();
    ASSERT_EQ(rows.size(), 10u);  // one adapter address
    CQMString address(rows[1].second);
    address.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(address), "192.168.1.5");

    auto pixels = CTesselWnd::Live()->Window()->Pixels();
    const int tableBottom = 14 * 10 + 10;
    auto at = [&](int x, int y) { return reinterpret_cast<const std::uint16_t*>(pixels->Row(y))[x]; };
    // Text edges are blended: below the table every pixel lies between black and the log's green.
    auto greenOnBlack = [](std::uint16_t pixel) {
        return (pixel >> 11) <= (0x67EC >> 11) && (pixel & 31) <= (0x67EC & 31);
    };
    int yellow = 0, grey = 0, green = 0, logPixels = 0;
    for (int y = 0; y < pixels->Height(); ++y) {
        for (int x = 0; x < pixels->Width(); ++x) {
            const std::uint16_t pixel = at(x, y);
            if (y < tableBottom) {
                yellow += pixel == 0xFFE0;
                grey += pixel == 0x8410;
            } else if (y > tableBottom) {
                green += pixel == 0x67EC;
                logPixels += greenOnBlack(pixel);
            }
        }
    }
    EXPECT_GT(yellow, 200);  // labels and values
    EXPECT_GT(grey, pixels->Width() * tableBottom / 2);
    EXPECT_GT(green, 20);  // "Tessel Startup"
    EXPECT_EQ(logPixels, pixels->Width() * (pixels->Height() - tableBottom - 1));
}

}  // namespace
}  // namespace tesseltest
