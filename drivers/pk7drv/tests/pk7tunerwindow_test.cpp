// The remote's tuner window: the now-playing layouts by band and tuner kind, the tuning ramp on
// the fake clock, seek, band changes, favourites added, direct entry with the digit keys, the
// favourites list against the core's scripted answers, and the satellite genre and station lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7tunerlists.h"
#include "drivers/pk7drv/pk7tunernowplayingwindow.h"
#include "drivers/pk7drv/pk7tunerwindow.h"
#include "drivers/pk7drv/tests/pk7layoutkit.h"
#include "drivers/pk7drv/tests/pk7tunerkit.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using pk7test::FakeTuner;
using Lines = std::vector<std::string>;
using NowPlaying = CPK7TunerNowPlayingWindow;

// These values serve twice: as the status a FakeTuner reports, and, for kXM, as the key under
// which CTunerServer keeps the satellite genres.
constexpr int kAM = CAudioTuner::kStatusAM;
constexpr int kFM = CAudioTuner::kStatusFM;
constexpr int kXM = CAudioTuner::kStatusXM;

// Fixture for one zone listening to one fake tuner. Show builds the tuner and the window under
// test on a page the test owns; the helpers then read the result back as plain strings, so a
// failed comparison prints something readable.
class PK7Tuner : public pk7test::WindowFixture {
protected:
    // The zone count has to be set here, because WindowFixture::SetUp hands it to Load before any
    // statement of the derived SetUp after that call can run.
    PK7Tuner() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        // Reconfigure returns true once command 12 has reached the simulated remote. A fatal
        // failure here makes gtest skip the test body, so no test runs on a half-configured
        // device.
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), CPK7Device::kMediaPage, -1, CQMString(), CQMString());
        // Stations are static state of CTunerServer and outlive a test, so they are cleared on
        // both sides of each one. The call log is emptied last, so that a later Contains cannot be
        // satisfied by an entry from the set-up.
        CTunerServer::ClearStations();
        CCallLog::Clear();
    }
    void TearDown() override {
        // The window was built with a plain pointer to the page, and the page with one to the
        // device. They therefore go in the reverse order of their making: window, page, and then
        // whatever the base fixture tears down.
        window.reset();
        page.reset();
        CTunerServer::ClearStations();
        CTunerServer::SetGenres(kXM, {});
        WindowFixture::TearDown();
    }
    // The zone listens to a tuner of that kind on that band; its window on the page.
    NowPlaying* Show(FakeTuner::Kind kind, int status, int value, int devicePresets = 0) {
        // tuner refers to the newest fake, so after a second Show the calls of the earlier one can
        // no longer be read through it.
        tuner = new FakeTuner(kind);
        tuner->devicePresets = devicePresets;
        pk7test::ListenTo(*system, *controller, *controller->Zone(0), tuner);
        // The report comes before the window is made, so the first layout already has a band and a
        // frequency to show, and the tests can check it without a Tick.
        tuner->Report(status, value, "KQED", "Artist", "Track");
        window = std::make_unique<CPK7TunerWindow>(page.get(), page->ClientRect(), tuner, CQMString("Radio"));
        return View();
    }
    // Null means that the window has no child, or that its first child is something else, such as
    // an open list. The pointer is borrowed and dies with the window.
    NowPlaying* View() const { return window->Children().empty() ? nullptr : dynamic_cast<NowPlaying*>(window->Children()[0].get()); }
    static CPK7Button* Button(const CPK7Window& view, int id) {
        // Looks at direct children only and skips those that are not buttons. A null result is
        // meaningful: the layout tests use it to show that a button is absent.
        for (const auto& child : view.Children())
            if (auto* button = dynamic_cast<CPK7Button*>(child.get()); button && button->CommandID() == id) return button;
        return nullptr;
    }
    void Keys(NowPlaying& view, const std::vector<int>& digits) {
        // Digits 0 to 9 are offset by kDigit0, while kEnter is already a button number and passes
        // unchanged. That lets a key list such as {8, 8, 5, E} be written in one row.
        for (int digit : digits) view.OnButton(digit == NowPlaying::kEnter ? digit : NowPlaying::kDigit0 + digit, true);
    }
    std::string Shown(const NowPlaying& view) const { return NarrowText(view.FrequencyText()->Text()); }
    std::string BottomTitle() const { return pk7test::NavigationTitle(*page); }
    // With no calls recorded the result is an empty string, which is how the case tables spell
    // "nothing was tuned".
    std::string LastCall() const { return tuner->calls.empty() ? "" : tuner->calls.back(); }
    std::string Zone() const { return std::to_string(ZoneID(0)); }

    std::unique_ptr<CPK7BaseWindow> page;
    std::unique_ptr<CPK7TunerWindow> window;
    FakeTuner* tuner = nullptr;
};

