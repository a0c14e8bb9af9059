// The remote's media page (the active source's window) and source page (screens of the zone's
// sources), made by the device's page factory on the simulated remote, following the zone.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7audiointwindow.h"
#include "drivers/pk7drv/pk7audiokeypadview.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7mp3containerwindow.h"
#include "drivers/pk7drv/pk7mediapage.h"
#include "drivers/pk7drv/pk7sourcepage.h"
#include "drivers/pk7drv/pk7sourceselectwnd.h"
#include "drivers/pk7drv/pk7tunerwindow.h"
#include "drivers/pk7drv/tests/pk7musickit.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "drivers/pk7drv/tests/pk7tunerkit.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/displays/display.h"
#include "varkel/house/idserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using pk7test::FakeTuner;
using pk7test::NavigationTitle;
using Lines = std::vector<std::string>;

// Each test sets up the controller's sources, shows a page through the fixture and then reads what
// the device really has on screen. The helpers look the page, its grid and its buttons up again at
// every call, so they keep working after a page has been swapped or rebuilt, while a pointer a
// test has saved may not.
class PK7MediaPages : public pk7test::PageFixture {
protected:
    // Set in the constructor so that it is in place before PageFixture::SetUp runs.
    PK7MediaPages() { zones = 1; }
    void SetUp() override {
        PageFixture::SetUp();
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        zone = controller->Zone(0);
    }
    // More sources of the controller, named "<prefix> n", watched or heard; their ids.
    std::vector<int> AddSources(int n, const std::string& prefix, bool watched) {
        // The ids come back in the order of adding. A count of zero or less adds nothing and gives
        // an empty list.
        std::vector<int> ids;
        for (int i = 1; i <= n; ++i) {
            auto* source = new CAudioSource;
            source->SetID(CIDServer::NewID());
            source->SetDisplayName(CQMString((prefix + " " + std::to_string(i)).c_str()));
            // A heard source keeps the kind it was constructed with; only watched ones are marked.
            if (watched) source->SetMediaKind(CAudioSource::kWatched);
            controller->AddSource(source);
            ids.push_back(source->ID());
        }
        return ids;
    }
    // Looks only at the direct children of the current page, and gives null when there is no page
    // or none of its children is a grid.
    CPK7SourceSelectWnd* Grid() const {
        CPK7BaseWindow* page = device->CurrentPage();
        for (const auto& child : page ? page->Children() : decltype(page->Children()){})
            if (auto* grid = dynamic_cast<CPK7SourceSelectWnd*>(child.get())) return grid;
        return nullptr;
    }
    // The grid's source buttons (not the display buttons).
    std::vector<CPK7Button*> Sources() const {
        // Picture set 6 is what tells a source button from a display button here. The buttons keep
        // the order of the grid's children, which the tests that index into the list rely on;
        // without a grid the list is empty.
        std::vector<CPK7Button*> buttons;
        if (CPK7SourceSelectWnd* grid = Grid())
            for (const auto& child : grid->Children())
                if (auto* button = dynamic_cast<CPK7Button*>(child.get()); button && button->PictureSet() == 6) buttons.push_back(button);
        return buttons;
    }
    // A source button carries its source's ID as its command ID. Null means that the source is not
    // on the screen now shown, even if it is on another screen of the same page.
    CPK7Button* SourceButton(int id) const {
        for (CPK7Button* button : Sources())
            if (button->CommandID() == id) return button;
        return nullptr;
    }
    // Needs a current page, unlike PageID, which answers -1 without one and so can be polled while
    // pages change.
    std::string BottomTitle() const { return NavigationTitle(*device->CurrentPage()); }
    int PageID() const { return device->CurrentPage() ? device->CurrentPage()->PageID() : -1; }

    pk7test::ScriptedCore core;
    // Borrowed from the controller, and fetched only after Reconfigure has succeeded.
    CAudioZone* zone = nullptr;
};

// The 11 added sources join the controller's own two. They are split evenly, 7 and 6, although a
// single screen can hold 8, as the grid test below shows.
TEST_F(PK7MediaPages, ThirteenSourcesSpreadOverTwoScreensOfSevenAndSixWhichTheSideKeysStepThroughWithWrap) {
    AddSources(11, "Input", false);
    auto* page = Show<CPK7SourcePage>(CPK7Device::kSourcePage);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Configs().size(), 2u);
    EXPECT_EQ(page->Configs()[0]->Entries().size(), 7u);
    EXPECT_EQ(page->Configs()[1]->Entries().size(), 6u);
    EXPECT_EQ(page->Configs()[0]->Kind(), CPK7SourcePageConfig::kListen);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTwoPages);
    EXPECT_EQ(BottomTitle(), "SOURCE");
    EXPECT_EQ(Sources().size(), 7u);
    // Right, right: the second screen and round to the first; left from the first: the last.
    const Lines drawn = Press(kRightKey);
    EXPECT_EQ(page->ShownIndex(), 1);
    EXPECT_EQ(Sources().size(), 6u);
    EXPECT_EQ(Count(drawn, "begin"), 2) << ::testing::PrintToString(drawn);
    Press(kRightKey);
    EXPECT_EQ(page->ShownIndex(), 0);
    Press(kLeftKey);
    EXPECT_EQ(page->ShownIndex(), 1);
}

