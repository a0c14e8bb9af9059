#include "brevant/core/launcherpath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/widetext.h"
#include "platform/programpath.h"
#include "tests/support/temproot.h"

namespace {

class LauncherPathTest : public ::testing::Test {
protected:
    LauncherPathTest() { platform::OverrideProgramPath(u"\\Program Files\\BREVANT.EXE"); }
    ~LauncherPathTest() override { platform::OverrideProgramPath(u""); }

    std::u16string Path() {
        CQMString path;
        EXPECT_TRUE(GetLauncherFilePath(path, CQMString("BREVANT.FONT")));
        return WideText(path);
    }

    qmtest::TempRoot root;
};

TEST_F(LauncherPathTest, FolderOfTheStartUpEntryOfTheMonitor) {
    root.WriteFile("registry.txt",
                   "Init\tLaunch10\tREG_SZ\t\\Elsewhere\\tessel.exe\n"
                   "Init\tLaunch20\tREG_SZ\tshell.exe\n"
                   "Init\tLaunch30\tREG_SZ\t\\Storage Card\\Apps\\Tessel.exe\n"
                   "Init\tLaunch40\tREG_SZ\t\\Other\\tessel.exe\n");
    EXPECT_EQ(Path(), u"\\Storage Card\\Apps\\BREVANT.FONT");
}

TEST_F(LauncherPathTest, EntriesAreReadWhileTheyExist) {
    root.WriteFile("registry.txt",
                   "Init\tLaunch20\tREG_SZ\tshell.exe\n"
                   "Init\tLaunch40\tREG_SZ\t\\Storage\\tessel.exe\n");
    EXPECT_EQ(Path(), u"\\Program Files\\BREVANT.FONT");
    root.WriteFile("NANDFlash/tessel", "program");
    EXPECT_EQ(Path(), u"\\NANDFlash\\BREVANT.FONT");
}

TEST_F(LauncherPathTest, AValueOfAnotherTypeEndsTheWalk) {
    root.WriteFile("registry.txt",
                   "Init\tLaunch20\tREG_DWORD\t7\n"
                   "Init\tLaunch30\tREG_SZ\t\\Storage\\tessel.exe\n");
    EXPECT_EQ(Path(), u"\\Program Files\\BREVANT.FONT");
    CQMString path("unchanged");
    EXPECT_FALSE(GetStartUpFilePath(path, CQMString("TESSEL.EXE"), u"TESSEL"));
    EXPECT_TRUE(path == "unchanged");
}

TEST_F(LauncherPathTest, TheStartUpEntryOfAnotherProgram) {
    root.WriteFile("registry.txt",
                   "Init\tLaunch20\tREG_SZ\tshell.exe\n"
                   "Init\tLaunch30\tREG_SZ\t\\Storage Card\\PoolSetup.exe\n");
    CQMString path;
    EXPECT_FALSE(GetStartUpFilePath(path, CQMString("TESSEL.EXE"), u"TESSEL"));
    ASSERT_TRUE(GetStartUpFilePath(path, CQMString("POOLSETUP.EXE"), u"POOLSETUP"));
    EXPECT_EQ(WideText(path), u"\\Storage Card\\POOLSETUP.EXE");
}

TEST_F(LauncherPathTest, ProgramPathsAndTheOldCopy) {
    CQMString program, one, two, browser;
    GetProgramPaths(&program, &one, &two, &browser);
    EXPECT_EQ(WideText(program), u"\\Program Files\\BREVANT.EXE");
    EXPECT_EQ(WideText(one), u"\\Program Files\\BREVANT.EX_");
    EXPECT_EQ(WideText(two), u"\\Program Files\\BREVANT.E__");
    EXPECT_EQ(WideText(browser), u"\\Program Files\\ZIVU.EXE");
    GetProgramPaths(nullptr, nullptr, nullptr, nullptr);

    root.WriteFile("Program Files/BREVANT.E__", "old copy");
    root.WriteFile("Program Files/BREVANT.EX_", "kept");
    DeleteOldProgramCopy();
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "Program Files/BREVANT.E__"));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "Program Files/BREVANT.EX_"));
}

TEST_F(LauncherPathTest, NoInitKeyAnswersFalse) {
    root.WriteFile("registry.txt", "SOFTWARE\\Other\tValue\tREG_SZ\tx\n");
    CQMString path("unchanged");
    EXPECT_FALSE(GetLauncherFilePath(path, CQMString("BREVANT.FONT")));
    EXPECT_TRUE(path == "unchanged");
}

}  // namespace
