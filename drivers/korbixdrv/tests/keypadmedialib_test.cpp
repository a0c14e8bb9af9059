// The keypad's music library lists and audio service levels against scripted core answerers:
// the row actions by list type, the row commands handed to the core at once, the remembered
// Artists and Albums positions, letter mode and the service entries' actions from their flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadmusicfixture.h"
#include "drivers/korbixdrv/ukoaudioservicewnd.h"
#include "drivers/korbixdrv/ukomedialibwnd.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "drivers/korbixdrv/ukostackwindow.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::Reply;
using Lines = std::vector<std::string>;

// Exercises the music lists and service levels that are stacked in one area of the large keypad. A
// test opens a list, hands it the core's answers as records addressed to its sink, then selects
// rows, runs their actions or presses scroll keys. The outcome is read from the records the core
// was sent, the window now on top of the stack and the drawing commands. A row asks for its own
// text and ids when it is drawn, so tests that need them redraw first. Time is moved with Advance
// and takes effect at the next Tick.
const CQMRect kArea(0, 35, 220, 141);
// An empty string as the scripted core reads it as an int.
constexpr const char* kEmpty = "-2147483648";

class KeypadMediaLib : public qmtest::KeypadMusicTest {
protected:
    void SetUp() override {
        // The letter box's size too.
        root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT40.BIN", qmtest::EightBitKeypadFont(128, kGlyphWidth, "gg"));
        KeypadMusicTest::SetUp();
        stack = std::make_unique<CUKOStackWindow>(large, kArea);
    }
    // The stack goes first: its windows were given the keypad, the client and the music, and must
    // not outlive what the base takes down.
    void TearDown() override {
        stack.reset();
        KeypadMusicTest::TearDown();
    }
    // A list of the type on the stack.
    CUKOMediaLibWnd* Open(int type, int param1 = 0, int param2 = 0) {
        stack->Push(stack->Current(), std::make_unique<CUKOMediaLibWnd>(large, kArea, &client, music, stack.get(), type, param1, param2));
        return List();
    }
    // Null when the top window is of another kind. A service level passes too, being a
    // CUKOMediaLibWnd itself, so tests can compare and cast the result.
    CUKOMediaLibWnd* List() const { return dynamic_cast<CUKOMediaLibWnd*>(stack->Current()); }
    // Not on the stack and owned by the caller, so a test can end the list by leaving its scope.
    std::unique_ptr<CUKOMediaLibWnd> Make(int type) {
        return std::make_unique<CUKOMediaLibWnd>(large, kArea, &client, music, stack.get(), type, 0, 0);
    }
    // The list's rows: 4065 with the count and, for the lettered lists, the letter counts.
    static void Rows(CUKOMediaLibWnd& list, int rows, const std::vector<int>& letters = {}) {
        std::vector<int> ints{rows};
        ints.insert(ints.end(), letters.begin(), letters.end());
        CQMMSG reply = Reply(list.SinkID(), 4065, ints);
        list.OnRecord(&reply);
    }
    static std::vector<int> ActionIds(const CUKOListWnd& list) {
        std::vector<int> ids;
        for (const CUKORowAction& action : list.RowActions()) ids.push_back(action.id);
        return ids;
    }
    // The list must have an action with this id, as the search result is used without a test for
    // the end.
    static const CUKORowAction& Action(const CUKOListWnd& list, int id) {
        const auto& actions = list.RowActions();
        return *std::find_if(actions.begin(), actions.end(), [&](const CUKORowAction& a) { return a.id == id; });
    }
    static Lines Texts(const CUKOListWnd& list) {
        Lines texts;
        for (int i = 0; i < list.Count(); ++i) texts.push_back(NarrowText(list.Item(i)->Text()));
        return texts;
    }
    std::string Zone() const { return std::to_string(large->ZoneID()); }

    CUKOServerClient client;
    std::unique_ptr<CUKOStackWindow> stack;
};

