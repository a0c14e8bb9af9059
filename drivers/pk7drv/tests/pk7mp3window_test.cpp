// The remote's music player: the container of a music source, the now-playing stack with its bar
// keys, and the now-playing screen with its album picture sent to the simulated remote.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7medialibwnd.h"
#include "drivers/pk7drv/pk7mp3containerwindow.h"
#include "drivers/pk7drv/pk7mp3nowplayingwindow.h"
#include "drivers/pk7drv/pk7mp3window.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7musickit.h"
#include "varkel/runtime/calllog.h"

namespace {

using pk7test::Lines;

// The colour of a mode key that is on; a key that is off reports 0.
constexpr std::uint32_t kLit = 0x320000;

// The windows are built straight on the fixture's page, without a media page between. The tests
// own them through unique_ptr and can destroy one early, to check that it has let go of the zone
// or the music. They are given raw pointers to the page and the music, so they must not outlive
// the fixture.
class PK7MP3Window : public pk7test::MusicFixture {
protected:
    // The stack works on the page it is given: it changes that page's bar mode and title as well
    // as its own children.
    std::unique_ptr<CPK7MP3Window> MakeStack() {
        return std::make_unique<CPK7MP3Window>(page.get(), page->ClientRect(), &music, CQMString("Tunes"));
    }
    std::unique_ptr<CPK7MP3NowPlayingWindow> MakeNowPlaying() {
        return std::make_unique<CPK7MP3NowPlayingWindow>(page.get(), page->ClientRect(), &music);
    }
    // Null while the library is open, since the now-playing screen is then removed and not just
    // hidden.
    static CPK7MP3NowPlayingWindow* NowPlaying(const CPK7Window& stack) {
        for (const auto& child : stack.Children())
            if (auto* shown = dynamic_cast<CPK7MP3NowPlayingWindow*>(child.get())) return shown;
        return nullptr;
    }
    // A JPEG of that size on the house's disk, by its path.
    CQMString Picture(const std::string& name, int width, int height) {
        const std::vector<std::uint8_t> jpeg = MakeJpeg(width, height, [](int, int) { return Rgb8{200, 30, 30}; });
        root.WriteFile("QUILLMONT/ART/" + name, std::string(jpeg.begin(), jpeg.end()));
        // The file is written relative to the house's root but named to the source by its drive
        // path, so QUILLMONT/ART/COVER.JPG and C:\QUILLMONT\ART\COVER.JPG must stay the same
        // place.
        return CQMString(("C:\\QUILLMONT\\ART\\" + name).c_str());
    }
    // The picture rows the remote took: each row of 140 pixels comes as two runs.
    int RowsDrawn() {
        // Waiting for quiet first lets every run under way arrive. The commands are then cleared
        // so that the next call counts only newer rows: 16 runs give 8 rows. The wait also empties
        // the link, which the picture test depends on.
        Until([&] { return Quiet(); });
        const int runs = CommandCount(9);
        remote.commands.clear();
        return runs / 2;
    }
};

TEST_F(PK7MP3Window, TheContainerWaitsWhileTheSourceHasNoMediaAndSwitchesAsTheZoneChanges) {
    // The mode is set before the container is made, because its constructor already chooses
    // between the waiting text and the player.
    music.MP3Source().SetMode(CPK7MP3ContainerWindow::kNoMedia);
    auto container = std::make_unique<CPK7MP3ContainerWindow>(page.get(), page->ClientRect(), &music, CQMString("Tunes"));
    ASSERT_NE(container->Waiting(), nullptr);
    EXPECT_EQ(container->Waiting()->Text(), CQMString("Waiting for Media"));
    EXPECT_EQ(container->Waiting()->Rect(), page->ClientRect());
    EXPECT_EQ(container->Music(), nullptr);
    Forget();
    music.MP3Source().SetMode(3001);
    // The zone's report makes the container look at the mode again; it has switched by the time
    // this call returns, without a tick.
    controller->Zone(0)->RegisterCurrentSource(kSourceID);
    EXPECT_EQ(container->Waiting(), nullptr);
    ASSERT_NE(container->Music(), nullptr);
    EXPECT_EQ(container->Children().size(), 1u);
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
    EXPECT_EQ(container->NotifyState(0, 0), 1);
    music.MP3Source().SetMode(CPK7MP3ContainerWindow::kNoMedia);
    // NotifyState does more than answer: this call itself takes the player down and puts the
    // waiting text back, returning 0 where it returned 1 with media.
    EXPECT_EQ(container->NotifyState(0, 0), 0);
    EXPECT_EQ(container->Music(), nullptr);
    EXPECT_NE(container->Waiting(), nullptr);
    // Gone, it hears the zone no more.
    container.reset();
    // Nothing is checked after this report; a container still registered with the zone would be
    // called here after its destruction.
    controller->Zone(0)->RegisterCurrentSource(kSourceID);
}

TEST_F(PK7MP3Window, TheBarKeysAreLitFromTheSourceEveryHalfSecondAndToggleItsModes) {
    CMP3Source& source = music.MP3Source();
    // Repeat is switched on before the stack exists, so the first lit key must come from the
    // source's own state.
    source.PlaylistCommand(CMP3Source::kRepeatCommand, 1, nullptr);
    auto stack = MakeStack();
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPlainBar);
    ASSERT_NE(stack->RepeatButton(), nullptr);
    ASSERT_NE(stack->RandomButton(), nullptr);
    ASSERT_NE(stack->MusicButton(), nullptr);
    // Three parts of the bar; the right two lose their first pixel.
    const CQMRect bar = page->BottomBarRect();
    EXPECT_EQ(stack->MusicButton()->Rect(), bar.CreateXSection(0, 3, 0));
    EXPECT_EQ(stack->RepeatButton()->Rect().x, bar.CreateXSection(1, 3, 0).x + 1);
    EXPECT_EQ(stack->RandomButton()->Rect().width, bar.CreateXSection(2, 3, 0).width - 1);
    const auto* label = dynamic_cast<const CPK7TextWindow*>(stack->MusicButton()->Children()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), CQMString("MUSIC"));
    EXPECT_EQ(stack->RepeatButton()->LitColor(), kLit);
    EXPECT_EQ(stack->RandomButton()->LitColor(), 0u);
    // Emptied so that the searches below find only commands sent by the keys.
    CCallLog::Clear();
    EXPECT_TRUE(stack->OnKeyDown(3001));
    // A key sends the opposite of the source's present mode: repeat was on, so 0 goes out, and
    // random was off, so 1 does. The key's colour follows at once, without a tick.
    EXPECT_TRUE(CCallLog::Contains("PlaylistCommand(" + std::to_string(music.ID()) + ", 5003, 0)"));
    EXPECT_EQ(stack->RepeatButton()->LitColor(), 0u);
    EXPECT_TRUE(stack->OnKeyDown(3002));
    EXPECT_TRUE(CCallLog::Contains("PlaylistCommand(" + std::to_string(music.ID()) + ", 5002, 1)"));
    EXPECT_EQ(stack->RandomButton()->LitColor(), kLit);
    // A change the source made itself shows at the next half second.
    source.PlaylistCommand(CMP3Source::kRepeatCommand, 1, nullptr);
    // At 400 ms the half second is not over and the key stays dark; 100 ms more makes 500, and the
    // tick reads the source again.
    Advance(400);
    stack->Tick();
    EXPECT_EQ(stack->RepeatButton()->LitColor(), 0u);
    Advance(100);
    stack->Tick();
    EXPECT_EQ(stack->RepeatButton()->LitColor(), kLit);
}

