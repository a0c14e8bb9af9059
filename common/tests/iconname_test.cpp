// Icon and station names become files inside their picture folder, or nothing.
#include <gtest/gtest.h>

#include "common/iconname.h"

namespace {

TEST(IconNameTest, ANameStaysInsideItsFolderOrIsRefused) {
    struct Case {
        const char16_t* name;
        const char16_t* reduced;  // null: refused
    };
    // Accepted names come back with slashes turned into backslashes and single-dot parts dropped.
    // A ".." part is refused even in MAIN\..\x, which would resolve to plain x inside the folder.
    for (const Case& c : {Case{u"MAIN\\96PT\\SOURCES\\TUNER", u"MAIN\\96PT\\SOURCES\\TUNER"}, Case{u"CNN", u"CNN"},
                          Case{u"Ch\u00e2ne 5/HD", u"Ch\u00e2ne 5\\HD"}, Case{u"a\\.\\b", u"a\\b"},
                          Case{u"..\\..\\QUILLMONT\\house", nullptr}, Case{u"MAIN\\..\\x", nullptr},
                          Case{u"C:\\Windows\\logo", nullptr}, Case{u"\\etc\\passwd", nullptr}, Case{u"/etc/passwd", nullptr},
                          Case{u"news\x01", nullptr}, Case{u"a\nb", nullptr}, Case{u"", nullptr}}) {
        const std::optional<std::u16string> reduced = ReduceIconName(c.name);
        if (c.reduced) {
            ASSERT_TRUE(reduced.has_value());
            EXPECT_EQ(*reduced, c.reduced);
        } else {
            // The length stands in for the name in the message, because a narrow stream has no
            // output operator for UTF-16 text.
            EXPECT_FALSE(reduced.has_value()) << std::u16string(c.name).size();
        }
    }
}

}  // namespace
