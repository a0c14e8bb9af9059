// The zone's settings page of its interface's layout pages and the all-zones-off page of the
// held power key, as the device's page factory makes them for the simulated remote.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7allzonesoffpage.h"
#include "drivers/pk7drv/pk7audiomodewindow.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7pagefactory.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7zonepage.h"
#include "drivers/pk7drv/tests/pk7layoutkit.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "varkel/audio/audioserver.h"

namespace {

using pk7test::Def;
using pk7test::NavTitle;
using pk7test::Sim;

constexpr int kInterface = 92;
constexpr int kPowerButton = 126;
constexpr int kMenuButton = 61;

// Pages 6 and 7 from the factory, the others recording pages.
class PK7ZonePages : public pk7test::WindowFixture {
protected:
    PK7ZonePages() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        device->SetPageMaker([this](CPK7Device& remote, int id, int argument) -> std::unique_ptr<CPK7BaseWindow> {
            if (id == CPK7Device::kAllZonesOffPage || id == CPK7Device::kZonePage) return CreateRemotePage(remote, id, argument);
            return std::make_unique<pk7test::RecordingPage>(log, remote, id, argument);
        });
        audio = &CAudioServer::Instance()->AddInterface(kInterface, CQMString("Zone"));
        audio->SetIntAttribute(CPK7BaseWindow::kBarHeight);
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}},
                                {{ZoneID(0), CPK7Device::kNone, CPK7Device::kNone, CPK7Device::kNone, kInterface}}));
    }
    void TearDown() override {
        CAudioServer::Instance()->ClearInterfaces();
        WindowFixture::TearDown();
    }
    void AddPages(const std::vector<int>& controls) { pk7test::AddRemotePages(*audio, controls); }
    std::unique_ptr<CPK7ZonePage> MakeZonePage() {
        return std::make_unique<CPK7ZonePage>(device, CQMRect(0, 0, 240, 320), CPK7Device::kMediaPage);
    }
    // The page's windows but its bars.
    static int Content(const CPK7BaseWindow& page) {
        return static_cast<int>(std::count_if(page.Children().begin(), page.Children().end(),
                                              [](const auto& child) { return !dynamic_cast<const CPK7HighlightWindow*>(child.get()); }));
    }
    bool Press(int key) { return Say(Sim::Button(Sim::kButtonDown, static_cast<std::uint8_t>(key))); }
    bool Release(int key) { return Say(Sim::Button(Sim::kButtonUp, static_cast<std::uint8_t>(key))); }
    // The key stays held: the clock moves in steps within the repeat time-out, the remote
    // keeping the key alive after each.
    bool Hold(std::uint32_t ms) {
        for (std::uint32_t held = 0; held < ms; held += 250) {
            Advance(std::min<std::uint32_t>(250, ms - held));
            if (!Say(Sim::Bare(Sim::kButtonKeepAlive))) return false;
            Turns(1);
        }
        return true;
    }
    CPK7AllZonesOffPage* AllZonesOff() const { return dynamic_cast<CPK7AllZonesOffPage*>(device->CurrentPage()); }
    bool TurnedOff() const { return std::count(controller->calls.begin(), controller->calls.end(), "all zones off") > 0; }

    CAudioInterface* audio = nullptr;
};

TEST_F(PK7ZonePages, OneLayoutPageIsTheConfigPageWithoutArrowsAndLeavesTheKeys) {
    AddPages({2});
    std::unique_ptr<CPK7ZonePage> page = MakeZonePage();
    EXPECT_EQ(page->PageID(), CPK7Device::kZonePage);
    EXPECT_EQ(page->ReplacedID(), CPK7Device::kMediaPage);
    EXPECT_EQ(dynamic_cast<const CPK7IconWindow*>(page->TitleBar()->Children()[1].get())->Picture(), CQMString("SETTINGS"));
    EXPECT_EQ(page->TitleText(), CQMString("SETTINGS"));
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTitleBar);
    // Both texts over the client area.
    EXPECT_EQ(Content(*page), 2);
    for (int key : {3000, 3002}) EXPECT_FALSE(page->OnKeyDown(key)) << key;
    // A zone whose interface has no pages of the remote's: nothing to build.
    audio->LayoutByFormat(CPK7Device::kRemoteLayoutFormat);
    CAudioServer::Instance()->ClearInterfaces();
    EXPECT_EQ(page->ZoneLayout(), nullptr);
    EXPECT_FALSE(page->CreateLayoutControls());
    EXPECT_FALSE(page->OnKeyDown(3000));
}

TEST_F(PK7ZonePages, ThreeLayoutPagesWrapWithTheirNamesAndAnEmptyPageCounts) {
    AddPages({1, 0, 2});
    std::unique_ptr<CPK7ZonePage> page = MakeZonePage();
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTwoPages);
    EXPECT_EQ(NavTitle(*page), CQMString("P0"));
    EXPECT_TRUE(page->OnKeyDown(3000));
    EXPECT_EQ(page->LayoutPage(), 2);
    EXPECT_EQ(NavTitle(*page), CQMString("P2"));
    EXPECT_EQ(Content(*page), 2);
    EXPECT_TRUE(page->OnKeyDown(3002));
    EXPECT_EQ(page->LayoutPage(), 0);
    EXPECT_TRUE(page->OnKeyDown(3002));
    EXPECT_EQ(page->LayoutPage(), 1);
    EXPECT_EQ(Content(*page), 0);
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
    EXPECT_FALSE(page->OnKeyDown(3001));
}

