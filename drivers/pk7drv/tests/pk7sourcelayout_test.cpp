// A layout source in the media page's source area: its pages of the remote's format and a disc
// player's genre pages with their arrows, titles and page list, the listen-mode popup, the genre
// and movie lists, and a keypad source's keys built from what the core sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7audiointwindow.h"
#include "drivers/pk7drv/pk7audiokeypaditem.h"
#include "drivers/pk7drv/pk7audiokeypadview.h"
#include "drivers/pk7drv/pk7audiomodewindow.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7dvdgenrepage.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7pagelistwnd.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7layoutkit.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "tests/support/recordingdiscplayer.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/dvdplayer.h"

namespace {

using layoutrecords::Definition;
using pk7test::Def;
using pk7test::Lines;
using pk7test::ScriptedCore;
using qmtest::DiscPlayer;

constexpr int kInterface = 91;

CQMString Text(const CPK7Window* window) { return dynamic_cast<const CPK7TextWindow*>(window)->Text(); }

class PK7SourceLayout : public pk7test::WindowFixture {
protected:
    PK7SourceLayout() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), CPK7Device::kMediaPage, -1, CQMString(), CQMString());
        audio = &CAudioServer::Instance()->AddInterface(kInterface, CQMString("Disc"));
        Forget();
    }
    void TearDown() override {
        page.reset();
        CAudioServer::Instance()->ClearInterfaces();
        WindowFixture::TearDown();
    }
    void AddPages(const std::vector<int>& controls) { pk7test::AddRemotePages(*audio, controls); }
    // The interface names the player, which the house holds.
    DiscPlayer* AddPlayer(int genres) {
        auto* player = new DiscPlayer;
        player->SetGenres(genres);
        system->AddComponent(player, 0);
        audio->SetIntAttribute(player->ID());
        return player;
    }
    CPK7AudioIntWindow* Make(const CQMRect& rect = CQMRect(0, 22, 240, 276)) {
        return page->AddChild(std::make_unique<CPK7AudioIntWindow>(page.get(), rect, audio, CQMString("Disc")));
    }
    CQMString NavTitle() const { return pk7test::NavTitle(*page); }
    CPageListWnd* PageList(CPK7AudioIntWindow* window) const {
        return window->Children().empty() ? nullptr : dynamic_cast<CPageListWnd*>(window->Children()[0].get());
    }
    CPK7DVDGenrePage* GenrePage(CPK7AudioIntWindow* window) const {
        return window->Children().empty() ? nullptr : dynamic_cast<CPK7DVDGenrePage*>(window->Children()[0].get());
    }

    ScriptedCore core;
    std::unique_ptr<CPK7BaseWindow> page;
    CAudioInterface* audio = nullptr;
};

TEST_F(PK7SourceLayout, OneLayoutPageFillsTheClientAreaWithoutArrowsAndLeavesTheKeys) {
    AddPages({0, 2});
    CPK7AudioIntWindow* window = Make(CQMRect(0, 40, 240, 100));
    EXPECT_EQ(window->PageCount(), 1);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPlainBar);
    EXPECT_EQ(window->Rect(), page->ClientRect());
    // The page with content is the second; its controls are built over the client area.
    ASSERT_EQ(window->Children().size(), 2u);
    EXPECT_EQ(window->Children()[0]->Rect(), CQMRect(0, 22, 240, 43));
    EXPECT_EQ(page->TitleText(), CQMString("DISC"));
    for (int key : {3000, 3001, 3002}) EXPECT_FALSE(window->OnKeyDown(key)) << key;
    // An index outside the pages builds nothing.
    for (int index : {-1, 1, 5}) {
        window->ShowPage(index);
        EXPECT_TRUE(window->Children().empty()) << index;
    }
    // Gone, it leaves the page its title bar.
    page->DeleteContent();
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTitleBar);
}