TEST_F(PK7MP3Window, TheMusicKeyOpensTheLibraryAndBackAtItsRootBringsTheNowPlayingScreenAgain) {
    auto stack = MakeStack();
    CPK7MP3NowPlayingWindow* first = NowPlaying(*stack);
    ASSERT_NE(first, nullptr);
    // Each now-playing screen asks the music for its state once when it is built, so the count
    // reaches 2 after the return from the library.
    EXPECT_EQ(music.updates, 1);
    // Kept now, because the button no longer exists once the library is open.
    const CQMRect key = stack->MusicButton()->Rect();
    Forget();
    // Key 3000 has two meanings: it opens the library from the now-playing screen and goes back
    // one level while the library is open.
    EXPECT_TRUE(stack->OnKeyDown(3000));
    EXPECT_EQ(core.records, (Lines{"4010 0:"}));
    // The Music key's pressed look came first, in a drawing of its own.
    const Lines drawn = Drawn();
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], "begin");
    EXPECT_EQ(drawn[2].rfind("shade " + std::to_string(key.x) + "," + std::to_string(key.y) + "-", 0), 0u)
        << ::testing::PrintToString(drawn);
    EXPECT_TRUE(stack->LibraryOpen());
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    EXPECT_EQ(page->TitleText(), CQMString("MUSIC"));
    EXPECT_EQ(stack->MusicButton(), nullptr);
    EXPECT_EQ(stack->RepeatButton(), nullptr);
    EXPECT_EQ(NowPlaying(*stack), nullptr);
    auto* root = dynamic_cast<CPK7MediaLibWnd*>(stack->Current());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Type(), CPK7MediaLibWnd::kRoot);
    EXPECT_EQ(stack->Children().size(), 1u);
    // Into the artists and back twice: the root list, then the now-playing screen.
    root->Select(0);
    ASSERT_NE(stack->Current(), root);
    EXPECT_TRUE(stack->OnKeyDown(3000));
    // The very same root window returns, so it was kept beneath the artists list and not built
    // again.
    EXPECT_EQ(stack->Current(), root);
    EXPECT_TRUE(stack->LibraryOpen());
    EXPECT_TRUE(stack->OnKeyDown(3000));
    EXPECT_FALSE(stack->LibraryOpen());
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPlainBar);
    EXPECT_NE(stack->MusicButton(), nullptr);
    EXPECT_NE(NowPlaying(*stack), nullptr);
    EXPECT_EQ(music.updates, 2);
    // The record belongs to opening the library; neither going back nor leaving it adds another.
    EXPECT_EQ(std::count(core.records.begin(), core.records.end(), "4010 0:"), 1);
}