TEST_F(PK7ZonePages, APopupSwallowsEveryKeyButTheLeftOneWhichClosesIt) {
    AddPages({1, 1});
    pk7test::AddListenModeControl(*audio, *controller, 3);
    std::unique_ptr<CPK7ZonePage> page = MakeZonePage();
    // The mode button's release opens its list in the popup, which replaces the page's controls.
    ASSERT_TRUE(page->OnPenDown(10, 30));
    ASSERT_TRUE(page->OnPenUp());
    ASSERT_TRUE(page->ShowsPopup());
    const auto at = std::find_if(page->Children().begin(), page->Children().end(),
                                 [](const auto& child) { return !dynamic_cast<const CPK7HighlightWindow*>(child.get()); });
    ASSERT_NE(at, page->Children().end());
    CPK7Window* popup = at->get();
    EXPECT_EQ(popup->Rect(), page->ClientRect());
    ASSERT_EQ(popup->Children().size(), 2u);
    EXPECT_NE(dynamic_cast<CPK7ModeListWindow*>(popup->Children()[1].get()), nullptr);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kSoftKeys);
    EXPECT_EQ(Content(*page), 1);
    for (int key : {3001, 3002, 3005}) EXPECT_TRUE(page->OnKeyDown(key)) << key;
    EXPECT_EQ(page->LayoutPage(), 0);
    EXPECT_TRUE(page->OnKeyDown(3000));
    EXPECT_FALSE(page->ShowsPopup());
    EXPECT_EQ(page->LayoutPage(), 0);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kTwoPages);
    EXPECT_EQ(Content(*page), 2);
}

TEST_F(PK7ZonePages, TheMenuKeyHeldShowsTheZonePageOnTheRemote) {
    AddPages({1, 1});
    ASSERT_TRUE(Press(kMenuButton));
    ASSERT_TRUE(Hold(600));
    ASSERT_NE(dynamic_cast<CPK7ZonePage*>(device->CurrentPage()), nullptr);
    const pk7test::Lines drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 118,296 FFFFFF P0"), drawn.end());
}

TEST_F(PK7ZonePages, ThePowerKeyHeldTwoSecondsTurnsEveryZoneOffAndBringsThePageBack) {
    const int before = device->CurrentPage()->PageID();
    ASSERT_TRUE(Press(kPowerButton));
    ASSERT_TRUE(Hold(600));
    ASSERT_NE(AllZonesOff(), nullptr);
    EXPECT_EQ(AllZonesOff()->ReplacedID(), before);
    EXPECT_EQ(AllZonesOff()->TitleText(), CQMString("ALL ZONES OFF"));
    // The bar over the bottom 12 pixels of the band, centred in the area below the two strips.
    EXPECT_EQ(AllZonesOff()->Progress()->Rect(), CQMRect(10, 197, 220, 12));
    // The bar follows the time as the remote keeps up: elapsed / 20.
    ASSERT_TRUE(Hold(1000));
    Until([&] { return Quiet(); });
    Turns(1);
    ASSERT_NE(AllZonesOff(), nullptr);
    EXPECT_GE(AllZonesOff()->Progress()->Percent(), 45);
    EXPECT_LE(AllZonesOff()->Progress()->Percent(), 50);
    EXPECT_FALSE(TurnedOff());
    ASSERT_TRUE(Hold(1000));
    Until([&] { return !AllZonesOff(); }, 10);
    EXPECT_TRUE(TurnedOff());
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), before);
    EXPECT_EQ(device->HeldKey(), -1);
    // The release acts no more: no page and no power key for the core.
    log.clear();
    ASSERT_TRUE(Release(kPowerButton));
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("page") || l.starts_with("key"); }));
}

TEST_F(PK7ZonePages, ReleasingThePowerKeyEarlierBringsThePageBackAndTurnsNothingOff) {
    const int before = device->CurrentPage()->PageID();
    ASSERT_TRUE(Press(kPowerButton));
    ASSERT_TRUE(Hold(600));
    ASSERT_NE(AllZonesOff(), nullptr);
    ASSERT_TRUE(Hold(1000));
    ASSERT_TRUE(Release(kPowerButton));
    EXPECT_EQ(device->CurrentPage()->PageID(), before);
    Turns(5, 500);
    EXPECT_FALSE(TurnedOff());
}

TEST_F(PK7ZonePages, WhileTheRemoteHasNotTakenTheLastDrawingTheBarWaits) {
    ASSERT_TRUE(Press(kPowerButton));
    ASSERT_TRUE(Hold(600));
    ASSERT_NE(AllZonesOff(), nullptr);
    Until([&] { return Quiet(); });
    // The remote stops answering: the bar's next step stays waiting, and so does the bar.
    remote.answerData = false;
    ASSERT_TRUE(Hold(250));
    Turns(2);
    const int waiting = AllZonesOff()->Progress()->Percent();
    ASSERT_GT(device->FindStream(0)->QueuedPackets(), 0);
    ASSERT_TRUE(Hold(500));
    ASSERT_NE(AllZonesOff(), nullptr);
    EXPECT_EQ(AllZonesOff()->Progress()->Percent(), waiting);
    // Answering again, the stream drains and the bar catches up with the time.
    remote.answerData = true;
    ASSERT_TRUE(Hold(250));
    Until([&] { return Quiet(); }, 10);
    Turns(1);
    ASSERT_NE(AllZonesOff(), nullptr);
    EXPECT_GT(AllZonesOff()->Progress()->Percent(), waiting);
}

}  // namespace
