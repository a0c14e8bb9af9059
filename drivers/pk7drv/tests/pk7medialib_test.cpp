// The remote's music library lists and audio service levels against scripted core answerers,
// drawn onto the simulated remote.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "drivers/pk7drv/pk7audioservicewnd.h"
#include "drivers/pk7drv/pk7medialibwnd.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "drivers/pk7drv/pk7stackwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7musickit.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using pk7test::Lines;
using pk7test::Reply;

class PK7MediaLib : public pk7test::MusicFixture {
protected:
    void SetUp() override {
        MusicFixture::SetUp();
        stack = std::make_unique<CPK7StackWindow>(page.get(), page->ClientRect());
    }
    void TearDown() override {
        stack.reset();
        MusicFixture::TearDown();
    }
    // A list of the type on the stack; the core answers its row count as told.
    CPK7MediaLibWnd* Open(int type, int param1 = 0, int param2 = 0) {
        stack->Push(stack->Current(), std::make_unique<CPK7MediaLibWnd>(page.get(), page->ClientRect(), &client, &music, stack.get(),
                                                                        type, param1, param2));
        return List();
    }
    CPK7MediaLibWnd* List() const { return dynamic_cast<CPK7MediaLibWnd*>(stack->Current()); }
    // The list's rows: 4065 with the count and, for the lettered lists, the letter counts.
    static void Rows(CPK7MediaLibWnd* list, int rows, const std::vector<int>& letters = {}) {
        std::vector<int> ints{rows};
        ints.insert(ints.end(), letters.begin(), letters.end());
        CQMMSG reply = Reply(list->SinkID(), 4065, ints);
        list->OnRecord(&reply);
    }
    // The row commands handed to the core (the rows drawn ask for their texts as well).
    Lines Commands() const {
        Lines commands;
        for (const std::string& r : core.records)
            if (r.rfind("4318 ", 0) == 0) commands.push_back(r);
        return commands;
    }
    static std::vector<std::string> Texts(const CPK7ListWnd& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.Count(); ++i) texts.push_back(NarrowText(list.Item(i)->Text()));
        return texts;
    }

    CPK7ServerClient client;
    std::unique_ptr<CPK7StackWindow> stack;
};

TEST_F(PK7MediaLib, TheRootMenuHasGenresOnlyWithItsFlagThenTheServicesWithTheirKindsPictures) {
    music.AddService(5, 1001, "Radio");
    music.AddService(6, 1011, "Tune");
    music.AddService(7, 1234, "Other");
    struct Case {
        int flags;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{0, {"Artists", "Albums", "Playlists", "Radio", "Tune", "Other"}},
                          Case{CPK7MediaLibWnd::kHasGenres, {"Artists", "Albums", "Playlists", "Genre", "Radio", "Tune", "Other"}}}) {
        music.SetMP3Flags(c.flags);
        CPK7MediaLibWnd root(page.get(), page->ClientRect(), &client, &music, stack.get(), 0, 0, 0);
        EXPECT_EQ(Texts(root), c.texts) << c.flags;
        const int first = static_cast<int>(c.texts.size()) - 3;
        std::vector<std::string> pictures;
        for (int i = 0; i < root.Count(); ++i) pictures.push_back(NarrowText(root.Item(i)->Picture()));
        EXPECT_EQ(pictures.back(), "");
        EXPECT_EQ(pictures[first], "PANDORA");
        EXPECT_EQ(pictures[first + 1], "TUNEIN");
        EXPECT_EQ(pictures[0], "ARTIST");
        const auto* radio = dynamic_cast<const CPK7MediaItem*>(root.Item(first));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->Value1(), 1000);
        EXPECT_EQ(radio->Value2(), 1001);
        EXPECT_EQ(radio->Value3(), 5);
        EXPECT_EQ(radio->PictureSet(), 2);
    }
    EXPECT_TRUE(core.records.empty());
}

