// The TuneIn directory's own XML reading and the OPML nodes made of it: cutting, trimming and
// entities, every error text, and each kind of outline with the entries it shows.
#include <gtest/gtest.h>

#include "drivers/netaudiodrv/tuneinopml.h"
#include "varkel/runtime/narrowtext.h"

namespace {

std::string Error(const char* xml) {
    try {
        ParseXmlTuneIn(xml);
    } catch (const CQMString& text) {
        return NarrowText(text);
    }
    return "";
}

OpmlNodesTuneIn Nodes(const char* xml) {
    OpmlNodesTuneIn nodes;
    BuildOpmlTuneIn(ParseXmlTuneIn(xml), nodes);
    return nodes;
}

std::vector<std::string> Lines(const COpmlTuneIn& node, int id) {
    std::vector<std::string> lines;
    for (const auto& entry : node.ListEntries(id)) {
        EXPECT_EQ(entry.id, id);
        lines.push_back(NarrowText(entry.title));
    }
    return lines;
}

TEST(TuneInXml, ElementsAreCutTrimmedAndDecoded) {
    const auto elements = ParseXmlTuneIn(
        "<?xml version=\"1.0\"?>\r\n<opml version=\"1\">\r\n<head><title>  Caf\xC3\xA9 &amp; Bar\t</title></head>"
        "<outline type=\"link\" text=\" Rock &lt;&gt; &quot;Roll&quot; &apos;n&apos; &amp;lt;\"/>\n</opml>");
    ASSERT_EQ(elements.size(), 4u) << "declarations and end tags give no element";
    EXPECT_EQ(NarrowText(elements[0].name), "opml");
    EXPECT_EQ(NarrowText(elements[0].Attribute("version")), "1");
    EXPECT_TRUE(elements[0].value.IsEmpty()) << "only white space follows the tag";
    EXPECT_EQ(NarrowText(elements[1].name), "head");
    EXPECT_EQ(NarrowText(elements[2].value), "Caf\xE9 & Bar") << "UTF-8 becomes single bytes, trimmed";
    EXPECT_EQ(NarrowText(elements[3].Attribute("text")), "Rock <> \"Roll\" 'n' &lt;");
    EXPECT_EQ(NarrowText(elements[3].AttributeOr("URL")), "");
    EXPECT_THROW(elements[3].Attribute("Text"), CQMString) << "names compare exactly";
}

TEST(TuneInXml, EachFaultHasItsText) {
    const std::pair<const char*, const char*> cases[] = {
        {"<outline text=\"a\"", "Invalid XML: No element closing tag found"},
        {"</body", "Invalid XML: No element closing tag found"},
        {"<>x</a>", "Invalid XML: Element name found empty"},
        {"< text=\"a\">x</a>", "Invalid XML: Element name found empty"},
        {"<a b=\"c>", "Invalid XML: Attribute value not found"},
        {"<a b=\"1\" b=\"2\">x</a>", "Duplicated attribute"},
        {"<a>", "Invalid XML: Element value not found"},
        {"<a b=\"1\"/>", "Invalid XML: Element value not found"},
        {"", ""},
        {"no tags at all", ""},
        {"<a>x</a>", ""},
        {"<a/>\n", "Invalid XML: Element value not found"},
    };
    for (const auto& [xml, text] : cases) EXPECT_EQ(Error(xml), text) << xml;
}

TEST(TuneInXml, OutlinesBecomeNodesWithTheirEntries) {
    const auto nodes = Nodes(
        "<body><outline text=\"No stations\" key=\"empty\"/>\n"
        "<outline type=\"link\" text=\"Music\" URL=\"http://opml.example/Browse.ashx?c=music\" key=\"music\" guide_id=\"c1\"/>\n"
        "<outline type=\"audio\" text=\"Jazz FM\" URL=\"http://opml.example/Tune.ashx?id=s1\" bitrate=\"128\" "
        "reliability=\"97\" guide_id=\"s1\" now_playing_id=\"s1\" image=\"http://img/s1.png\"/>\n"
        "<outline type=\"podcast\" text=\"Skipped\"/>\n<other text=\"Skipped\"/>\n</body>");
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->Kind(), COpmlTuneIn_Text::kKind);
    EXPECT_EQ(nodes[0]->ListEntries(5)[0].kind, 0);
    EXPECT_EQ(Lines(*nodes[0], 5), std::vector<std::string>{"No stations"});
    const auto& link = static_cast<const COpmlTuneIn_Link&>(*nodes[1]);
    EXPECT_EQ(NarrowText(link.url), "http://opml.example/Browse.ashx?c=music");
    EXPECT_EQ(NarrowText(link.guideId), "c1");
    EXPECT_EQ(link.ListEntries(6)[0].kind, 1);
    const auto& audio = static_cast<const COpmlTuneIn_Audio&>(*nodes[2]);
    EXPECT_EQ(audio.ListEntries(7)[0].kind, 19);
    EXPECT_EQ(audio.bitrate, 128);
    EXPECT_EQ(audio.reliability, 97);
    EXPECT_EQ(NarrowText(audio.guideId), "s1");
    EXPECT_EQ(NarrowText(audio.image), "http://img/s1.png");
    EXPECT_EQ(NarrowText(audio.genreId), "") << "absent attributes are empty";

    EXPECT_THROW(Nodes("<outline type=\"link\" text=\"No URL\"/>\n"), CQMString);
}

TEST(TuneInXml, AStationObjectTakesTheValuesUpToTheNextOutline) {
    const auto nodes = Nodes(
        "<outline type=\"object\" text=\"Jazz FM\">\n<station>\n<guide_id>s1</guide_id>\n<name>Jazz FM</name>\n"
        "<slogan>All jazz</slogan>\n<logo></logo>\n<phone>555 0100</phone>\n<description>Live &amp; loud</description>\n"
        "<frequency>101.1</frequency><location>Town</location><email>a@b</email><language>English</language>\n"
        "</station>\n</outline>\n<outline text=\"After\"/>\n</body>");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->Kind(), COpmlTuneIn_Object_Station::kKind);
    EXPECT_EQ(Lines(*nodes[0], 71), (std::vector<std::string>{"Jazz FM", "All jazz", "", "Live & loud", "", "Frequency: 101.1",
                                                              "Location: Town", "e-Mail: a@b", "Phone: 555 0100",
                                                              "Language: English", ""}));
    EXPECT_EQ(nodes[1]->Kind(), COpmlTuneIn_Text::kKind) << "the next outline is handled in its own turn";

    const auto few = Nodes("<outline type=\"object\" text=\"X\">\n<station><name>Jazz</name><phone>555</phone></station>\n</outline>\n");
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(Lines(*few[0], 71), (std::vector<std::string>{"Jazz", "Phone: 555", ""}));

    // An object not followed by its station gives nothing, and the element after it is passed.
    const auto none = Nodes("<outline type=\"object\" text=\"X\">\n<outline text=\"Passed\"/>\n<outline text=\"Kept\"/>\n</body>");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(Lines(*none[0], 1), std::vector<std::string>{"Kept"});
}

}  // namespace