TEST_F(KeypadMediaLib, TheRootMenuTakesItsIconsFromSet3AndEachListTypeItsRowActions) {
    music->AddService(5, 1001, "Radio");
    // The root's rows come from the flags and the services, so both are set before the list is
    // made; the genre flag puts Genre fourth and the service comes last.
    music->SetMP3Flags(kMusicHasGenres);
    auto root = Make(kMusicRoot);
    EXPECT_EQ(Texts(*root), (Lines{"Artists", "Albums", "Playlists", "Genre", "Radio"}));
    EXPECT_EQ(root->Item(0)->PictureSet(), 3);
    EXPECT_EQ(NarrowText(root->Item(4)->Picture()), "PANDORA");
    EXPECT_TRUE(root->RowActions().empty());
    EXPECT_EQ(root->SelectedRowSpan(), 1);
    struct Case {
        int type;
        std::vector<int> actions;
    };
    // Add is 1000 and play 1001. The ids 1003 to 1007 open a further list, so types 5, 7, 12 and
    // 14, which have none of them, end a path. Type 13 can open and play but not add.
    for (const Case& c : {Case{1, {1003, 1000, 1001}}, Case{2, {1004, 1000, 1001}}, Case{4, {1006, 1000, 1001}}, Case{5, {1000, 1001}},
                          Case{6, {1005, 1000, 1001}}, Case{7, {1000, 1001}}, Case{12, {1000, 1001}}, Case{13, {1007, 1001}},
                          Case{14, {1000, 1001}}, Case{1000, {1000, 1001, 1002}}}) {
        auto list = Make(c.type);
        EXPECT_EQ(ActionIds(*list), c.actions) << c.type;
        EXPECT_EQ(list->SelectedRowSpan(), 2) << c.type;
    }
    auto artists = Make(kMusicArtists);
    EXPECT_EQ(NarrowText(Action(*artists, 1003).label), "Albums");
    EXPECT_EQ(Action(*artists, 1003).colour, 0x320000u);
    EXPECT_EQ(NarrowText(Action(*artists, 1000).label), "Add");
    EXPECT_EQ(Action(*artists, 1000).colour, 0x4B0000u);
    EXPECT_EQ(Action(*artists, 1001).colour, 0x007D00u);
    EXPECT_EQ(Action(*Make(kMusicService), 1002).colour, 0x7D0000u);
    EXPECT_EQ(NarrowText(Action(*Make(kMusicAlbums), 1004).label), "Tracks");
}

TEST_F(KeypadMediaLib, ATypedListAsksForItsRowsShowsItsLoadingAndTakesEachRowsWholeText) {
    // A page, which the keypad draws when a row's text comes late.
    ASSERT_NE(ShowPage(large), nullptr);
    music->SetMP3Flags(kMusicReportsLoading);
    qmtest::AnswerMusicRows(core);
    CUKOMediaLibWnd* list = Open(kMusicPlaylists);
    EXPECT_EQ(core.records, (Lines{"4064 " + std::to_string(list->SinkID()) + ": 6 0 0 " + Source()}));
    ASSERT_NE(list->LoadingText(), nullptr);
    ASSERT_NE(list->LoadingBar(), nullptr);
    EXPECT_EQ(list->LoadingText()->FontSize(), 20);
    CQMMSG status = Reply(list->SinkID(), 4010, {50}, {"Half way"});
    client.Receive(status);
    EXPECT_EQ(NarrowText(list->LoadingText()->Text()), "Half way");
    EXPECT_EQ(list->LoadingBar()->Percent(), 50);
    // A status that ends before its percent changes nothing.
    CQMMSG cut(static_cast<std::int16_t>(list->SinkID()), 4010);
    list->OnRecord(&cut);
    EXPECT_EQ(list->LoadingBar()->Percent(), 50);
    // The row count ends the loading: text and bar are both gone, and with them the last of the
    // list's children.
    Rows(*list, 3);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->LoadingBar(), nullptr);
    EXPECT_EQ(list->Children().size(), 0u);
    // Waits for the redraw flag to clear, so that finding it set further down is due to the late
    // row texts.
    ASSERT_TRUE(PassUntil([&] { return !large->RedrawDue(); }));
    // Drawn, each row asks once; a tab stays in the row's text.
    list->Redraw();
    list->Redraw();
    // Two passes over three rows give three requests and not six, as a row that has asked does not
    // ask again.
    EXPECT_EQ(Records("4066").size(), 3u);
    EXPECT_EQ(Records("4066")[1], "4066 " + std::to_string(dynamic_cast<CUKOSocketSink*>(list->Item(1))->SinkID()) + ": 6 0 0 1 " + Source());
    EXPECT_EQ(Texts(*list), (Lines{"Row 0\tBy 0", "Row 1\tBy 1", "Only"}));
    EXPECT_TRUE(large->RedrawDue());
    auto* row = dynamic_cast<CUKOSortItem*>(list->Item(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->FirstID(), 11);
    EXPECT_EQ(row->SecondID(), 21);
    // A 4067 that ends after its first id; a row count below 0 adds nothing.
    CQMMSG early = Reply(row->SinkID(), 4067, {5});
    row->OnRecord(&early);
    EXPECT_EQ(row->FirstID(), 5);
    EXPECT_EQ(row->SecondID(), 0);
    Rows(*list, -1);
    EXPECT_EQ(list->Count(), 3);
}