// The screens are parted by kind, not filled up in turn: source 0 and three films make 4 watched,
// source 1 and four music sources make 5 heard, so each kind gets one screen.
TEST_F(PK7MediaPages, WatchedSourcesComeFirstAndAZoneWithTwoDisplaysGetsTheTVButtonsLatchedByItsActiveDisplay) {
    controller->Source(0)->SetMediaKind(CAudioSource::kWatched);
    AddSources(3, "Film", true);
    AddSources(4, "Music", false);
    int displays[2];
    for (int& id : displays) {
        auto* display = new CDisplay(nullptr);
        system->AddComponent(display, 0);
        id = display->ID();
    }
    zone->SetDisplayIDs(displays[0], displays[1]);
    auto* page = Show<CPK7SourcePage>(CPK7Device::kSourcePage);
    ASSERT_EQ(page->Configs().size(), 2u);
    // With two displays both screens have the same kind, so only the bottom title, WATCH or
    // LISTEN, tells them apart.
    EXPECT_EQ(page->Configs()[0]->Kind(), CPK7SourcePageConfig::kTwoDisplays);
    EXPECT_EQ(page->Configs()[1]->Kind(), CPK7SourcePageConfig::kTwoDisplays);
    EXPECT_EQ(page->Configs()[0]->Entries()[0].sourceId, controller->Source(0)->ID());
    EXPECT_EQ(BottomTitle(), "WATCH");
    CPK7SourceSelectWnd* grid = Grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->FirstDisplayButton(), nullptr);
    EXPECT_EQ(grid->FirstDisplayButton()->Rect(), CQMRect(0, 22, 120, 55));
    EXPECT_EQ(NarrowText(grid->SecondDisplayButton()->Label()), "TV 2");
    // The zone starts on display 0, so the first button is latched before anything is touched.
    EXPECT_TRUE(grid->FirstDisplayButton()->IsLatched());
    EXPECT_FALSE(grid->SecondDisplayButton()->IsLatched());
    // Four watched sources in two rows of two, below the display buttons.
    const std::vector<CPK7Button*> watched = Sources();
    ASSERT_EQ(watched.size(), 4u);
    EXPECT_EQ(watched[0]->Rect(), CQMRect(32, 101, 76, 73));
    // Buttons fill row by row: number 3 stands in the column of number 1, and number 2 lies below
    // number 0.
    EXPECT_EQ(watched[3]->Rect().x, watched[1]->Rect().x);
    EXPECT_GT(watched[2]->Rect().y, watched[0]->Rect().y);
    // The same grid pointer is used after the touch, so the latch has to move on the existing
    // buttons. After the side key below, the grid is looked up afresh.
    ASSERT_TRUE(Tap(grid->SecondDisplayButton()->Rect()));
    EXPECT_EQ(zone->ActiveDisplay(), 1);
    EXPECT_TRUE(grid->SecondDisplayButton()->IsLatched());
    EXPECT_FALSE(grid->FirstDisplayButton()->IsLatched());
    Press(kRightKey);
    EXPECT_EQ(page->ShownIndex(), 1);
    EXPECT_EQ(BottomTitle(), "LISTEN");
    EXPECT_EQ(Sources().size(), 5u);
    EXPECT_TRUE(Grid()->SecondDisplayButton()->IsLatched());
}

