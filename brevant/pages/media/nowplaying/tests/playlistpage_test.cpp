#include "brevant/pages/media/nowplaying/playlistpage.h"

#include <gtest/gtest.h>

#include "brevant/pages/media/nowplaying/playstatelist.h"
#include "brevant/pages/media/nowplaying/streaminfoview.h"
#include "brevant/pages/media/kit/tests/nowplayingfixture.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

using nowplayingtest::Ints;
using Page = CPlaylistPage;
using nowplayingtest::Tap;

class PlaylistPageTest : public nowplayingtest::NowPlayingTest {
protected:
    Page* MakePage() { return playlist = MakeNowPlaying<Page>(4); }
    // From now on the controller answers the source info requests as a stream player.
    void PushStream() {
        zonerecords::StreamInfo info;
        info.title = "Jazz FM";
        info.numbers[0] = 128000;
        state.stream = info;
        streamer = std::make_unique<zonerecords::ZoneResponder>(controller, state);
        Animated([&] { Push({zonerecords::StreamPlayerInfo(0, info, 4002)}); });
    }
    // The zone commands (4445) a command of the page sent.
    std::vector<Ints> ZoneCommands(int command) {
        const std::size_t mark = Mark();
        playlist->SendCommand(command);
        return SentInts(4445, mark);
    }
    Ints ZoneCommand(int code, int argument = 0) { return {zone->GetZoneID(), code, argument, 0}; }
    void OpenOptions() {
        Animated([&] { Tap(playlist->GetOptionsButton()); });
        ASSERT_EQ(playlist->GetTransportMode(), Page::kQueueOptions);
    }

    Page* playlist = nullptr;
    std::unique_ptr<zonerecords::ZoneResponder> streamer;
};

TEST_F(PlaylistPageTest, TransportFollowsThePlayerKind) {
    MakePage();
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueTransport);
    for (int command : {Page::kPrevious, Page::kPlay, Page::kNext}) EXPECT_NE(playlist->GetBarButton(command), nullptr);
    EXPECT_NE(playlist->GetOptionsButton(), nullptr);
    EXPECT_TRUE(playlist->GetList()->IsShown());
    EXPECT_FALSE(playlist->GetStreamView()->IsShown());

    PushStream();
    EXPECT_EQ(playlist->GetTransportMode(), Page::kStreamTransport);
    EXPECT_NE(playlist->GetBarButton(Page::kStop), nullptr);
    EXPECT_EQ(playlist->GetBarButton(Page::kNext), nullptr);
    EXPECT_EQ(playlist->GetOptionsButton(), nullptr);
    EXPECT_FALSE(playlist->GetList()->IsShown());
    EXPECT_TRUE(playlist->GetStreamView()->IsShown());
    EXPECT_EQ(playlist->GetLocalPlayState(), 4004);

    Push({zonerecords::Ints(0, 4002, {3002})});
    EXPECT_EQ(playlist->GetTransportMode(), Page::kStreamTransport) << "another kind changes nothing";
    EXPECT_EQ(playlist->GetInfoKind(), 3001);

    state.stream.reset();
    streamer = std::make_unique<zonerecords::ZoneResponder>(controller, state);
    Animated([&] { PushQueue({0, 0, 4004, 1, 20}); });
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueTransport);
    EXPECT_TRUE(playlist->GetList()->IsShown());
    EXPECT_FALSE(playlist->GetStreamView()->IsShown());
}

// A page made before the zone knew its player lays out the first kind without a transition.
TEST_F(PlaylistPageTest, FirstPlayerKindIsLaidOutAtOnce) {
    Push({zonerecords::Ints(0, 4002, {0})});
    MakePage();
    EXPECT_EQ(playlist->GetTransportMode(), Page::kNoTransport);
    PushQueue({0, 0, 4004, 1, 20});
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueTransport);
    EXPECT_NE(playlist->GetBarButton(Page::kPlay), nullptr);
}

TEST_F(PlaylistPageTest, PlayPauseFollowsTheLocalState) {
    MakePage();
    PushQueue({0, 0, 4004, 1, 20});
    EXPECT_EQ(ZoneCommands(Page::kPlay), (std::vector<Ints>{ZoneCommand(5007)}));
    EXPECT_EQ(playlist->GetLocalPlayState(), 4000);
    EXPECT_EQ(ZoneCommands(Page::kPlay), (std::vector<Ints>{ZoneCommand(5008)}));
    PushQueue({0, 0, 4005, 1, 20});
    EXPECT_EQ(ZoneCommands(Page::kPlay), (std::vector<Ints>{ZoneCommand(5006)}));
    PushQueue({0, 0, 4001, 1, 0});
    EXPECT_EQ(ZoneCommands(Page::kPlay), (std::vector<Ints>{ZoneCommand(5008)}));

    PushStream();
    EXPECT_EQ(ZoneCommands(Page::kPlay), (std::vector<Ints>{ZoneCommand(5008)}));
    EXPECT_EQ(ZoneCommands(Page::kPlay), (std::vector<Ints>{ZoneCommand(5008)})) << "a stream's play never pauses";
    EXPECT_EQ(ZoneCommands(Page::kStop), (std::vector<Ints>{ZoneCommand(5006)}));
}

