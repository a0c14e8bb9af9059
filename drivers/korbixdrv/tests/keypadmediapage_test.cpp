// The keypad's media page: its two modes, the keys that switch them, the zone's source changes,
// the transport commands and the source list that plays and shows a source.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukoaudiointwindow.h"
#include "drivers/korbixdrv/ukomediapage.h"
#include "drivers/korbixdrv/ukomp3containerwindow.h"
#include "drivers/korbixdrv/ukopagefactory.h"
#include "drivers/korbixdrv/ukosourceselectwnd.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "drivers/korbixdrv/ukotunerwindow.h"
#include "tests/support/musicsystem.h"
#include "tests/support/recordingtuner.h"
#include "tests/support/recordingzones.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosource.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

using qmtest::FakeTuner;

// Exercises CUKOMediaPage against a zone with two sources, the second a radio backed by a fake
// tuner. SetUp ties tuner, source and zone together and leaves the zone off, so a test that needs
// a playing source registers the zone on first. Three tests build the page directly and call its
// handlers; the last one goes through the keypad's page maker and key 10, and so has to wait for
// pages to appear. What the page sends is read back from the records the test zones keep.
class KeypadMediaPage : public qmtest::KeypadPagesTest {
protected:
    void SetUp() override {
        KeypadPagesTest::SetUp();
        zones = AddKeypadZones(new qmtest::TestZones(1));
        zone = zones->Zone(0);
        tuner = new FakeTuner(FakeTuner::kUS);
        radio = qmtest::ListenTo(*system, *zones, *zone, tuner);
        tuner->Report(CAudioTuner::kStatusFM, 885);
        zone->RegisterIsOn(0, 0);
    }
    // Titles come out in capitals, so the source listed as Radio is expected here as RADIO.
    static std::string Title(const CUKOQMPage& page) { return NarrowText(page.TitleText()->Text()); }
    static bool ShowsTuner(const CUKOQMPage& page) { return !Windows<CUKOTunerWindow>(page).empty(); }

    qmtest::TestZones* zones = nullptr;
    CAudioZone* zone = nullptr;
    FakeTuner* tuner = nullptr;
    CAudioSource* radio = nullptr;
};

TEST_F(KeypadMediaPage, KeysAndTheZonesSourceSwitchBetweenTheSourcesAndTheActiveSource) {
    // False starts the page on the sources; the tests that pass true start on the active source.
    CUKOMediaPage page(*large, false);
    EXPECT_EQ(page.ID(), CUKOQMPage::kMedia);
    EXPECT_EQ(page.Mode(), CUKOMediaPage::kSources);
    ASSERT_NE(page.SourceList(), nullptr);
    // The list takes what the 35 pixel title bar leaves of the 220 x 176 screen: 176 - 35 = 141.
    EXPECT_EQ(page.SourceList()->Rect(), CQMRect(0, 35, 220, 141));
    ASSERT_EQ(page.SourceList()->Count(), 2);
    EXPECT_EQ(NarrowText(page.SourceList()->Item(1)->Text()), "Radio");
    EXPECT_EQ(page.SourceList()->Selected(), -1);
    EXPECT_EQ(Title(page), "SOURCES");
    // The zone is off: key 2 is not taken, key 10 neither in mode 0.
    EXPECT_EQ(page.OnKey(2), 0);
    EXPECT_EQ(page.OnKey(10), 0);
    // The zone plays the radio: its window under its name.
    zone->RegisterIsOn(1, 0);
    // The change is passed on by hand. Further down the same radio ID is passed with the zone off
    // and gives the other mode, so the zone's on state decides, not the ID.
    page.OnSourceChanged(radio->ID());
    EXPECT_EQ(page.Mode(), CUKOMediaPage::kActiveSource);
    EXPECT_TRUE(ShowsTuner(page));
    EXPECT_EQ(Title(page), "RADIO");
    EXPECT_TRUE(large->RedrawDue());
    // The list exists in the sources mode alone; fetch it again after a switch instead of keeping
    // the pointer.
    EXPECT_EQ(page.SourceList(), nullptr);
    // Key 10 shows the sources with the active one selected; key 2 the source again.
    EXPECT_EQ(page.OnKey(10), 1);
    EXPECT_EQ(page.Mode(), CUKOMediaPage::kSources);
    EXPECT_EQ(page.SourceList()->Selected(), 1);
    EXPECT_EQ(page.OnKey(2), 1);
    EXPECT_TRUE(ShowsTuner(page));
    // The zone turning off brings the sources back.
    zone->RegisterIsOn(0, 0);
    page.OnSourceChanged(radio->ID());
    EXPECT_EQ(page.Mode(), CUKOMediaPage::kSources);
    EXPECT_FALSE(ShowsTuner(page));
}