// Three columns are used only where they save a row. Four sources need two rows either way, so
// they get two columns; five would need three rows in two columns but only two in three; seven
// would need four against three.
TEST_F(PK7MediaPages, TheGridHasTwoColumnsWhereTheyHoldTheSourcesInAsManyRowsAndOneRowUpToThree) {
    struct Case {
        int sources;
        std::size_t rows, columns;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {5, 2, 3}, {7, 3, 3}, {8, 3, 3}};
    // The sources pile up from case to case, so the cases must stay in rising order: each adds
    // only the difference, for example one source on the way from 4 to 5 and two from 5 to 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sources);
        // The controller's own two, and more.
        if (c.sources > 2) AddSources(c.sources - static_cast<int>(controller->MaxSources()), "Input", false);
        // Making source 1 watched parts the controller's two sources onto separate screens, the
        // watched one first, which leaves a single button on the shown screen. Later cases set it
        // back to heard so that all sources share one screen.
        if (c.sources == 1) controller->Source(1)->SetMediaKind(CAudioSource::kWatched);
        else controller->Source(1)->SetMediaKind(0);
        Show<CPK7SourcePage>(CPK7Device::kSourcePage);
        // Distinct left and top edges count the columns and rows. A short last row must keep to
        // the columns above it: if the last two of five were centred instead, there would be more
        // than three left edges.
        std::set<int> xs, ys;
        const std::vector<CPK7Button*> buttons = Sources();
        for (CPK7Button* button : buttons) {
            xs.insert(button->Rect().x);
            ys.insert(button->Rect().y);
            EXPECT_EQ(button->Rect().width, 76);
        }
        // One source alone (the watched one) on a screen of its own.
        if (c.sources == 1) {
            ASSERT_EQ(Sources().size(), 1u);
            EXPECT_EQ(buttons[0]->Rect().x, (240 - 76) / 2);
            continue;
        }
        EXPECT_EQ(buttons.size(), static_cast<std::size_t>(c.sources));
        EXPECT_EQ(ys.size(), c.rows);
        EXPECT_EQ(xs.size(), c.columns);
    }
}

TEST_F(PK7MediaPages, SourceNamesAreUpperCasedShortenedToTheirCellAndTheActiveSourceIsLatched) {
    controller->Source(0)->SetDisplayName(CQMString("Living room turntable"));
    // The zone is on and listening to source 1 before the page is shown, so the latch must come
    // from the zone's state and not from a touch.
    zone->RegisterIsOn(1, 0);
    zone->RegisterCurrentSource(controller->Source(1)->ID());
    Show<CPK7SourcePage>(CPK7Device::kSourcePage);
    CPK7Button* turntable = SourceButton(controller->Source(0)->ID());
    ASSERT_NE(turntable, nullptr);
    const std::string label = NarrowText(turntable->Label());
    // A search that may only match at position 0 serves as a test for the prefix.
    EXPECT_EQ(label.rfind("LIVING", 0), 0u) << label;
    EXPECT_EQ(label.substr(label.size() - 3), "...");
    EXPECT_EQ(NarrowText(SourceButton(controller->Source(1)->ID())->Label()), "RADIO");
    EXPECT_TRUE(SourceButton(controller->Source(1)->ID())->IsLatched());
    EXPECT_FALSE(turntable->IsLatched());
    // Two sources fit on one screen, so the bar has no side keys for stepping, unlike the
    // two-screen case above.
    EXPECT_EQ(device->CurrentPage()->BarMode(), CPK7BaseWindow::kPlainBar);
}

TEST_F(PK7MediaPages, ATouchSelectsTheSourceForTheZoneAndTheMediaPageFollowsAndTouchingTheActiveOneShowsItAtOnce) {
    auto* tuner = new FakeTuner(FakeTuner::kUS);
    CAudioSource* radio = pk7test::ListenTo(*system, *controller, *zone, tuner);
    zone->RegisterIsOn(0, 0);
    Turns(3);
    auto* page = Show<CPK7SourcePage>(CPK7Device::kSourcePage);
    ASSERT_NE(page, nullptr);
    // With the zone off there is no active source; the page then records 0x7FFF, and the radio's
    // button stays unlatched.
    EXPECT_EQ(page->RecordedSourceID(), 0x7FFF);
    EXPECT_FALSE(SourceButton(radio->ID())->IsLatched());
    // The zone turns on listening to the radio: its media page.
    ASSERT_TRUE(Tap(SourceButton(radio->ID())->Rect()));
    EXPECT_EQ(controller->calls.back(), "select " + std::to_string(radio->ID()));
    // The first touch only selects the source. The page changes once the zone has reported its new
    // state, which takes some turns, hence the wait.
    Until([&] { return PageID() == CPK7Device::kMediaPage; });
    ASSERT_EQ(PageID(), CPK7Device::kMediaPage);
    // Touching the radio again: selected again, and the media page at once.
    Show<CPK7SourcePage>(CPK7Device::kSourcePage);
    // Cleared so that the comparison below covers the whole list of calls and proves that the
    // touch selects exactly once.
    controller->calls.clear();
    ASSERT_TRUE(Tap(SourceButton(radio->ID())->Rect()));
    EXPECT_EQ(controller->calls, (Lines{"select " + std::to_string(radio->ID())}));
    // There is no wait here on purpose: the zone's source does not change, so no report would
    // bring the media page, and the touch itself has to show it.
    EXPECT_EQ(PageID(), CPK7Device::kMediaPage);
}