TEST_F(PK7SourceLayout, TwoPagesHaveTwoPageArrowsThatWrapAndTheRightKeyIsLeftToOthers) {
    AddPages({1, 1});
    CPK7AudioIntWindow* window = Make();
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTwoPages);
    EXPECT_EQ(NavTitle(), CQMString("PAGE"));
    EXPECT_FALSE(window->OnKeyDown(3002));
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_FALSE(window->OnKeyDown(3002));
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_TRUE(window->OnKeyDown(3000));
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(window->Children().size(), 1u);
    // The page list needs three pages; a release is nobody's.
    EXPECT_FALSE(window->OnKeyDown(3001));
    EXPECT_FALSE(window->OnCommand(CPK7AudioIntWindow::kNextPage, 0));
    EXPECT_EQ(window->CurrentPage(), 1);
    // The house changed: the same page is built again.
    window->Refresh();
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
}

TEST_F(PK7SourceLayout, ThePageListOfThreePagesMovesInOneDrawingAndClosesOnTheMiddleKey) {
    AddPages({1, 1, 1});
    CPK7AudioIntWindow* window = Make();
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPageArrows);
    EXPECT_EQ(NavTitle(), CQMString("ALL"));
    EXPECT_TRUE(window->OnKeyDown(3000));
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_TRUE(window->OnKeyDown(3001));
    ASSERT_TRUE(window->ShowsPageList());
    CPageListWnd* list = PageList(window);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Selected(), 2);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kUpDownArrows);
    EXPECT_EQ(NavTitle(), CQMString("P2"));
    // The last row goes no further down; up is one drawing below the top bar.
    Forget();
    EXPECT_TRUE(window->OnKeyDown(3002));
    EXPECT_EQ(list->Selected(), 2);
    EXPECT_TRUE(window->OnKeyDown(3000));
    EXPECT_EQ(list->Selected(), 1);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(NavTitle(), CQMString("P1"));
    const Lines drawn = Drawn();
    const auto fill = std::find(drawn.begin(), drawn.end(), "fill 0,22-239,319 FF000000");
    ASSERT_NE(fill, drawn.end());
    EXPECT_EQ(std::count(fill, drawn.end(), "begin"), 0);
    EXPECT_EQ(std::count(fill, drawn.end(), "end"), 1);
    // The middle key again shows the page the list got to.
    EXPECT_TRUE(window->OnKeyDown(3001));
    EXPECT_FALSE(window->ShowsPageList());
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPageArrows);
    // A touched row shows its page.
    EXPECT_TRUE(window->OnKeyDown(3001));
    PageList(window)->Select(0);
    EXPECT_FALSE(window->ShowsPageList());
    EXPECT_EQ(window->CurrentPage(), 0);
}

TEST_F(PK7SourceLayout, GenrePagesFollowTheLayoutPagesByRowsOfTheClientArea) {
    AddPages({1});
    AddPlayer(7);
    // 150 pixels: 3 rows a page, so 3 genre pages after the layout page.
    CPK7AudioIntWindow* window = Make(CQMRect(0, 22, 240, 150));
    EXPECT_EQ(window->PageCount(), 4);
    EXPECT_EQ(window->GenrePageCount(), 3);
    EXPECT_EQ(window->LayoutPageCount(), 1);
    for (int index : {1, 2, 3}) {
        window->ShowPage(index);
        CPK7DVDGenrePage* genres = GenrePage(window);
        ASSERT_NE(genres, nullptr) << index;
        EXPECT_EQ(NavTitle(), CQMString(("GENRES " + std::to_string(index) + "/3").c_str()));
        EXPECT_EQ(genres->Count(), index < 3 ? 3 : 1);
    }
    // The page list names them by number.
    window->ShowPage(0);
    EXPECT_TRUE(window->OnKeyDown(3001));
    CPageListWnd* list = PageList(window);
    ASSERT_NE(list, nullptr);
    list->SetSelection(3, false);
    EXPECT_EQ(list->SelectedItem()->Text(), CQMString("Genres 3"));

    // One genre page is "GENRES", and named so in the list.
    page->DeleteContent();
    AddPlayer(2);
    window = Make(CQMRect(0, 22, 240, 150));
    window->ShowPage(1);
    EXPECT_EQ(NavTitle(), CQMString("GENRES"));
}

