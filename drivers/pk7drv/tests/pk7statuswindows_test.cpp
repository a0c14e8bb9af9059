// The status windows on the simulated remote: the battery's outline and fills as the remote
// reports its level and charge, the zone's source icon or mute mark, and the clock.
#include <gtest/gtest.h>

#include <memory>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7batterywnd.h"
#include "drivers/pk7drv/pk7clockwnd.h"
#include "drivers/pk7drv/pk7sourceiconwnd.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "varkel/house/controldef.h"

namespace {

using pk7test::Lines;
using pk7test::Sim;

class PK7StatusWindows : public pk7test::WindowFixture {
protected:
    PK7StatusWindows() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), 1, -1, CQMString(), CQMString());
        Forget();
    }
    void TearDown() override {
        page.reset();
        WindowFixture::TearDown();
    }
    // The remote's status message: its charge bits (0 and 2 charging) and level.
    bool Report(std::uint8_t chargeBits, std::uint8_t level) { return Say(Sim::Status(chargeBits, level)); }
    // What a window draws on its own, between the drawing's begin, its erase and its end.
    Lines Own(CPK7Window* window) {
        Forget();
        window->Redraw();
        Lines drawn = Drawn();
        if (drawn.size() < 3) return drawn;
        return Lines(drawn.begin() + 2, drawn.end() - 1);
    }

    std::unique_ptr<CPK7BaseWindow> page;
};

TEST_F(PK7StatusWindows, TheBatteryOutlinesItsBodyAndTerminalAndFillsToTheLevel) {
    auto* battery = page->AddChild(std::make_unique<CPK7BatteryWnd>(page.get(), CQMRect(6, 5, 32, 12)));
    ASSERT_TRUE(Report(1, 255));
    const Lines outline = {"line 7,5-34,5 64FFFFFF",   "line 6,6-6,15 64FFFFFF",   "line 7,16-34,16 64FFFFFF",
                           "line 35,6-35,7 64FFFFFF",  "line 35,14-35,15 64FFFFFF", "line 35,7-37,7 64FFFFFF",
                           "line 35,14-37,14 64FFFFFF", "line 37,8-37,13 64FFFFFF"};
    // Full: 28 pixels, 26 in the body and 2 in the terminal.
    Lines full = outline;
    full.push_back("shade 8,7-33,14 FFFFFF 0 0 75 150");
    full.push_back("shade 34,9-35,12 FFFFFF 0 0 90 125");
    EXPECT_EQ(Own(battery), full);
    // Half: the body only.
    ASSERT_TRUE(Report(3, 128));
    Lines half = outline;
    half.push_back("shade 8,7-21,14 FFFFFF 0 0 75 150");
    EXPECT_EQ(Own(battery), half);
    ASSERT_TRUE(Report(1, 0));
    EXPECT_EQ(Own(battery), outline);
}

TEST_F(PK7StatusWindows, ACharingBatteryIsGreenWithALightningMarkInTheChargingOutline) {
    auto* battery = page->AddChild(std::make_unique<CPK7BatteryWnd>(page.get(), CQMRect(6, 5, 32, 12)));
    ASSERT_TRUE(Report(0, 100));
    ASSERT_EQ(device->PowerState(), 1);
    const Lines drawn = Own(battery);
    ASSERT_EQ(drawn.size(), 15u);
    EXPECT_EQ(drawn[0], "line 7,5-34,5 C832FF00");
    EXPECT_EQ(drawn[8], "shade 7,6-35,15 FF00 0 0 25 50");
    EXPECT_EQ(drawn[9], "shade 35,8-36,12 FF00 0 0 35 45");
    // The mark in a column 6 wide in the middle of the inside (8, 7, 28, 8).
    EXPECT_EQ(Lines(drawn.begin() + 10, drawn.end()),
              (Lines{"line 22,7-19,11 C832FF00", "line 23,7-20,11 C832FF00", "line 19,11-24,11 C832FF00",
                     "line 24,11-22,14 C832FF00", "line 23,11-21,14 C832FF00"}));
    // The page's top bar is drawn again for a new status.
    Forget();
    page->OnRemoteStatus();
    const Lines status = Drawn();
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status[1], "fill 0,0-239,21 FF000000");
}

