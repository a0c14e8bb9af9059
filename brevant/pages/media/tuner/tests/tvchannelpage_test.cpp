/*
 * Checks the TV channel page from both ends: page records pushed to it must change its title,
 * label and names, and commands given to it must leave as zone commands or page requests. Nothing
 * here waits for a fixed time. Push sends a second record behind the one under test and waits for
 * that one's notice, and SentOf does the same in the other direction with a fence record. Each
 * test calls Make first, which returns after the page's first request has arrived.
 */
#include "brevant/pages/media/tuner/tvchannelpage.h"

#include <cstdint>
#include <memory>
#include <mutex>

#include "brevant/pages/media/kit/tests/zonefixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "tests/support/channelrecords.h"

namespace {

using Ints = std::vector<std::int32_t>;
constexpr int kZone = zonetest::kZone;

// Takes the string by value because ConvertTochar changes it. The characters are copied into the
// result before that copy goes away.
std::string Str(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

class TvChannelPageTest : public zonetest::ZoneTest {
protected:
    void SetUp() override {
        zonetest::ZoneTest::SetUp();
        MakeHost(800, 480);
        MakeZone();
    }
    // The page was built on the host and the zone, so it leaves the host and is deleted before the
    // base class takes those down.
    void TearDown() override {
        if (tv) {
            host->RemoveChild(tv);
            delete tv;
        }
        zonetest::ZoneTest::TearDown();
    }
    // The page; its first request has reached the controller on return.
    CTvChannelPage* Make() {
        // Taken before the page exists, since making and placing it is what sends the first
        // request.
        const std::size_t from = Mark();
        tv = new CTvChannelPage(host.get(), zone.get(), {0, 0, 730, 420}, 0);
        host->AddChild(tv);
        EXPECT_TRUE(Arrived(CTvChannelPage::kMsgPageRequest, from));
        return tv;
    }
    // The controller sends the page a record; it has been handled on return (the zone's refresh
    // behind it has come).
    void Push(const qmtest::WireRecord& record) {
        // Cleared so that the refresh notice of an earlier Push cannot end the wait early. Waiting
        // for the refresh also works for records the page ignores, which leave no other trace.
        listener.calls.clear();
        controller.SendNow(qmtest::Frame({record, zonerecords::Ints(responder.Sink(), 4009, {})}));
        EXPECT_TRUE(PumpUntil([this] {
            return !listener.calls.empty() && listener.calls.back() == std::pair<int, int>(kZone, 0x80);
        }));
    }
    void PushPage(std::int32_t key, std::int32_t index, const std::vector<std::string>& names,
                  const std::string& title = "Cable") {
        Push(channelrecords::TvPage(tv->ID(), title, key, index, names));
    }
    // The ints of the records of that id the page sent since the mark.
    std::vector<Ints> SentOf(std::int16_t id, std::size_t from) {
        // The fence goes out behind whatever the page has sent; once it has arrived, so have those
        // records. An empty answer therefore means that nothing was sent, not that it is still on
        // its way.
        CQMMSG fence(0, 4781);
        const std::size_t mark = Mark();
        server.Send(&fence);
        EXPECT_TRUE(Arrived(4781, mark));
        std::vector<Ints> out;
        for (const qmtest::WireRecord& r : Sent(id, from)) {
            EXPECT_EQ(r.senderId, tv->ID());
            out.push_back(zonetest::IntsOf(r));
        }
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int k = 0; k < CTvChannelPage::kChannels; ++k) names.push_back(Str(tv->GetName(k)->GetText()));
        return names;
    }

    CTvChannelPage* tv = nullptr;
};

TEST_F(TvChannelPageTest, BeforeAnyReplyThePageShowsItsPlaceholdersAndAsksForTheCurrentPage) {
    Make();
    // Without a page key from a reply, 5038 stands in the key's place, with index 0.
    EXPECT_EQ(SentOf(CTvChannelPage::kMsgPageRequest, 0), (std::vector<Ints>{{kZone, 5038, 0}}));
    for (int k = 0; k < CTvChannelPage::kChannels; ++k) EXPECT_EQ(Str(tv->GetChannelButton(k)->GetText()), " ");
    EXPECT_EQ(Names(), (std::vector<std::string>{"TEST1", "TEST2", "TEST3", "TEST4", "TEST5", "TEST6", "TEST7",
                                                 "TEST8", "TEST9", "TEST0"}));
    EXPECT_EQ(Str(tv->GetPageLabel()->GetText()), "Page 0");
    // Buttons 1001-1005 stand right of the names, 1006-1010 left of them, row by row.
    EXPECT_GT(tv->GetChannelButton(0)->GetScreenRect().x, tv->GetName(0)->GetScreenRect().x);
    EXPECT_LT(tv->GetChannelButton(5)->GetScreenRect().x, tv->GetName(5)->GetScreenRect().x);
    EXPECT_LT(tv->GetChannelButton(0)->GetScreenRect().y, tv->GetChannelButton(1)->GetScreenRect().y);
}

TEST_F(TvChannelPageTest, APageReplySetsTitleLabelAndNamesAndAShortOneKeepsTheRest) {
    Make();
    // Index 2 is shown as page 3, and the eleventh name finds no row and is dropped.
    PushPage(7, 2, {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "beyond"});
    EXPECT_EQ(Str(tv->GetTitleLabel()->GetText()), "Cable");
    EXPECT_EQ(Str(tv->GetPageLabel()->GetText()), "Page 3");
    EXPECT_EQ(tv->GetPageKey(), 7);
    EXPECT_EQ(Names(), (std::vector<std::string>{"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"}));

    // Four names replace the first four rows; N4 to N9 stay from the reply before.
    PushPage(7, 3, {"A", "B", "C", "D"}, "Dish");
    EXPECT_EQ(Str(tv->GetTitleLabel()->GetText()), "Dish");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "N4", "N5", "N6", "N7", "N8", "N9"}));

    // Cut in the page index: nothing of it is taken.
    qmtest::WireRecord cut = channelrecords::TvPage(tv->ID(), "Cut", 9, 9, {"X"});
    cut.data.resize(cut.data.size() - 12);
    Push(cut);
    // Title and index are still those of the last whole reply, "Dish" and 3.
    EXPECT_EQ(Str(tv->GetTitleLabel()->GetText()), "Dish");
    EXPECT_EQ(tv->GetPageIndex(), 3);
    // Cut inside the third name: the two before it are taken.
    qmtest::WireRecord names = channelrecords::TvPage(tv->ID(), "Three", 9, 0, {"P", "Q", "long name here"});
    names.data.resize(names.data.size() - 6);
    Push(names);
    // The index came before the cut, so 0 is taken and shown as page 1. P and Q replace A and B,
    // while C and D remain.
    EXPECT_EQ(Str(tv->GetPageLabel()->GetText()), "Page 1");
    EXPECT_EQ(Names(), (std::vector<std::string>{"P", "Q", "C", "D", "N4", "N5", "N6", "N7", "N8", "N9"}));
}

