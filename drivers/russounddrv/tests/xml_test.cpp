// The media server's XML documents: the bytes written, what a received document reads as, the
// framing of the received bytes, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/russounddrv/sms3receiver.h"
#include "drivers/russounddrv/xmlpage.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceproducer.h"

using namespace std::string_literals;

namespace {

// The call log is static and shared between tests, so SetUp clears it; otherwise an assertion from
// an earlier test could satisfy Asserted.
class XMLTest : public testing::Test {
protected:
    void SetUp() override {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    void TearDown() override { CCallLog::Enable(false); }
    // Source and line are the literal arguments given to AssertWrap, such as "xml" and 317, not
    // real positions in a file, so moving code does not change them.
    static bool Asserted(const char* source, int line) {
        return CCallLog::Contains("AssertWrap(" + std::string(source) + ", " + std::to_string(line) + ")");
    }
    static CXMLPage Read(const std::string& text) { return CXMLPage(text.data(), static_cast<int>(text.size())); }
};

TEST_F(XMLTest, APageIsWrittenWithTheNewlinesOfTheProtocol) {
    CXMLPage page;
    CXMLData* event = page.AddElement("Event", "");
    event->AddChild("Command", "sendquery");
    event->AddChild("quantity", "25");
    EXPECT_EQ(page.Text(),
              "<?xml version=\"1.0\"?>\n<Event>\n<Command>sendquery</Command>\n<quantity>25</quantity>\n</Event>\n");
}

// The name contains a closing tag and a whole Command element. Escaping must keep it one value,
// both in the bytes written and when they are read back.
TEST_F(XMLTest, ValuesAreWrittenAsTextAndReadBack) {
    const std::string name = "</moodname><Command>deletemood</Command>&'\"";
    CXMLPage page;
    page.AddElement("Event", "")->AddChild("moodname", name);
    const std::string text = page.Text();
    EXPECT_EQ(text.find("<Command>"), std::string::npos);
    EXPECT_NE(text.find("&lt;/moodname&gt;&lt;Command&gt;deletemood&lt;/Command&gt;&amp;&apos;&quot;"), std::string::npos);
    const CXMLPage back = Read(text);
    std::string value;
    ASSERT_TRUE(back.GetText("MoodName", value));
    EXPECT_EQ(value, name);
    EXPECT_EQ(back.FindElement("Command"), nullptr);
}

// The line break before B is dropped as text ahead of an element; the one after it is left over as
// A's value and trimmed to nothing.
TEST_F(XMLTest, ADeclarationAndNestedLinesReadAsOneElementWithAChild) {
    const CXMLPage page = Read("<?xml version=\"1.0\"?>\r\n<A>\r\n<B>x</B>\r\n</A>\r\n");
    ASSERT_EQ(page.Count(), 1);
    const CXMLData* a = page.Element(0);
    EXPECT_EQ(a->Name(), "A");
    EXPECT_EQ(a->Value(), "");
    ASSERT_EQ(a->Count(), 1);
    EXPECT_EQ(a->Child(0)->Name(), "B");
    EXPECT_EQ(a->Child(0)->Value(), "x");
    EXPECT_EQ(page.Element(1), nullptr);
    EXPECT_EQ(a->Child(-1), nullptr);
}

// Searching the page finds the 7 in Item0 first. Getting the 8 needs a search that starts from
// Item1.
TEST_F(XMLTest, LookupsIgnoreCaseAndTakeTheFirstDepthFirst) {
    const CXMLPage page = Read("<Item0><IdSong>7</IdSong><Title>a</Title></Item0><Item1><IdSong>8</IdSong></Item1>");
    std::string text;
    ASSERT_TRUE(page.GetText("idsong", text));
    EXPECT_EQ(text, "7");
    EXPECT_FALSE(page.GetText("Artist", text));
    CXMLData* second = page.FindElement("ITEM1");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->GetText("idSong", text));
    EXPECT_EQ(text, "8");
}

// The outer A ends at the first closing tag, so its content is "<A>in". That inner tag has no end,
// so it stays as text. The remaining "out</A>" gives no element either, because "/A" is read as a
// name without a closing tag.
TEST_F(XMLTest, AnElementInsideOneOfItsNameIsCutAtTheFirstClosingTag) {
    const CXMLPage page = Read("<A><A>in</A>out</A>");
    ASSERT_EQ(page.Count(), 1);
    ASSERT_EQ(page.Element(0)->Count(), 0);
    EXPECT_EQ(page.Element(0)->Value(), "<A>in");
}

// The scan stops at B, so the complete C inside it is not picked up as a top-level element.
TEST_F(XMLTest, AMissingClosingTagEndsTheScanAndKeepsWhatCameBefore) {
    const CXMLPage page = Read("<A>1</A><B>2<C>3</C>");
    ASSERT_EQ(page.Count(), 1);
    EXPECT_EQ(page.Element(0)->Name(), "A");
    EXPECT_TRUE(Asserted("xml", 317));
}

TEST_F(XMLTest, AnOverLongValueStaysWholeWithAnAssertion) {
    const std::string value(300, 'v');
    const CXMLPage page = Read("<A>" + value + "</A>");
    ASSERT_EQ(page.Count(), 1);
    EXPECT_EQ(page.Element(0)->Value(), value);
    EXPECT_TRUE(Asserted("xml", 42));
}

class ReceiverTest : public XMLTest {
protected:
    CTraceProducer trace{CQMString("sms3")};
    std::vector<std::string> documents;
    // Must be declared after trace, which its initializer uses: members are constructed in order
    // of declaration.
    CSMS3Receiver receiver{trace, [this](const std::string& d) { documents.push_back(d); }};
    void Take(const std::string& bytes) { receiver.Take(bytes.data(), receiver.Room(bytes.size())); }
};

TEST_F(ReceiverTest, DocumentsEndAtTheByte17AndMayArriveInPieces) {
    Take("\r\n<A>1</A>\r\n\x17<B>");
    // The s suffix keeps the NUL inside the string; a plain literal would be cut there and the end
    // byte lost.
    Take("2</B>\0\x17"s);
    EXPECT_EQ(documents, (std::vector<std::string>{"<A>1</A>", "<B>2</B>"}));
    EXPECT_EQ(receiver.Size(), 0u);
}

// The whole first document is discarded, including the well-formed A in it.
TEST_F(ReceiverTest, ADocumentNotBeginningWithATagOnlyAsserts) {
    Take("junk<A>1</A>\x17<B>2</B>\x17");
    EXPECT_TRUE(Asserted("sms3i", 1776));
    EXPECT_EQ(documents, std::vector<std::string>{"<B>2</B>"});
}

// The first piece fills all but 7 bytes of the buffer, so 20 more do not fit. Room drops the
// unfinished document and grants the full 20.
TEST_F(ReceiverTest, AnOverrunEmptiesTheBufferAndTheNextDocumentStillArrives) {
    Take("<A>" + std::string(CSMS3Receiver::kBufferSize - 10, 'x'));
    EXPECT_EQ(receiver.Room(20), 20u);
    Take("<B>2</B>\x17");
    EXPECT_EQ(documents, std::vector<std::string>{"<B>2</B>"});
}

}  // namespace
