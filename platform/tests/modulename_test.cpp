#include "platform/modulename.h"

#include <gtest/gtest.h>

#include "platform/programpath.h"

namespace {

TEST(ModuleName, WindowsNamesAndNativeNamesMapBothWays) {
    struct Case {
        const char16_t* windows;
        const char* native;
    } cases[] = {
        {u"VARKEL.DLL", "libvarkel.so"},
        {u"GATEWAY.EXE", "gateway"},
        {u"BREVANT.EXE", "brevant"},
        {u"_VARKEL.DLL", "_libvarkel.so"},  // update files keep their underscore
        {u"_GATEWAY.EXE", "_gateway"},
        {u"DRIVERS\\KEVADRV.DLL", "DRIVERS/kevadrv.so"},
        {u"DRIVERS\\_DENONDRV.DLL", "DRIVERS/_denondrv.so"},
        {u"ZIVU.EXE", "zivu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::NativeModuleName(c.windows), c.native);
        EXPECT_EQ(platform::WindowsModuleName(c.native), c.windows);
    }
    EXPECT_EQ(platform::NativeModuleName(u"c:\\quillmont\\Varkel.dll"), "c:/quillmont/libvarkel.so");
    EXPECT_EQ(platform::NativeModuleName(u"ERRORS.LOG"), "ERRORS.LOG");  // not a module: unchanged
    EXPECT_EQ(platform::WindowsModuleName("tessel-pxa310"), u"TESSEL.EXE");  // the second build of one program
}

TEST(ProgramPath, TheProgramLiesInTheRootUnderItsWindowsName) {
    EXPECT_EQ(platform::ProgramPath(), u"\\PLATFORM_TESTS.EXE");
    platform::OverrideProgramPath(u"\\Windows\\brevant.exe");
    EXPECT_EQ(platform::ProgramPath(), u"\\Windows\\brevant.exe");
    platform::OverrideProgramPath(u"");
    EXPECT_EQ(platform::ProgramPath(), u"\\PLATFORM_TESTS.EXE");
}

}  // namespace
