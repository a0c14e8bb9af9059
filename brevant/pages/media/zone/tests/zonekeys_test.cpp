// The front-panel keys and LEDs bound to the panel's own zone.
#include "brevant/frame/topbar.h"
#include "brevant/pages/media/zone/tests/mediatabfixture.h"
#include "brevant/pages/media/zone/zonekeybinding.h"
#include "brevant/ui/infopopup.h"

namespace {

using namespace mediatest;

class ZoneKeysTest : public MediaTabTest {
protected:
    CZoneKeyBinding* Binding() const { return tab->GetKeyBinding(); }
    // The zone commands sent after the mark, once all of it has reached the controller.
    std::vector<Ints> Commands(std::size_t mark) { return SentSinceSettled(mark, 4445); }
};

TEST_F(ZoneKeysTest, TheLedsShowThatTheOwnZonePlaysAndIsMuted) {
    ASSERT_TRUE(MakeMediaWnd());
    Idle(10);
    EXPECT_TRUE(keys.LedOn(1));
    EXPECT_FALSE(keys.LedOn(3));
    SetVolume(kKitchen, 20, 1);
    EXPECT_TRUE(keys.LedOn(3));
    SetVolume(kKitchen, 20, 0);
    EXPECT_FALSE(keys.LedOn(3));
}

TEST_F(ZoneKeysTest, AShortPressTurnsAPlayingZoneOffAHeldOneNothingUntilAllZonesGoOff) {
    ASSERT_TRUE(MakeMediaWnd());
    std::size_t mark = Mark();
    keys.Press(kZoneKey);
    Idle(300);
    keys.Release(kZoneKey);
    Idle(20);
    EXPECT_EQ(Commands(mark), (std::vector<Ints>{{kKitchen, 5051, 0, 0}}));

    // Released during the long press: nothing.
    mark = Mark();
    keys.Press(kZoneKey);
    Idle(1000);
    ASSERT_NE(Binding()->GetPopup(), nullptr);
    EXPECT_EQ(Binding()->GetPopup()->GetOpacity(), 100);
    EXPECT_NEAR(Binding()->GetPopup()->GetValue(), 25, 1);
    keys.Release(kZoneKey);
    Idle(700);
    EXPECT_EQ(Binding()->GetPopup(), nullptr);
    EXPECT_TRUE(Commands(mark).empty());
    EXPECT_TRUE(SentSinceSettled(mark, CMediaTab::kMsgAllZonesOff).empty());

    // Held to the end: all zones off, once, and the popup goes.
    mark = Mark();
    keys.Press(kZoneKey);
    Idle(3000);
    keys.Release(kZoneKey);
    Idle(20);
    EXPECT_EQ(SentSinceSettled(mark, CMediaTab::kMsgAllZonesOff), (std::vector<Ints>{{}}));
    EXPECT_TRUE(Commands(mark).empty());
    EXPECT_EQ(Binding()->GetPopup(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
}

TEST_F(ZoneKeysTest, AShortPressOnAnOffZoneShowsTheMediaTabAtItsItem) {
    zoneList = [](std::int16_t sender) { return House(sender, kBed); };
    ASSERT_TRUE(MakeMediaWnd());
    EXPECT_NE(bar->GetCurrentTab(), tab);
    const std::size_t mark = Mark();
    keys.Press(kZoneKey);
    Idle(100);
    keys.Release(kZoneKey);
    Animated([&] { Idle(20); });
    EXPECT_EQ(bar->GetCurrentTab(), tab);
    EXPECT_EQ(tab->GetCurrentItemIndex(), 1);
    EXPECT_TRUE(Commands(mark).empty());
}

TEST_F(ZoneKeysTest, VolumeKeysRampWithAPopupAcrossTheBarUnlessTheModeOrTheZoneSaysNo) {
    ASSERT_TRUE(MakeMediaWnd());
    std::size_t mark = Mark();
    keys.Press(kVolumeUpKey);
    Idle(10);
    CInfoPopup* popup = Binding()->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), popup);
    EXPECT_EQ(popup->GetScreenRect(), (CQMRect{0, 0, 800, CTopBar::Height()}));
    EXPECT_EQ(popup->GetOpacity(), 100);
    Idle(300);
    keys.Release(kVolumeUpKey);
    Idle(10);
    const std::vector<Ints> sent = Commands(mark);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), (Ints{kKitchen, 5015, (800 - 4) / 8, 0}));
    EXPECT_EQ(sent[1], (Ints{kKitchen, 5015, 0, 0}));  // the repeat while held
    EXPECT_EQ(sent.back(), (Ints{kKitchen, 5017, 0, 0}));
    Idle(700);
    EXPECT_EQ(Binding()->GetPopup(), nullptr);

    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        SetVolume(kKitchen, 20, 0, mode);
        mark = Mark();
        keys.Press(kVolumeDownKey);
        Idle(50);
        keys.Release(kVolumeDownKey);
        Idle(10);
        EXPECT_TRUE(Commands(mark).empty());
        EXPECT_EQ(Binding()->GetPopup(), nullptr);
    }
}

}  // namespace
