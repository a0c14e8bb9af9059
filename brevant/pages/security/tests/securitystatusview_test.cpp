// The status view: its state text, the working state after a code, the alarm that wakes the
// panel, the code entry sliding over the panes, and the zone and fault panes.
#include <algorithm>

#include "brevant/pages/security/securitycodeentry.h"
#include "brevant/pages/security/securitymodestrip.h"
#include "brevant/pages/security/securitystatuspanel.h"
#include "brevant/pages/security/securitystatusview.h"
#include "brevant/pages/security/securityzonelist.h"
#include "brevant/pages/security/tests/securitypagefixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/textlistwnd.h"

namespace {

using securitytest::kPartition;
using securitytest::PartitionStatus;
using securitytest::SecurityPageTest;

class SecurityStatusViewTest : public SecurityPageTest {
protected:
    void SetUp() override {
        SecurityPageTest::SetUp();
        OpenHouse();
        // A fatal failure in SetUp keeps the test body from running, so the tests use page and
        // view unchecked.
        ASSERT_NE(page, nullptr);
        view = dynamic_cast<CSecurityStatusView*>(page->GetView());
        ASSERT_NE(view, nullptr);
    }
    // Reads the label the view shows, unlike the static StateText, and copies the text so a later
    // change of the label leaves the result alone.
    std::string StateText() const { return static_cast<const char*>(view->GetStateText()->GetText()); }
    // The screen's pixels of the window.
    std::vector<std::uint16_t> Pixels(CQMWindow* w) {
        std::vector<std::uint16_t> out;
        // Taken from the painted screen, not the window tree: content that changed without being
        // painted gives the old pixels, which the offline test relies on.
        const CQMRect r = w->GetScreenRect();
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) out.push_back(ScreenAt(x, y));
        return out;
    }
    // Idle passes of the page (the main window's would rebuild the frame as time jumps).
    void Idle(std::uint32_t ms) {
        // The clock moves before each pass so that the pass sees the new time. Idle(4900) makes 98
        // passes; a time that is no multiple of 50 is rounded up, 120 to 150.
        for (std::uint32_t t = 0; t < ms; t += 50) {
            clock.Advance(50);
            page->OnIdle(0);
        }
    }

    // The view's part of the screen is what the tree paints: the slide ended where it should.
    void ExpectViewShowsTree(const std::string& name) {
        // Paints the tree afresh into an image of its own as the reference. Outside the view the
        // expected pixel is the screen's own, so just the view's rectangle can fail.
        CDIBDC tree(wnd->GetWidth(), wnd->GetHeight(), 0, 0, 0, 0u);
        wnd->Paint(&tree, 1);
        const CQMRect r = view->GetScreenRect();
        pixeltest::ExpectPixels(name, Screen(), [&](int x, int y) {
            return r.IsPointInside(x, y) ? *tree.GetPixelAddress(x, y) : hosttest::PixelAt(Screen(), x, y);
        });
    }

    CSecurityStatusView* view = nullptr;
};

TEST_F(SecurityStatusViewTest, TheStateTextFollowsTheFirstMatchingCondition) {
    // Several bits are set at once to fix the order: 0x131 carries 0x100, 0x20, 0x10 and 0x1, and
    // 0x100 wins; without it 0x20 wins, then 0x10. 0xC1 shows 0x80 going before 0x40, and 0x44
    // shows 0x40 going before 0x4.
    const struct {
        int status;
        const char* text;
    } cases[] = {
        {0x131, "Panel Offline"}, {0x31, "Fire Alarm"},  {0x11, "Alarm Active"}, {0x1, "Armed"},
        {0xC1, "Arming..."},      {0x81, "Arming..."},   {0x41, "Entry Delay"},  {0x44, "Entry Delay"},
        {0x4, "Ready to Arm"},    {0x8, "Ready to Arm"}, {0, "Not Ready"},
    };
    for (const auto& c : cases) EXPECT_EQ(CSecurityStatusView::StateText(c.status), CQMString(c.text)) << c.status;
    Deliver(0, PartitionStatus{{}, {}, 0x81});
    EXPECT_EQ(StateText(), "Arming...");
}

// The other partition, which has no status view, counts the requests the panel makes of every
// model meanwhile.
TEST_F(SecurityStatusViewTest, ASentCodeShowsWorkingAndAsksTheStatusFiveSecondsLater) {
    const std::size_t mark = Mark();
    auto extra = [&] {
        // A request for this partition counts 1, one for the other partition -1, so requests made
        // of both cancel out: two rounds to both and one by the view give 2 + 1 - 2 = 1.
        int n = 0;
        for (const auto& r : SentSince(mark, CSecurityPartition::kMsgStatusRequest))
            n += securitytest::IntAt(r.data, 0) == kPartition ? 1 : -1;
        return n;
    };
    view->OnCommand(CSecurityStatusView::kCodeSentCommand, 1);
    EXPECT_EQ(StateText(), "Working...");
    // 4900 ms stops just short of the five seconds, and the next 200 pass them.
    Idle(4900);
    EXPECT_EQ(extra(), 0);
    Idle(200);
    EXPECT_EQ(extra(), 1);
    // The reply's notice ends the working state.
    EXPECT_TRUE(PumpUntil([&] { return !view->IsWorking(); }));
    EXPECT_EQ(StateText(), "Ready to Arm");
    // Longer than the wait itself, so a timer that kept running would ask again.
    Idle(6000);
    EXPECT_EQ(extra(), 1);
}