TEST_F(KeypadMediaPage, TheActiveSourceShowsTheMusicPlayerTheTunerOrItsInterfaceInThatOrder) {
    constexpr int kMediaCategory = 3;
    zone->RegisterIsOn(1, 0);
    // Builds a fresh page at each call, because the window is chosen from the radio's settings as
    // they stand when the page is made.
    auto shown = [&] {
        auto page = std::make_unique<CUKOMediaPage>(*large, true);
        EXPECT_EQ(Title(*page), "RADIO");
        // The first that fits, alone.
        EXPECT_LE(Windows<CUKOMP3ContainerWindow>(*page).size() + Windows<CUKOAudioIntWindow>(*page).size() +
                      Windows<CUKOTunerWindow>(*page).size(),
                  1u);
        if (!Windows<CUKOMP3ContainerWindow>(*page).empty()) return std::string("music");
        if (ShowsTuner(*page)) return std::string("tuner");
        if (!Windows<CUKOAudioIntWindow>(*page).empty()) return std::string("interface");
        return std::string("none");
    };
    CAudioServer::Instance()->AddInterface(77, CQMString("Pages"));
    // The interface stays set until it is cleared near the end, so the tuner and the music player
    // are both shown to win over it.
    radio->SetInterfaceID(77);
    EXPECT_EQ(shown(), "tuner");
    auto* music = new qmtest::FakeMusicSystem;
    system->AddComponent(music, kMediaCategory);
    radio->SetSysCompID(music->ID());
    EXPECT_EQ(shown(), "music");
    // Without a component the tuner does not come back: it too was found through this ID, which
    // leaves the interface as the next choice.
    radio->SetSysCompID(CAudioSource::kNoComponent);
    EXPECT_EQ(shown(), "interface");
    radio->SetInterfaceID(CAudioSource::kNoComponent);
    EXPECT_EQ(shown(), "none");
    // The server instance outlives the page and the fixture's zone, so the interface is removed by
    // hand. Just EXPECT checks stand before this line, so a failed one does not skip it.
    CAudioServer::Instance()->ClearInterfaces();
}

TEST_F(KeypadMediaPage, TheTransportButtonsSendTheirZoneCommandsOnPress) {
    // A source without a component of its own: the commands reach the zone's controller.
    zone->RegisterIsOn(1, 0);
    zone->RegisterCurrentSource(zones->Source(0)->ID());
    CUKOMediaPage page(*large, true);
    // The release is refused and sends nothing, or the recorded list below would hold a third
    // entry.
    EXPECT_FALSE(page.OnCommand(CUKOMediaPage::kPreviousCommand, false));
    EXPECT_TRUE(page.OnCommand(CUKOMediaPage::kPreviousCommand, true));
    EXPECT_TRUE(page.OnCommand(CUKOMediaPage::kNextCommand, true));
    // 1002 is the play button's command, which the page leaves to the now-playing view even on a
    // press.
    EXPECT_FALSE(page.OnCommand(1002, true));
    EXPECT_EQ(zones->zoneCommands, (std::vector<int>{5005, 5009}));
}

TEST_F(KeypadMediaPage, TouchingASourcePlaysItAndShowsIt) {
    large->SetPageMaker(CreateKeypadPage);
    large->HandleKey(10);
    // The key does not have to bring the page at once, so the keypad is run until there is one.
    ASSERT_TRUE(PassUntil([&] { return large->Page() != nullptr; }));
    auto* page = dynamic_cast<CUKOMediaPage*>(large->Page());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->SourceList(), nullptr);
    // A row that is not there selects nothing.
    page->SourceList()->Select(2);
    // Two sources give rows 0 and 1, so row 2 is the first one past the end.
    EXPECT_TRUE(zones->calls.empty());
    page->SourceList()->Select(1);
    EXPECT_EQ(zones->calls, std::vector<std::string>{"select " + std::to_string(radio->ID())});
    // The page is looked up anew on each pass, since the keypad may have replaced the one held
    // above or have none for a moment.
    ASSERT_TRUE(PassUntil([&] {
        auto* shown = dynamic_cast<CUKOMediaPage*>(large->Page());
        return shown && shown->Mode() == CUKOMediaPage::kActiveSource;
    }));
    EXPECT_TRUE(ShowsTuner(*large->Page()));
    // The maker is swapped for one that returns null before the page is deleted, so the factory
    // cannot supply another.
    large->SetPageMaker([](CUKOQM&, CUKOQMPage::Kind, int) { return nullptr; });
    large->DeletePage();
}

}  // namespace
