// One reply page made entries, as a running query reads it: the announced count against what
// the page carries, escaped values, converted texts and the skipped playlists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergedbproc.h"

namespace {

// Feeds one made-up reply line to a query in the given state and returns what ParseEntries says of
// it. The tests compare that result with the texts of the entries the query holds afterwards,
// since the two can differ. The state has to be set before parsing because it decides whether the
// page is accepted at all.
int Parse(int type, const std::string& items, std::vector<std::string>* texts = nullptr, int state = CImergeDBProc::kRunning) {
    auto query = std::make_shared<CImergeDBProc>(type, 2, 0);
    query->SetState(state);
    CImergeCommand reply;
    // No closing "~" is added, so the last value of a page ends with the line itself.
    const std::string line = "#server#@qm@B$ACK$B<OK><SEARCH><CACHE><LIST><MARKER>M1" + items;
    reply.SetReply(line.data(), static_cast<int>(line.size()));
    const int n = query->ParseEntries(reply, "<NAME>");
    // Texts are collected whatever the result was, as a page that falls short still leaves its
    // entries.
    if (texts)
        for (int i = 0; i < query->NData(); ++i) texts->push_back(query->Data(i)->Text());
    return n;
}

TEST(ImergeDBProcPage, AnnouncedCountAgainstTheEntries) {
    struct Case {
        int type;
        const char* items;
        int result;
        std::vector<std::string> texts;
    };
    // "<FOR>" is the announced count. Three announced and two present gives -1 but keeps both; a
    // missing count also gives -1, and a zero or negative one is returned as it is with nothing
    // read. "[Hidden]" is left out of the entries yet counted in the 3. Traced conversion:
    // "mes&#38;#38;#65;" becomes "mes&#38;#65;", then "mes&#65;", and the third pass makes "mesA";
    // "xy" stops after the second.
    const Case cases[] = {
        {1, "<FOR>2<AT>1<ID>5<NAME>Abba<AT>2<ID>6<NAME>Beatles", 2, {"Abba", "Beatles"}},
        {1, "<AT>1<NAME>Abba", -1, {}},
        {1, "<FOR>0", 0, {}},
        {1, "<FOR>-3<AT>1<NAME>Abba", -3, {}},
        {1, "<FOR>3<AT>1<NAME>Abba<AT>2<NAME>Beatles", -1, {"Abba", "Beatles"}},
        {1, "<FOR>1<AT>1<ID>5", -1, {}},
        {1, "<FOR>1<AT>1<NAME>A \\<b\\~ c&#38;d<ARTIST>x", 1, {"A \\<b\\~ c&d"}},
        {6, "<FOR>3<AT>1<ID>1<NAME>[Hidden]<AT>2<ID>2<NAME>Party<AT>3<ID>3<NAME>Quiet", 3, {"Party", "Quiet"}},
        {7, "<FOR>1<AT>1<ID>1<NAME>Song<ARTIST>Bj&#246;rk", 1, {"Song\tBj\xF6rk"}},
        {14, "<FOR>2<AT>4<NAME>Zed<ARTIST>Abba<AT>5<NAME>Alpha<ARTIST>Beatles", 2, {"Abba\tZed", "Beatles\tAlpha"}},
        // Every text is converted twice, an album name beginning "MES" once more.
        {2, "<FOR>1<AT>1<NAME>mes&#38;#38;#65;", 1, {"mesA"}},
        {2, "<FOR>1<AT>1<NAME>xy&#38;#38;#65;", 1, {"xy&#65;"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        EXPECT_EQ(Parse(c.type, c.items, &texts), c.result) << c.items;
        EXPECT_EQ(texts, c.texts) << c.items;
    }
    // A query that is not loading takes no page; one cancelled meanwhile keeps it.
    EXPECT_EQ(Parse(1, "<FOR>1<AT>1<NAME>Abba", nullptr, CImergeDBProc::kDone), -1);
    EXPECT_EQ(Parse(1, "<FOR>1<AT>1<NAME>Abba", nullptr, CImergeDBProc::kDiscard), 1);
}

TEST(ImergeDBProcPage, EscapedValueEndsAtAnUnescapedMark) {
    std::string value;
    EXPECT_EQ(CImergeDBProc::FindEscapedValue("<NAME>a\\<b<ID>", "<NAME>", value), 1);
    // The backslash stays in the value; it only keeps the mark behind it from ending the value.
    EXPECT_EQ(value, "a\\<b");
    EXPECT_EQ(CImergeDBProc::FindEscapedValue("<NAME>tail", "<NAME>", value), 1);
    // With no closing mark, the end of the text ends the value.
    EXPECT_EQ(value, "tail");
    EXPECT_EQ(CImergeDBProc::FindEscapedValue("<NAME>x~", "<ID>", value), 0);
    EXPECT_EQ(value, "tail");
}

TEST(ImergeDBProcPage, DisposableTypes) {
    // These six types report 0; the numbers below, -1 and 4062 among them, report 1.
    for (int type : {0, 1, 2, 6, 13, 15}) EXPECT_EQ(CImergeDBProc(type, 0, 0).IsDisposable(), 0) << type;
    for (int type : {-1, 3, 4, 5, 7, 12, 14, 16, 17, 4062}) EXPECT_EQ(CImergeDBProc(type, 0, 0).IsDisposable(), 1) << type;
}

}  // namespace
