// Paths servers and devices supply are reduced or refused; the shares' network paths are a
// folder tree below the root, found without case.
#include <gtest/gtest.h>

#include <fstream>

#include "common/suppliedpath.h"
#include "tests/support/temproot.h"

namespace {

TEST(SuppliedPathTest, APathIsReducedOrRefusedWhenItWouldLeaveItsFolder) {
    struct Case {
        const char* path;
        const char* reduced;  // null: refused
    };
    // Both slashes separate, empty and "." parts drop out, and the rest is joined with
    // backslashes: "a/./b//c.mp3" becomes "a\b\c.mp3". A leading separator, a colon, a line break
    // or a path with nothing left refuses the whole path.
    for (const Case& c : {Case{"Artist\\Album\\01.mp3", "Artist\\Album\\01.mp3"}, Case{"a/./b//c.mp3", "a\\b\\c.mp3"},
                          Case{"a\\..\\..\\etc\\passwd", nullptr}, Case{"..", nullptr}, Case{"\\\\host\\x", nullptr},
                          Case{"/etc/passwd", nullptr}, Case{"C:\\boot.ini", nullptr}, Case{"a\\D:\\b", nullptr},
                          Case{"a\\b\nc", nullptr}, Case{"", nullptr}, Case{".", nullptr}}) {
        SCOPED_TRACE(c.path);
        const auto reduced = ReduceSuppliedPath(c.path);
        if (c.reduced) {
            ASSERT_TRUE(reduced.has_value());
            EXPECT_EQ(*reduced, c.reduced);
        } else {
            EXPECT_FALSE(reduced.has_value());
        }
    }
    EXPECT_TRUE(IsPlainFileName("theme.dat"));
    for (const char* name : {"a\\b", "a/b", "..", ".", "c:x", ""}) EXPECT_FALSE(IsPlainFileName(name)) << name;
    // Length matters too: a name of 256 characters is refused even though each one is harmless.
    EXPECT_FALSE(IsPlainFileName(std::string(256, 'a')));
}

TEST(SuppliedPathTest, ANetworkPathIsListedAndOpenedBelowTheRootWithoutCase) {
    qmtest::TempRoot root;
    // The server is the first folder below NETWORK and the share the second. The lookups below
    // spell both in other cases than the disk does.
    root.WriteFile("NETWORK/server/Music/Artist/one.mp3", "ID3");
    root.WriteFile("NETWORK/server/Music/Artist/two.mp3", "ID3");
    EXPECT_EQ(ListNetworkFolder(u"\\\\SERVER\\music\\artist"), (std::vector<std::u16string>{u"one.mp3", u"two.mp3"}));
    EXPECT_TRUE(NetworkPathExists(u"\\\\server\\Music\\ARTIST\\One.mp3"));
    EXPECT_FALSE(NetworkPathExists(u"\\\\server\\Music\\Artist\\three.mp3"));
    // The mapped path has the case found on disk, so a plain ifstream can open it.
    const auto mapped = MapNetworkPath(u"\\\\server\\music\\artist\\one.mp3");
    ASSERT_TRUE(mapped.has_value());
    std::ifstream file(*mapped);
    std::string text;
    file >> text;
    EXPECT_EQ(text, "ID3");

    EXPECT_FALSE(MapNetworkPath(u"\\\\server\\Music\\..\\..\\..\\secret").has_value());
    // A server without a share is no path to a file, and a drive path is not a network path.
    EXPECT_FALSE(MapNetworkPath(u"\\\\server").has_value());
    EXPECT_FALSE(MapNetworkPath(u"C:\\Music\\one.mp3").has_value());
    // A refused folder lists as empty, just like one with no files.
    EXPECT_TRUE(ListNetworkFolder(u"\\\\server\\..\\x").empty());
}

}  // namespace