TEST_F(PK7StatusWindows, TheSourceIconShowsTheActiveSourceOrTheMuteMarkAndMarksTheTopBarWhenItChanges) {
    CAudioZone* zone = controller->Zone(0);
    auto* none = page->AddChild(std::make_unique<CPK7SourceIconWnd>(page.get(), CQMRect(208, 0, 32, 22)));
    EXPECT_EQ(none->Picture(), CQMString());
    ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
    zone->RegisterCurrentSource(controller->Source(0)->ID());
    zone->RegisterMute(1);
    // Off and muted: the source's icon, from the small source icons.
    auto* icon = page->AddChild(std::make_unique<CPK7SourceIconWnd>(page.get(), CQMRect(208, 0, 32, 22)));
    EXPECT_EQ(icon->Picture(), CQMString("DVD"));
    EXPECT_EQ(icon->ResourceSet(), 7);
    zone->RegisterIsOn(1, 0);
    Advance(499);
    icon->Tick();
    EXPECT_EQ(icon->Picture(), CQMString("DVD"));
    EXPECT_FALSE(page->TopBarDirty());
    Advance(1);
    icon->Tick();
    EXPECT_EQ(icon->Picture(), CQMString("ZONE_MUTE"));
    EXPECT_EQ(icon->ResourceSet(), 3);
    EXPECT_TRUE(page->TopBarDirty());
    // Unmuted: the source again; then the same name in another case is no change.
    page->Draw(*device->CommandStream(true));
    zone->RegisterMute(0);
    Advance(500);
    icon->Tick();
    EXPECT_EQ(icon->Picture(), CQMString("DVD"));
    EXPECT_EQ(icon->ResourceSet(), 7);
    EXPECT_TRUE(page->TopBarDirty());
    page->Draw(*device->CommandStream(true));
    controller->Source(0)->SetDisplayName(CQMString("dvd"));
    Advance(500);
    icon->Tick();
    EXPECT_FALSE(page->TopBarDirty());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PK7StatusWindows, TheClockRedrawsAtMostTwiceASecondAndOnlyWhenItsTextChanges) {
    clock.SetLocalTime({.wYear = 2026, .wMonth = 12, .wDay = 19, .wHour = 13, .wMinute = 4, .wSecond = 59, .wMilliseconds = 500});
    auto* clockWnd = page->AddChild(std::make_unique<CPK7ClockWnd>(page.get(), CQMRect(0, 100, 240, 30), nullptr));
    EXPECT_EQ(clockWnd->Text(), CQMString("1:04 PM"));
    EXPECT_EQ(clockWnd->FontSize(), 21);
    Forget();
    Advance(400);
    clockWnd->Tick();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(clockWnd->Text(), CQMString("1:04 PM"));
    // The minute turns 500 ms on, when the clock looks next.
    Advance(100);
    clockWnd->Tick();
    Lines drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[2].substr(drawn[2].size() - 7), "1:05 PM");
    Advance(499);
    clockWnd->Tick();
    EXPECT_TRUE(Drawn().empty());
    Advance(1);
    clockWnd->Tick();
    EXPECT_TRUE(Drawn().empty());
    // A layout's clock takes its size and colour unless its flags keep the defaults.
    CControlDef def(CQ8WRect(), 198, 1, CQMString(), 0, 9);
    def.m_fontSize = 30;
    def.m_textColor = 0x00FF00;
    CPK7ClockWnd styled(page.get(), CQMRect(0, 0, 10, 10), &def);
    EXPECT_EQ(styled.FontSize(), 30);
    EXPECT_EQ(styled.Color(), 0x00FF00u);
    def.m_flags = CControlDef::kThemeFontSize | CControlDef::kThemeTextColor;
    CPK7ClockWnd plain(page.get(), CQMRect(0, 0, 10, 10), &def);
    EXPECT_EQ(plain.FontSize(), 21);
    EXPECT_EQ(plain.Color(), 0xFFFFFFu);
}

}  // namespace