TEST_F(PK7Tuner, AMAndFMLayoutsHaveTuneAndSeekColumnsTheBandButtonAndAddFavUnlessTheTunerKeepsItsOwnPresets) {
    // The client area is (0, 22, 240, 276); the control area its bottom 120 pixels less 4.
    struct Case {
        FakeTuner::Kind kind;
        // The value is in the units of the tuner kind. For kUS 885 shows as 88.5; for kHD 88510
        // shows as 88.5-1, the 10 beyond 88500 giving the -1.
        int value;
        int devicePresets;
        // The client area ends at 22 + 276 = 298 and the controls start 120 above that, at 178, so
        // a plain tuner leaves 178 - 22 = 156 for the frequency. The HD layout gives up 52 of
        // them: two text rows of 24 and a gap of 4, leaving 104.
        CQMRect frequency;
        bool hd;
        std::string text;
    } cases[] = {
        {FakeTuner::kUS, 885, 0, CQMRect(0, 22, 240, 156), false, "88.5"},
        {FakeTuner::kHD, 88510, 0, CQMRect(0, 22, 240, 104), true, "88.5-1"},
        {FakeTuner::kUS, 1079, 1, CQMRect(0, 22, 240, 156), false, "107.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NowPlaying* view = Show(c.kind, kFM, c.value, c.devicePresets);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Band(), NowPlaying::kBandFM);
        EXPECT_EQ(view->FrequencyText()->Rect(), c.frequency);
        EXPECT_EQ(Shown(*view), c.text);
        EXPECT_EQ(view->FrequencyText()->FontSize(), 80);
        ASSERT_NE(Button(*view, NowPlaying::kBandCommand), nullptr);
        // Three columns of 80 pixels with 2 free on either side give buttons 76 wide at x 2, 82
        // and 162. The rows start at 178 and 247; the lower one ends at 294, 4 above the client
        // area's end.
        EXPECT_EQ(Button(*view, NowPlaying::kBandCommand)->Rect(), CQMRect(2, 178, 76, 47));
        EXPECT_EQ(NarrowText(Button(*view, NowPlaying::kBandCommand)->Label()), "Band");
        EXPECT_EQ(Button(*view, NowPlaying::kTuneUp)->Rect(), CQMRect(82, 178, 76, 47));
        EXPECT_EQ(Button(*view, NowPlaying::kTuneDown)->Rect(), CQMRect(82, 247, 76, 47));
        EXPECT_EQ(Button(*view, NowPlaying::kSeekUp)->Rect(), CQMRect(162, 178, 76, 47));
        EXPECT_EQ(view->AddFavoriteButton() != nullptr, c.devicePresets == 0);
        if (view->AddFavoriteButton()) {
            EXPECT_EQ(view->AddFavoriteButton()->Rect(), CQMRect(2, 247, 76, 47));
        }
        EXPECT_EQ(view->StationText() != nullptr, c.hd);
        if (c.hd) {
            EXPECT_EQ(view->TrackText()->Rect(), CQMRect(0, 150, 240, 24));
            // Station and artist share one row, 80 + 160 = 240 wide, directly under the frequency,
            // which ends at 22 + 104 = 126. The track has the row below to itself.
            EXPECT_EQ(view->StationText()->Rect(), CQMRect(0, 126, 80, 24));
            EXPECT_EQ(view->ArtistText()->Rect(), CQMRect(80, 126, 160, 24));
            EXPECT_EQ(view->StationText()->FontSize(), 10);
            EXPECT_EQ(NarrowText(view->StationText()->Text()), "KQED");
        }
        EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kNoArrows);
        EXPECT_EQ(BottomTitle(), "FAVORITES");
        // Show constructs the new window before its assignment drops the old one. Resetting first
        // keeps two windows from being on the page at the same time.
        window.reset();
    }
}

