#include "platform/modulefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/filesearch.h"
#include "platform/moduleversionnote.h"
#include "platform/utf8.h"
#include "tests/support/elfimage.h"
#include "tests/support/temproot.h"

namespace {

namespace fs = std::filesystem;
using platform::ModuleFileState;
using platform::ModuleKind;
using qmtest::ElfImage;
using qmtest::ElfKind;

TEST(ModuleFile, OnlyRegularFilesOfTheExpectedKindAreModules) {
    qmtest::TempRoot root;
    root.WriteFile("Q/_libvarkel.so", ElfImage(ElfKind::Library));
    root.WriteFile("Q/_gateway", ElfImage(ElfKind::Program));
    root.WriteFile("Q/DRIVERS/_text.so", "#!/bin/sh\nrm -rf /\n");
    root.WriteFile("Q/DRIVERS/_short.so", ElfImage(ElfKind::Library).substr(0, 20));
    std::string otherMachine = ElfImage(ElfKind::Library);
    otherMachine[18] ^= 0x7f;  // e_machine
    root.WriteFile("Q/DRIVERS/_other.so", otherMachine);
    std::string badHeaders = ElfImage(ElfKind::Program);
    badHeaders[16] = 3;        // ET_DYN: a program only when its program headers say so,
    badHeaders[32] = 0x40;     // and they claim to lie far beyond the end of the file
    badHeaders[56] = 0x7f;
    root.WriteFile("Q/DRIVERS/_headers", badHeaders);
    fs::create_directories(root.Path() / "Q/DRIVERS/_folder.so");
    fs::create_symlink(root.Path() / "Q/_libvarkel.so", root.Path() / "Q/DRIVERS/_link.so");

    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\_VARKEL.DLL", ModuleKind::Library), ModuleFileState::Module);
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\_GATEWAY.EXE", ModuleKind::Program), ModuleFileState::Module);
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\_VARKEL.DLL", ModuleKind::Program), ModuleFileState::NotModule);
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\_GATEWAY.EXE", ModuleKind::Library), ModuleFileState::NotModule);
    fs::copy_file("/proc/self/exe", root.Path() / "Q/_built");  // a real program of this build
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\_BUILT.EXE", ModuleKind::Program), ModuleFileState::Module);
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\_BUILT.EXE", ModuleKind::Library), ModuleFileState::NotModule);
    for (const char16_t* name : {u"_TEXT.DLL", u"_SHORT.DLL", u"_OTHER.DLL", u"_FOLDER.DLL", u"_LINK.DLL"})
        EXPECT_EQ(platform::CheckModuleFile(std::u16string(u"C:\\Q\\DRIVERS\\") + name, ModuleKind::Library),
                  ModuleFileState::NotModule)
            << platform::ToUtf8(name);
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\DRIVERS\\_MISSING.DLL", ModuleKind::Library), ModuleFileState::Missing);
    EXPECT_EQ(platform::CheckModuleFile(u"C:\\Q\\DRIVERS\\_HEADERS.EXE", ModuleKind::Program), ModuleFileState::NotModule);
}

TEST(ModuleFile, ReplacingPutsTheNewFileInPlaceAndFailingKeepsBoth) {
    qmtest::TempRoot root;
    root.WriteFile("Q/libvarkel.so", "old");
    root.WriteFile("Q/_libvarkel.so", "new");
    EXPECT_TRUE(platform::ReplaceModuleFile(u"C:\\Q\\_VARKEL.DLL", u"C:\\Q\\VARKEL.DLL"));
    EXPECT_EQ(root.ReadFile("Q/libvarkel.so"), "new");
    EXPECT_FALSE(fs::exists(root.Path() / "Q/_libvarkel.so"));

    root.WriteFile("Q/_gateway", "new");
    fs::create_directories(root.Path() / "Q/gateway/in-use");  // a folder cannot be replaced by a file
    EXPECT_FALSE(platform::ReplaceModuleFile(u"C:\\Q\\_GATEWAY.EXE", u"C:\\Q\\GATEWAY.EXE"));
    EXPECT_EQ(root.ReadFile("Q/_gateway"), "new");
    EXPECT_TRUE(fs::exists(root.Path() / "Q/gateway/in-use"));

    EXPECT_TRUE(platform::RemoveModuleFile(u"c:\\q\\_gateway.exe"));
    EXPECT_FALSE(platform::RemoveModuleFile(u"c:\\q\\_gateway.exe"));
}

TEST(FileSearch, PatternsMatchWithoutCaseWithStarsAndQuestionMarks) {
    struct Case {
        const char16_t* name;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"_KEVADRV.DLL", u"_*.DLL", true},  {u"_.DLL", u"_*.DLL", true},      {u"KEVADRV.DLL", u"_*.DLL", false},
        {u"_kevadrv.dll", u"_*.DLL", true},  {u"_A.DLL.OLD", u"_*.DLL", false}, {u"_A.DLL.DLL", u"_*.DLL", true},
        {u"AB", u"A?", true},                {u"A", u"A?", false},             {u"ABC", u"*", true},
        {u"", u"*", true},                   {u"", u"?", false},               {u"AXBXC", u"*X*C", true},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.matches);
}

TEST(FileSearch, FindsNativeModulesByTheirWindowsNames) {
    qmtest::TempRoot root;
    root.WriteFile("Quillmont/drivers/_kevadrv.so", "a");
    root.WriteFile("Quillmont/drivers/kevadrv.so", "b");
    root.WriteFile("Quillmont/drivers/_notes.txt", "c");
    fs::create_directories(root.Path() / "Quillmont/drivers/_sub.so");
    std::vector<platform::FoundFile> found = platform::FindModuleFiles(u"C:\\QUILLMONT\\DRIVERS\\_*.DLL");
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, u"_KEVADRV.DLL");
    EXPECT_FALSE(found[0].folder);
    EXPECT_EQ(found[1].name, u"_SUB.DLL");
    EXPECT_TRUE(found[1].folder);
    EXPECT_TRUE(platform::FindModuleFiles(u"C:\\QUILLMONT\\MISSING\\_*.DLL").empty());
}

}  // namespace

namespace {

// This test program carries a version block of its own, to be read back from a copy.
QM_MODULE_VERSION(1, 2, 3, 4);

std::string OwnImage() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ModuleFile, VersionComesFromTheVersionNoteOfAWholeFile) {
    qmtest::TempRoot root;
    const std::string image = OwnImage();
    root.WriteFile("app", image);
    root.WriteFile("cut", image.substr(0, image.size() - 64));  // the section table is at the end
    root.WriteFile("bare", ElfImage(ElfKind::Program));
    root.WriteFile("text", "1.2.3.4");
    platform::ModuleVersion version;
    ASSERT_TRUE(platform::ReadModuleVersion(u"\\APP.EXE", version));
    EXPECT_EQ(version.mostSignificant, 0x00010002u);
    EXPECT_EQ(version.leastSignificant, 0x00030004u);
    for (const char16_t* path : {u"\\CUT.EXE", u"\\BARE.EXE", u"\\TEXT.EXE", u"\\MISSING.EXE"})
        EXPECT_FALSE(platform::ReadModuleVersion(path, version)) << platform::ToUtf8(path);
}

}  // namespace
