// The shared records and text routines: the controller's MAC text, the XML texts, the record.
#include <gtest/gtest.h>

#include <cstring>

#include "drivers/netaudiodrv/macaddresstext.h"
#include "drivers/netaudiodrv/trackrecord.h"
#include "drivers/netaudiodrv/xmltext.h"
#include "platform/networkadapters.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Checks the text helpers and the track record in memory, with no real network hardware. The
// adapter helper builds entries for a fake adapter list, and the MAC helper turns a thrown text
// into an ordinary string, so success and failure are compared the same way. The XML tests feed
// short literals to the decoders, the token search and the value readers, and check results at the
// edges: empty, null, cut short or doubly escaped input. The last test fills a record, copies it
// and then changes the source.
platform::NetworkAdapter Adapter(const char* name, std::vector<std::uint8_t> mac, bool loopback = false) {
    platform::NetworkAdapter adapter;
    adapter.name = name;
    adapter.hardwareAddress = std::move(mac);
    adapter.loopback = loopback;
    return adapter;
}

std::string Mac() {
    try {
        return NarrowText(GetMACAddressText());
    } catch (CQMString& error) {
        return "error: " + NarrowText(error);
    }
}

TEST(MACAddressText, TheFirstAdapterGivesTwelveUpperCaseDigitsAndNoneGivesTheError) {
    {
        // Loopback comes first in the list and must be passed over, so the answer is eth0's
        // address and not twelve zeros. The inner scope ends this fake before the loop below sets
        // up its own.
        platform::FakeNetworkAdapters adapters(std::vector<platform::NetworkAdapter>{
            Adapter("lo", {0, 0, 0, 0, 0, 0}, true), Adapter("eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}),
            Adapter("eth1", {1, 2, 3, 4, 5, 6})});
        EXPECT_EQ(Mac(), "001A2B3C4D5E");
    }
    // Three different ways to have no usable adapter: no list at all, an empty list, and a list
    // with only loopback. All three must give the same error.
    for (const auto& list : {std::optional<std::vector<platform::NetworkAdapter>>{},
                             std::optional<std::vector<platform::NetworkAdapter>>{std::vector<platform::NetworkAdapter>{}},
                             std::optional<std::vector<platform::NetworkAdapter>>{{Adapter("lo", {0, 0, 0, 0, 0, 0}, true)}}}) {
        platform::FakeNetworkAdapters adapters(list);
        EXPECT_EQ(Mac(), "error: No network adapters found. MAC cannot be determined.");
    }
}

TEST(XmlText, EntitiesAreDecodedOnePassEachWithAmpersandsLast) {
    struct Case {
        const char16_t* text;
        const char* decoded;
    };
    // Ampersands go last so that a freed one is not read again: "&amp;lt;" holds no "&lt;" when
    // that entity is replaced, and then becomes "&lt;", not "<". The unfinished "&am" stays as it
    // is, and the result is wide even for an empty text.
    for (const Case& c : {Case{u"a &amp;amp; b", "a &amp; b"}, Case{u"&amp;lt;", "&lt;"},
                          Case{u"&lt;b&gt; &quot;Rock&quot; &apos;n&apos; roll", "<b> \"Rock\" 'n' roll"},
                          Case{u"&amp;amp;amp;", "&amp;amp;"}, Case{u"no entity &am", "no entity &am"}, Case{u"", ""}}) {
        const CQMString decoded = DecodeXmlEntities(CQMString(c.text));
        EXPECT_EQ(decoded.GetType(), CQMSTRING_WCHAR);
        EXPECT_EQ(NarrowText(decoded), c.decoded);
    }
    EXPECT_EQ(NarrowText(DecodeAmpersands(CQMString("Rock &amp; Roll &amp;amp; &lt;"))), "Rock & Roll &amp; &lt;");
}

TEST(XmlText, TheNextTokenIsTheEarliestOfItsMarks) {
    struct Case {
        const char* text;
        int withSpace;
        int at;  // -1: none
    };
    // A slash counts only together with the bracket after it: "ab/>c<" stops at 2, but "ab/c>"
    // passes the slash and stops at 4. A space is a mark only when the second argument is 1.
    for (const Case& c : {Case{"abc def", 0, -1}, Case{"abc def", 1, 3}, Case{"ab/>c<", 0, 2}, Case{"ab/c>", 0, 4},
                          Case{"x\"y<", 0, 1}, Case{"tail/", 0, -1}, Case{"", 1, -1}}) {
        const char* found = FindNextXmlToken(c.text, c.withSpace);
        EXPECT_EQ(found ? static_cast<int>(found - c.text) : -1, c.at) << c.text << " " << c.withSpace;
    }
    EXPECT_EQ(FindNextXmlToken(nullptr, 1), nullptr);
}

TEST(XmlText, TextBetweenIsSingleByteAndTrimmedAndQuotedValuesFollowTheirKey) {
    // The two UTF-8 bytes C3 A9 must come out as the single byte E9, while the blanks inside the
    // text stay and those around it go.
    const char* text = " \t\r\n Caf\xC3\xA9 Radio \n<next>";
    const CQMString between = TextBetween(text, std::strchr(text, '<'));
    EXPECT_EQ(between.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(std::string(static_cast<const char*>(const_cast<CQMString&>(between))), "Caf\xE9 Radio");
    EXPECT_TRUE(TextBetween(text, text).IsEmpty());
    EXPECT_TRUE(TextBetween(nullptr, text).IsEmpty());

    const char* station = R"(<station name="Jazz &amp; Blues" id="1234" br="128"/>)";
    // The value starts filled so that the failing calls can show they leave it alone. A found
    // value comes back raw, with "&amp;" still encoded, so decoding is left to the caller.
    CQMString value("kept");
    EXPECT_EQ(QuotedValueAfter(station, "id=", &value), 1);
    EXPECT_EQ(NarrowText(value), "1234");
    EXPECT_EQ(QuotedValueAfter(station, "name=", &value), 1);
    EXPECT_EQ(NarrowText(value), "Jazz &amp; Blues");
    value = "kept";
    EXPECT_EQ(QuotedValueAfter(station, "genre=", &value), 0);
    // A value whose closing quote is missing counts as not found, just like a missing key.
    EXPECT_EQ(QuotedValueAfter(R"(<a key="open)", "key=", &value), 0);
    EXPECT_EQ(NarrowText(value), "kept");
}

TEST(TrackRecord, StartsEmptyAndCopiesEveryField) {
    CTrackRecord record;
    EXPECT_EQ(record.id, -1);
    EXPECT_EQ(record.value1, -1);
    EXPECT_EQ(record.value2, -1);
    EXPECT_EQ(record.real, 0.0);
    EXPECT_FALSE(record.IsFixed());
    record.id = 4;
    record.text1 = "live";
    record.text2 = "ident";
    record.text3 = "a";
    record.text4 = "b";
    record.text5 = "c";
    record.value1 = 240;
    record.value2 = 7;
    record.text6 = "f";
    record.real = 1.5;
    const CTrackRecord copy = record;
    // Changing the source after the copy shows that the copy keeps its own text.
    record.text2 = "changed";
    EXPECT_TRUE(copy.IsFixed());
    EXPECT_EQ(copy.id, 4);
    EXPECT_TRUE(copy.text2 == "ident");
    for (const CQMString* text : {&copy.text3, &copy.text4, &copy.text5, &copy.text6}) EXPECT_FALSE(text->IsEmpty());
    EXPECT_EQ(copy.value1, 240);
    EXPECT_EQ(copy.value2, 7);
    EXPECT_EQ(copy.real, 1.5);
}

}  // namespace