TEST_F(KeypadMediaLib, TouchingTheRootOpensAtOnceAndOtherRowsOnlySelect) {
    music->AddService(5, 1001, "Radio");
    CUKOMediaLibWnd* root = Open(kMusicRoot);
    root->Select(1);
    CUKOMediaLibWnd* albums = List();
    ASSERT_NE(albums, root);
    EXPECT_EQ(albums->Type(), kMusicAlbums);
    EXPECT_EQ(root->Selected(), -1);
    Rows(*albums, 5, {5});
    albums->Select(3);
    EXPECT_EQ(List(), albums);
    EXPECT_EQ(albums->Selected(), 3);
    // A row that is not there.
    albums->Select(5);
    EXPECT_EQ(albums->Selected(), 3);
    ASSERT_TRUE(stack->Pop());
    // No genre flag is set here, so the service is row 3, after Artists, Albums and Playlists.
    root->Select(3);
    auto* service = dynamic_cast<CUKOAudioServiceWnd*>(List());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(NarrowText(service->Title()), "Radio");
    EXPECT_EQ(Records("4052").back(), "4052 " + std::to_string(service->SinkID()) + ": 5 0 0 0 " + kEmpty + " 0");
}

TEST_F(KeypadMediaLib, PlayAndAddHandTheRowsCommandToTheCoreAtOnceWithTheRowBlinking) {
    qmtest::AnswerMusicRows(core);
    CUKOMediaLibWnd* list = Open(kMusicAlbumTracks, 8);
    Rows(*list, 4);
    // Nothing selected: nothing sent.
    list->OnAction(Action(*list, 1001));
    EXPECT_TRUE(Records("4318").empty());
    list->Select(2);
    // Both colours are drawn as part of the action: the row's shade appears once in 00FF00 and
    // once in 640000, which is also the selection colour afterwards.
    const Lines drawn = Sent(large, [&] { list->OnAction(Action(*list, 1001)); });
    // After the zone come the type 12, the parameters 8 and 0, the row 2, then 1 for play or 0 for
    // add, and the source.
    EXPECT_EQ(Records("4318"), (Lines{"4318 0: " + Zone() + " 12 8 0 2 1 " + Source()}));
    auto shades = [&](const std::string& colour) {
        return std::count_if(drawn.begin(), drawn.end(),
                             [&](const std::string& l) { return l.find(" " + colour + " 4 4 75 200") != std::string::npos; });
    };
    EXPECT_EQ(shades("00FF00"), 1) << ::testing::PrintToString(drawn);
    EXPECT_EQ(shades("640000"), 1) << ::testing::PrintToString(drawn);
    list->OnAction(Action(*list, 1000));
    EXPECT_EQ(Records("4318").back(), "4318 0: " + Zone() + " 12 8 0 2 0 " + Source());
    EXPECT_EQ(list->SelectionColour(), 0x640000u);
}