TEST_F(PK7SourceLayout, TheListenModePopupTakesEveryKeyUntilTheLeftKeyClosesIt) {
    AddPages({1, 1});
    pk7test::AddListenModeControl(*audio, *controller, 3);
    CPK7AudioIntWindow* window = Make();
    // The mode button's release opens the list in the popup that replaces it.
    ASSERT_TRUE(window->OnPenDown(10, 30));
    ASSERT_TRUE(window->OnPenUp());
    ASSERT_TRUE(window->ShowsPopup());
    ASSERT_EQ(window->Children().size(), 1u);
    CPK7Window* popup = window->Children()[0].get();
    ASSERT_EQ(popup->Children().size(), 2u);
    auto* modes = dynamic_cast<CPK7ModeListWindow*>(popup->Children()[1].get());
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->Count(), 3);
    EXPECT_EQ(modes->Rect(), window->Rect());
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    EXPECT_EQ(page->SoftKey(1), CQMString("SURROUND"));
    EXPECT_EQ(Text(popup->Children()[0].get()), CQMString("SURROUND"));
    EXPECT_EQ(popup->Children()[0]->Rect(), CQMRect(80, 298, 160, 22));
    for (int key : {3001, 3002}) EXPECT_TRUE(window->OnKeyDown(key)) << key;
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_TRUE(window->OnKeyDown(3000));
    EXPECT_FALSE(window->ShowsPopup());
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTwoPages);
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_EQ(window->Children().size(), 2u);
}

class PK7DiscGenres : public PK7SourceLayout {
protected:
    void SetUp() override {
        PK7SourceLayout::SetUp();
        player = AddPlayer(12);
        player->movies = {{5, "Alien"}, {9, "Brazil"}};
        // 150 pixels: genres 0-2, 3-5, 6-8, 9-11.
        window = Make(CQMRect(0, 22, 240, 150));
        window->ShowPage(2);
        genres = GenrePage(window);
        ASSERT_NE(genres, nullptr);
        Forget();
    }
    DiscPlayer* player = nullptr;
    CPK7AudioIntWindow* window = nullptr;
    CPK7DVDGenrePage* genres = nullptr;
};

TEST_F(PK7DiscGenres, ATouchedGenreListsItsMoviesAndPlayRunsTheMovieOfThatGenre) {
    EXPECT_EQ(genres->Count(), 3);
    // Keys are others' while genres are listed.
    EXPECT_FALSE(genres->OnKeyDown(3000));
    EXPECT_FALSE(genres->OnKeyDown(3002));
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPageArrows);
    // The third row of the screen from genre 6: genre 8's movies, in the soft-key bar.
    EXPECT_TRUE(genres->OnPenDown(20, 22 + 2 * 50 + 10));
    EXPECT_FALSE(genres->ListsGenres());
    EXPECT_EQ(genres->Genre(), 8);
    EXPECT_EQ(player->listed, (std::vector<int>{8}));
    EXPECT_EQ(genres->Count(), 2);
    EXPECT_EQ(genres->Selected(), -1);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    EXPECT_EQ(page->TitleText(), CQMString("GENRE 8"));
    // Play without a movie selected shows the key and the blink and runs nothing.
    Forget();
    EXPECT_TRUE(genres->OnKeyDown(3002));
    EXPECT_TRUE(player->commands.empty());
    EXPECT_FALSE(Drawn().empty());
    // A touched movie offers Play; playing it blinks its row twice in red.
    // Two rows of three are centred: the first 25 pixels down.
    EXPECT_TRUE(genres->OnPenDown(20, 22 + 25 + 10));
    EXPECT_EQ(page->SoftKey(1), CQMString("PLAY"));
    EXPECT_EQ(genres->Selected(), 0);
    Forget();
    EXPECT_TRUE(genres->OnKeyDown(3002));
    EXPECT_EQ(player->commands, (std::vector<std::pair<int, int>>{{1849, 0x00080005}}));
    const Lines drawn = Drawn();
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const std::string& l) { return l.starts_with("shade 0,47-239,96 FF0000 "); }), 2);
}