TEST_F(PK7MediaLib, ATypedListAsksForItsRowsShowsItsLoadingAndReadsTheLetterCounts) {
    music.SetMP3Flags(CPK7MediaLibWnd::kReportsLoading);
    CPK7MediaLibWnd* list = Open(1);
    EXPECT_EQ(core.records, (Lines{"4064 " + std::to_string(list->SinkID()) + ": 1 0 0 42"}));
    ASSERT_NE(list->LoadingBar(), nullptr);
    ASSERT_NE(list->LoadingText(), nullptr);
    EXPECT_EQ(list->LoadingText()->Text(), CQMString("Loading..."));
    // Centred in a band of 60: the text on top, the bar of 10 inset 20 below it.
    const CQMRect area = page->ClientRect();
    const int band = area.y + (area.height - 60) / 2;
    EXPECT_EQ(list->LoadingText()->Rect(), CQMRect(area.x, band, area.width, 32));
    EXPECT_EQ(list->LoadingBar()->Rect(), CQMRect(area.x + 20, band + 32 + 9, area.width - 40, 10));
    CQMMSG status = Reply(list->SinkID(), 4010, {50}, {"Half way"});
    client.Receive(status);
    EXPECT_EQ(list->LoadingText()->Text(), CQMString("Half way"));
    EXPECT_EQ(list->LoadingBar()->Percent(), 50);
    // 27 letter counts: 2 rows without a letter, 3 of A, 0 of B, 5 of C, then one each.
    std::vector<int> letters{2, 3, 0, 5};
    for (int i = 4; i < 27; ++i) letters.push_back(1);
    Rows(list, 33, letters);
    EXPECT_EQ(list->Count(), 33);
    EXPECT_EQ(list->LoadingBar(), nullptr);
    EXPECT_EQ(list->LoadingText(), nullptr);
    EXPECT_EQ(list->Children().size(), 0u);
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
    ASSERT_EQ(list->VisibleRows(), 5);
    // Letter, then the top row and the letter it shows; past the end the last full page.
    for (const auto& [letter, top, shown] : std::vector<std::tuple<int, int, int>>{{3, 5, 3}, {1, 2, 1}, {26, 28, 22}, {0, 0, 0}}) {
        list->GoToLetter(letter);
        EXPECT_EQ(list->Top(), top) << letter;
        EXPECT_EQ(list->Letter(), shown) << letter;
    }
}

TEST_F(PK7MediaLib, RowCountsOutOfRangeAndRecordsThatEndEarly) {
    CPK7MediaLibWnd* list = Open(2);
    Rows(list, -1);
    EXPECT_EQ(list->Count(), 0);
    // Count 0 on a lettered list still reads its counts; a record that ends early keeps them.
    Rows(list, 0, {4, 1});
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Letter(), 0);
    CPK7MediaLibWnd* many = Open(6);
    Rows(many, 100001);
    EXPECT_EQ(many->Count(), CPK7MediaLibWnd::kMostRows);
    EXPECT_NE(TraceLog().find("cut to 100000"), std::string::npos);
    // A status without its text.
    CPK7MediaLibWnd* typed = Open(12, 3);
    CQMMSG empty(static_cast<std::int16_t>(typed->SinkID()), 4065);
    typed->OnRecord(&empty);
    EXPECT_EQ(typed->Count(), 0);
    EXPECT_EQ(core.records.back(), "4064 " + std::to_string(typed->SinkID()) + ": 12 3 0 42");
}