TEST_F(KeypadMediaLib, TheOpeningActionsFollowTheDrillDownTable) {
    qmtest::AnswerMusicRows(core);
    struct Case {
        int type;
        int param1;
        int action;
        int childType;
        int childParam1;
        int childParam2;
    };
    // Row 1's ids are 11 and 21.
    for (const Case& c : {Case{1, 0, 1003, 4, 11, 0}, Case{2, 0, 1004, 12, 21, 0}, Case{6, 0, 1005, 7, 11, 0}, Case{4, 7, 1006, 5, 11, 21},
                          Case{13, 0, 1007, 14, 11, 0}}) {
        CUKOMediaLibWnd* list = Open(c.type, c.param1);
        Rows(*list, 2);
        // Drawing makes each row ask for its ids, which the opening action passes on to the child,
        // so it has to come before the action.
        list->Redraw();
        list->Select(1);
        list->OnAction(Action(*list, c.action));
        CUKOMediaLibWnd* child = List();
        ASSERT_NE(child, list) << c.action;
        EXPECT_EQ(child->Type(), c.childType) << c.action;
        // Row 1's first id becomes the child's parameter in most cases, but 1004 passes the
        // second, 21, and 1006 passes both, 11 and 21. The parent's own param1 of 7 is not handed
        // down.
        EXPECT_EQ(child->Param1(), c.childParam1) << c.action;
        EXPECT_EQ(child->Param2(), c.childParam2) << c.action;
        EXPECT_EQ(list->Selected(), -1);
    }
}

TEST_F(KeypadMediaLib, ArtistsAndAlbumsComeBackAtTheRowTheyWereLeftAt) {
    {
        auto albums = Make(kMusicAlbums);
        Rows(*albums, 60);
        albums->SetTop(40);
    }
    // The position is kept on the keypad, the artists' at index 0 and the albums' at 1, so it
    // outlasts the list.
    EXPECT_EQ(large->m_nListPosition[1], 40);
    EXPECT_EQ(large->m_nListPosition[0], 0);
    auto again = Make(kMusicAlbums);
    Rows(*again, 60);
    EXPECT_EQ(again->Top(), 40);
    // Fewer rows: the last; the artists keep their own.
    auto fewer = Make(kMusicAlbums);
    Rows(*fewer, 30);
    // Row 40 is not among 30, so the last, 29, is on top. The stored 40 stays as it is while this
    // list is open, as the check at the end shows.
    EXPECT_EQ(fewer->Top(), 29);
    auto artists = Make(kMusicArtists);
    Rows(*artists, 60);
    EXPECT_EQ(artists->Top(), 0);
    // Other lists remember nothing.
    {
        auto playlists = Make(kMusicPlaylists);
        Rows(*playlists, 60);
        playlists->SetTop(20);
    }
    EXPECT_EQ(large->m_nListPosition[0], 0);
    EXPECT_EQ(large->m_nListPosition[1], 40);
}

