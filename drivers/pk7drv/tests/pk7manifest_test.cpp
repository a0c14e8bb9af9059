// Manifests: no duplicates, no missing sources, and entries and manifests through a file.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "drivers/pk7drv/pk7manifest.h"
#include "tests/support/temproot.h"

namespace {

constexpr const char16_t* kIcon = u"C:\\QUILLMONT\\APPLET\\ICONS\\PLAY.PNG";
constexpr const char16_t* kSaved = u"C:\\QUILLMONT\\TABLET\\PK7\\MANIFEST.BIN";

class PK7Manifest : public testing::Test {
protected:
    PK7Manifest() {
        root.WriteFile("QUILLMONT/APPLET/ICONS/PLAY.PNG", "png");
        root.WriteFile("QUILLMONT/TABLET/PK7/MANIFEST.BIN", "");
    }
    qmtest::TempRoot root;
};

TEST_F(PK7Manifest, RefusesDuplicatesSilentlyAndMissingSourcesOutright) {
    CPK7Manifest manifest;
    EXPECT_TRUE(manifest.AddImage("PLAY", kIcon, 48, 32, 100));
    EXPECT_TRUE(manifest.AddImage("PLAY", kIcon, 48, 32, 100));
    EXPECT_EQ(manifest.Count(), 1);
    // The same picture at another size, or as a photo, is another entry; the case of a name counts.
    EXPECT_TRUE(manifest.AddImage("PLAY", kIcon, 36, 20, 100));
    EXPECT_TRUE(manifest.AddPhoto("PLAY", kIcon, 48, 32));
    EXPECT_TRUE(manifest.AddImage("play", kIcon, 48, 32, 100));
    EXPECT_EQ(manifest.Count(), 4);
    EXPECT_FALSE(manifest.AddImage("STOP", u"C:\\QUILLMONT\\APPLET\\ICONS\\STOP.PNG", 48, 32, 100));
    EXPECT_FALSE(manifest.AddFontPack(u"C:\\QUILLMONT\\TABLET\\PK7\\FONT_ENGLISH.DAT"));
    EXPECT_EQ(manifest.Count(), 4);
    const CPK7ManifestEntry& photo = manifest.Entry(2);
    EXPECT_EQ(photo.Type(), CPK7ManifestEntry::kPhoto);
    EXPECT_EQ(photo.Opacity(), 100);
    EXPECT_TRUE(manifest.Contains(*photo.Clone()));
    manifest.Clear();
    EXPECT_EQ(manifest.Count(), 0);
}

TEST_F(PK7Manifest, EntriesAndManifestsComeBackFromTheirFile) {
    root.WriteFile("QUILLMONT/TABLET/PK7/FONT_ENGLISH.DAT", "fonts");
    CPK7Manifest manifest;
    ASSERT_TRUE(manifest.AddImage("PLAY", kIcon, 48, 32, 75));
    ASSERT_TRUE(manifest.AddFontPack(u"C:\\QUILLMONT\\TABLET\\PK7\\FONT_ENGLISH.DAT"));
    ASSERT_TRUE(manifest.Add(std::make_unique<CPK7ManifestEntry>(CPK7ManifestEntry::kFlatImage, 10, 20, 100, 0x00FF8040u, "FLAT", kIcon)));
    {
        CQMFile file(kSaved);
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(manifest.Write(&file, 1));
    }
    CPK7Manifest read;
    read.AddImage("OLD", kIcon, 1, 1, 100);
    CQMFile file(kSaved);
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(read.Read(&file, 1));
    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(read.Entry(i).Equals(manifest.Entry(i))) << i;
    EXPECT_EQ(read.Entry(2).Background(), 0x00FF8040u);
    EXPECT_EQ(read.Entry(0).Name(), "PLAY");
}

TEST_F(PK7Manifest, ACutFileKeepsTheEntriesBeforeTheCut) {
    CPK7Manifest manifest;
    manifest.AddImage("A", kIcon, 1, 1, 100);
    manifest.AddImage("B", kIcon, 2, 2, 100);
    {
        CQMFile file(kSaved);
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(manifest.Write(&file, 1));
    }
    const std::string whole = root.ReadFile("QUILLMONT/TABLET/PK7/MANIFEST.BIN");
    root.WriteFile("QUILLMONT/TABLET/PK7/MANIFEST.BIN", whole.substr(0, whole.size() - 3));
    CPK7Manifest read;
    CQMFile file(kSaved);
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    EXPECT_FALSE(read.Read(&file, 1));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Entry(0).Name(), "A");
}

}  // namespace
