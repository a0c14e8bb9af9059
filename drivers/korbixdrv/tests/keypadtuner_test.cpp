// The keypad's tuner window: the now-playing layouts by band, Tune latched after every band
// change, keys 7 and 8 stepping with the ramp or seeking, the favourites against the core's
// scripted answers, the satellite genres and stations, and the back button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "drivers/korbixdrv/ukotunerlists.h"
#include "drivers/korbixdrv/ukotunernowplayingwindow.h"
#include "drivers/korbixdrv/ukotunerwindow.h"
#include "tests/support/recordingtuner.h"
#include "tests/support/recordingzones.h"
#include "tests/support/scriptedcore.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

using qmtest::FakeTuner;
using Lines = std::vector<std::string>;
using NowPlaying = CUKOTunerNowPlayingWindow;

constexpr int kAM = CAudioTuner::kStatusAM;
constexpr int kFM = CAudioTuner::kStatusFM;
constexpr int kXM = CAudioTuner::kStatusXM;

class KeypadTuner : public qmtest::KeypadPagesTest {
protected:
    void SetUp() override {
        KeypadPagesTest::SetUp();
        zones = AddKeypadZones(new qmtest::TestZones(1));
        CTunerServer::ClearStations();
    }
    void TearDown() override {
        window.reset();
        CTunerServer::ClearStations();
        CTunerServer::SetGenres(kXM, {});
        KeypadPagesTest::TearDown();
    }
    // The zone listens to a tuner of that kind on that band; its window over the page's content.
    NowPlaying* Show(FakeTuner::Kind kind, int status, int value, CUKOQM* keypad = nullptr) {
        window.reset();
        tuner = new FakeTuner(kind);
        qmtest::ListenTo(*system, *zones, *zones->Zone(0), tuner);
        tuner->Report(status, value, "KQED", "Artist", "Track");
        keypad = keypad ? keypad : large;
        window = std::make_unique<CUKOTunerWindow>(keypad, CQMRect(0, 35, 220, 141), tuner, CQMString("Radio"));
        return View();
    }
    NowPlaying* View() const { return window->Children().empty() ? nullptr : dynamic_cast<NowPlaying*>(window->Children()[0].get()); }
    static CUKOButton* Button(const CUKOWindow& view, int id) {
        for (CUKOButton* button : Windows<CUKOButton>(view))
            if (button->CommandID() == id) return button;
        return nullptr;
    }
    static std::string Shown(const CUKOTextWindow* text) { return text ? NarrowText(text->Text()) : "(none)"; }
    std::string Channel(int value) const { return NarrowText(tuner->ChannelText(value)); }

    qmtest::TestZones* zones = nullptr;
    FakeTuner* tuner = nullptr;
    std::unique_ptr<CUKOTunerWindow> window;
};

TEST_F(KeypadTuner, AMAndFMLayoutsHaveFourButtonsUnderTheFrequencyAndStartInTuneMode) {
    NowPlaying* view = Show(FakeTuner::kUS, kFM, 885);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Band(), kTunerBandFM);
    // The frequency over the top 50 pixels, no station texts; the 40-pixel row in four.
    EXPECT_EQ(view->FrequencyText()->Rect(), CQMRect(0, 35, 220, 50));
    EXPECT_EQ(view->FrequencyText()->FontSize(), 50);
    EXPECT_EQ(Shown(view->FrequencyText()), Channel(885));
    EXPECT_EQ(view->StationText(), nullptr);
    const CQMRect row(0, 136, 220, 40);
    struct Case {
        int id;
        const char* label;
        int section;
    };
    for (const Case& c : {Case{NowPlaying::kFavsCommand, "Favs", 0}, Case{NowPlaying::kTuneCommand, "Tune", 1},
                          Case{NowPlaying::kSeekCommand, "Seek", 2}, Case{NowPlaying::kBandCommand, "Band", 3}}) {
        CUKOButton* button = Button(*view, c.id);
        ASSERT_NE(button, nullptr) << c.label;
        EXPECT_EQ(NarrowText(button->Label()), c.label);
        EXPECT_EQ(button->Rect(), row.CreateXSection(c.section, 4, 2)) << c.label;
    }
    EXPECT_TRUE(view->TuneButton()->IsLatched());
    EXPECT_FALSE(view->SeekButton()->IsLatched());
    // An HD tuner: the track above the bottom 4 pixels, the station and artist above it.
    view = Show(FakeTuner::kHD, kFM, 885);
    EXPECT_EQ(view->TrackText()->Rect(), CQMRect(0, 112, 220, 20));
    EXPECT_EQ(view->StationText()->Rect(), CQMRect(0, 92, 73, 20));
    EXPECT_EQ(view->ArtistText()->Rect(), CQMRect(73, 92, 147, 20));
    EXPECT_EQ(view->FrequencyText()->Rect(), CQMRect(0, 35, 220, 57));
    EXPECT_EQ(Shown(view->StationText()), "KQED");
    EXPECT_EQ(Shown(view->TrackText()), "Track");
}