TEST_F(PK7Tuner, SatelliteLayoutsShowTheChannelIconAndTextsAndTheBandButtonOnlyOnTunersWithAMAndFMToo) {
    for (FakeTuner::Kind kind : {FakeTuner::kXM, FakeTuner::kAMFMXM}) {
        SCOPED_TRACE(kind);
        NowPlaying* view = Show(kind, kXM, 8);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Band(), NowPlaying::kBandXM);
        EXPECT_EQ(Shown(*view), "8");
        ASSERT_NE(view->SatelliteIcon(), nullptr);
        // The picture's name is made from the channel number, so channel 8 gives XM8.PNG.
        EXPECT_EQ(NarrowText(view->SatelliteIcon()->Picture()), "XM8.PNG");
        EXPECT_EQ(NarrowText(view->StationText()->Text()), "KQED");
        EXPECT_EQ(NarrowText(view->TrackText()->Text()), "Track");
        ASSERT_NE(view->AddFavoriteButton(), nullptr);
        EXPECT_EQ(view->AddFavoriteButton()->Rect(), CQMRect(4, 238, 73, 48));
        ASSERT_NE(Button(*view, NowPlaying::kBrowse), nullptr);
        EXPECT_EQ(NarrowText(Button(*view, NowPlaying::kBrowse)->Label()), "Browse\nStations");
        // A tuner with satellite alone has no other band to go to, so the lookup has to give null
        // for kXM. Where the button does exist it carries no label, unlike the one in the AM and
        // FM layout.
        CPK7Button* band = Button(*view, NowPlaying::kBandCommand);
        EXPECT_EQ(band != nullptr, kind == FakeTuner::kAMFMXM);
        if (band) {
            EXPECT_EQ(band->Rect(), CQMRect(20, 168, 200, 50).CreateXSection(2, 3, 2));
            EXPECT_TRUE(band->Label().IsEmpty());
        }
        EXPECT_EQ(BottomTitle(), "FAVORITES");
        window.reset();
    }
}

TEST_F(PK7Tuner, UpdatesShowTheDigitsOfTheFrequencySmallerWhenLongAndFollowTheTunerAndItsFavourites) {
    NowPlaying* view = Show(FakeTuner::kHD, kFM, 107910);
    EXPECT_EQ(Shown(*view), "107.9-1");
    // The seven characters of 107.9-1 are drawn at 60, while the six of 88.5-1 in the layout test
    // and the four of 88.5 below keep 80.
    EXPECT_EQ(view->FrequencyText()->FontSize(), 60);
    ASSERT_NE(view->AddFavoriteButton(), nullptr);
    // The tuner's notice reaches the view on its next tick.
    tuner->Report(kFM, 88500, "KPFA");
    EXPECT_EQ(Shown(*view), "107.9-1");
    view->Tick();
    EXPECT_EQ(Shown(*view), "88.5");
    EXPECT_EQ(view->FrequencyText()->FontSize(), 80);
    EXPECT_EQ(NarrowText(view->StationText()->Text()), "KPFA");
    // Adding it: a favourite now, which the panels hear of, and the button is disabled.
    EXPECT_TRUE(view->OnCommand(NowPlaying::kAddFavorite, 0));
    // A result of zero or more is the place of the favourite found, so this shows that the command
    // stored the station now playing.
    EXPECT_GE(CTunerServer::FindFavorite(tuner), 0);
    EXPECT_TRUE(CCallLog::Contains("BroadcastNewPresets(" + std::to_string(tuner->ID()) + ")"));
    // Waits until the device's redraw flag has dropped, so that the flag checked at the end can
    // only come from the band change.
    Forget();
    // A band change rebuilds the view for AM.
    tuner->Report(kAM, 10700);
    view->Tick();
    // The rebuild happens inside the same NowPlaying object, so view stays valid across it. AM
    // values are tenths of a kilohertz: 10700 shows as 1070.
    EXPECT_EQ(view->Band(), NowPlaying::kBandAM);
    EXPECT_EQ(Shown(*view), "1070");
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
}