TEST_F(PK7MediaLib, EachRowAsksOnceWhenFirstDrawnAndATabSplitsItIntoTwoLines) {
    qmtest::AnswerMusicRows(core);
    CPK7MediaLibWnd* list = Open(2);
    Rows(list, 4);
    core.records.clear();
    EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Row 0", "Row 1", "Only", ""}));
    EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Row 0", "Row 1", "Only", ""}));
    ASSERT_EQ(core.records.size(), 4u);
    for (int row = 0; row < 4; ++row) EXPECT_NE(core.records[static_cast<std::size_t>(row)].find(": 2 0 0 " + std::to_string(row) + " 42"), std::string::npos);
    const auto* first = dynamic_cast<const CPK7SortItem*>(list->Item(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SecondLine(), CQMString("By 0"));
    EXPECT_EQ(first->SecondID(), 20);
    EXPECT_FALSE(first->IsRegistered());
    EXPECT_EQ(dynamic_cast<const CPK7SortItem*>(list->Item(2))->SecondLine(), CQMString());
    // The late answer of a row that was drawn early redraws the remote.
    auto* late = dynamic_cast<CPK7SortItem*>(list->Item(3));
    Forget();
    CQMMSG answer = Reply(late->SinkID(), 4067, {1, 2}, {});
    late->OnRecord(&answer);
    EXPECT_TRUE(late->IsLoaded());
    EXPECT_EQ(late->FirstID(), 1);
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
    // The two-line row: the text in white, the second line in grey below it.
    Forget();
    list->RedrawNow();
    const Lines drawn = Drawn();
    const auto has = [&](const std::string& part) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("FFFFFF Row 0")) << ::testing::PrintToString(drawn);
    EXPECT_TRUE(has("C8C8C8 By 0"));
    EXPECT_TRUE(has("FFFFFF Only"));
    EXPECT_EQ(core.records.size(), 4u);
}

TEST_F(PK7MediaLib, TheFirstTouchShowsAddAndPlayAndTheSecondOpensTheNextList) {
    qmtest::AnswerMusicRows(core);
    CPK7MediaLibWnd* artists = Open(1);
    Rows(artists, 2, std::vector<int>(27, 0));
    Texts(*artists);
    artists->Select(1);
    EXPECT_EQ(page->SoftKey(0), CQMString("ADD"));
    EXPECT_EQ(page->SoftKey(1), CQMString("PLAY"));
    EXPECT_EQ(List(), artists);
    artists->Select(1);
    CPK7MediaLibWnd* albums = List();
    ASSERT_NE(albums, artists);
    EXPECT_EQ(albums->Type(), 4);
    EXPECT_EQ(albums->Param1(), 11);
    EXPECT_EQ(albums->Param2(), 0);
    EXPECT_EQ(artists->Selected(), -1);
    EXPECT_EQ(page->SoftKey(0), CQMString());
    EXPECT_EQ(core.records.back(), "4064 " + std::to_string(albums->SinkID()) + ": 4 11 0 42");
    // An artist's album opens its tracks by both ids; the album list opens by the second id.
    Rows(albums, 1);
    Texts(*albums);
    albums->Select(0);
    albums->Select(0);
    EXPECT_EQ(List()->Type(), 5);
    EXPECT_EQ(List()->Param1(), 10);
    EXPECT_EQ(List()->Param2(), 20);
    CPK7MediaLibWnd* all = Open(2);
    Rows(all, 1, std::vector<int>(27, 0));
    Texts(*all);
    all->Select(0);
    all->Select(0);
    EXPECT_EQ(List()->Type(), 12);
    EXPECT_EQ(List()->Param1(), 20);
    // Tracks open nothing and the root menu opens on the first touch.
    CPK7MediaLibWnd* tracks = List();
    Rows(tracks, 1);
    tracks->Select(0);
    tracks->Select(0);
    EXPECT_EQ(List(), tracks);
    CPK7MediaLibWnd* root = Open(0);
    root->Select(2);
    EXPECT_EQ(List()->Type(), 6);
    EXPECT_EQ(root->Selected(), -1);
    // Showing a list again sets its selection's labels again.
    List()->Select(-1);
    page->SetSoftKeys(CQMString("X"), CQMString("Y"), false);
    List()->OnShow(true);
    EXPECT_EQ(page->SoftKey(0), CQMString());
}

