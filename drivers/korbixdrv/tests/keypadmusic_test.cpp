// The keypad's music player: the container of a music source on the media page, the now-playing
// view with its transport buttons and the play button's rule, and the Music button that opens the
// library's stack with 4010.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadmusicfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukomedialibwnd.h"
#include "drivers/korbixdrv/ukomp3nowplayingwindow.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Drives the music player from the media page down: the container holds either a waiting text or
// the music stack, and the stack shows the now-playing view or the library. Reports from the fake
// music system go into the view through a sink and become visible at the next tick, while button
// taps travel the other way and end up in the call log or in the scripted core's records. Tests
// that read the log clear it first. Views are replaced as the stack moves, so the helpers look
// them up anew at each call.
class KeypadMusic : public qmtest::KeypadMusicTest {
protected:
    // Null has several causes: no container, a container still waiting for media, or a stack that
    // is showing the library.
    CUKOMP3NowPlayingWindow* NowPlaying() const {
        CUKOMP3Window* stack = Music();
        const auto found = stack ? Windows<CUKOMP3NowPlayingWindow>(*stack) : std::vector<CUKOMP3NowPlayingWindow*>{};
        return found.empty() ? nullptr : found[0];
    }
    // Gives null when no button has the ID, so callers that dereference the result at once rely on
    // the view having that button.
    static CUKOButton* Button(const CUKOWindow& view, int id) {
        for (CUKOButton* button : Windows<CUKOButton>(view))
            if (button->CommandID() == id) return button;
        return nullptr;
    }
    // The zone's commands the music source was handed, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> played;
        const std::string prefix = "PlaylistCommand(" + std::to_string(music->ID()) + ", ";
        // Keeps the four characters after the prefix, which fits the four-digit commands: an entry
        // starting "PlaylistCommand(7, 5008" gives "5008" when the music system's ID is 7.
        for (const std::string& entry : CCallLog::Entries())
            if (entry.rfind(prefix, 0) == 0) played.push_back(entry.substr(prefix.size(), 4));
        return played;
    }
};

TEST_F(KeypadMusic, TheMusicSourceWaitsForMediaThenShowsItsNowPlayingViewAsTheZoneChanges) {
    // Replaces the mode the fixture set, and must come before the page is shown so that the
    // container starts out waiting.
    music->MP3Source().SetMode(kMusicNoMedia);
    CUKOMediaPage* page = ShowMedia();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(NarrowText(page->TitleText()->Text()), "RADIO");
    ASSERT_NE(Container(), nullptr);
    EXPECT_EQ(Container()->Rect(), CQMRect(0, 35, 220, 141));
    ASSERT_NE(Container()->Waiting(), nullptr);
    EXPECT_EQ(NarrowText(Container()->Waiting()->Text()), "Waiting for Media");
    EXPECT_EQ(Container()->Waiting()->FontSize(), 20);
    EXPECT_EQ(Music(), nullptr);
    // Lets the pending drawing finish first; otherwise the redraw expected further down could be
    // left over from showing the page.
    ASSERT_TRUE(PassUntil([&] { return !large->RedrawDue(); }));
    music->MP3Source().SetMode(3001);
    // The source is the same one as before. Registering it again is what makes the container look
    // at the new mode.
    zone->RegisterCurrentSource(zones->Source(1)->ID());
    // At the keypad's next tick.
    EXPECT_NE(Container()->Waiting(), nullptr);
    // Ticked by hand, with no keypad pass in between, so the swap from the waiting text to the
    // stack can be pinned to this call.
    Container()->Tick();
    EXPECT_EQ(Container()->Waiting(), nullptr);
    ASSERT_NE(Music(), nullptr);
    EXPECT_NE(NowPlaying(), nullptr);
    EXPECT_TRUE(large->RedrawDue());
    // Nothing replaced: nothing to draw again.
    EXPECT_EQ(Container()->Update(), 1);
    // The zone turning off brings the sources.
    zone->RegisterIsOn(0, 0);
    // The page is told as well, since it is the page, not the container, that changes mode and
    // drops the container.
    page->OnSourceChanged(zone->ActiveSourceID());
    EXPECT_EQ(page->Mode(), CUKOMediaPage::kSources);
    EXPECT_EQ(Container(), nullptr);
    EXPECT_TRUE(large->RedrawDue());
}