TEST_F(KeypadMediaLib, HoldingAScrollKeyStepsThroughTheLettersAndLettingGoScrollsToTheLetter) {
    // 2 rows without a letter, 3 of A, 0 of B, 5 of C, then one each.
    std::vector<int> letters{2, 3, 0, 5};
    for (int i = 4; i < 27; ++i) letters.push_back(1);
    CUKOMediaLibWnd* list = Open(kMusicArtists);
    // The counts add up to 33: 2 + 3 + 0 + 5 and 23 ones. Index 0 stands for the rows without a
    // letter and 1 for A, so D starts at row 10, E at 11 and F at 12.
    Rows(*list, 33, letters);
    ASSERT_EQ(list->VisibleRows(), 4);
    list->Select(1);
    EXPECT_EQ(list->OnKey(1), 1);
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_EQ(list->Top(), 4);
    // Held: the list pages until 2 s have passed (while the keypad is not busy).
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    Advance(1999);
    list->Tick();
    EXPECT_EQ(list->Letter(), -1);
    EXPECT_EQ(list->Top(), 8);
    Advance(1);
    const Lines box = Sent(large, [&] { list->Tick(); });
    // The letter of the row below the screenful: row 12, the letter F.
    EXPECT_EQ(list->Letter(), 6);
    EXPECT_EQ(list->Top(), 8);
    // A square of 60 in the middle of the area: (220 - 60) / 2 = 80 across and 35 + (141 - 60) / 2
    // = 75 down, with the half cut off.
    const auto shade = std::find(box.begin(), box.end(), "shade 80,75-139,134 780000 8 8 150 150");
    ASSERT_NE(shade, box.end()) << ::testing::PrintToString(box);
    // Over it the letter in the size 40, centred in the list.
    const CRV5ResourceFile* fonts = large->ResourceFile(1, false);
    ASSERT_NE(std::find(shade, box.end(), "font @" + std::to_string(fonts->ChunkAddress(fonts->FindChunk(CQMString("40"))))), box.end())
        << ::testing::PrintToString(box);
    EXPECT_NE(std::find_if(shade, box.end(), [](const std::string& l) { return l.starts_with("text ") && l.ends_with(" FFFFFF 'F'"); }),
              box.end())
        << ::testing::PrintToString(box);
    Advance(249);
    list->Tick();
    EXPECT_EQ(list->Letter(), 6);
    Advance(1);
    list->Tick();
    EXPECT_EQ(list->Letter(), 7);
    Advance(250);
    list->Tick();
    EXPECT_EQ(list->Letter(), 8);
    EXPECT_EQ(list->Top(), 8);
    // A press steps at once; other keys do nothing.
    EXPECT_EQ(list->OnKey(0), 1);
    EXPECT_EQ(list->Letter(), 7);
    EXPECT_EQ(list->OnKey(5), 1);
    EXPECT_EQ(list->Letter(), 7);
    // Let go: after 1.25 s the letter's first row at the top.
    list->OnPenUp();
    // Exactly 1250 ms is not yet enough and it takes one more, unlike the letter steps, which come
    // on the full 250.
    Advance(1250);
    list->Tick();
    EXPECT_EQ(list->Letter(), 7);
    Advance(1);
    list->Tick();
    EXPECT_EQ(list->Letter(), -1);
    // G is index 7, so its first row is the sum of the seven counts before it, 13.
    EXPECT_EQ(list->Top(), 2 + 3 + 0 + 5 + 1 + 1 + 1);
    // Held up from the top, the letter is the top row's; it stops at "-".
    list->SetTop(0);
    // Going up, the first row in view decides and not the one below the screenful. Row 0 has no
    // letter, so the index is 0, and a further step does not wrap.
    list->OnKey(0);
    Advance(2000);
    list->Tick();
    EXPECT_EQ(list->Letter(), 0);
    Advance(250);
    list->Tick();
    EXPECT_EQ(list->Letter(), 0);
}

TEST_F(KeypadMediaLib, ASelectionWithoutAKeyHeldGoesAfterThreeSeconds) {
    CUKOMediaLibWnd* list = Open(kMusicAlbumTracks);
    Rows(*list, 4);
    list->Select(1);
    Advance(3000);
    list->Tick();
    EXPECT_EQ(list->Selected(), 1);
    Advance(1);
    list->Tick();
    EXPECT_EQ(list->Selected(), -1);
}

class KeypadAudioService : public KeypadMediaLib {
protected:
    CUKOAudioServiceWnd* OpenService() {
        music->AddService(5, 1011, "Tune");
        stack->Push(stack->Current(), std::make_unique<CUKOAudioServiceWnd>(large, kArea, &client, music, stack.get(), 3, 4, CQMString("Tune"),
                                                                            music->ServiceByID(5)));
        return dynamic_cast<CUKOAudioServiceWnd*>(stack->Current());
    }
    // A level's answer: status 0, no pairs, then the entries.
    struct Entry {
        int id;
        int flags;
        std::string name;
    };
    static void Level(CUKOAudioServiceWnd& level, const std::vector<Entry>& entries) {
        CQMMSG record(static_cast<std::int16_t>(level.SinkID()), 4053);
        for (int v : {0, 0, static_cast<int>(entries.size())}) record.PutInt(v);
        for (const Entry& e : entries) {
            record.PutInt(e.id);
            record.PutInt(e.flags);
            record.PutString(CQMString(e.name.c_str()));
        }
        record.ResetRead();
        level.OnRecord(&record);
    }
};