TEST_F(PK7MediaLib, TheMiddleAndRightKeysQueueTheRowsCommandWithThePressedKeyAndTheRowBlinking) {
    CPK7MediaLibWnd* albums = Open(2);
    Rows(albums, 3, std::vector<int>(27, 0));
    EXPECT_FALSE(albums->OnKeyDown(3001));
    EXPECT_FALSE(albums->OnKeyUp(3001));
    albums->Select(1);
    Forget();
    core.records.clear();
    struct Case {
        int key;
        int play;
        std::string blink;
    };
    for (const Case& c : {Case{3001, 0, "FF0000"}, Case{3002, 1, "FF00"}}) {
        EXPECT_TRUE(albums->OnKeyDown(c.key));
        EXPECT_EQ(Commands(), Lines{});
        system->IdlePass();
        EXPECT_EQ(Commands(), (Lines{"4318 0: " + Zone() + " 2 0 0 1 " + std::to_string(c.play) + " 42"}));
        core.records.clear();
        const Lines drawn = Drawn();
        const int blinks = static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const std::string& l) {
            return l.rfind("shade ", 0) == 0 && l.find(" " + c.blink + " 4 4 75 200") != std::string::npos;
        }));
        EXPECT_EQ(blinks, 2) << ::testing::PrintToString(drawn);
        EXPECT_TRUE(albums->OnKeyUp(c.key));
        EXPECT_FALSE(albums->OnKeyUp(c.key));
    }
    // Lists of other types offer neither.
    CPK7MediaLibWnd* genres = Open(13);
    Rows(genres, 2);
    genres->Select(0);
    EXPECT_EQ(page->SoftKey(0), CQMString());
    EXPECT_EQ(page->SoftKey(1), CQMString());
}

TEST_F(PK7MediaLib, ScrollingClearsTheSelectionAndItsLabels) {
    CPK7MediaLibWnd* playlists = Open(6);
    Rows(playlists, 30);
    playlists->Select(0);
    ASSERT_EQ(page->SoftKey(1), CQMString("PLAY"));
    const CQMRect& r = playlists->Rect();
    ASSERT_TRUE(playlists->OnPenDown(r.x + r.width - 10, r.y + r.height - 10));
    playlists->Tick();
    EXPECT_EQ(playlists->Selected(), -1);
    EXPECT_EQ(page->SoftKey(1), CQMString());
    playlists->OnPenUp();
}

// Service levels answer 4052 with 4053: status, n skipped pairs, then m entries.
class PK7AudioService : public PK7MediaLib {
protected:
    // cutAfter: the id of one more entry that the record ends after.
    static CQMMSG Level(int sink, int status, const std::vector<std::tuple<int, int, std::string>>& entries, int cutAfter = -1) {
        CQMMSG record(static_cast<std::int16_t>(sink), 4053);
        for (int v : {status, 1, 3}) record.PutInt(v);
        record.PutString(CQMString("skipped"));
        record.PutInt(static_cast<int>(entries.size()) + (cutAfter >= 0 ? 1 : 0));
        for (const auto& [id, flags, name] : entries) {
            record.PutInt(id);
            record.PutInt(flags);
            record.PutString(CQMString(name.c_str()));
        }
        if (cutAfter >= 0) record.PutInt(cutAfter);
        record.ResetRead();
        return record;
    }
    // The empty string of the request reads as its length word, that of a wide text.
    static constexpr const char* kEmpty = "-2147483648";
    CPK7AudioServiceWnd* Service() const { return dynamic_cast<CPK7AudioServiceWnd*>(stack->Current()); }
};