TEST_F(KeypadTuner, SatelliteLayoutsHaveTheChannelLeftAndGenresWithBandOnlyOnAMFMTuners) {
    NowPlaying* view = Show(FakeTuner::kXM, kXM, 8);
    EXPECT_EQ(view->Band(), kTunerBandXM);
    // The top area is two thirds of the 101 pixels above the row: the channel in its left third,
    // the artist and track in a strip whose top is at row 67 - 20.
    EXPECT_EQ(view->FrequencyText()->Rect(), CQMRect(0, 35, 73, 67));
    EXPECT_EQ(view->ArtistText()->Rect(), CQMRect(73, 47, 147, 20));
    EXPECT_EQ(view->TrackText()->Rect(), CQMRect(73, 67, 147, 20));
    EXPECT_EQ(view->StationText()->Rect(), CQMRect(0, 102, 220, 34));
    EXPECT_EQ(view->TuneButton(), nullptr);
    const CQMRect row(0, 136, 220, 40);
    EXPECT_EQ(Button(*view, NowPlaying::kFavsCommand)->Rect(), row.CreateXSection(0, 2, 2));
    EXPECT_EQ(Button(*view, NowPlaying::kGenresCommand)->Rect(), row.CreateXSection(1, 2, 2));
    EXPECT_EQ(Button(*view, NowPlaying::kBandCommand), nullptr);
    view = Show(FakeTuner::kAMFMXM, kXM, 8);
    EXPECT_EQ(Button(*view, NowPlaying::kGenresCommand)->Rect(), row.CreateXSection(1, 3, 2));
    EXPECT_EQ(Button(*view, NowPlaying::kBandCommand)->Rect(), row.CreateXSection(2, 3, 2));
    // Any other band: no texts and no buttons.
    tuner->m_nBand = 7;
    tuner->MarkChanged();
    view->Tick();
    EXPECT_EQ(view->Band(), kNoTunerBand);
    EXPECT_EQ(view->Children().size(), 1u);
    EXPECT_EQ(view->OnKey(NowPlaying::kUpKey), 1);
    EXPECT_TRUE(tuner->calls.empty());
}

TEST_F(KeypadTuner, EveryBandChangeLatchesTuneAgainAndTheBandButtonStepsTheBands) {
    NowPlaying* view = Show(FakeTuner::kAMFMXM, kFM, 885);
    EXPECT_FALSE(view->OnCommand(NowPlaying::kSeekCommand, false));
    EXPECT_TRUE(view->OnCommand(NowPlaying::kSeekCommand, true));
    EXPECT_TRUE(view->SeekButton()->IsLatched());
    EXPECT_FALSE(view->TuneButton()->IsLatched());
    EXPECT_TRUE(view->OnCommand(NowPlaying::kBandCommand, true));
    EXPECT_EQ(tuner->calls, Lines{"xm"});
    tuner->Report(kAM, 10700);
    EXPECT_EQ(view->Band(), kTunerBandFM);
    view->Tick();
    EXPECT_EQ(view->Band(), kTunerBandAM);
    EXPECT_TRUE(large->RedrawDue());
    EXPECT_TRUE(view->TuneButton()->IsLatched());
    EXPECT_FALSE(view->SeekButton()->IsLatched());
}

TEST_F(KeypadTuner, KeysSevenAndEightStepWithTheRampUntilTheFingerLiftsOrSeek) {
    NowPlaying* view = Show(FakeTuner::kUS, kFM, 885);
    EXPECT_EQ(view->OnKey(3), 0);
    EXPECT_EQ(view->OnKey(NowPlaying::kUpKey), 1);
    EXPECT_EQ(Shown(view->FrequencyText()), Channel(887));
    // Steps at 500, 600 ... 1500, then every 50 ms: 1550 ... 2000.
    for (int t = 10; t <= 2000; t += 10) {
        Advance(10);
        view->Tick();
    }
    EXPECT_EQ(Shown(view->FrequencyText()), Channel(929));
    EXPECT_TRUE(tuner->calls.empty());
    EXPECT_TRUE(view->OnPenUp());
    EXPECT_EQ(tuner->calls, Lines{"tune 929"});
    EXPECT_FALSE(view->OnPenUp());
    // Within five seconds the next press goes on from there, down with key 8.
    view->OnKey(NowPlaying::kDownKey);
    EXPECT_TRUE(view->OnPenUp());
    EXPECT_EQ(tuner->calls.back(), "tune 927");
    // In Seek mode the keys seek and the texts clear.
    view->OnCommand(NowPlaying::kSeekCommand, true);
    tuner->calls.clear();
    EXPECT_EQ(view->OnKey(NowPlaying::kUpKey), 1);
    EXPECT_EQ(view->OnKey(NowPlaying::kDownKey), 1);
    EXPECT_EQ(tuner->calls, (Lines{"seek up", "seek down"}));
    EXPECT_EQ(Shown(view->FrequencyText()), "-");
    EXPECT_FALSE(view->OnPenUp());
}