TEST_F(KeypadAudioService, EntriesShowTheActionsTheirFlagsAllowAndPlayAndAddThroughTheBrowseRecord) {
    CUKOAudioServiceWnd* level = OpenService();
    EXPECT_EQ(Records("4052"), (Lines{"4052 " + std::to_string(level->SinkID()) + ": 5 3 4 0 " + kEmpty + " 4"}));
    EXPECT_EQ(ActionIds(*level), (std::vector<int>{1000, 1001, 1002}));
    // Flag 1 opens, 2 plays, 4 adds and 8 hides, even beside 2. An entry with no action is left
    // out too, so 24 and 25 have no row; 0x400 changes nothing here.
    Level(*level, {{21, 7, "All"}, {22, 2, "Plays"}, {23, 4 | 0x400, "Adds"}, {24, 8 | 2, "Hidden"}, {25, 0, "Nothing"}, {26, 1, "Opens"}});
    EXPECT_EQ(Texts(*level), (Lines{"All", "Plays", "Adds", "Opens"}));
    struct Mask {
        int row;
        int mask;
    };
    // The mask follows the order of the actions, add 1, play 2 and go 4, which reverses the flags:
    // 4 for adding becomes 1, and 1 for opening becomes 4.
    for (const Mask& m : {Mask{0, 7}, Mask{1, 2}, Mask{2, 1}, Mask{3, 4}}) EXPECT_EQ(level->Item(m.row)->ActionMask(), m.mask) << m.row;
    level->Select(0);
    EXPECT_EQ(List(), level);
    level->OnAction(Action(*level, 1001));
    level->OnAction(Action(*level, 1000));
    const std::string sink = std::to_string(level->SinkID());
    // Play and add repeat the browse record with 21 as the entry, and with 1 for play or 2 for add
    // where browsing has 0. The last number stays 4, the level's own; opening entry 21 makes it
    // 21.
    EXPECT_EQ(Records("4052"), (Lines{"4052 " + sink + ": 5 3 4 0 " + kEmpty + " 4", "4052 " + sink + ": 5 4 21 1 " + kEmpty + " 4",
                                       "4052 " + sink + ": 5 4 21 2 " + kEmpty + " 4"}));
    // Go: the entry's level, under its name.
    level->OnAction(Action(*level, 1002));
    auto* next = dynamic_cast<CUKOAudioServiceWnd*>(List());
    ASSERT_NE(next, level);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(NarrowText(next->Title()), "All");
    EXPECT_EQ(Records("4052").back(), "4052 " + std::to_string(next->SinkID()) + ": 5 4 21 0 " + kEmpty + " 21");
    // A level answer that fails or ends before its entries keeps the rows.
    Level(*next, {{31, 2, "Song"}});
    // Status 1 means failure; the second answer reports two pairs and ends after the 7. Both must
    // leave Song in place.
    CQMMSG failed = Reply(next->SinkID(), 4053, {1});
    next->OnRecord(&failed);
    CQMMSG cut = Reply(next->SinkID(), 4053, {0, 2, 7});
    next->OnRecord(&cut);
    EXPECT_EQ(Texts(*next), (Lines{"Song"}));
}

TEST_F(KeypadAudioService, AnEntryThatOnlyOpensOpensOnTheTouch) {
    CUKOAudioServiceWnd* level = OpenService();
    Level(*level, {{21, 3, "Both"}, {26, 1, "Opens"}});
    // Flags of 3 also allow playing, so a touch just selects and the action is chosen afterwards;
    // flags of 1 leave a single action, and the touch opens.
    level->Select(0);
    EXPECT_EQ(List(), level);
    level->Select(1);
    auto* next = dynamic_cast<CUKOAudioServiceWnd*>(List());
    ASSERT_NE(next, level);
    EXPECT_EQ(NarrowText(next->Title()), "Opens");
    EXPECT_EQ(level->Selected(), -1);
    EXPECT_EQ(Records("4052").back(), "4052 " + std::to_string(next->SinkID()) + ": 5 4 26 0 " + kEmpty + " 26");
}

}  // namespace
