#include "platform/appwindow.h"

#include <gtest/gtest.h>

#include "platform/shell.h"
#include "platform/trayicon.h"
#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace {

std::vector<std::uint32_t> g_received;

std::int64_t Record(platform::WindowHandle, std::uint32_t message, std::uint64_t, std::int64_t) {
    g_received.push_back(message);
    return 0;
}

TEST(AppWindow, OtherProgramsFindItByClassAndTitleAndPostToItsQueue) {
    qmtest::TempRoot root;
    platform::ThreadMessageQueue queue;
    g_received.clear();
    auto window = platform::AppWindow::Create("TestWnd", u"Front Hall", {0, 0, 320, 240}, &Record, queue,
                                              platform::DisplayBackEnd::Headless);
    ASSERT_TRUE(window);
    EXPECT_EQ(g_received, (std::vector<std::uint32_t>{platform::kWmCreate}));
    EXPECT_EQ(window->ClientWidth(), 320 - 2 * platform::kDialogFrame);
    EXPECT_EQ(window->ClientHeight(), 240 - 2 * platform::kDialogFrame - platform::kCaptionHeight);

    qmtest::ChildProcess other([] {
        const int thread = platform::FindAppWindow("TestWnd", u"Front Hall");
        if (platform::FindAppWindow("TestWnd", u"Back Hall") != 0 || thread == 0) return 1;
        return platform::PostToThread(thread, {platform::kWmCommand, 1132, 7}) ? 0 : 2;
    });
    ASSERT_EQ(other.Wait(), 0);
    platform::ThreadMessage message;
    ASSERT_TRUE(queue.Take(message));
    EXPECT_EQ(message.message, platform::kWmCommand);
    EXPECT_EQ(message.wParam, 1132u);
    EXPECT_EQ(message.lParam, 7);

    window.reset();
    EXPECT_EQ(platform::FindAppWindow("TestWnd", u"Front Hall"), 0);
}

TEST(TrayIcon, AddModifyDeleteKeepTheAreaConsistent) {
    int owner = 0;
    platform::TrayIconRecord record{152, &owner, 1, platform::kTrayFlagMessage | platform::kTrayFlagIcon, 1124, 102};
    EXPECT_FALSE(platform::NotifyTrayIcon(platform::TrayAction::Modify, record));
    EXPECT_TRUE(platform::NotifyTrayIcon(platform::TrayAction::Add, record));
    EXPECT_FALSE(platform::NotifyTrayIcon(platform::TrayAction::Add, record));
    record.icon = 101;
    EXPECT_TRUE(platform::NotifyTrayIcon(platform::TrayAction::Modify, record));
    EXPECT_EQ(platform::FindTrayIcon(&owner, 1)->icon, 101);
    record.size = 88;
    EXPECT_FALSE(platform::NotifyTrayIcon(platform::TrayAction::Delete, record));
    record.size = 152;
    EXPECT_TRUE(platform::NotifyTrayIcon(platform::TrayAction::Delete, record));
    EXPECT_FALSE(platform::FindTrayIcon(&owner, 1));
}

TEST(Shell, ShortcutsAreTheirTargetsLengthHashAndTarget) {
    qmtest::TempRoot root;
    ASSERT_TRUE(platform::CreateShortcut(u"\\Windows\\Desktop\\a.lnk", u"\"\\Program Files\\x.exe\""));
    EXPECT_EQ(root.ReadFile("Windows/Desktop/a.lnk"), "22#\"\\Program Files\\x.exe\"");
    std::u16string target;
    ASSERT_TRUE(platform::ResolveShortcut(u"\\Windows\\Desktop\\a.lnk", target));
    EXPECT_EQ(target, u"\\Program Files\\x.exe");
    for (const char* text : {"", "#\\x.exe", "12x#\\x.exe", "12#", "plain text"}) {
        root.WriteFile("b.lnk", text);
        EXPECT_FALSE(platform::ResolveShortcut(u"\\b.lnk", target)) << text;
    }
}

}  // namespace
