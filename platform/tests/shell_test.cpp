/*
 * Checks the tray icon area's bookkeeping and the text form of shortcut files. Tray records are
 * found by owner and number, and shortcuts are written and read below a temporary root.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>

#include "platform/trayicon.h"
#include "tests/support/temproot.h"

namespace {

TEST(TrayIcon, AddModifyDeleteKeepTheAreaConsistent) {
    // Only the address matters: it serves as the owner's identity.
    int owner = 0;
    platform::TrayIconRecord record{152, &owner, 1, platform::kTrayFlagMessage | platform::kTrayFlagIcon, 1124, 102};
    EXPECT_FALSE(platform::NotifyTrayIcon(platform::TrayAction::Modify, record));
    EXPECT_TRUE(platform::NotifyTrayIcon(platform::TrayAction::Add, record));
    EXPECT_FALSE(platform::NotifyTrayIcon(platform::TrayAction::Add, record));
    record.icon = 101;
    EXPECT_TRUE(platform::NotifyTrayIcon(platform::TrayAction::Modify, record));
    EXPECT_EQ(platform::FindTrayIcon(&owner, 1)->icon, 101);
    // A record with this other size is refused, so the icon stays until the size is put back.
    record.size = 88;
    EXPECT_FALSE(platform::NotifyTrayIcon(platform::TrayAction::Delete, record));
    record.size = 152;
    EXPECT_TRUE(platform::NotifyTrayIcon(platform::TrayAction::Delete, record));
    EXPECT_FALSE(platform::FindTrayIcon(&owner, 1));
}

TEST(Shell, ShortcutsAreTheirTargetsLengthHashAndTarget) {
    qmtest::TempRoot root;
    ASSERT_TRUE(platform::CreateShortcut(u"\\Windows\\Desktop\\a.lnk", u"\"\\Program Files\\x.exe\""));
    // The number counts the target's characters with its quotes, 20 + 2 = 22; resolving strips the
    // quotes.
    EXPECT_EQ(root.ReadFile("Windows/Desktop/a.lnk"), "22#\"\\Program Files\\x.exe\"");
    std::u16string target;
    ASSERT_TRUE(platform::ResolveShortcut(u"\\Windows\\Desktop\\a.lnk", target));
    EXPECT_EQ(target, u"\\Program Files\\x.exe");
    // In turn: empty, no number, a letter in the number, no target, and no hash.
    for (const char* text : {"", "#\\x.exe", "12x#\\x.exe", "12#", "plain text"}) {
        root.WriteFile("b.lnk", text);
        EXPECT_FALSE(platform::ResolveShortcut(u"\\b.lnk", target)) << text;
    }
}

}  // namespace