TEST_F(PK7MP3Window, TheNowPlayingLinesTakeTheStateAtOnceAndRedrawOnlyWhatChanged) {
    music.lines[0] = CQMString("Song");
    music.lines[1] = CQMString("Singer");
    music.progress = 40;
    auto shown = MakeNowPlaying();
    // Inset 10, the picture's 140 on top, the bar 10 above the bottom 10, the lines centred.
    EXPECT_EQ(shown->Progress()->Rect(), CQMRect(10, 268, 220, 10));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown->Line(i)->Rect(), CQMRect(10, 189 + 21 * i, 220, 21)) << i;
    // The picture leaves 50 pixels on either side of the 240 and runs from 32 to 172. The lines
    // start at 189, 210 and 231 and end at 252, 16 above the bar.
    EXPECT_EQ(shown->ArtRect(), CQMRect(50, 32, 140, 140));
    EXPECT_EQ(shown->Line(0)->Text(), CQMString("Song"));
    EXPECT_EQ(shown->Line(1)->Text(), CQMString("Singer"));
    EXPECT_EQ(shown->Progress()->Percent(), 40);
    // Taking over the state while being built sends no drawing, and neither does the report below
    // that repeats the same text.
    EXPECT_EQ(Drawn(), Lines{});
    music.Tell([](CPlaylistSink& sink) { sink.OnLine1(CQMString("Song")); });
    EXPECT_EQ(Drawn(), Lines{});
    music.Tell([](CPlaylistSink& sink) { sink.OnLine2(CQMString("Band")); });
    const Lines drawn = Drawn();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const std::string& l) { return l.find("FFFFFF Band") != std::string::npos; }))
        << ::testing::PrintToString(drawn);
    music.Tell([](CPlaylistSink& sink) { sink.OnClear(); });
    EXPECT_EQ(shown->Line(1)->Text(), CQMString());
    EXPECT_EQ(shown->Progress()->Percent(), 0);
    EXPECT_FALSE(shown->OnCommand(1, 0));
    EXPECT_TRUE(shown->OnCommand(1, 1));
    shown.reset();
    int sinks = 0;
    // Tell runs the function for each sink still registered, so a count of 0 shows that the
    // destroyed window took itself off the list.
    music.Tell([&](CPlaylistSink&) { ++sinks; });
    EXPECT_EQ(sinks, 0);
}

