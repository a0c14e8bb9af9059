// The keypad's disc genre screen: a touched genre lists its movies under the page's back button,
// the Play row action plays the selected movie, a selection lasts 3 s, and the scroll keys move
// only the movies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukodvdgenrepage.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/recordingdiscplayer.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Commands = std::vector<std::pair<int, int>>;

class KeypadDiscGenres : public qmtest::KeypadPagesTest {
protected:
    void SetUp() override {
        KeypadPagesTest::SetUp();
        page = ShowPage(large);
        ASSERT_NE(page, nullptr);
        page->CreateTitle(CQMString("Genres 3/4"), CQMString());
        player.movies = {{4, "Alien"}, {5, "Brazil"}};
        for (int i = 0; i < 12; ++i) names.push_back(CQMString(("Genre " + std::to_string(i)).c_str()));
        screen = std::make_unique<CUKODVDGenrePage>(large, CQMRect(0, 35, 220, 141), &player, names, 8, CQMString("Genres 3/4"));
    }
    void TearDown() override {
        screen.reset();
        KeypadPagesTest::TearDown();
    }
    std::string Title() const { return NarrowText(page->TitleText()->Text()); }
    static std::vector<std::string> Texts(const CUKOListWnd& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.Count(); ++i) texts.push_back(NarrowText(list.Item(i)->Text()));
        return texts;
    }
    void Play() { screen->OnAction(screen->RowActions().at(0)); }

    qmtest::MarkedPage* page = nullptr;
    qmtest::DiscPlayer player;
    std::vector<CQMString> names;
    std::unique_ptr<CUKODVDGenrePage> screen;
};

TEST_F(KeypadDiscGenres, ATouchedGenreListsItsMoviesAndPlayRunsTheSelectedMovieOfThatGenre) {
    EXPECT_EQ(Texts(*screen), (std::vector<std::string>{"Genre 8", "Genre 9", "Genre 10", "Genre 11"}));
    EXPECT_EQ(screen->SelectedRowSpan(), 2);
    ASSERT_EQ(screen->RowActions().size(), 1u);
    EXPECT_EQ(screen->RowActions()[0].id, 1000);
    EXPECT_EQ(NarrowText(screen->RowActions()[0].label), "Play");
    EXPECT_EQ(screen->RowActions()[0].colour, 0x320000u);
    // A genre that is not there.
    screen->Select(4);
    EXPECT_TRUE(screen->ListsGenres());
    screen->Select(2);
    EXPECT_FALSE(screen->ListsGenres());
    EXPECT_EQ(screen->Genre(), 10);
    EXPECT_EQ(player.listed, (std::vector<int>{10}));
    EXPECT_EQ(Texts(*screen), (std::vector<std::string>{"Alien", "Brazil"}));
    EXPECT_EQ(screen->Selected(), -1);
    EXPECT_EQ(Title(), "GENRE 10");
    EXPECT_NE(page->BackButton(), nullptr);
    // Play without a movie selected runs nothing.
    Play();
    EXPECT_TRUE(player.commands.empty());
    screen->Select(1);
    EXPECT_EQ(screen->Selected(), 1);
    const std::vector<std::string> drawn = Sent(large, [&] { Play(); });
    EXPECT_EQ(player.commands, (Commands{{1849, 0x000A0005}}));
    auto shades = [&](const std::string& colour) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const std::string& l) { return l.find(" " + colour + " 4 4 75 200") != std::string::npos; });
    };
    EXPECT_EQ(shades("FF0000"), 1) << ::testing::PrintToString(drawn);
    EXPECT_EQ(shades("640000"), 1) << ::testing::PrintToString(drawn);
}

TEST_F(KeypadDiscGenres, AMovieSelectionLastsThreeSeconds) {
    screen->Select(0);
    screen->Select(0);
    Advance(2999);
    screen->Tick();
    EXPECT_EQ(screen->Selected(), 0);
    Advance(1);
    screen->Tick();
    EXPECT_EQ(screen->Selected(), -1);
}

TEST_F(KeypadDiscGenres, BackBringsTheScreensGenresAndTitleAgain) {
    EXPECT_FALSE(screen->OnCommand(2000, true));
    screen->Select(1);
    EXPECT_FALSE(screen->OnCommand(2000, false));
    EXPECT_TRUE(screen->OnCommand(2000, true));
    EXPECT_TRUE(screen->ListsGenres());
    EXPECT_EQ(screen->Count(), 4);
    EXPECT_EQ(Title(), "GENRES 3/4");
    EXPECT_EQ(page->BackButton(), nullptr);
    // Gone, the screen takes the back button with it.
    screen->Select(1);
    ASSERT_NE(page->BackButton(), nullptr);
    screen.reset();
    EXPECT_EQ(page->BackButton(), nullptr);
}

TEST_F(KeypadDiscGenres, TheScrollKeysMoveOnlyTheMoviesAndDrawEvenWhenTheyCannot) {
    EXPECT_EQ(screen->OnKey(1), 0);
    player.movies.clear();
    for (int i = 0; i < 10; ++i) player.movies.emplace_back(i, "Movie " + std::to_string(i));
    screen->Select(0);
    screen->Select(0);
    EXPECT_EQ(screen->OnKey(1), 1);
    EXPECT_EQ(screen->Selected(), -1);
    EXPECT_EQ(screen->Top(), 4);
    screen->OnKey(1);
    EXPECT_EQ(screen->Top(), 6);
    EXPECT_FALSE(Sent(large, [&] { screen->OnKey(1); }).empty());
    EXPECT_EQ(screen->Top(), 6);
}

TEST_F(KeypadDiscGenres, AMovieListThatEndsEarlyListsTheWholeMovies) {
    player.missing = 3;
    screen->Select(0);
    EXPECT_EQ(screen->Count(), 2);
}

}  // namespace
