#include "brevant/pages/media/tuner/tunerpage.h"

#include <typeinfo>

#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/tuner/satellitedisplay.h"
#include "brevant/pages/media/tuner/tests/tunerfixture.h"
#include "brevant/pages/media/tuner/tunercontrols.h"
#include "brevant/pages/media/tuner/tunerdisplay.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "brevant/pages/media/tuner/tunerpresetpanel.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/stripbutton.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/tests/animationfixture.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using tunertest::Ints;
using tunertest::Tuner;
using tunertest::TunerState;

constexpr int AM = tuner::kBandAM;
constexpr int FM = tuner::kBandFM;
constexpr int SAT = tuner::kBandSatellite1;
constexpr int kZone = zonetest::kZone;

class TunerPageTest : public tunertest::TunerTest {
protected:
    void SetUp() override {
        tunertest::TunerTest::SetUp();
        AnswerIconsWithoutPictures();
    }
    void TearDown() override {
        if (tuner) {
            page->RemoveChild(tuner);
            delete tuner;
            tuner = nullptr;
        }
        DropZone();
        tunertest::TunerTest::TearDown();
    }
    // The page over a zone in that state, its favourites read (two of them, the second playing
    // unless the state names another).
    CTunerPage* Make(TunerState state) {
        if (state.presets.empty()) state.presets = {{11, "One", ""}, {12, "Two", ""}};
        MakeTunerZone(state);
        tuner = new CTunerPage(page, zone.get(), {0, 0, 800, 480}, 0);
        page->AddChild(tuner);
        tuner->SetSlideHook(&hook);
        EXPECT_TRUE(PumpUntil([&] { return tuner->GetPresetList()->GetCount() == 2; }));
        return tuner;
    }
    CScrollStrip* Strip() { return tuner->GetTabPanel()->GetStrip(); }
    std::vector<std::string> Tabs() {
        std::vector<std::string> tabs;
        for (int i = 0; i < Strip()->GetButtonCount(); ++i) tabs.push_back(Str(Strip()->GetButton(i)->GetText()));
        return tabs;
    }

    bool OnContent(CQMWindow* panel) {
        for (CQMWindow* w = tuner->GetTabPanel()->GetContentPanel()->GetFirstChild(); w; w = w->GetNextSibling())
            if (w == panel) return true;
        return false;
    }
    // The class of the page's display, as made.
    const std::type_info& DisplayType() const {
        const CTunerView& display = *tuner->GetTunerDisplay();
        return typeid(display);
    }

    animationtest::ClockHook hook{clock};
    CTunerPage* tuner = nullptr;
};

