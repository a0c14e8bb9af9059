/*
 * Checks where the root folder is and how Windows paths become native paths below it. TempRoot
 * supplies a root for its lifetime, and MapPath is then compared with the files placed there.
 */
#include "platform/rootfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/diskfile.h"
#include "tests/support/temproot.h"

namespace {

TEST(RootFolder, ReadFromTheEnvironmentAtEveryUse) {
    {
        // The block ends the temporary root's life, so the next check sees the environment as the
        // test run was given it.
        qmtest::TempRoot root;
        EXPECT_EQ(platform::RootFolder(), root.Path());
        EXPECT_EQ(platform::MapPath(u"\\windows\\version.txt"), root.Path() / "windows" / "version.txt");
    }
    // A run that sets QM_ROOT itself has no default to check.
    if (!std::getenv("QM_ROOT")) {
        EXPECT_EQ(platform::RootFolder(), std::filesystem::path("var"));
    }
}

TEST(RootFolder, WindowsPathsMapBelowTheRootWithoutCase) {
    qmtest::TempRoot root;
    root.WriteFile("NANDFlash/nk.bin", "image");
    root.WriteFile("Quillmont/Drivers/kevadrv.so", "");
    const std::filesystem::path r = root.Path();
    // Parts found on disk take the disk's spelling, a drive letter is dropped, and either slash
    // separates parts.
    struct Case {
        const char16_t* windows;
        std::filesystem::path native;
    } cases[] = {
        {u"\\NANDFLASH\\NK.BIN", r / "NANDFlash" / "nk.bin"},
        {u"C:\\QUILLMONT\\DRIVERS\\KEVADRV.SO", r / "Quillmont" / "Drivers" / "kevadrv.so"},
        {u"c:/quillmont/new.txt", r / "Quillmont" / "new.txt"},  // a new name keeps its spelling
        {u"DEFAULT.TXT", r / "DEFAULT.TXT"},                       // beside the program
        {u"\\a\\.\\b\\..\\c", r / "a" / "c"},
        {u"\\..\\..\\etc\\passwd", r / "etc" / "passwd"},  // never above the root
        {u"\\", r},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MapPath(c.windows), c.native) << c.native;
    EXPECT_TRUE(platform::PathExists(u"\\nandflash"));
    EXPECT_FALSE(platform::PathExists(u"\\nandflash\\other.bin"));
}

}  // namespace
