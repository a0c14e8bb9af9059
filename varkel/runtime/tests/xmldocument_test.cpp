#include "varkel/runtime/xmldocument.h"

#include <gtest/gtest.h>

#include <string>

#include "varkel/runtime/narrowtext.h"

namespace {

const char* kHistory =
    "<History><SECOND><MTU>0</MTU><DATE>12/17/2026 11:05:01</DATE><POWER>1520</POWER><VOLTAGE>1203</VOLTAGE>"
    "</SECOND><SECOND><MTU>0</MTU><POWER>1498</POWER></SECOND></History>";

TEST(XMLDocument, WalksTheTreeByNameChildAndParent) {
    XMLDocument document{CQMString(kHistory)};
    XMLElement* root = document.XMLRoot();
    ASSERT_NE(root, nullptr) << document.Error();
    EXPECT_EQ(NarrowText(root->Name()), "History");
    EXPECT_EQ(root->ParentXMLElement(), nullptr);
    ASSERT_TRUE(root->HasChildren());
    XMLElement* second = root->FirstChild();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(NarrowText(second->Name()), "SECOND");
    EXPECT_EQ(second->ParentXMLElement(), root);
    XMLElement* power = second->Item(CQMString("POWER"));
    ASSERT_NE(power, nullptr);
    EXPECT_FALSE(power->HasChildren());
    EXPECT_EQ(power->FirstChild(), nullptr);
    EXPECT_EQ(NarrowText(power->InnerText()), "1520");  // the first of that name, not the second's
    EXPECT_EQ(NarrowText(second->Item(CQMString("DATE"))->InnerText()), "12/17/2026 11:05:01");
    EXPECT_EQ(second->Item(CQMString("VMIN")), nullptr);
    // An element's text holds all text inside it, in document order.
    EXPECT_EQ(NarrowText(second->InnerText()), "012/17/2026 11:05:0115201203");
}

TEST(XMLDocument, TakesWideTextEntitiesAndUtf8) {
    XMLDocument document{CQMString(u"<LiveData><Name>Caf\u00e9 &amp; <![CDATA[<pump>]]></Name></LiveData>")};
    ASSERT_NE(document.XMLRoot(), nullptr) << document.Error();
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(document.XMLRoot()->FirstChild()->InnerText())),
              u"Caf\u00e9 & <pump>");
}

TEST(XMLDocument, TextThatIsNotWellFormedLeavesNoRootAndSaysWhy) {
    for (const char* text : {"", "<History><SECOND></History>", "<a>1</a><b/>", "<a>\xff</a>", "no markup",
                             "<History>&bogus;</History>", "<LiveData>"}) {
        XMLDocument document(text, std::char_traits<char>::length(text));
        EXPECT_EQ(document.XMLRoot(), nullptr) << text;
        EXPECT_FALSE(document.Error().empty()) << text;
    }
}

TEST(XMLDocument, DeepNestingIsFreedWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < 20000; ++i) text += "</a>";
    XMLDocument document(text.data(), text.size());
    ASSERT_NE(document.XMLRoot(), nullptr) << document.Error();
    EXPECT_EQ(NarrowText(document.XMLRoot()->InnerText()), "x");
}

}  // namespace