class KeypadTunerLists : public KeypadTuner {
protected:
    void SetUp() override {
        KeypadTuner::SetUp();
        page = ShowPage(large);
        ASSERT_NE(page, nullptr);
        page->CreateTitle(CQMString("Radio"), CQMString());
        core.reply = [this](CServerClient& client, CQMMSG& record) {
            if (record.MessageID() != kMsgTunerFavourites) return;
            qmtest::AnswerFavourites(client, record, kMsgTunerFavouritesAnswer, announced, favourites);
        };
    }
    std::string Title() const { return page->TitleText() ? NarrowText(page->TitleText()->Text()) : ""; }
    std::string Zone() const { return std::to_string(large->ZoneID()); }

    qmtest::MarkedPage* page = nullptr;
    qmtest::ScriptedCore core;
    std::vector<qmtest::ListedFavourite> favourites;
    int announced = 0;
};

TEST_F(KeypadTunerLists, FavouritesAreAskedForTheKeypadsZoneTunedWhenSelectedAndClosedWithTheBackButton) {
    NowPlaying* view = Show(FakeTuner::kUS, kFM, 885);
    favourites = {{11, "KQED", ""}, {12, "KPFA", ""}};
    // A list that ends early keeps what was read.
    announced = 3;
    Button(*view, NowPlaying::kFavsCommand)->OnPress(true);
    auto* favs = dynamic_cast<CUKOTunerFavsWnd*>(window->Current());
    ASSERT_NE(favs, nullptr);
    EXPECT_EQ(Title(), "FAVORITES");
    ASSERT_NE(page->BackButton(), nullptr);
    ASSERT_EQ(core.records.size(), 1u);
    EXPECT_EQ(core.records[0].substr(core.records[0].find(':')), ": 0 " + std::to_string(tuner->SubSourceType()) + " " + Zone());
    ASSERT_EQ(favs->Count(), 2);
    EXPECT_EQ(NarrowText(favs->Item(1)->Text()), "KPFA");
    core.records.clear();
    favs->Select(2);
    EXPECT_TRUE(core.records.empty());
    favs->Select(1);
    EXPECT_EQ(core.records, (Lines{"4588 0: " + Zone() + " 12"}));
    // Back: the now-playing view again under the source's name.
    EXPECT_TRUE(window->OnCommand(CUKOStackWindow::kBackCommand, true));
    EXPECT_NE(View(), nullptr);
    EXPECT_EQ(page->BackButton(), nullptr);
    EXPECT_EQ(Title(), "RADIO");
}

TEST_F(KeypadTunerLists, GenresListStationsThatTuneAndTheBackButtonStepsBack) {
    CTunerServer::SetGenres(kXM, {{CQMString("Rock"), {{CQMString("Boneyard"), 41, 0, 0}, {CQMString("Deep Tracks"), 27, 0, 0}}},
                                  {CQMString("Jazz"), {{CQMString("Real Jazz"), 67, 0, 0}}}});
    NowPlaying* view = Show(FakeTuner::kXM, kXM, 8);
    EXPECT_FALSE(window->OnCommand(NowPlaying::kGenresCommand, false));
    Button(*view, NowPlaying::kGenresCommand)->OnPress(true);
    auto* genres = dynamic_cast<CUKOSatGenresWnd*>(window->Current());
    ASSERT_NE(genres, nullptr);
    EXPECT_EQ(Title(), "GENRES");
    ASSERT_EQ(genres->Count(), 2);
    EXPECT_EQ(NarrowText(genres->Item(1)->Text()), "Jazz");
    genres->Select(0);
    auto* stations = dynamic_cast<CUKOSatStationsWnd*>(window->Current());
    ASSERT_NE(stations, nullptr);
    EXPECT_EQ(Title(), "ROCK");
    ASSERT_EQ(stations->Count(), 2);
    EXPECT_EQ(NarrowText(stations->Item(0)->Picture()), "XM41.PNG");
    stations->Select(1);
    EXPECT_EQ(tuner->calls.back(), "tune 27");
    EXPECT_TRUE(window->OnCommand(CUKOStackWindow::kBackCommand, true));
    EXPECT_EQ(window->Current(), genres);
    EXPECT_EQ(Title(), "GENRES");
    EXPECT_TRUE(window->OnCommand(CUKOStackWindow::kBackCommand, true));
    EXPECT_NE(View(), nullptr);
    EXPECT_EQ(Title(), "RADIO");
}

}  // namespace