TEST_F(TunerPageTest, TheKindAndCapabilitiesChooseTabsDisplayAndButtons) {
    const int allStations =
        g_pFontServer->GetTextExtent(CTheme::CurrentMetric(41), CQMString("ALL STATIONS")).width;
    const struct Case {
        int word, band;
        std::vector<std::string> tabs;
        bool band_button;
        const char* add;  // null: no add button
        const std::type_info& display;
    } cases[] = {
        {3100, FM, {"FAVORITES", "KEYPAD"}, true, "ADD STATION", typeid(CTunerDisplay)},
        {3101, SAT, {"FAVORITES", "STATIONS"}, false, "ADD STATION", typeid(CSatelliteDisplay)},
        {3107, FM, {"FAVORITES", "KEYPAD"}, true, "SAVE", typeid(CTunerDisplay)},
        {3108, SAT, {"FAVORITES", "STATIONS"}, true, "SAVE", typeid(CSatelliteDisplay)},
        {3100 | 0x10000, FM, {"FAVORITES", "KEYPAD"}, true, nullptr, typeid(CTunerDisplay)},
        {3100 | 0x10000 | 0x200000, FM, {"FAVORITES", "KEYPAD"}, true, "ADD STATION", typeid(CTunerDisplay)},
        {3106, FM, {"FAVORITES", "KEYPAD"}, true, "ADD STATION", typeid(CTunerDisplay)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Make(Tuner(c.word, c.band, 42));
        EXPECT_EQ(Tabs(), c.tabs);
        ASSERT_NE(tuner->GetTunerDisplay(), nullptr);
        EXPECT_EQ(DisplayType(), c.display);
        EXPECT_EQ(tuner->GetShownPanelID(), CTunerPage::kPresetsPanel);
        EXPECT_NE(dynamic_cast<CTunerPresetPanel*>(tuner->GetSidePanel()), nullptr);
        CStripButton* band = tuner->GetBandButton();
        CStripButton* add = tuner->GetAddButton();
        ASSERT_EQ(band != nullptr, c.band_button);
        if (band) {
            EXPECT_EQ(band->GetWidth() + 4, std::max(90, allStations));  // its slot less 2 on each side
            EXPECT_EQ(Str(band->GetText()), "BAND");
            EXPECT_EQ(band->GetRight(), Strip()->GetWidth() - 1 - 2);
        }
        ASSERT_EQ(add != nullptr, c.add != nullptr);
        if (add) {
            EXPECT_EQ(add->GetWidth() + 4, 90);
            EXPECT_EQ(Str(add->GetText()), c.add);
            // The display fills the row between the tabs and the buttons.
            EXPECT_LE(tuner->GetTunerDisplay()->GetRight(), add->GetLeft());
        }
        EXPECT_GE(tuner->GetTunerDisplay()->GetLeft(), Strip()->GetButton(1)->GetRight());
        page->RemoveChild(tuner);
        delete tuner;
        tuner = nullptr;
        DropZone();
    }
}

TEST_F(TunerPageTest, TheAddButtonStoresTheStationOrEntersSelectModeAndFollowsThePresetPlaying) {
    Make(Tuner(3100, FM, 971, {}, 12));
    CStripButton* add = tuner->GetAddButton();
    EXPECT_FALSE(add->IsEnabled()) << "the station playing is a favourite";
    PushTuner(FM, 1011, {"", "", ""}, 0);
    EXPECT_TRUE(add->IsEnabled());
    PushTuner(FM, 0, {"", "", ""}, 0);
    EXPECT_FALSE(add->IsEnabled()) << "no frequency";
    PushTuner(FM, 1011, {"", "", ""}, 0);
    const std::size_t from = Mark();
    tuner->SendCommand(CTunerPage::kAddCommand);
    EXPECT_FALSE(add->IsEnabled());
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgAddCurrent, from).size(), 1u);
    page->RemoveChild(tuner);
    delete tuner;
    tuner = nullptr;
    DropZone();

    Make(Tuner(3100 | 0x10000 | 0x200000, FM, 971));
    const std::size_t numbered = Mark();
    tuner->SendCommand(CTunerPage::kControlsPanel);
    tuner->SendCommand(CTunerPage::kAddCommand);
    EXPECT_EQ(tuner->GetShownPanelID(), CTunerPage::kPresetsPanel);
    auto* presets = dynamic_cast<CTunerPresetPanel*>(tuner->GetSidePanel());
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(presets->IsSelectMode());
    EXPECT_TRUE(SentInts(CTunerPresetList::kMsgAddCurrent, numbered).empty());
}

TEST_F(TunerPageTest, SidePanelsAreMadeOnFirstUseAndSlideInByTheirId) {
    Make(Tuner(3100, FM, 971));
    CQMWindow* presets = tuner->GetSidePanel();
    tuner->SendCommand(CTunerPage::kControlsPanel);
    CQMWindow* controls = tuner->GetSidePanel();
    EXPECT_NE(dynamic_cast<CTunerControls*>(controls), nullptr);
    EXPECT_TRUE(OnContent(controls));
    EXPECT_FALSE(OnContent(presets)) << "the hidden panel is off the content window";
    EXPECT_EQ(hook.starts, 1);
    tuner->SendCommand(CTunerPage::kControlsPanel);
    EXPECT_EQ(hook.starts, 1) << "the panel shown does not slide";
    tuner->SendCommand(CTunerPage::kPresetsPanel);
    EXPECT_EQ(tuner->GetSidePanel(), presets);
    tuner->SendCommand(CTunerPage::kControlsPanel);
    EXPECT_EQ(tuner->GetSidePanel(), controls);
    EXPECT_EQ(hook.starts, 3);

    host->blocked = 1;  // behind a popup: no slide
    tuner->SendCommand(CTunerPage::kPresetsPanel);
    EXPECT_EQ(tuner->GetSidePanel(), presets);
    EXPECT_EQ(hook.starts, 3);
}