TEST_F(PK7DiscGenres, AScreenFromGenreEightPlaysMovieFiveOfGenreTenAs0x000A0005) {
    const std::vector<CQMString> names = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    CPK7DVDGenrePage screen(CQMRect(0, 22, 240, 150), page.get(), player, names, 8, CQMString("GENRES 3/4"));
    EXPECT_EQ(screen.Count(), 3);
    screen.Select(2);
    EXPECT_EQ(screen.Genre(), 10);
    screen.Select(0);
    EXPECT_TRUE(screen.OnKeyDown(3002));
    EXPECT_EQ(player->commands, (std::vector<std::pair<int, int>>{{1849, 0x000A0005}}));
}

TEST_F(PK7DiscGenres, BackRestoresTheScreensGenresAndTheEarlierBarMode) {
    genres->Select(1);
    ASSERT_FALSE(genres->ListsGenres());
    EXPECT_TRUE(genres->OnKeyDown(3000));
    EXPECT_TRUE(genres->ListsGenres());
    EXPECT_EQ(genres->Count(), 3);
    EXPECT_EQ(genres->Selected(), -1);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPageArrows);
    EXPECT_EQ(NavTitle(), CQMString("GENRES 3/4"));
    EXPECT_EQ(page->SoftKey(1), CQMString());
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
}

TEST_F(PK7DiscGenres, AListThatHoldsFewerMoviesThanItAnnouncesListsTheWholeOnes) {
    player->missing = 3;
    genres->Select(0);
    EXPECT_EQ(genres->Count(), 2);
    player->movies.clear();
    player->missing = 0;
    EXPECT_TRUE(genres->OnKeyDown(3000));
    genres->Select(0);
    EXPECT_EQ(genres->Count(), 0);
    EXPECT_TRUE(genres->OnKeyDown(3002));
    EXPECT_TRUE(player->commands.empty());
}

TEST_F(PK7DiscGenres, ThePageGoesWithItsMoviesListedContentFirstWhileTheBarsAreThere) {
    genres->Select(0);
    genres->Select(0);
    ASSERT_EQ(page->SoftKey(1), CQMString("PLAY"));
    // The list empties the soft keys as it goes, on bars that are still there.
    page.reset();
}

class PK7KeypadView : public PK7SourceLayout {
protected:
    // The core answers the keypad's question with its keys: a 4725 of kind 1.
    void SetUp() override {
        PK7SourceLayout::SetUp();
        core.reply = [this](CServerClient& client, CQMMSG& record) {
            if (record.MessageID() != 4634) return;
            CQMMSG keys(record.SenderID(), 4725);
            keys.PutInt(1);
            keys.PutInt(static_cast<int>(definitions.size()) + announcedMore);
            for (const Definition& d : definitions) layoutrecords::AppendDefinition(keys, d, pk7test::kRemoteClass);
            client.Receive(keys);
        };
    }
    CPK7AudioKeypadView* View(CPK7AudioKeypadContainer* container) const {
        return dynamic_cast<CPK7AudioKeypadView*>(container->Children()[0].get());
    }
    std::vector<Definition> definitions;
    int announcedMore = 0;
};

