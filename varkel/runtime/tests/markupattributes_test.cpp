// Values taken from the lines of a media server's web reply, as its drivers read them.
#include <gtest/gtest.h>

#include "varkel/runtime/markupattributes.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// The name stays a plain pointer, so a null one reaches FindParam as it is.
std::string Param(const char* line, const char* name) { return NarrowText(FindParam(CQMString(line), name)); }

TEST(MarkupAttributes, FindParamTakesTheWholeAttributeOfThatName) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    // A name must match whole: mediaid does not count as id, and a line without id gives an empty
    // text. Unquoted values end at a space, at > or at />. An id=5 inside a quoted title is passed
    // over, so the real 7 and 8 are found. A value whose quote never closes comes back empty.
    for (const Case& c : {
             Case{R"(<column name="title" display="Blue Train" value="7"/>)", "display", "Blue Train"},
             Case{R"(<column name="title" display="Blue Train" value="7"/>)", "value", "7"},
             Case{R"(<Node mediaid="9" id="41" title='Heat' genre="Action">)", "id", "41"},
             Case{R"(<Node mediaid="9" title="Heat">)", "id", ""},
             Case{R"(<list offset=0 window=25 count=112>)", "window", "25"},
             Case{R"(<list offset=0 count=112/>)", "count", "112"},
             Case{R"(<a id = "3">)", "id", "3"},
             Case{R"(<a title="id=5 x" id="7">)", "id", "7"},
             Case{R"(<a title='say "id=5"' id=8>)", "id", "8"},
             Case{R"(<a display="">)", "display", ""},
             Case{R"(<a title="never closed>)", "title", ""},
             Case{R"(<a title)", "title", ""},
             Case{R"(<a title=)", "title", ""},
             Case{"", "id", ""},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Param(c.line, c.name), c.value);
    }
    EXPECT_EQ(Param(R"(<a id="1">)", ""), "");
    EXPECT_EQ(Param(R"(<a id="1">)", nullptr), "");
}

TEST(MarkupAttributes, KeysAreTakenBetweenTheirMarkers) {
    const CQMString row(R"(<row stacklink="mediabrowser.php?type0=id&amp;value0=1234&amp;mime=mp3">)");
    // The end marker is looked for after the start marker, so the earlier &amp is not taken. It
    // leaves out the semicolon and still matches.
    EXPECT_EQ(NarrowText(FindStringBetweenKeyLeft(row, "type0=id&amp;value0=", "&amp")), "1234");
    // Without the end marker the answer is empty, not the rest of the row.
    EXPECT_EQ(NarrowText(FindStringBetweenKeyLeft(row, "value0=", "none")), "");
    EXPECT_EQ(NarrowText(FindStringBetweenKeyLeft(row, "absent", "&amp")), "");
    EXPECT_EQ(NarrowText(FindStringBetweenKeyLeft(row, "", "&amp")), "");

    const CQMString artist(R"(<artist id="12">Simon &amp; Garfunkel</artist>)");
    // The text is only cut out, not decoded: &amp; stays as written.
    EXPECT_EQ(NarrowText(FindStringBetweenKeyRight(artist, ">", "</artist>")), "Simon &amp; Garfunkel");
    EXPECT_EQ(NarrowText(FindStringBetweenKeyRight(CQMString("<artist id=\"3\"></artist>"), ">", "</artist>")), "");
    // The only > here belongs to the end marker itself and must not serve as the start marker.
    EXPECT_EQ(NarrowText(FindStringBetweenKeyRight(CQMString("no tag here</artist>"), ">", "</artist>")), "");
    EXPECT_EQ(NarrowText(FindStringBetweenKeyRight(CQMString("</artist>"), ">", "</artist>")), "");
    EXPECT_EQ(NarrowText(FindStringBetweenKeyRight(artist, ">", "</album>")), "");
}

}  // namespace
