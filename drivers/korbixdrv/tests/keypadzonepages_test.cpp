// The keypad's zone settings page (rows by controller type, the sliders' ramp held back while
// the bus is busy, the switches on press and release) and its all-zones-off page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukoallzonesoffpage.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "drivers/korbixdrv/ukotogglewnd.h"
#include "drivers/korbixdrv/ukovariablewnd.h"
#include "drivers/korbixdrv/ukozonepage.h"
#include "tests/support/recordingzones.h"
#include "varkel/system/system.h"

namespace {

using Strings = std::vector<std::string>;

// A recording zone controller of a given component type.
class TypedZones : public qmtest::TestZones {
public:
    explicit TypedZones(int type) : TestZones(1) { SetComponentType(type); }
};

class KeypadZonePages : public qmtest::KeypadPagesTest {
protected:
    qmtest::TestZones* AddZones(int type) {
        return AddKeypadZones(new TypedZones(type));
    }
    // The kinds of page the keypad makes from now on.
    void RecordPages() {
        large->SetPageMaker([this](CUKOQM& owner, CUKOQMPage::Kind kind, int) {
            kinds.push_back(static_cast<int>(kind));
            return std::make_unique<qmtest::MarkedPage>(owner, CUKOQMPage::kHome);
        });
    }
    // The button of the row with that command.
    template <typename Row>
    static CUKOButton* Button(const Row& row, int command) {
        for (CUKOButton* button : Windows<CUKOButton>(row))
            if (button->CommandID() == command) return button;
        return nullptr;
    }

    std::vector<int> kinds;
};

TEST_F(KeypadZonePages, TheRowsFollowTheZoneControllersType) {
    struct Case {
        int type;
        int dnd;  // the DND switch's listen-mode category, -1 without switches
    };
    for (const Case& c : {Case{10122, 2}, Case{10005, 2}, Case{10077, 2}, Case{10148, 3}, Case{10147, 3}, Case{10050, -1}}) {
        qmtest::TestZones* zones = AddZones(c.type);
        CUKOZonePage page(*large);
        EXPECT_EQ(page.TitleText()->Text(), CQMString("SETTINGS")) << c.type;
        const std::vector<CUKOVariableWnd*> sliders = Windows<CUKOVariableWnd>(page);
        ASSERT_EQ(sliders.size(), 2u);
        // Below the 35-pixel bar, four rows of 35.
        EXPECT_EQ(sliders[0]->Rect(), CQMRect(0, 35, 220, 35));
        EXPECT_EQ(sliders[0]->Progress()->FilledWidth(), 0);
        const std::vector<CUKOToggleWnd*> toggles = Windows<CUKOToggleWnd>(page);
        if (c.dnd < 0) {
            EXPECT_TRUE(toggles.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(toggles.size(), 2u) << c.type;
        EXPECT_EQ(toggles[1]->Rect(), CQMRect(0, 140, 220, 35));
        // A tap is a press and a release: both reach the controller.
        Tap(page, *toggles[1]->OnButton());
        Tap(page, *toggles[0]->OffButton());
        const std::string dnd = "mode " + std::to_string(c.dnd) + " 1";
        EXPECT_EQ(zones->calls, (Strings{dnd, dnd, "mode 1 0", "mode 1 0"})) << c.type;
    }
    // Without a zone: the sliders alone.
    large->SetZoneID(CUKOQM::kNone);
    CUKOZonePage page(*large);
    EXPECT_EQ(Windows<CUKOVariableWnd>(page).size(), 2u);
    EXPECT_TRUE(Windows<CUKOToggleWnd>(page).empty());
}

TEST_F(KeypadZonePages, TheSwitchShowsTheZonesValue) {
    qmtest::TestZones* zones = AddZones(10121);
    CUKOZonePage page(*large);
    CUKOToggleWnd* whm = Windows<CUKOToggleWnd>(page).front();
    EXPECT_TRUE(whm->OffButton()->IsLatched());
    EXPECT_FALSE(whm->OnButton()->IsLatched());
    zones->Zone(0)->SoundAttrib(3, 1);
    whm->Tick();
    EXPECT_FALSE(whm->OffButton()->IsLatched());
    EXPECT_TRUE(whm->OnButton()->IsLatched());
}

TEST_F(KeypadZonePages, HeldTheSliderRampsAndWaitsForTheBus) {
    qmtest::TestZones* zones = AddZones(10121);
    zones->Zone(0)->SoundAttrib(1, 50);
    CUKOZonePage page(*large);
    CUKOVariableWnd* treble = Windows<CUKOVariableWnd>(page)[1];
    EXPECT_EQ(treble->Value(), 50);
    // "19" held for a second from 50: 75, sent and kept by the zone.
    CUKOButton* up = Button(*treble, CUKOVariableWnd::kUpCommand);
    ASSERT_NE(up, nullptr);
    const CQMRect r = up->Rect();
    page.OnPenDown(r.x + 1, r.y + 1);
    Advance(1000);
    treble->Tick();
    EXPECT_EQ(treble->Value(), 75);
    EXPECT_EQ(zones->calls, Strings{"sound 1 75"});
    EXPECT_EQ(zones->Zone(0)->SoundAttrib(1), 75);
    // The bar's drawing is still on its way: the next value waits for it.
    ASSERT_TRUE(large->IsBusy());
    Advance(80);
    treble->Tick();
    EXPECT_EQ(treble->Value(), 75);
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    treble->Tick();
    EXPECT_EQ(treble->Value(), 77);
    // Released it stops; "20" ramps down to 0 and no further.
    page.OnPenUp();
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    const CQMRect d = Button(*treble, CUKOVariableWnd::kDownCommand)->Rect();
    page.OnPenDown(d.x + 1, d.y + 1);
    Advance(10000);
    treble->Tick();
    EXPECT_EQ(treble->Value(), 0);
    page.OnPenUp();
    EXPECT_EQ(zones->calls.back(), "sound 1 0");
}

TEST_F(KeypadZonePages, TheAllZonesOffBarFillsThenTurnsEveryZoneOff) {
    qmtest::TestZones* zones = AddZones(10121);
    RecordPages();
    CUKOAllZonesOffPage page(*large, CUKOQMPage::kMedia);
    EXPECT_EQ(page.Progress()->Rect(), CQMRect(0, 117, 220, 12));
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    Advance(1000);
    page.Tick();
    EXPECT_EQ(page.Progress()->Percent(), 50);
    // While the bus is busy the bar stands.
    ASSERT_TRUE(large->IsBusy());
    Advance(1000);
    page.Tick();
    EXPECT_EQ(page.Progress()->Percent(), 50);
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    page.Tick();
    EXPECT_EQ(page.Progress()->Percent(), 100);
    EXPECT_TRUE(zones->calls.empty());
    page.Tick();
    EXPECT_EQ(zones->calls, Strings{"all zones off"});
    // The kept key brings the page it replaced back.
    Passes(3);
    EXPECT_EQ(kinds, std::vector<int>{static_cast<int>(CUKOQMPage::Kind::kMedia)});
}

TEST_F(KeypadZonePages, LiftingTheFingerEarlierTurnsNothingOff) {
    qmtest::TestZones* zones = AddZones(10121);
    RecordPages();
    {
        CUKOAllZonesOffPage page(*large, -1);
        Advance(1000);
        page.Tick();
        EXPECT_TRUE(page.OnPenUp());
    }
    Passes(3);
    EXPECT_EQ(kinds, std::vector<int>{static_cast<int>(CUKOQMPage::Kind::kHome)});
    EXPECT_TRUE(zones->calls.empty());
}

}  // namespace