TEST_F(TunerPageTest, TheBandButtonCyclesTheBandsAndTheTunerChangesShapeWithThem) {
    Make(Tuner(3107, FM, 971));
    tuner->SendCommand(CTunerPage::kControlsPanel);
    const struct Step {
        int band, next;
        bool satellite;
    } steps[] = {{FM, AM, false}, {AM, SAT, false}, {SAT, FM, true}, {FM, AM, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.band);
        PushTuner(s.band, s.band == SAT ? 42 : s.band == AM ? 5300 : 971);
        EXPECT_EQ(tuner->IsSatelliteShape() != 0, s.satellite);
        const std::size_t from = Mark();
        tuner->SendCommand(CTunerPage::kBandCommand);
        EXPECT_EQ(ZoneCommands(from), (std::vector<Ints>{{kZone, 5014, s.next, 0}}));
        // The strip's highlight goes back to the tab of the panel shown.
        Strip()->FinishGlide();
        const int shown = Strip()->IndexOfCommand(tuner->GetShownPanelID());
        EXPECT_EQ(Strip()->GetHighlightRect().x, Strip()->GetButton(shown)->GetLeft() - Strip()->GetMargin());
    }
}

TEST_F(TunerPageTest, ASatelliteBandRebuildsThePageWithASlideAndFMBuildsItBack) {
    Make(Tuner(3107, FM, 971));
    // The lists are message sinks: a new one takes the next sink id, not the one just freed.
    const std::int16_t amfmList = tuner->GetPresetList()->ID();
    const int slides = hook.starts;
    PushTuner(SAT, 42, {"", "", "Hits"});
    EXPECT_TRUE(tuner->IsSatelliteShape());
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"FAVORITES", "STATIONS"}));
    EXPECT_EQ(DisplayType(), typeid(CSatelliteDisplay));
    EXPECT_NE(tuner->GetPresetList()->ID(), amfmList);
    EXPECT_NE(tuner->GetBandButton(), nullptr);
    EXPECT_EQ(Str(tuner->GetAddButton()->GetText()), "SAVE");
    EXPECT_EQ(tuner->GetShownPanelID(), CTunerPage::kPresetsPanel);
    EXPECT_EQ(hook.starts, slides + 1);
    Run(300);
    EXPECT_EQ(Str(static_cast<CSatelliteDisplay*>(tuner->GetTunerDisplay())->GetChannelLabel()->GetText()), "42");
    // The satellite display takes no commands: one the page does not handle ends there.
    const std::size_t from = Mark();
    tuner->SendCommand(CTunerDisplay::kSeekUpCommand);
    EXPECT_TRUE(ZoneCommands(from).empty());

    PushTuner(FM, 971);
    EXPECT_FALSE(tuner->IsSatelliteShape());
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"FAVORITES", "KEYPAD"}));
    EXPECT_EQ(DisplayType(), typeid(CTunerDisplay));
    EXPECT_EQ(hook.starts, slides + 2);
    PushTuner(AM, 5300);  // within the AM/FM bands: the page stays
    EXPECT_EQ(hook.starts, slides + 2);
}

TEST_F(TunerPageTest, ShowingThePageAsksForTheSourceAndOtherCommandsReachTheDisplay) {
    Make(Tuner(3100, FM, 971));
    tuner->Show(0, 1);
    std::size_t from = Mark();
    tuner->Show(1, 0);
    EXPECT_TRUE(Arrived(4326, from));

    from = Mark();
    tuner->SendCommand(CTunerDisplay::kSeekUpCommand);
    auto* display = static_cast<CTunerDisplay*>(tuner->GetTunerDisplay());
    EXPECT_EQ(Str(display->GetFrequencyLabel()->GetText()), "Seek Up");
    EXPECT_EQ(ZoneCommands(from), (std::vector<Ints>{{kZone, 5009, 0, 0}}));
    // A keypad key from the controls panel travels up through the page to the display.
    tuner->SendCommand(CTunerPage::kControlsPanel);
    auto* controls = static_cast<CTunerControls*>(tuner->GetSidePanel());
    from = Mark();
    controls->SendCommand(11009);
    controls->SendCommand(11007);
    EXPECT_EQ(Str(display->GetFrequencyLabel()->GetText()).substr(0, 2), "97");
}

}  // namespace
