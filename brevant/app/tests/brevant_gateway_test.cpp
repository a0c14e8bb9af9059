// The panel program against our own controller: a running gateway and brevant, both real
// processes; brevant logs in with the challenge and reaches its home screen.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/childprocess.h"
#include "tests/support/loopback.h"
#include "tests/support/pngread.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

TEST(BrevantAgainstGateway, LogsInAndReachesTheHomeScreen) {
    qmtest::TempRoot root;
    const std::uint16_t port = qmtest::FreeLoopbackPort(), ping = qmtest::FreeLoopbackPort();
    std::filesystem::create_directories(root.Path() / "drivers");
    setenv("QM_DRIVERS", (root.Path() / "drivers").c_str(), 1);
    root.WriteFile("house.json", R"({ "links": [], "components": [] })");
    const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
    root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n" + server + "BasePort\tREG_DWORD\t" +
                                       std::to_string(port) + "\n" + server + "PingPort\tREG_DWORD\t" + std::to_string(ping) +
                                       "\n" + server + "Address\tREG_SZ\t127.0.0.1\n" + server + "SystemName\tREG_SZ\tLakeside\n");
    root.WriteFile("windows/version.txt", "Build 7\r\nQuillmont SDK Version 5.2");
    const std::string screenshot = (root.Path() / "screen.png").string();
    std::filesystem::create_symlink(QM_BREVANT, root.Path() / "brevant");
    setenv("QM_HEADLESS", "1", 1);
    setenv("QM_SCREENSHOT", screenshot.c_str(), 1);

    qmtest::ChildProcess gateway(QM_GATEWAY, {});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return root.ReadFile("trace.log").find("client server: listening") != std::string::npos; }));
    qmtest::ChildProcess panel((root.Path() / "brevant").string(),
                               {"/IP:127.0.0.1", "/PORT:" + std::to_string(port), "/WNDDX:800", "/WNDDY:600"});
    RgbImage image;
    // The home screen: the bar's title strip lit above the home page.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return ReadPng(screenshot, image) && image.width == 800 && image.At(400, 20).r + image.At(400, 20).g > 0x20;
    }, 20000)) << root.ReadFile("trace.log");
    EXPECT_EQ(image.height, 600);
    // Without a home layout in the panel folder the home page is built from the house: the system
    // name is white text in the label across the top of the page.
    bool labelText = false;
    for (int x = 0; x < 800; ++x)
        for (int y = 85; y < 140; ++y)
            if (image.At(x, y) == (RgbImage::Pixel{0xFF, 0xFF, 0xFF})) labelText = true;
    EXPECT_TRUE(labelText);

    ::kill(panel.Pid(), SIGTERM);
    EXPECT_EQ(panel.Wait(), 0);
    ::kill(gateway.Pid(), SIGTERM);
    EXPECT_EQ(gateway.Wait(), 0);
    unsetenv("QM_SCREENSHOT");
    unsetenv("QM_HEADLESS");
    unsetenv("QM_DRIVERS");
}

}  // namespace
