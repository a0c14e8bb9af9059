#include "tessel/shellsetup.h"

#include <gtest/gtest.h>

#include "platform/diskfile.h"
#include "platform/programpath.h"
#include "platform/shell.h"
#include "tessel/tesselbuild.h"
#include "tests/support/temproot.h"

namespace {

class ShellSetupTest : public ::testing::Test {
protected:
    void SetUp() override { platform::OverrideProgramPath(u"\\Windows\\tessel.exe"); }
    void TearDown() override { platform::OverrideProgramPath(u""); }
    qmtest::TempRoot root;
};

TEST_F(ShellSetupTest, StartupFolderKeepsOnlyVolumeAndButtonShortcuts) {
    ASSERT_TRUE(platform::CreateShortcut(u"\\Windows\\Startup\\vol.lnk", u"\"\\Windows\\VolumeCtl.exe\""));
    ASSERT_TRUE(platform::CreateShortcut(u"\\Windows\\Startup\\btn.lnk", u"\\Windows\\QMBTN.exe"));
    ASSERT_TRUE(platform::CreateShortcut(u"\\Windows\\Startup\\other.lnk", u"\\Windows\\explorer.exe"));
    root.WriteFile("Windows/Startup/notes.txt", "no shortcut");
    CleanStartupFolder();
    EXPECT_TRUE(platform::PathExists(u"\\Windows\\Startup\\vol.lnk"));
    EXPECT_TRUE(platform::PathExists(u"\\Windows\\Startup\\btn.lnk"));
    EXPECT_FALSE(platform::PathExists(u"\\Windows\\Startup\\other.lnk"));
    EXPECT_TRUE(platform::PathExists(u"\\Windows\\Startup\\notes.txt"));
}

// The x86 build asks the shell for its desktop folder, the PXA310 build names it.
TEST_F(ShellSetupTest, DesktopShortcutPointsAtThisProgram) {
    for (const TesselBuild* build : {&kX86InWallPanel, &kPxa310InWallPanel}) {
        platform::RemoveFile(u"\\Windows\\Desktop\\zqLauncher.lnk");
        CreateDesktopShortcut(*build);
        EXPECT_EQ(root.ReadFile("Windows/Desktop/zqLauncher.lnk"), "21#\"\\Windows\\tessel.exe\"") << build->targetCpu;
        std::u16string target;
        ASSERT_TRUE(platform::ResolveShortcut(u"\\Windows\\Desktop\\zqLauncher.lnk", target));
        EXPECT_EQ(target, u"\\Windows\\tessel.exe");
    }
}

}  // namespace