TEST_F(PlaylistPageTest, StepsMoveTheListOnlyWhileShuffleIsOff) {
    MakePage();
    PushQueue({0, 0, 4004, 1, 20});
    EXPECT_EQ(ZoneCommands(Page::kNext), (std::vector<Ints>{ZoneCommand(5009)}));
    EXPECT_EQ(playlist->GetList()->GetCurrentIndex(), 2);
    EXPECT_EQ(playlist->GetList()->GetPlayState(), 4005);
    PushQueue({0, 1, 4004, 1, 20});
    EXPECT_EQ(ZoneCommands(Page::kNext), (std::vector<Ints>{ZoneCommand(5009)}));
    EXPECT_EQ(ZoneCommands(Page::kPrevious), (std::vector<Ints>{ZoneCommand(5005)}));
    EXPECT_EQ(playlist->GetList()->GetCurrentIndex(), 1) << "shuffle on: the controller decides";
}

TEST_F(PlaylistPageTest, MaskDisablesItsButtons) {
    MakePage();
    PushQueue({0, 0, 4004, 1, 20, 0x10 | 0x01});
    EXPECT_FALSE(playlist->GetBarButton(Page::kPrevious)->IsEnabled());
    EXPECT_FALSE(playlist->GetBarButton(Page::kNext)->IsEnabled());
    EXPECT_TRUE(playlist->GetBarButton(Page::kPlay)->IsEnabled());
    const std::size_t mark = Mark();
    Tap(playlist->GetBarButton(Page::kNext));
    EXPECT_TRUE(SentInts(4445, mark).empty());
}

TEST_F(PlaylistPageTest, OptionsSendRepeatShuffleAndClear) {
    MakePage();
    OpenOptions();
    CQM3DButton* repeat = playlist->GetBarButton(Page::kRepeat);
    CQM3DButton* shuffle = playlist->GetBarButton(Page::kShuffle);
    ASSERT_NE(repeat, nullptr);
    ASSERT_NE(shuffle, nullptr);
    EXPECT_TRUE(static_cast<CQMPushButton*>(shuffle)->IsSelected()) << "the zone's shuffle is on";
    std::size_t mark = Mark();
    Tap(repeat);
    Tap(shuffle);
    EXPECT_EQ(SentInts(4445, mark), (std::vector<Ints>{ZoneCommand(5003, 1), ZoneCommand(5002, 0)}));

    CQM3DButton* clear = playlist->GetBarButton(Page::kClear);
    ASSERT_NE(clear, nullptr);
    mark = Mark();
    Tap(clear);
    EXPECT_TRUE(SentInts(4324, mark).empty()) << "a tap is not a hold";
    playlist->SendCommand(Page::kClear);
    EXPECT_EQ(SentInts(4324, mark), (std::vector<Ints>{{zone->GetZoneID()}}));
}

TEST_F(PlaylistPageTest, SaveNeedsRowsAndASavableQueue) {
    MakePage();
    OpenOptions();
    CQM3DButton* save = playlist->GetBarButton(Page::kSave);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsEnabled());
    Push({zonerecords::Ints(0, 4002, {3000 | 0x20000, 0, 1, 4004, 1, 20})});
    EXPECT_FALSE(save->IsEnabled());
    Push({zonerecords::Ints(0, 4002, {3000, 0, 1, 4004, 1, 20})});
    EXPECT_TRUE(save->IsEnabled());
    PushTracks(0);
    EXPECT_FALSE(save->IsEnabled());
}

TEST_F(PlaylistPageTest, SourceFlagsRemoveSaveAndClear) {
    state.sourceWord = static_cast<std::int32_t>(3000u | 0x8000000u | 0x80000000u);
    zonerecords::ZoneResponder flagged{controller, state};
    Push({zonerecords::ZoneState(0, librarytest::kSource, state.sourceWord, 0, {}, 4004)});
    ASSERT_NE(zone->GetSourceFlags(), 0);
    MakePage();
    OpenOptions();
    EXPECT_EQ(playlist->GetBarButton(Page::kSave), nullptr);
    EXPECT_EQ(playlist->GetBarButton(Page::kClear), nullptr);
    CQM3DButton* repeat = playlist->GetBarButton(Page::kRepeat);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->GetWidth(), 100 - 2) << "two columns of the widest of 100 and the texts";
    const std::size_t mark = Mark();
    playlist->SendCommand(Page::kClear);
    EXPECT_TRUE(SentInts(4324, mark).empty());
}

TEST_F(PlaylistPageTest, OptionsCloseAfterFiveQuietSecondsButNotUnderAPopup) {
    MakePage();
    OpenOptions();
    clock.Advance(4000);
    playlist->OnIdle(0);
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueOptions);
    clock.Advance(1001);
    auto popup = std::make_unique<CPopupWnd>(wnd, CQMRect(100, 100, 200, 100), u"");
    wnd->SetPopup(std::move(popup));
    playlist->OnIdle(0);
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueOptions) << "a popup is open";
    wnd->ClosePopup(0);
    clock.Advance(5001);
    Animated([&] { playlist->OnIdle(0); });
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueTransport);
    EXPECT_FALSE(playlist->GetOptionsButton()->IsSelected());

    OpenOptions();
    Animated([&] { playlist->OnReselect(); });
    EXPECT_EQ(playlist->GetTransportMode(), Page::kQueueTransport) << "choosing the entry again closes them";
}

}  // namespace