TEST_F(KeypadMusic, WhatTheSourceReportsShowsAtTheNextTickAndOnlyWhatChangedIsDrawn) {
    ASSERT_NE(ShowMedia(), nullptr);
    CUKOMP3NowPlayingWindow* view = NowPlaying();
    ASSERT_NE(view, nullptr);
    // The keypad's idle passes tick the page.
    const Lines drawn = Sent(large, [&] {
        music->Tell([](CPlaylistSink& sink) {
            sink.OnLine2(CQMString("Band"));
            sink.OnProgress(50);
        });
        // Still inside the callback, before the idle passes run: the report has arrived but the
        // text window is untouched.
        EXPECT_EQ(NarrowText(view->Line(1)->Text()), "");
    });
    EXPECT_EQ(NarrowText(view->Line(1)->Text()), "Band");
    EXPECT_EQ(view->Progress()->Percent(), 50);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const std::string& l) { return l.find("FFFFFF 'Band'") != std::string::npos; }))
        << ::testing::PrintToString(drawn);
    // A tick without new reports sends no commands at all, which keeps the bus quiet while nothing
    // changes.
    EXPECT_TRUE(Sent(large, [&] { view->Tick(); }).empty());
    music->Tell([](CPlaylistSink& sink) { sink.OnClear(); });
    view->Tick();
    EXPECT_EQ(NarrowText(view->Line(1)->Text()), "");
    EXPECT_EQ(view->Progress()->Percent(), 0);
    // Clearing also puts the play button back to the stopped symbol, besides emptying the line and
    // the progress.
    EXPECT_EQ(NarrowText(view->PlayButton()->Picture()), "1");
}

TEST_F(KeypadMusic, TheNowPlayingViewLaysOutItsLinesProgressAndBarBySize) {
    // Set before the views are built: each view has to pick up the current state when it is
    // constructed, as no tick follows.
    music->lines[0] = CQMString("Song");
    music->progress = 40;
    small->SetZoneID(zone->ID());
    struct Case {
        CUKOQM* keypad;
        int textSize;
        int bar;
    };
    for (const Case& c : {Case{large, 20, 32}, Case{small, 14, 22}}) {
        const CQMRect rect(0, 35, c.keypad->ScreenWidth(), c.keypad->ScreenHeight() - 35);
        CUKOMP3NowPlayingWindow view(c.keypad, rect, music, nullptr, nullptr);
        // Inset 2; the bar at the bottom; 2 and then 6 more off the top, three lines.
        const int top = rect.y + 2 + 2 + 6;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view.Line(i)->Rect(), CQMRect(2, top + i * c.textSize, rect.width - 4, c.textSize)) << c.textSize;
            EXPECT_EQ(view.Line(i)->FontSize(), c.textSize);
        }
        EXPECT_EQ(NarrowText(view.Line(0)->Text()), "Song");
        // For the large keypad y is 35 + 141 - 2 - 32 = 142, which leaves 2 pixels under the bar.
        const CQMRect bar(2, rect.y + rect.height - 2 - c.bar, rect.width - 4, c.bar);
        const int below = top + 3 * c.textSize;
        // Middle of the gap between the last line and the bar, in whole pixels. Large keypad:
        // below is 45 + 60 = 105, (142 - 2 - 105) / 2 gives 17, so middle is 122 and the progress
        // starts at 114.
        const int middle = below + (bar.y - 2 - below) / 2;
        EXPECT_EQ(view.Progress()->Rect(), CQMRect(2, middle - 8, rect.width - 4, 10)) << c.textSize;
        EXPECT_EQ(view.Progress()->Percent(), 40);
        struct Part {
            int id;
            const char* picture;
            const char* label;
        };
        // The order is that of the bar's sections, not of the IDs: play, 1002, stands between 1000
        // and 1001. The first three carry a picture and no label, Music the reverse.
        const Part parts[] = {{1000, "11", ""}, {1002, "1", ""}, {1001, "10", ""}, {1003, "", "Music"}};
        for (int i = 0; i < 4; ++i) {
            CUKOButton* button = Button(view, parts[i].id);
            ASSERT_NE(button, nullptr) << parts[i].id;
            EXPECT_EQ(button->Rect(), bar.CreateXSection(i, 4, 2)) << parts[i].id;
            EXPECT_EQ(NarrowText(button->Picture()), parts[i].picture);
            EXPECT_EQ(NarrowText(button->Label()), parts[i].label);
        }
    }
}