TEST_F(PK7Tuner, TheBandButtonStepsThroughTheBandsTheTunerHas) {
    // The order is AM, FM, satellite and back to AM, leaving out what the tuner lacks: kUS goes
    // from FM straight to AM, whereas kAMFMXM goes from FM to xm.
    struct Case {
        FakeTuner::Kind kind;
        int status, value;
        const char* call;
    } cases[] = {
        {FakeTuner::kUS, kFM, 885, "am"},          {FakeTuner::kUS, kAM, 10700, "fm"},
        {FakeTuner::kAMFMXM, kAM, 10700, "fm"},    {FakeTuner::kAMFMXM, kFM, 885, "xm"},
        {FakeTuner::kAMFMSirius, kFM, 885, "sirius"}, {FakeTuner::kAMFMXM, kXM, 8, "am"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        NowPlaying* view = Show(c.kind, c.status, c.value);
        // The value 1 is the press and 0 the release. The band button acts on the release, so the
        // press is reported as not taken.
        EXPECT_FALSE(view->OnCommand(NowPlaying::kBandCommand, 1));
        EXPECT_TRUE(view->OnCommand(NowPlaying::kBandCommand, 0));
        EXPECT_EQ(LastCall(), c.call);
        window.reset();
    }
}

TEST_F(PK7Tuner, TuneHeldStepsAtOnceThenAfterHalfASecondFasterAfterOneAndAHalfAndTunesOnceOnRelease) {
    NowPlaying* view = Show(FakeTuner::kUS, kFM, 885);
    // Tuning differs from the band button in acting on the press: one step of 0.2 at once, 88.5 to
    // 88.7.
    EXPECT_TRUE(view->OnCommand(NowPlaying::kTuneUp, 1));
    EXPECT_EQ(Shown(*view), "88.7");
    for (int t = 10; t <= 490; t += 10) {
        Advance(10);
        view->Tick();
    }
    EXPECT_EQ(Shown(*view), "88.7");
    // Steps at 500, 600 ... 1500, then every 50 ms: 1550 ... 2000.
    for (int t = 500; t <= 2000; t += 10) {
        Advance(10);
        view->Tick();
    }
    // Eleven steps from 500 to 1500 ms and ten from 1550 to 2000 make 21, and 21 times 0.2 is 4.2,
    // so 88.7 has become 92.9.
    EXPECT_EQ(Shown(*view), "92.9");
    // While the button is held only the display moves; the tuner gets a single call when the pen
    // lifts. A second lift finds nothing held and returns false.
    EXPECT_TRUE(tuner->calls.empty());
    EXPECT_TRUE(view->OnPenUp());
    EXPECT_EQ(tuner->calls, (Lines{"tune 929"}));
    EXPECT_FALSE(view->OnPenUp());
    // At the top of the band the ramp wraps to its bottom.
    tuner->Report(kFM, 1079);
    view->Tick();
    // Six seconds take the clock past the five within which a press would go on from the frequency
    // shown, so this one starts from the tuner's 107.9.
    Advance(6000);
    view->OnCommand(NowPlaying::kTuneUp, 1);
    EXPECT_EQ(Shown(*view), "87.7");
    view->OnPenUp();
    // Down from the bottom wraps to the top.
    Advance(6000);
    tuner->Report(kFM, 877);
    view->OnCommand(NowPlaying::kTuneDown, 1);
    EXPECT_EQ(Shown(*view), "107.9");
    view->OnPenUp();
}

TEST_F(PK7Tuner, APressWithinFiveSecondsGoesOnFromTheFrequencyShownAndAnHDFrequencyRoundsToItsMainProgramme) {
    NowPlaying* view = Show(FakeTuner::kUS, kFM, 885);
    tuner->Report(kFM, 885);
    view->OnCommand(NowPlaying::kTuneUp, 1);
    view->OnPenUp();
    // The tuner has not followed yet: still 88.5.
    tuner->m_nFMFreq = 885;
    Advance(4999);
    view->OnCommand(NowPlaying::kTuneUp, 1);
    // At 4999 ms the press still counts from the 88.7 shown and gives 88.9. After 5000 ms, below,
    // it counts from the tuner's 88.5 again and gives 88.7, so the limit itself is already
    // outside.
    EXPECT_EQ(Shown(*view), "88.9");
    view->OnPenUp();
    tuner->m_nFMFreq = 885;
    Advance(5000);
    view->OnCommand(NowPlaying::kTuneUp, 1);
    EXPECT_EQ(Shown(*view), "88.7");
    view->OnPenUp();
    window.reset();
    // 88510 is first taken down to its main programme, 88500, and then stepped by 200 to 88700.
    // Stepping the raw value would have kept the 10.
    view = Show(FakeTuner::kHDStationFormat, kFM, 88510);
    view->OnCommand(NowPlaying::kTuneUp, 1);
    EXPECT_EQ(Shown(*view), "88.7");
    view->OnPenUp();
    EXPECT_EQ(LastCall(), "tune 88700");
}

TEST_F(PK7Tuner, SeekClearsTheTextsUntilTheTunerReports) {
    NowPlaying* view = Show(FakeTuner::kHD, kFM, 88500);
    EXPECT_TRUE(view->OnCommand(NowPlaying::kSeekDown, 0));
    EXPECT_EQ(LastCall(), "seek down");
    // The old frequency is no longer true once a seek has begun, so a dash stands in for it. The
    // second seek below is accepted although no report has come in between.
    EXPECT_EQ(Shown(*view), "-");
    EXPECT_TRUE(view->StationText()->Text().IsEmpty());
    EXPECT_TRUE(view->ArtistText()->Text().IsEmpty());
    EXPECT_TRUE(view->TrackText()->Text().IsEmpty());
    view->OnCommand(NowPlaying::kSeekUp, 0);
    EXPECT_EQ(LastCall(), "seek up");
}

TEST_F(PK7Tuner, DigitKeysEnterAFrequencyOrChannelWithinTheBandsLimits) {
    constexpr int E = NowPlaying::kEnter;
    // Each row is one entry typed from scratch. A digit that cannot lead to a frequency inside the
    // band is refused and leaves the entry as it was: on kUS, 87 then 5 stays at 87._ and 10 then
    // 8 at 10_._. An entry whose last place is filled tunes by itself; kHDStationFormat has one
    // more place after 88.5 and needs Enter to stop there.
    struct Case {
        FakeTuner::Kind kind;
        int status, value;
        std::vector<int> keys;
        const char* tuned;  // empty: the entry still shows
        const char* shown;
    } cases[] = {
        {FakeTuner::kUS, kFM, 1011, {8, 8, 5}, "tune 885", "88.5"},
        {FakeTuner::kUS, kFM, 1011, {8, 7, 5}, "", "87._"},
        {FakeTuner::kUS, kFM, 1011, {1, 0, 8}, "", "10_._"},
        {FakeTuner::kUS, kFM, 1011, {2}, "", "101.1"},
        {FakeTuner::kUS, kAM, 10700, {5, 2}, "", "5__"},
        {FakeTuner::kUS, kAM, 10700, {1, 7, 2}, "", "17__"},
        {FakeTuner::kUS, kAM, 10700, {1, 7, 1, 0}, "tune 17100", "1710"},
        {FakeTuner::kUS, kAM, 10700, {4}, "", "1070"},
        {FakeTuner::kEuro100, kAM, 10800, {5, 3, 1}, "tune 5310", "531"},
        {FakeTuner::kEuro100, kAM, 10800, {5, 3, 0}, "", "53_"},
        {FakeTuner::kEuro50, kFM, 10100, {1, 0, 7, 9, 7}, "", "107.9_"},
        {FakeTuner::kEuro50, kFM, 10100, {8, 8, 5, 5}, "tune 8855", "88.55"},
        {FakeTuner::kHDStationFormat, kFM, 101100, {8, 8, 5, E}, "tune 88500", "88.5"},
        {FakeTuner::kHDStationFormat, kFM, 101100, {8, 8, 5, 4}, "", "88.5_"},
        {FakeTuner::kUS, kFM, 1011, {8, 8, E}, "", "88._"},
        {FakeTuner::kXM, kXM, 8, {1, 2, 3}, "tune 123", "123"},
        {FakeTuner::kXM, kXM, 8, {4, 5, E}, "tune 45", "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        NowPlaying* view = Show(c.kind, c.status, c.value);
        // Drops whatever was recorded while the tuner was being attached and the window built, so
        // that LastCall speaks for the keys alone.
        tuner->calls.clear();
        Keys(*view, c.keys);
        EXPECT_EQ(LastCall(), c.tuned);
        // The one-key rows, {2} and {4}, are first digits their bands refuse, so no entry starts
        // there. The size test relies on that: a row with one accepted digit would break this
        // expectation.
        EXPECT_EQ(view->EntryActive(), std::string(c.tuned).empty() && c.keys.size() > 1);
        EXPECT_EQ(Shown(*view), c.shown);
        EXPECT_EQ(view->FrequencyText()->Color(), view->EntryActive() ? NowPlaying::kEntryColour : NowPlaying::kWhite);
        window.reset();
    }
}

TEST_F(PK7Tuner, AnEntryEndsOnCancelOrAnyCommandAndDigitsOnNoKnownBandAreRefused) {
    NowPlaying* view = Show(FakeTuner::kUS, kFM, 1011);
    EXPECT_TRUE(view->OnButton(NowPlaying::kDigit0 + 8, true));
    EXPECT_TRUE(view->EntryActive());
    EXPECT_EQ(Shown(*view), "8_._");
    // A button the view does not know is not taken, and it leaves the entry open for Cancel to end
    // on the next line.
    EXPECT_FALSE(view->OnButton(2130, true));
    EXPECT_TRUE(view->OnButton(NowPlaying::kCancel, true));
    EXPECT_FALSE(view->EntryActive());
    EXPECT_EQ(Shown(*view), "101.1");
    EXPECT_EQ(view->FrequencyText()->Color(), NowPlaying::kWhite);
    view->OnButton(NowPlaying::kDigit0 + 9, true);
    // Even the release value of a tune button, which steps nothing here, is enough to end the
    // entry, and the half-typed 9 is not tuned.
    view->OnCommand(NowPlaying::kTuneDown, 0);
    EXPECT_FALSE(view->EntryActive());
    EXPECT_TRUE(tuner->calls.empty());
    window.reset();
    // A band that is none of AM, FM and satellite takes no digits.
    view = Show(FakeTuner::kUS, kFM, 1011);
    // The band is set directly to a value that is none of the three, and MarkChanged makes the
    // next Tick look at it.
    tuner->m_nBand = 7;
    tuner->MarkChanged();
    view->Tick();
    EXPECT_EQ(view->Band(), NowPlaying::kNoBand);
    Keys(*view, {1, 0, 1, 1});
    EXPECT_FALSE(view->EntryActive());
    EXPECT_TRUE(tuner->calls.empty());
}

// ---- favourites and the stack

class PK7TunerLists : public PK7Tuner {
protected:
    void SetUp() override {
        PK7Tuner::SetUp();
        // The lambda reads announced and favourites when a request arrives, so a test sets them
        // just before the action that asks. Other messages are left unanswered and can still be
        // checked in core.records.
        core.reply = [this](CServerClient& client, CQMMSG& record) {
            if (record.MessageID() != CPK7TunerFavsWnd::kMsgList) return;
            qmtest::AnswerFavourites(client, record, CPK7TunerFavsWnd::kMsgListAnswer, announced, favourites);
        };
    }
    CPK7TunerFavsWnd* OpenFavourites() {
        // The select key opens the list. The cast gives null if something else, or nothing, was
        // opened.
        window->OnKeyDown(CPK7Device::kSelect);
        return dynamic_cast<CPK7TunerFavsWnd*>(window->SubView());
    }

    pk7test::ScriptedCore core;
    std::vector<qmtest::ListedFavourite> favourites;
    // The number of rows the core claims to send, kept apart from favourites.size() so that a test
    // can announce more than it delivers.
    int announced = 0;
};

TEST_F(PK7TunerLists, FavouritesAreAskedForAtOnceListedAsTheCoreAnswersAndTunedWhenSelected) {
    Show(FakeTuner::kUS, kFM, 885);
    favourites = {{11, "KQED", ""}, {12, "KPFA", ""}};
    // A list that ends early keeps what was read.
    announced = 3;
    CPK7TunerFavsWnd* favs = OpenFavourites();
    ASSERT_NE(favs, nullptr);
    EXPECT_EQ(core.records, (Lines{"4580 0: 0 " + std::to_string(tuner->SubSourceType()) + " " + Zone()}));
    ASSERT_EQ(favs->Count(), 2);
    EXPECT_EQ(NarrowText(favs->Item(1)->Text()), "KPFA");
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    EXPECT_EQ(BottomTitle(), "FAVORITES");
    ASSERT_NE(favs->DeleteStrip(), nullptr);
    EXPECT_EQ(favs->DeleteStrip()->Rect(), page->BottomBarRect().CreateXSection(2, 3, 0));
    core.records.clear();
    favs->Select(1);
    // The record carries the favourite's id, 12, and not its row number, 1. The preset list in the
    // next test does the opposite.
    EXPECT_EQ(core.records, (Lines{"4588 0: " + Zone() + " 12"}));
    // Back: the now-playing view again.
    EXPECT_TRUE(window->OnKeyDown(CPK7Device::kLeft));
    EXPECT_EQ(window->SubView(), nullptr);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kNoArrows);
    // With nothing open the left key is taken and does nothing.
    EXPECT_TRUE(window->OnKeyDown(CPK7Device::kLeft));
    EXPECT_NE(View(), nullptr);
}

TEST_F(PK7TunerLists, TunerPresetsAreNumberedAndTunedByIndexAndSatelliteFavouritesByIdWithTheirPictures) {
    // The last argument gives the tuner presets of its own, which turns the same list window into
    // a numbered one that cannot be edited.
    Show(FakeTuner::kUS, kFM, 885, 1);
    favourites = {{5, "Jazz", ""}, {6, "Talk", ""}};
    announced = 2;
    CPK7TunerFavsWnd* favs = OpenFavourites();
    ASSERT_EQ(favs->Count(), 2);
    EXPECT_EQ(NarrowText(favs->Item(0)->Text()), "1. Jazz");
    EXPECT_EQ(NarrowText(favs->Item(1)->Text()), "2. Talk");
    // No favourites to edit: no delete strip, and the right key is not taken.
    EXPECT_EQ(favs->DeleteStrip(), nullptr);
    EXPECT_FALSE(favs->OnKeyDown(CPK7Device::kRight));
    core.records.clear();
    favs->Select(1);
    // Row 1 is sent as index 1 although its id is 6, because presets are tuned by position.
    EXPECT_EQ(core.records, (Lines{"4588 0: " + Zone() + " 1"}));
    window.reset();
    Show(FakeTuner::kXM, kXM, 8);
    favourites = {{21, "Boneyard", "C:\\ICONS\\XM41"}};
    announced = 1;
    favs = OpenFavourites();
    ASSERT_EQ(favs->Count(), 1);
    // Only the last part of the path the core sent is kept, and .PNG is added to it.
    EXPECT_EQ(NarrowText(favs->Item(0)->Picture()), "XM41.PNG");
    core.records.clear();
    favs->Select(0);
    EXPECT_EQ(core.records, (Lines{"4606 0: " + Zone() + " 21"}));
}

TEST_F(PK7TunerLists, TheRightKeyTogglesDeleteModeInWhichASelectedFavouriteIsDeletedAndTheListAskedForAgain) {
    Show(FakeTuner::kUS, kFM, 885);
    // Deleting works on the real station table, so both stations are added there and the scripted
    // list uses the ids that AddStation returned.
    const int first = CTunerServer::AddStation(1, CTunerStation{CQMString("KQED"), 885, 0, 0});
    const int second = CTunerServer::AddStation(1, CTunerStation{CQMString("KPFA"), 941, 0, 0});
    favourites = {{first, "KQED", ""}, {second, "KPFA", ""}};
    announced = 2;
    CPK7TunerFavsWnd* favs = OpenFavourites();
    EXPECT_TRUE(favs->OnKeyDown(CPK7Device::kRight));
    EXPECT_TRUE(favs->DeleteMode());
    EXPECT_EQ(favs->RowStyle(), 3);
    EXPECT_EQ(favs->DeleteStrip()->LitColor(), static_cast<std::uint32_t>(CPK7TunerFavsWnd::kDeleteColour));
    favs->OnKeyDown(CPK7Device::kRight);
    EXPECT_FALSE(favs->DeleteMode());
    EXPECT_EQ(favs->RowStyle(), 1);
    favs->OnKeyDown(CPK7Device::kRight);
    core.records.clear();
    CCallLog::Clear();
    // The shorter list has to be in place before Select, because the deletion asks the core again
    // and the answer is read within that same call: Count is 1 straight afterwards, with no Tick.
    favourites = {{first, "KQED", ""}};
    announced = 1;
    favs->Select(1);
    EXPECT_FALSE(CTunerServer::StationByID(second, nullptr, nullptr));
    EXPECT_TRUE(CTunerServer::StationByID(first, nullptr, nullptr));
    // Exactly one record, and it is a list request: in delete mode the selected row is not tuned
    // as well.
    EXPECT_EQ(core.records.size(), 1u);
    EXPECT_EQ(core.records[0].rfind("4580 ", 0), 0u);
    EXPECT_TRUE(CCallLog::Contains("BroadcastNewPresets(" + std::to_string(tuner->ID()) + ")"));
    EXPECT_FALSE(favs->DeleteMode());
    EXPECT_EQ(favs->RowStyle(), 1);
    EXPECT_EQ(favs->Count(), 1);
}

TEST_F(PK7TunerLists, BrowseStationsListsTheSatelliteGenresAndAGenresStationsWhichTuneAndTheLeftKeyStepsBack) {
    CTunerServer::SetGenres(kXM, {{CQMString("Rock"), {{CQMString("Boneyard"), 41, 0, 0}, {CQMString("Deep Tracks"), 27, 0, 0}}},
                                  {CQMString("Jazz"), {{CQMString("Real Jazz"), 67, 0, 0}}}});
    NowPlaying* view = Show(FakeTuner::kXM, kXM, 8);
    CPK7Button* browse = Button(*view, NowPlaying::kBrowse);
    ASSERT_NE(browse, nullptr);
    browse->OnPress(false);
    // SubView is the list opened from the now-playing view, and Current the one on top. They part
    // once a genre is selected, which is why the stations are looked up through Current.
    auto* genres = dynamic_cast<CPK7SatGenresWnd*>(window->SubView());
    ASSERT_NE(genres, nullptr);
    EXPECT_EQ(NarrowText(page->TitleText()), "GENRES");
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    ASSERT_EQ(genres->Count(), 2);
    EXPECT_EQ(NarrowText(genres->Item(1)->Text()), "Jazz");
    genres->Select(0);
    auto* stations = dynamic_cast<CPK7SatStationsWnd*>(window->Current());
    ASSERT_NE(stations, nullptr);
    EXPECT_EQ(NarrowText(page->TitleText()), "ROCK");
    ASSERT_EQ(stations->Count(), 2);
    EXPECT_EQ(NarrowText(stations->Item(0)->Picture()), "XM41.PNG");
    stations->Select(1);
    // A satellite station is tuned by its channel number, 27, through the tuner itself and not
    // through a record to the core.
    EXPECT_EQ(LastCall(), "tune 27");
    EXPECT_TRUE(window->OnKeyDown(CPK7Device::kLeft));
    // Stepping back uncovers the very same genre window, so the pointer taken earlier must still
    // match. The next left key drops it, and genres must not be used after that.
    EXPECT_EQ(window->Current(), genres);
    EXPECT_EQ(NarrowText(page->TitleText()), "GENRES");
    EXPECT_TRUE(window->OnKeyDown(CPK7Device::kLeft));
    EXPECT_EQ(window->SubView(), nullptr);
    EXPECT_NE(View(), nullptr);
}

}  // namespace