// Zone commands are the button id plus 4019, so 1001 gives 5020 and 1016 gives 5035, followed by
// the key and index of the last reply. Ids 1017 and 999 lie outside the range and send nothing.
TEST_F(TvChannelPageTest, ButtonsAndCommandsBecomeZoneCommandsAndPageRequests) {
    Make();
    PushPage(7, 1, {});
    const std::size_t from = Mark();
    for (int id : {1007, 1001, 1010, 1014, 1015, 1016, 1017, 999}) tv->SendCommand(id);
    EXPECT_EQ(SentOf(CTvChannelPage::kMsgZoneCommand, from),
              (std::vector<Ints>{{kZone, 5026, 7, 1},
                                 {kZone, 5020, 7, 1},
                                 {kZone, 5029, 7, 1},
                                 {kZone, 5033, 7, 1},
                                 {kZone, 5034, 7, 1},
                                 {kZone, 5035, 7, 1}}));
    const std::size_t pages = Mark();
    for (int id : {1011, 1012, 1013}) tv->SendCommand(id);
    // Command 1011 asks for the same key at the next index, 1 + 1 = 2. The other two put 5031 and
    // 5032 in the key's place with index 0.
    EXPECT_EQ(SentOf(CTvChannelPage::kMsgPageRequest, pages),
              (std::vector<Ints>{{kZone, 7, 2}, {kZone, 5031, 0}, {kZone, 5032, 0}}));
}

// Adding 1 to INT32_MAX as a signed int is undefined in C++, so both the label and the next
// request need arithmetic that is defined to wrap.
TEST_F(TvChannelPageTest, TheLastPageIndexTheControllerCanNameWrapsOnTheNextPage) {
    Make();
    PushPage(7, INT32_MAX, {});
    EXPECT_EQ(Str(tv->GetPageLabel()->GetText()), "Page -2147483648");
    const std::size_t pages = Mark();
    tv->SendCommand(1011);
    EXPECT_EQ(SentOf(CTvChannelPage::kMsgPageRequest, pages), (std::vector<Ints>{{kZone, 7, INT32_MIN}}));
}

TEST_F(TvChannelPageTest, AZoneStateAtItsSinkAsksForThePageAgainAndOtherRecordsAreIgnored) {
    Make();
    PushPage(4, 0, {"Keep"});
    const std::size_t from = Mark();
    Push(zonerecords::Ints(tv->ID(), 4004, {kZone, 1}));
    Push(zonerecords::Ints(tv->ID(), 4079, {kZone, 1}));
    Push(zonerecords::Ints(tv->ID(), 4612, {1, 2, 3}));
    // Three records were addressed to the page, yet one new request results. The name stays until
    // a reply replaces it.
    EXPECT_EQ(SentOf(CTvChannelPage::kMsgPageRequest, from), (std::vector<Ints>{{kZone, 5038, 0}}));
    EXPECT_EQ(Names()[0], "Keep");
}

}  // namespace