TEST_F(SecurityStatusViewTest, AnAlarmWakesTheScreenSaverOnceWhileItLasts) {
    controller.OnRequest(CMainWnd::kMsgShowTabQuery, [](const qmtest::WireRecord& r) {
        return std::vector<qmtest::WireRecord>{{r.senderId, CMainWnd::kMsgShowTabQuery + 1, {}}};
    });
    Animated([&] { wnd->StartScreenSaver(); });
    ASSERT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayScreenSaver);
    Animated([&] { Deliver(0, PartitionStatus{{}, {}, 0x14}); });
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    Animated([&] { wnd->StartScreenSaver(); });
    // 0x15 differs from the last status but still has the alarm bit 0x10, so it is not a new
    // alarm. The 0x4 below clears that bit, and after it 0x14 counts as new.
    Deliver(0, PartitionStatus{{}, {}, 0x15});
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayScreenSaver);
    // A new alarm after it ended wakes it again.
    Deliver(0, PartitionStatus{{}, {}, 0x4});
    Animated([&] { Deliver(0, PartitionStatus{{}, {}, 0x14}); });
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
}

TEST_F(SecurityStatusViewTest, ACodeModeSlidesTheEntryInAndTheCloseCommandBringsThePanesBack) {
    CSecurityModeStrip* strip = view->GetModeStrip();
    CQMWindow* container = view->GetContainer();
    // Noted before the slide, as the container is hidden while the entry is open; the entry must
    // end on this rectangle and the panes return to it.
    const CQMRect panes = container->GetScreenRect();
    PaintScreen();
    Animated([&] { strip->GetButton(1)->SendCommand(CSecurityModeStrip::kFirstModeCommand + 1); });
    CSecurityCodeEntry* entry = view->GetCodeEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetModeIndex(), 1);
    EXPECT_EQ(entry->GetScreenRect(), panes);
    EXPECT_FALSE(container->IsShown());
    EXPECT_EQ(strip->GetButton(1)->IsBlinking(), 1);
    ExpectViewShowsTree("security_code_entry_open");

    // Another mode replaces the open entry.
    Animated([&] { strip->GetButton(3)->SendCommand(CSecurityModeStrip::kFirstModeCommand + 3); });
    // Asked for again, because the entry pointer above is that of the entry now replaced.
    ASSERT_NE(view->GetCodeEntry(), nullptr);
    EXPECT_EQ(view->GetCodeEntry()->GetModeIndex(), 3);

    Animated([&] { view->OnCommand(CSecurityCodeEntry::kCloseCommand, 1); });
    EXPECT_EQ(view->GetCodeEntry(), nullptr);
    EXPECT_TRUE(container->IsShown());
    EXPECT_EQ(container->GetScreenRect(), panes);
    // Goes through each button, since the first mode's must not be left blinking after the second
    // took its place.
    for (int i = 0; i < strip->GetButtonCount(); ++i) EXPECT_EQ(strip->GetButton(i)->IsBlinking(), 0) << i;
    page->OnIdle(0);  // the closed entry goes
}

TEST_F(SecurityStatusViewTest, TheEntryClosesItselfAfterItsCodeWasSent) {
    CSecurityModeStrip* strip = view->GetModeStrip();
    Animated([&] { strip->GetButton(1)->SendCommand(CSecurityModeStrip::kFirstModeCommand + 1); });
    CSecurityCodeEntry* entry = view->GetCodeEntry();
    ASSERT_NE(entry, nullptr);
    const std::size_t mark = Mark();
    Animated([&] {
        // The keys report their digits to the entry; the fourth sends the code and closes it.
        for (int digit : {1, 2, 3, 4}) entry->SendCommand(CQMWindow::kKeypadDigitCommand + digit);
    });
    // The view has let go of the entry, but the window lasts until the idle pass below; the local
    // pointer must not be used after that.
    EXPECT_EQ(view->GetCodeEntry(), nullptr);
    page->OnIdle(0);
    EXPECT_EQ(SentSince(mark, CSecurityPartition::kMsgArm).size(), 1u);
}

TEST_F(SecurityStatusViewTest, ThePanesListTroubledZonesAndTheFaultTexts) {
    CSecurityStatusPanel* panel = view->GetPanel();
    EXPECT_EQ(panel->GetZonePane()->GetCount(), 0);
    EXPECT_EQ(panel->GetFaultPane()->GetCount(), 0);
    // Zone 11 has only 0x8 and is left out, so rows and zone indexes part: row 1 is zone 12, the
    // third of the partition.
    Deliver(0, PartitionStatus{{"AC Power", "Low Battery"}, {{10, 0x6}, {11, 0x8}, {12, 0x2}}, 0x4});
    CSecurityZoneList* zones = panel->GetZonePane();
    ASSERT_EQ(zones->GetCount(), 2);
    EXPECT_EQ(zones->GetZone(0)->zoneId, 10);
    EXPECT_EQ(zones->GetZone(1)->zoneId, 12);
    ASSERT_EQ(panel->GetFaultPane()->GetCount(), 2);
    EXPECT_EQ(static_cast<CListTextItem*>(panel->GetFaultPane()->GetItemAt(1))->GetText(), CQMString("Low Battery"));
}

TEST_F(SecurityStatusViewTest, WhileOfflineThePanesAreRefilledButNotShown) {
    CSecurityStatusPanel* panel = view->GetPanel();
    PaintScreen();
    const auto before = Pixels(panel);
    // 0x104 is 0x4 with the offline bit 0x100. The counts change while the pixels stay, and the
    // same reply without that bit then shows the difference.
    Deliver(0, PartitionStatus{{"AC Power"}, {{10, 0x4}}, 0x104});
    EXPECT_EQ(panel->GetZonePane()->GetCount(), 1);
    EXPECT_EQ(panel->GetFaultPane()->GetCount(), 1);
    EXPECT_EQ(Pixels(panel), before);
    Deliver(0, PartitionStatus{{"AC Power"}, {{10, 0x4}}, 0x4});
    EXPECT_NE(Pixels(panel), before);
}

}  // namespace