TEST_F(KeypadMusic, ThePlayButtonPlaysWhenStoppedElsePausesOrResumesByTheSourcesModeAtThatMoment) {
    ASSERT_NE(ShowMedia(), nullptr);
    CUKOMP3NowPlayingWindow* view = NowPlaying();
    ASSERT_NE(view, nullptr);
    CUKOButton* play = view->PlayButton();
    EXPECT_EQ(NarrowText(play->Picture()), "1");
    // The symbol follows the play state and the mode.
    struct Shown {
        int mode;
        int playing;
        const char* symbol;
    };
    // The stopped case comes last on purpose for what follows: it leaves mode 3001 and nothing
    // playing, so the first tap must send 5008.
    for (const Shown& s : {Shown{3001, 1, "2"}, Shown{3003, 1, "3"}, Shown{3001, 0, "1"}}) {
        music->MP3Source().SetMode(s.mode);
        music->Tell([&](CPlaylistSink& sink) { sink.OnPlayState(s.playing); });
        view->Tick();
        EXPECT_EQ(NarrowText(play->Picture()), s.symbol) << s.mode << " " << s.playing;
    }
    // Drops what was logged while the page was being shown, so that the final list holds the
    // commands of the taps alone.
    CCallLog::Clear();
    Tap(*large->Page(), *play);
    music->Tell([](CPlaylistSink& sink) { sink.OnPlayState(1); });
    view->Tick();
    ASSERT_EQ(NarrowText(play->Picture()), "2");
    // The mode changed since the symbol was shown: the mode decides.
    music->MP3Source().SetMode(3003);
    // No tick since the mode changed and the last symbol checked was "2", yet 3003 makes this tap
    // send 5007. The next one, back in 3001, sends 5006.
    Tap(*large->Page(), *play);
    music->MP3Source().SetMode(3001);
    Tap(*large->Page(), *play);
    // The transport buttons go to the media page.
    Tap(*large->Page(), *Button(*view, 1000));
    Tap(*large->Page(), *Button(*view, 1001));
    EXPECT_EQ(Played(), (std::vector<std::string>{"5008", "5007", "5006", "5005", "5009"}));
    EXPECT_FALSE(view->OnCommand(CUKOMP3NowPlayingWindow::kPlayCommand, false));
    // The view does not take the Music button's command itself, even on a press.
    EXPECT_FALSE(view->OnCommand(1003, true));
}

TEST_F(KeypadMusic, TheMusicButtonOpensTheLibraryWith4010AndBackAtItsRootBringsTheNowPlayingView) {
    CUKOMediaPage* page = ShowMedia();
    ASSERT_NE(page, nullptr);
    CUKOMP3Window* stack = Music();
    ASSERT_NE(stack, nullptr);
    // One update request for the one view shown so far; the count rises to 2 when the library
    // closes and a new view is made.
    EXPECT_EQ(music->updates, 1);
    Tap(*page, *Button(*NowPlaying(), CUKOMP3NowPlayingWindow::kMusicCommand));
    EXPECT_EQ(core.records, (Lines{"4010 0:"}));
    EXPECT_TRUE(stack->LibraryOpen());
    EXPECT_EQ(NarrowText(page->TitleText()->Text()), "MUSIC");
    ASSERT_NE(page->BackButton(), nullptr);
    // The view is gone while the library is open, so a pointer to it or to its buttons must not be
    // kept across this tap.
    EXPECT_EQ(NowPlaying(), nullptr);
    auto* root = dynamic_cast<CUKOMediaLibWnd*>(stack->Current());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Type(), kMusicRoot);
    // The library's root list has taken the view's place in the stack instead of lying on top of
    // it.
    EXPECT_EQ(stack->Children().size(), 1u);
    // Into the artists, and back twice: the root list, then the now-playing view.
    root->Select(0);
    ASSERT_NE(stack->Current(), root);
    EXPECT_EQ(NarrowText(page->TitleText()->Text()), "ARTISTS");
    Tap(*page, *page->BackButton());
    // The same root window is current again: it was kept while the artists were open, not built
    // anew.
    EXPECT_EQ(stack->Current(), root);
    EXPECT_EQ(NarrowText(page->TitleText()->Text()), "LIBRARY");
    Tap(*page, *page->BackButton());
    EXPECT_FALSE(stack->LibraryOpen());
    EXPECT_EQ(page->BackButton(), nullptr);
    EXPECT_NE(NowPlaying(), nullptr);
    EXPECT_EQ(music->updates, 2);
    EXPECT_EQ(NarrowText(page->TitleText()->Text()), "RADIO");
    // Going into the artists and back sent no second 4010; opening the library is what sends it.
    EXPECT_EQ(Records("4010").size(), 1u);
    // The page key leaves the library at once.
    Tap(*page, *Button(*NowPlaying(), CUKOMP3NowPlayingWindow::kMusicCommand));
    ASSERT_TRUE(stack->LibraryOpen());
    // Key 2 is taken by the page and closes the library in one step, without the back button.
    EXPECT_EQ(page->OnKey(2), 1);
    EXPECT_FALSE(stack->LibraryOpen());
    EXPECT_NE(NowPlaying(), nullptr);
}

}  // namespace