TEST_F(PK7AudioService, ALevelListsWhatItsFlagsAllowAndPlaysAndAddsWhereTheyLet) {
    music.AddService(5, 1001, "Radio");
    CPK7MediaLibWnd* root = Open(0);
    root->Select(3);
    CPK7AudioServiceWnd* level = Service();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Title(), CQMString("Radio"));
    EXPECT_EQ(page->TitleText(), CQMString("RADIO"));
    const std::string sink = std::to_string(level->SinkID());
    EXPECT_EQ(core.records.back(), "4052 " + sink + ": 5 0 0 0 " + kEmpty + " 0");
    CQMMSG listing = Level(level->SinkID(), 0,
                           {{10, 0x401, "Folder"}, {11, 0x400, "Heading"}, {12, 9, "Hidden"}, {13, 6, "Song"}, {14, 2, "Stream"}});
    client.Receive(listing);
    EXPECT_EQ(Texts(*level), (std::vector<std::string>{"Folder", "Song", "Stream"}));
    EXPECT_EQ(dynamic_cast<const CPK7MediaItem*>(level->Item(0))->Value1(), 1);
    // Both labels for 6; a second touch opens nothing.
    level->Select(1);
    EXPECT_EQ(page->SoftKey(0), CQMString("ADD"));
    EXPECT_EQ(page->SoftKey(1), CQMString("PLAY"));
    level->Select(1);
    EXPECT_EQ(Service(), level);
    core.records.clear();
    EXPECT_TRUE(level->OnKeyDown(3002));
    EXPECT_TRUE(level->OnKeyUp(3002));
    EXPECT_TRUE(level->OnKeyDown(3001));
    EXPECT_EQ(core.records, (Lines{"4052 " + sink + ": 5 0 13 1 " + kEmpty + " 0", "4052 " + sink + ": 5 0 13 2 " + kEmpty + " 0"}));
    // Only play for 2.
    level->Select(2);
    EXPECT_EQ(page->SoftKey(0), CQMString());
    EXPECT_EQ(page->SoftKey(1), CQMString("PLAY"));
    core.records.clear();
    EXPECT_FALSE(level->OnKeyDown(3001));
    EXPECT_TRUE(core.records.empty());
    // A refused listing changes nothing; one that ends early lists its whole entries.
    CQMMSG refused = Level(level->SinkID(), 3, {});
    client.Receive(refused);
    EXPECT_EQ(level->Count(), 3);
    CQMMSG cut = Level(level->SinkID(), 0, {{20, 2, "Whole"}}, 21);
    client.Receive(cut);
    EXPECT_EQ(Texts(*level), (std::vector<std::string>{"Whole"}));
}

TEST_F(PK7AudioService, AnEntryThatOnlyOpensOpensOnTheFirstTouchWithTheNextLevelsParameters) {
    music.AddService(5, 1001, "Radio");
    auto level = std::make_unique<CPK7AudioServiceWnd>(page.get(), page->ClientRect(), &client, &music, stack.get(), 0, 12,
                                                       CQMString("Genres"), music.ServiceByID(5));
    CPK7AudioServiceWnd* shown = level.get();
    stack->Push(stack->Current(), std::move(level));
    CQMMSG listing = Level(shown->SinkID(), 0, {{77, 0x401, "Jazz"}});
    client.Receive(listing);
    shown->Select(0);
    CPK7AudioServiceWnd* next = Service();
    ASSERT_NE(next, shown);
    EXPECT_EQ(next->Title(), CQMString("Jazz"));
    EXPECT_EQ(core.records.back(), "4052 " + std::to_string(next->SinkID()) + ": 5 12 77 0 " + kEmpty + " 77");
    EXPECT_EQ(page->SoftKey(0), CQMString());
    // Back on the level, its entry stays closed.
    EXPECT_TRUE(stack->OnKeyDown(3000));
    EXPECT_EQ(Service(), shown);
    EXPECT_EQ(shown->Selected(), -1);
    // A root entry whose service is gone opens nothing.
    music.services.clear();
    music.AddService(6, 1010, "Other");
    CPK7MediaLibWnd* root = Open(0);
    music.services.clear();
    root->Select(3);
    EXPECT_EQ(List(), root);
}

}  // namespace