TEST_F(PK7MediaPages, TheMediaPageShowsTheActiveSourcesWindowByItsNameRebuildsOnANewSourceAndGivesWayWhenTheZoneTurnsOff) {
    auto* tuner = new FakeTuner(FakeTuner::kUS);
    pk7test::ListenTo(*system, *controller, *zone, tuner);
    tuner->Report(CAudioTuner::kStatusFM, 885);
    auto* second = new FakeTuner(FakeTuner::kXM);
    system->AddComponent(second, 0);
    const int other = AddSources(1, "Satellite", false)[0];
    // A source finds its tuner through the component's ID, so the second tuner is added to the
    // system before the source is tied to it.
    controller->SourceByID(other)->SetSysCompID(second->ID());
    Turns(3);
    auto* page = Show<CPK7MediaPage>(CPK7Device::kMediaPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->BuiltSourceID(), controller->Source(1)->ID());
    EXPECT_EQ(NarrowText(page->TitleText()), "RADIO");
    const Lines texts = Texts(Drawn());
    ASSERT_EQ(page->Children().empty(), false);
    auto* tunerWindow = dynamic_cast<CPK7TunerWindow*>(page->Children().back().get());
    ASSERT_NE(tunerWindow, nullptr);
    EXPECT_EQ(tunerWindow->Rect(), page->ClientRect());
    // Another source: the page builds its window again and the remote draws it whole.
    zone->RegisterCurrentSource(other);
    // The page object stays the same and only its content is built anew, which is why the pointer
    // from Show is still read here. The checks after the wait are what fail the test if the
    // rebuild never comes.
    Until([&] { return page->BuiltSourceID() == other; });
    EXPECT_EQ(page->BuiltSourceID(), other);
    EXPECT_EQ(NarrowText(page->TitleText()), "SATELLITE 1");
    EXPECT_EQ(PageID(), CPK7Device::kMediaPage);
    const Lines redrawn = Drawn();
    EXPECT_EQ(Count(redrawn, "begin"), 1);
    // The fill covers the whole 240 by 320 screen, so the page is drawn anew with its bars and not
    // just inside its client area.
    EXPECT_EQ(Count(redrawn, "fill 0,0-239,319 FF000000"), 1) << ::testing::PrintToString(redrawn);
    // Off: the source page.
    zone->RegisterIsOn(0, 0);
    Until([&] { return PageID() == CPK7Device::kSourcePage; });
    EXPECT_EQ(PageID(), CPK7Device::kSourcePage);
}

TEST_F(PK7MediaPages, TheMediaPageShowsTheMusicPlayerTheTunerTheSourcesLayoutPagesOrItsKeypadInThatOrder) {
    constexpr int kMediaCategory = 3;
    CAudioSource* source = controller->Source(1);
    zone->RegisterIsOn(1, 0);
    zone->RegisterCurrentSource(source->ID());
    // Points the one source at a new component. Earlier components stay in the system, so the page
    // must choose by the source's link and not by what happens to be present.
    auto feed = [&](CSystemComponent* component, int category) {
        system->AddComponent(component, category);
        source->SetSysCompID(component->ID());
    };
    // Shows the page again at each call so that the choice is made anew. The content window is the
    // page's last child; a null result makes the casts below null too, and so fails the check.
    auto content = [&]() -> CPK7Window* {
        auto* page = Show<CPK7MediaPage>(CPK7Device::kMediaPage);
        return page && !page->Children().empty() ? page->Children().back().get() : nullptr;
    };
    feed(new pk7test::FakeMusicSystem, kMediaCategory);
    EXPECT_NE(dynamic_cast<CPK7MP3ContainerWindow*>(content()), nullptr);
    feed(new FakeTuner(FakeTuner::kUS), 0);
    EXPECT_NE(dynamic_cast<CPK7TunerWindow*>(content()), nullptr);
    // A keypad source whose layout has pages for the remotes shows those.
    feed(new CAudioKeypad(nullptr), 0);
    CAudioServer::Instance()->AddInterface(77, CQMString("Pages")).LayoutByFormat(CPK7Device::kRemoteLayoutFormat)->AddPage();
    source->SetInterfaceID(77);
    EXPECT_NE(dynamic_cast<CPK7AudioIntWindow*>(content()), nullptr);
    // With the layout taken away, the same keypad component falls back to its own key view.
    source->SetInterfaceID(CAudioSource::kNoComponent);
    CPK7Window* keypad = content();
    ASSERT_NE(dynamic_cast<CPK7AudioKeypadContainer*>(keypad), nullptr);
    EXPECT_EQ(keypad->Rect(), device->CurrentPage()->ClientRect());
    EXPECT_EQ(NarrowText(device->CurrentPage()->TitleText()), "RADIO");
    // The audio server is a single shared instance that outlives the test, so the added layout
    // must not stay behind for the next one.
    CAudioServer::Instance()->ClearInterfaces();
}

}  // namespace
