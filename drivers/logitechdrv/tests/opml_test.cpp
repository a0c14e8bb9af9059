// The network music service's menu pages read into a node's children, the derived kinds and
// lifetimes, and the browse and picture answers the panels read.
#include <gtest/gtest.h>

#include <string>

#include "common/qmmsg.h"
#include "drivers/logitechdrv/opml.h"
#include "platform/clock.h"
#include "tests/support/camerasim/camerasim.h"
#include "varkel/runtime/narrowtext.h"

namespace {

std::string Answer(const std::string& body, const std::string& head = "") {
    return "HTTP/1.1 200 OK\r\n" + head + "Content-Type: text/xml\r\n\r\n" + body;
}

struct Parsed {
    COPML root{"Rhapsody Home", "/api/rhapsody/v1/opml", "", nullptr};
    COPML* page;
    explicit Parsed(const std::string& answer, bool sub = false) : page(&root) {
        if (sub) {
            const std::string link = Answer(R"(<outline text="Sub" type="link" url="/api/sub" />)");
            root.Parse(link.data(), static_cast<int>(link.size()));
            page = root.Children().front().get();
        }
        page->Parse(answer.data(), static_cast<int>(answer.size()));
    }
    const COPML& Child(std::size_t i) const { return *page->Children().at(i); }
};

TEST(OPMLTest, EntriesBackToBackWithTheirAttributesCleanedAndCut) {
    const std::string body =
        R"(<opml><body><outline text="Genres" type="link" url="http://sn.example:80/api/rhapsody/v1/genres"/>)"
        R"(<outline text="Rock &amp; Roll&quot;" type="audio" URL="/api/t?trackId=7" image="http://i/x.jpg" duration="200"/>)"
        R"(<outline TEXT="Caf)" "\xC3\xA9" R"(" TYPE="playlist" URL="/api/p"/><outline text="" type="audio" url="/api/none"/>)"
        R"(<outline text="Station" type="link" url="/api/s?stationToken=AB12" />)"
        R"(<outline text="Auto" type="link" url="/api/a" autoplays="1" /><outline text="Made" url="/api/create?x" autoplays="1" />)"
        R"(<outline text="Bare" /></body></opml>)";
    Parsed parsed(Answer(body));
    ASSERT_EQ(parsed.page->Children().size(), 7u) << "the entry without text is skipped";
    EXPECT_EQ(parsed.Child(0).Text(), "Genres");
    EXPECT_EQ(parsed.Child(0).Url(), "/api/rhapsody/v1/genres");
    EXPECT_EQ(parsed.Child(0).Kind(), COPML::kOpens);
    EXPECT_EQ(parsed.Child(1).Text(), "Rock & Roll");
    EXPECT_EQ(parsed.Child(1).Kind(), 22);
    EXPECT_EQ(parsed.Child(1).Duration(), 200000);
    EXPECT_EQ(parsed.Child(2).Text(), "Caf\xE9") << "UTF-8 read into the 8-bit text";
    EXPECT_EQ(parsed.Child(2).Kind(), 7);
    EXPECT_EQ(parsed.Child(3).StationToken(), "AB12");
    EXPECT_EQ(parsed.Child(3).Kind(), 6 + 1);
    EXPECT_EQ(parsed.Child(4).Kind(), 6) << "autoplays plays whatever the type";
    EXPECT_EQ(parsed.Child(5).Kind(), 1) << "but not a url that creates";
    EXPECT_EQ(parsed.Child(6).Kind(), 0) << "no url";
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(parsed.Child(i).Id(), static_cast<int>(i) + 1);
}

TEST(OPMLTest, HeadingsLongValuesAndACutPage) {
    const std::string longText(20005, 'x');
    const std::string body = R"(<outline text="Rock"><outline text="In Rock" url="/api/r" /></outline>)"
                             R"(<outline text=")" + longText + R"(" url="/api/l" /><outline text="Half" url="/api/h")";
    Parsed parsed(Answer(body));
    ASSERT_EQ(parsed.page->Children().size(), 2u) << "the tag without its \">\" ends the scan";
    EXPECT_EQ(parsed.Child(0).Heading(), "Rock");
    EXPECT_EQ(parsed.Child(1).Heading(), "") << "the heading ends with its outline";
    EXPECT_EQ(parsed.Child(1).Text().size(), COPML::kMaxValue);
}

TEST(OPMLTest, LifetimeFromTheCacheHeader) {
    const std::string entry = R"(<outline text="A" url="/api/a" />)";
    struct Case {
        std::string head;
        bool sub;
        int lifetime;
    };
    for (const Case& c : {Case{"", true, 5}, Case{"Cache-Control: 30\r\n", true, 30}, Case{"Cache-Control: no-cache\r\n", true, 0},
                          Case{"Cache-Control: no-cache\r\n", false, 60}, Case{"Cache-Control:   90\r\n", false, 90}}) {
        Parsed parsed(Answer(entry, c.head), c.sub);
        EXPECT_EQ(parsed.page->Lifetime(), c.lifetime) << c.head;
    }
}

TEST(OPMLTest, LoadedListsAgeAndSearchesReloadForANewQuery) {
    platform::FakeClock clock;
    Parsed parsed(Answer(R"(<outline text="Find" type="search" url="/api/s?q={QUERY}" />)", "Cache-Control: 10\r\n"));
    COPML& search = *parsed.page->Children().front();
    EXPECT_EQ(search.Kind(), COPML::kSearch + COPML::kOpens);
    EXPECT_FALSE(search.IsLoaded("two words", true));
    EXPECT_EQ(search.RequestURL(), "/api/s?q=two+words");
    const std::string found = Answer(R"(<outline text="Hit" url="/api/t?trackId=1" />)", "Cache-Control: 10\r\n");
    search.Parse(found.data(), static_cast<int>(found.size()));
    search.SetLoaded(1);
    EXPECT_TRUE(search.IsLoaded("two words", true)) << "the same query needs no reload";
    const int hit = search.Children().front()->Id();
    EXPECT_FALSE(search.IsLoaded("other", true));
    EXPECT_EQ(parsed.root.Find(hit), nullptr) << "the old results are gone";

    parsed.root.SetLoaded(1);
    clock.Advance(60 * 60000);
    EXPECT_TRUE(parsed.root.IsLoaded("", true)) << "an hour is the root's lifetime";
    clock.Advance(60001);
    EXPECT_FALSE(parsed.root.IsLoaded("", true));
    EXPECT_TRUE(parsed.root.Children().empty());
}

TEST(OPMLTest, BrowseAnswerNamesThePathThenTheChildren) {
    Parsed parsed(Answer(R"(<outline text="Song" type="audio" url="/api/t?trackId=1" /><outline text="More" url="/api/m" />)"), true);
    EXPECT_TRUE(parsed.root.Contains(parsed.page));
    EXPECT_EQ(parsed.root.Find(parsed.page->Id()), parsed.page);
    CQMMSG record(1, 4053);
    parsed.page->WriteBrowse(record);
    record.ResetRead();
    EXPECT_EQ(record.X_GetInt(), 2);
    EXPECT_EQ(record.X_GetInt(), 0);
    EXPECT_EQ(NarrowText(record.GetString()), "Rhapsody Home");
    EXPECT_EQ(record.X_GetInt(), 1);
    EXPECT_EQ(NarrowText(record.GetString()), "Sub");
    EXPECT_EQ(record.X_GetInt(), 2);
    EXPECT_EQ(record.X_GetInt(), 2);
    EXPECT_EQ(record.X_GetInt(), 6);
    EXPECT_EQ(NarrowText(record.GetString()), "Song");
    EXPECT_EQ(record.X_GetInt(), 3);
    EXPECT_EQ(record.X_GetInt(), 1);
    EXPECT_EQ(NarrowText(record.GetString()), "More");
}

TEST(OPMLTest, ImageAnswerOnlyForAReadableJPEG) {
    COPML node("Song", "/api/t", "audio", nullptr);
    const std::vector<std::uint8_t> jpeg = qmtest::CameraPicture(0, 40, 30, {10, 200, 10});
    node.SetImage(jpeg.data(), static_cast<int>(jpeg.size()));
    CQMMSG picture(1, 4053);
    node.WriteImage(picture);
    picture.ResetRead();
    EXPECT_EQ(picture.X_GetInt(), static_cast<int>(jpeg.size()));
    EXPECT_EQ(picture.X_GetInt(), 40);
    EXPECT_EQ(picture.X_GetInt(), 30);
    EXPECT_EQ(picture.X_GetInt(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(picture.DataAtPosition(), picture.DataAtPosition() + jpeg.size()), jpeg);
    const std::uint8_t junk[] = {0xFF, 0xD8, 1, 2, 3};
    node.SetImage(junk, sizeof junk);
    CQMMSG empty(1, 4053);
    node.WriteImage(empty);
    EXPECT_EQ(empty.DataSize(), 0);
}

}  // namespace