TEST_F(PK7KeypadView, TheViewAsksForItsSourcesKeysAndBuildsThemOverItsArea) {
    Definition key = Def(185, 0, 0, 127, 255);
    key.caption = "Guide";
    definitions = {key, Def(185, 128, 0, 127, 255), Def(161, 0, 0, 255, 255)};
    announcedMore = 2;
    auto* source = new CAudioKeypad(nullptr);
    system->AddComponent(source, 0);
    auto* container = page->AddChild(std::make_unique<CPK7AudioKeypadContainer>(page.get(), CQMRect(0, 22, 240, 100), source));
    CPK7AudioKeypadView* view = View(container);
    const std::string sink = std::to_string(view->SinkID());
    const std::string id = std::to_string(source->ID());
    EXPECT_EQ(std::vector<std::string>(core.records.begin(), core.records.begin() + 3),
              (std::vector<std::string>{"4720 " + sink + ": " + id + " " + sink, "4724 " + sink + ": " + id, "4634 " + sink + ": " + id}));
    // Announced five, held three: the three whole ones, placed in the view's area.
    ASSERT_EQ(view->Children().size(), 3u);
    EXPECT_EQ(Text(view->Children()[0].get()), CQMString("Guide"));
    EXPECT_EQ(view->Children()[1]->Rect().x, 120);
    // The text view among the keys asked for the keypad's text on the same client.
    EXPECT_NE(std::find_if(core.records.begin(), core.records.end(), [](const std::string& r) { return r.rfind("4720", 0) == 0 && r.find(": 40 ") != std::string::npos; }),
              core.records.end());

    // New keys: the old ones and their text view go, and a painted view is drawn again.
    view->Redraw();
    Forget();
    definitions = {Def(185, 0, 0, 255, 255)};
    announcedMore = 0;
    CQMMSG keys(static_cast<std::int16_t>(view->SinkID()), 4725);
    keys.PutInt(1);
    keys.PutInt(1);
    layoutrecords::AppendDefinition(keys, definitions[0], pk7test::kRemoteClass);
    view->Client()->Receive(keys);
    EXPECT_EQ(view->Children().size(), 1u);
    EXPECT_FALSE(Drawn().empty());
    // Another kind is a text view's: left unread.
    CQMMSG text(static_cast<std::int16_t>(view->SinkID()), 4725);
    text.PutInt(0);
    text.PutString(CQMString("Line"));
    view->OnRecord(&text);
    EXPECT_EQ(view->Children().size(), 1u);
    std::int32_t kind = -1;
    EXPECT_TRUE(text.GetInt(&kind));
    EXPECT_EQ(kind, 0);
}

TEST_F(PK7KeypadView, TheFactoryMakesAViewForTheDefinitionsComponentWhoseKeysHoldNoViews) {
    auto* source = new CAudioKeypad(nullptr);
    system->AddComponent(source, 0);
    Definition nested = Def(kKeypadViewType, 0, 0, 255, 255);
    nested.id = source->ID();
    definitions = {nested, Def(185, 0, 0, 255, 255)};
    CPK7ServerClient client;
    std::unique_ptr<CPK7Window> made = CreateAudioControl(page.get(), &client, nullptr, CQMRect(0, 22, 240, 100), CPK7Device::kNone, pk7test::Read(nested));
    auto* view = dynamic_cast<CPK7AudioKeypadView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(core.records.back(), "4634 " + std::to_string(view->SinkID()) + ": " + std::to_string(source->ID()));
    // Its keys would hold it again, without end: the key alone.
    ASSERT_EQ(view->Children().size(), 1u);
    EXPECT_NE(dynamic_cast<CPK7AudioKeypadItem*>(view->Children()[0].get()), nullptr);
    // Without a client it asks nothing.
    core.records.clear();
    EXPECT_NE(CreateAudioControl(page.get(), nullptr, nullptr, CQMRect(0, 22, 240, 100), CPK7Device::kNone, pk7test::Read(nested)), nullptr);
    EXPECT_TRUE(core.records.empty());
}

}  // namespace
