// A layout source on the keypad's media page: a disc player's genre pages of four genres, then
// every page of the keypads' layout format, stepped by keys 0, 1 and 2 round the ends, with the
// page's indicator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukoaudiocontrol.h"
#include "drivers/korbixdrv/ukoaudiointwindow.h"
#include "drivers/korbixdrv/ukodvdgenrepage.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/recordingdiscplayer.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class KeypadAudioIntWindow : public qmtest::KeypadPagesTest {
protected:
    void SetUp() override {
        KeypadPagesTest::SetUp();
        // The keypad's own page, drawn: a redraw it is asked for is due from then on.
        page = ShowPage(large);
        page->CreateTitle(CQMString("Media"), CQMString());
        audio = &CAudioServer::Instance()->AddInterface(91, CQMString("Disc"));
    }
    void TearDown() override {
        CAudioServer::Instance()->ClearInterfaces();
        KeypadPagesTest::TearDown();
    }
    // Pages of the keypads' format, each of n texts "P<page>" over the left half, stacked.
    void AddPages(const std::vector<int>& controls) {
        CFormatLayout* layout = audio->LayoutByFormat(kKeypadLayoutFormat);
        for (int n : controls) {
            CWndLayout& added = layout->AddPage();
            const std::string caption = "P" + std::to_string(layout->NPages() - 1);
            for (int i = 0; i < n; ++i)
                added.AddControl(new CControlDef(CQ8WRect(0, i * 51, 127, 51), 100, i, CQMString(caption.c_str()), 0, kKeypadCoordinates));
        }
    }
    qmtest::DiscPlayer* AddPlayer(int genres) {
        auto* player = new qmtest::DiscPlayer;
        player->SetGenres(genres);
        system->AddComponent(player, 0);
        audio->SetIntAttribute(player->ID());
        return player;
    }
    CUKOAudioIntWindow* Make() {
        return page->AddChild(std::make_unique<CUKOAudioIntWindow>(large, CQMRect(0, 35, 220, 141), page, audio, CQMString("Disc")));
    }
    std::string Title() const { return NarrowText(page->TitleText()->Text()); }
    static std::vector<std::string> Texts(const CUKOWindow& window) {
        std::vector<std::string> texts;
        for (const auto& child : window.Children())
            if (auto* text = dynamic_cast<CUKOTextWindow*>(child.get())) texts.push_back(NarrowText(text->Text()));
        return texts;
    }

    qmtest::MarkedPage* page = nullptr;
    CAudioInterface* audio = nullptr;
};

TEST_F(KeypadAudioIntWindow, NineGenresMakeThreeGenrePagesBeforeEveryLayoutPageAndTheKeysWrap) {
    AddPlayer(9);
    // The second layout page is empty and counts all the same.
    AddPages({2, 0});
    CUKOAudioIntWindow* window = Make();
    EXPECT_EQ(window->GenrePageCount(), 3);
    EXPECT_EQ(window->PageCount(), 5);
    CUKOPageIndicator* indicator = page->PageIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->PageCount(), 5);
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_EQ(Title(), "GENRES 1/3");
    EXPECT_FALSE(large->RedrawDue());
    struct Step {
        int key;
        int page;
        const char* title;
    };
    for (const Step& s : {Step{1, 1, "GENRES 2/3"}, Step{1, 2, "GENRES 3/3"}, Step{1, 3, "DISC"}, Step{1, 4, "DISC"},
                          Step{1, 0, "GENRES 1/3"}, Step{0, 4, "DISC"}, Step{0, 3, "DISC"}, Step{2, 0, "GENRES 1/3"}}) {
        EXPECT_EQ(window->OnKey(s.key), 1) << s.key << " to " << s.page;
        EXPECT_EQ(window->CurrentPage(), s.page);
        EXPECT_EQ(indicator->Current(), s.page);
        EXPECT_EQ(Title(), s.title) << s.page;
        if (s.page < 3) {
            // The genre page of the screen's four genres or fewer, from genre 4 x the page.
            ASSERT_EQ(window->Children().size(), 1u);
            auto* genres = dynamic_cast<CUKODVDGenrePage*>(window->Children()[0].get());
            ASSERT_NE(genres, nullptr);
            EXPECT_EQ(genres->Count(), s.page == 2 ? 1 : 4);
            EXPECT_EQ(NarrowText(genres->Item(0)->Text()), "Genre " + std::to_string(4 * s.page));
        }
        if (s.page == 3) {
            EXPECT_EQ(Texts(*window), (std::vector<std::string>{"P0", "P0"}));
        }
        if (s.page == 4) {
            EXPECT_TRUE(window->Children().empty());
        }
    }
    EXPECT_TRUE(large->RedrawDue());
    // The layout's controls lie in the window, placed as the keypads read them.
    window->ShowPage(3);
    ASSERT_EQ(window->Children().size(), 2u);
    EXPECT_EQ(window->Children()[1]->Rect(), CQMRect(0, 35 + 141 * 51 / 255, 220 * 127 / 255, 141 * 51 / 255));
    // Key 2 on the first page is taken and stays there; on a page whose windows leave them, other
    // keys are left.
    window->ShowPage(0);
    EXPECT_EQ(window->OnKey(2), 1);
    EXPECT_EQ(window->CurrentPage(), 0);
    window->ShowPage(4);
    EXPECT_EQ(window->OnKey(3), 0);
    // Going, the window takes the indicator with it.
    page->DeleteChild(window);
    EXPECT_EQ(page->PageIndicator(), nullptr);
}

TEST_F(KeypadAudioIntWindow, OnePageHasNoIndicatorAndLeavesTheKeys) {
    AddPages({3});
    CUKOAudioIntWindow* window = Make();
    EXPECT_EQ(window->PageCount(), 1);
    EXPECT_EQ(page->PageIndicator(), nullptr);
    EXPECT_EQ(Texts(*window), (std::vector<std::string>{"P0", "P0", "P0"}));
    EXPECT_EQ(Title(), "DISC");
    for (int key : {0, 1, 2}) EXPECT_EQ(window->OnKey(key), 0) << key;
    // Without a layout or a player there is nothing to show.
    audio = &CAudioServer::Instance()->AddInterface(92, CQMString("Empty"));
    CUKOAudioIntWindow* empty = Make();
    EXPECT_EQ(empty->PageCount(), 0);
    EXPECT_TRUE(empty->Children().empty());
}

TEST_F(KeypadAudioIntWindow, OneGenrePageIsTitledGenresAndARecordThatEndsEarlyGivesTheNamesItHolds) {
    qmtest::DiscPlayer* player = AddPlayer(4);
    AddPages({1});
    CUKOAudioIntWindow* window = Make();
    EXPECT_EQ(window->PageCount(), 2);
    EXPECT_EQ(Title(), "GENRES");
    page->DeleteChild(window);
    // Six announced, five held: two genre pages.
    player->SetGenres(5);
    player->missingGenres = 1;
    window = Make();
    EXPECT_EQ(window->GenrePageCount(), 2);
    EXPECT_EQ(Title(), "GENRES 1/2");
}

}  // namespace