TEST_F(PK7MP3Window, TheAlbumPictureGoesEightRowsATickWhileTheLinkIsFreeAndNoKeyIsHeld) {
    music.MP3Source().SetAlbumArtPath(Picture("COVER.JPG", 280, 280));
    auto shown = MakeNowPlaying();
    ASSERT_NE(shown->Picture(), nullptr);
    // The 280 by 280 file is scaled down to the 140 by 140 area.
    EXPECT_EQ(shown->Picture()->Width(), 140);
    EXPECT_EQ(shown->Picture()->Height(), 140);
    EXPECT_EQ(shown->Picture()->BytesPerPixel(), 2);
    shown->Tick();
    EXPECT_EQ(shown->RowsSent(), 8);
    // While the link holds two packets the picture waits.
    CPK7Stream* stream = device->CommandStream(false);
    ASSERT_NE(stream, nullptr);
    while (stream->QueuedPackets() < 2) stream->FillRect(0, 0, 1, 1, 0);
    shown->Tick();
    EXPECT_EQ(shown->RowsSent(), 8);
    // Confirms that the blocked tick sent nothing, and drains the link, so that the next ticks are
    // held back by the key and the volume display and not by waiting packets.
    EXPECT_EQ(RowsDrawn(), 8);
    device->SetHeldKey(3002);
    shown->Tick();
    EXPECT_EQ(shown->RowsSent(), 8);
    device->SetHeldKey(-1);
    // The volume display holds the picture back as well, until the page's tick takes it down after
    // its time is up.
    page->ShowVolume(30);
    shown->Tick();
    EXPECT_EQ(shown->RowsSent(), 8);
    Advance(2000);
    page->Tick();
    ASSERT_EQ(page->VolumeShown(), -1);
    Forget();
    while (shown->RowsSent() < 140) {
        // Each tick must make progress, or this loop would never end. From 8 rows, 132 remain: 16
        // ticks of 8 and a last one of 4. Draining the link after each tick keeps queued packets
        // from stopping the next.
        const int before = shown->RowsSent();
        shown->Tick();
        ASSERT_GT(shown->RowsSent(), before);
        RowsDrawn();
    }
    // The same path in other letters changes nothing; another restarts from the top.
    music.MP3Source().SetAlbumArtPath(CQMString("c:\\quillmont\\art\\cover.jpg"));
    // The clock passes a full second before the tick that is to notice a changed path. Paths are
    // compared without regard to case, so the finished picture is not sent again.
    Advance(1001);
    shown->Tick();
    EXPECT_EQ(shown->RowsSent(), 140);
    music.MP3Source().SetAlbumArtPath(Picture("OTHER.JPG", 140, 70));
    Advance(1001);
    shown->Tick();
    EXPECT_EQ(shown->Picture()->Height(), 70);
    // A count back at 8 or less, after 140, shows that sending began again from the top.
    EXPECT_LE(shown->RowsSent(), 8);
}

TEST_F(PK7MP3Window, APictureThatDoesNotLoadLeavesTheAreaFilled) {
    // The file exists but cannot be decoded, so the failure comes from its content and not from a
    // missing path.
    root.WriteFile("QUILLMONT/ART/BAD.JPG", "not a picture");
    music.MP3Source().SetAlbumArtPath(CQMString("C:\\QUILLMONT\\ART\\BAD.JPG"));
    auto shown = MakeNowPlaying();
    EXPECT_EQ(shown->Picture(), nullptr);
    shown->Tick();
    shown->RedrawNow();
    const Lines drawn = Drawn();
    // The filled corners, 50,32 to 189,171 inclusive, are exactly the 140 by 140 picture area, and
    // no picture runs may follow.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "fill 50,32-189,171 FF4B0000"), drawn.end()) << ::testing::PrintToString(drawn);
    EXPECT_EQ(CommandCount(9), 0);
}

}  // namespace
