// The home page on the simulated remote: its sub-pages by the overview list, the date line, the
// conditions, the forecast rows and the house-mode buttons.
#include <gtest/gtest.h>

#include <memory>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7homepage.h"
#include "drivers/pk7drv/pk7homepage1.h"
#include "drivers/pk7drv/pk7homepage2.h"
#include "drivers/pk7drv/pk7homepage3.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/house/housemodes.h"

namespace {

using pk7test::Lines;
using pk7test::Sim;

constexpr int kHome = 0;

// A day of December 2026, whose 27th is a Sunday.
CQMTime Date(int day) {
    CQMTime time;
    time.SetRaw(2026, 12, (day - 27) % 7, day, 12, 0, 0, 0);
    return time;
}

class PK7HomePage : public pk7test::PageFixture {
protected:
    void TearDown() override {
        CWeatherServer::Instance()->SetCurrentForecast(std::nullopt);
        CWeatherServer::Instance()->SetCurrentConditionsPNG(CQMString());
        CHVACServer::ClearOutside();
        CHVACServer::SetTemperatureFormat(0);
        CHouseModes::Set({}, 0);
        PageFixture::TearDown();
    }
    CPK7HomePage* Home(const std::vector<int>& overview) {
        EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, {overview}));
        return Show<CPK7HomePage>(kHome);
    }
    // The conditions sub-page's windows: picture, caption, outside, "/", low, high.
    template <typename T = CPK7TextWindow>
    T* Part(CPK7HomePage* home, int i) {
        return dynamic_cast<T*>(home->SubPageWindow()->Children()[static_cast<std::size_t>(i)].get());
    }
    static CDayForecast Day(int day, std::optional<double> low, std::optional<double> high) {
        return CDayForecast(Date(day), CQMString("Sunny"), low, high, CQMString("SUN.PNG"));
    }
};

TEST_F(PK7HomePage, TheSubPagesFollowTheOverviewWithWrapAndTheArrowsFlashOnlyBeyondTwo) {
    CPK7HomePage* home = Home({0, 1, 2});
    ASSERT_NE(home, nullptr);
    EXPECT_NE(dynamic_cast<CPK7HomePage1*>(home->SubPageWindow()), nullptr);
    EXPECT_EQ(home->TopTitle()->Text(), CQMString("CONDITIONS"));
    EXPECT_EQ(home->BarMode(), CPK7BaseWindow::kPageArrows);
    // Left from the first wraps to the last; the bar's flash is a drawing of its own.
    EXPECT_EQ(Count(Press(kLeftKey), "begin"), 2);
    EXPECT_NE(dynamic_cast<CPK7HomePage3*>(home->SubPageWindow()), nullptr);
    EXPECT_EQ(home->TopTitle()->Text(), CQMString("HOUSE MODE"));
    Press(kRightKey);
    EXPECT_EQ(home->SubPageIndex(), 0);
    Press(kRightKey);
    EXPECT_NE(dynamic_cast<CPK7HomePage2*>(home->SubPageWindow()), nullptr);
    EXPECT_EQ(home->TopTitle()->Text(), CQMString("FORECAST"));
    // The device's own index stays where the page began.
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kOverviewTabs), 0);
    // The middle key opens the list of home sub-pages.
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, kMiddleKey)));
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 100);
    // A remote without zones that lost its page (one of an id no page has) gets a home page on
    // its next message.
    device->ShowPage(999);
    ASSERT_EQ(device->CurrentPage(), nullptr);
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonUp, kMiddleKey)));
    EXPECT_NE(dynamic_cast<CPK7HomePage*>(device->CurrentPage()), nullptr);
}

TEST_F(PK7HomePage, WithTwoSubPagesTheArrowsDoNotFlashAndTheMiddleKeyDoesNothing) {
    CPK7HomePage* home = Home({0, 2});
    EXPECT_EQ(home->BarMode(), CPK7BaseWindow::kTwoPages);
    EXPECT_EQ(Count(Press(kRightKey), "begin"), 1);
    EXPECT_NE(dynamic_cast<CPK7HomePage3*>(home->SubPageWindow()), nullptr);
    Press(kRightKey);
    EXPECT_NE(dynamic_cast<CPK7HomePage1*>(home->SubPageWindow()), nullptr);
    EXPECT_TRUE(Press(kMiddleKey).empty());
    EXPECT_EQ(device->CurrentPage(), home);
}

TEST_F(PK7HomePage, AnUnknownEntryShowsNoSubPageAndAnEmptyTitle) {
    CPK7HomePage* home = Home({5});
    EXPECT_EQ(home->SubPageWindow(), nullptr);
    EXPECT_TRUE(home->TopTitle()->Text().IsEmpty());
}

TEST_F(PK7HomePage, TheDateIsUpperCasedAndFollowsTheClockEverySecond) {
    clock.SetLocalTime({.wYear = 2026, .wMonth = 12, .wDay = 28, .wHour = 23, .wMinute = 59, .wSecond = 59, .wMilliseconds = 0});
    CPK7HomePage* home = Home({5});
    EXPECT_EQ(home->DateText()->Text(), CQMString("MONDAY DECEMBER 28"));
    EXPECT_EQ(home->DateText()->Rect(), CQMRect(0, 22, 240, 32));
    Advance(600);
    Turns(3);
    EXPECT_EQ(home->DateText()->Text(), CQMString("MONDAY DECEMBER 28"));
    Advance(400);
    ASSERT_TRUE(Until([&] { return home->DateText()->Text() == CQMString("TUESDAY DECEMBER 29"); }));
    const Lines texts = Texts(Drawn());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("TUESDAY DECEMBER 29"), std::string::npos);
}

TEST_F(PK7HomePage, TheConditionsLayOutThePictureCaptionTemperatureLowAndHigh) {
    CPK7HomePage* home = Home({0});
    // The sub-page below the date: 152 rows in the middle of (0, 54, 240, 244).
    EXPECT_EQ(Part<CPK7IconWindow>(home, 0)->Rect(), CQMRect(0, 100, 120, 152));
    EXPECT_EQ(Part(home, 1)->Rect(), CQMRect(0, 218, 120, 24));
    EXPECT_EQ(Part(home, 2)->Rect(), CQMRect(120, 110, 120, 108));
    // "000.0" is 26 wide and "/" 4: the three centred in the right half's bottom strip.
    EXPECT_EQ(Part(home, 3)->Rect(), CQMRect(178, 218, 4, 24));
    EXPECT_EQ(Part(home, 4)->Rect(), CQMRect(152, 218, 26, 24));
    EXPECT_EQ(Part(home, 5)->Rect(), CQMRect(182, 218, 26, 24));
    EXPECT_EQ(Part(home, 4)->Color(), 0xFF0000u);
    EXPECT_EQ(Part(home, 5)->Color(), 0x0000FFu);
}

TEST_F(PK7HomePage, TheOutsideTemperatureShrinksFromAHundredDegreesAndWithDecimals) {
    struct Case {
        int degrees;
        int format;
        int size;
        const char16_t* text;
    };
    for (const Case& c : {Case{72, 0, 80, u"72°"}, Case{72, 2, 70, u"72.0°"}, Case{101, 0, 60, u"101°"}, Case{101, 2, 50, u"101.0°"}}) {
        CHVACServer::SetTemperatureFormat(c.format);
        CHVACServer::RegisterOutsideTemp(CTemp(CTemp::kFahrenheit, c.degrees, 0), 1);
        CPK7HomePage* home = Home({0});
        Turns(2);
        EXPECT_EQ(Part(home, 2)->FontSize(), c.size) << c.degrees << " " << c.format;
        EXPECT_EQ(Part(home, 2)->Text(), CQMString(c.text)) << c.degrees << " " << c.format;
    }
}

TEST_F(PK7HomePage, TheConditionsLookAgainAtMostOnceASecondAndOnlyWhileAwake) {
    CWeatherServer::Instance()->SetCurrentConditionsPNG(CQMString("SUN.PNG"));
    CWeatherServer::Instance()->SetCurrentForecast(CForecast(CQMString("Fair"), {Day(28, 40, 55)}));
    CPK7HomePage* home = Home({0});
    Turns(2);
    EXPECT_EQ(Part<CPK7IconWindow>(home, 0)->Picture(), CQMString("SUN.PNG"));
    EXPECT_EQ(Part(home, 1)->Text(), CQMString("Fair"));
    EXPECT_EQ(Part(home, 4)->Text(), CQMString(u"40°"));
    EXPECT_EQ(Part(home, 5)->Text(), CQMString(u"55°"));
    EXPECT_TRUE(Part(home, 3)->IsVisible());
    // A changed forecast waits for the second to pass.
    CWeatherServer::Instance()->SetCurrentForecast(CForecast(CQMString("Rain"), {Day(28, std::nullopt, 50)}));
    Advance(500);
    Turns(3);
    EXPECT_EQ(Part(home, 1)->Text(), CQMString("Fair"));
    Advance(500);
    ASSERT_TRUE(Until([&] { return Part(home, 1)->Text() == CQMString("Rain"); }));
    // Without a valid low only the high shows, without "/".
    EXPECT_FALSE(Part(home, 4)->IsVisible());
    EXPECT_FALSE(Part(home, 3)->IsVisible());
    EXPECT_TRUE(Part(home, 5)->IsVisible());
    EXPECT_EQ(Part(home, 5)->Text(), CQMString(u"50°"));
    // Asleep, nothing is looked at.
    ASSERT_TRUE(Say(Sim::Bare(Sim::kSleep)));
    CWeatherServer::Instance()->SetCurrentForecast(std::nullopt);
    Advance(1500);
    Turns(3);
    EXPECT_TRUE(Part(home, 1)->IsVisible());
    // Awake again, without a forecast the caption, low, "/" and high are hidden.
    ASSERT_TRUE(Say(Sim::Bare(Sim::kPowerUp)));
    ASSERT_TRUE(Until([&] { return !Part(home, 1)->IsVisible(); }, 100));
    for (int i : {3, 4, 5}) EXPECT_FALSE(Part(home, i)->IsVisible()) << i;
    EXPECT_EQ(Part(home, 1)->Text(), CQMString("Rain"));
}

TEST_F(PK7HomePage, TheForecastDrawsAtMostFourRowsScaledBelowTwentyEightPixels) {
    std::vector<CDayForecast> days;
    for (int i = 0; i < 6; ++i) days.push_back(Day(28 + i % 4, i == 1 ? std::nullopt : std::optional<double>(40 + i), 60 + i));
    CWeatherServer::Instance()->SetCurrentForecast(CForecast(CQMString("Fair"), days));
    CPK7HomePage* home = Home({1});
    // In a window 100 high each row is 25: the day name at 14 and the text at 12, so the names
    // stand a pixel above their rows (centred in 11 rows) and the texts 12 below their tops.
    auto* rows = home->AddChild(std::make_unique<CPK7HomePage2>(home, CQMRect(0, 100, 240, 100)));
    Forget();
    rows->Redraw();
    // Temperatures at 16 stand 4 below their rows' tops; the stream sends the texts by font.
    const Lines expected = {"text 180,104 FF0000 40\xB0", "text 210,104 FF 60\xB0",   "text 202,104 FFFFFF /",
                            "text 210,129 FF 61\xB0",     "text 180,154 FF0000 42\xB0", "text 210,154 FF 62\xB0",
                            "text 202,154 FFFFFF /",       "text 180,179 FF0000 43\xB0", "text 210,179 FF 63\xB0",
                            "text 202,179 FFFFFF /",       "text 60,112 C8C8C8 Sunny",   "text 60,137 C8C8C8 Sunny",
                            "text 60,162 C8C8C8 Sunny",    "text 60,187 C8C8C8 Sunny",   "text 60,99 FFFFFF Monday",
                            "text 60,124 FFFFFF Tuesday",  "text 60,149 FFFFFF Wednesday", "text 60,174 FFFFFF Thursday"};
    EXPECT_EQ(Texts(Drawn()), expected);
}

class PK7HouseModes : public PK7HomePage {
protected:
    CPK7HomePage3* Modes(int n) {
        std::vector<CHouseMode> modes;
        for (int i = 0; i < n; ++i) modes.push_back({"Mode " + std::to_string(i)});
        CHouseModes::Set(modes, 0);
        CPK7HomePage* home = Home({2});
        return home ? dynamic_cast<CPK7HomePage3*>(home->SubPageWindow()) : nullptr;
    }
};

TEST_F(PK7HouseModes, FiveModesFillTwoColumnsOfThreeAColumnAtATime) {
    CPK7HomePage3* modes = Modes(5);
    ASSERT_NE(modes, nullptr);
    const auto rect = [&](int k) { return modes->ModeButton(k)->Rect(); };
    EXPECT_EQ(rect(0).x, 10);
    EXPECT_EQ(rect(0).y, 86);
    EXPECT_EQ(rect(1).x, rect(0).x);
    EXPECT_GT(rect(1).y, rect(0).y);
    EXPECT_GT(rect(2).y, rect(1).y);
    EXPECT_GT(rect(3).x, rect(0).x);
    EXPECT_EQ(rect(3).y, rect(0).y);
    EXPECT_EQ(rect(4).y, rect(1).y);
    EXPECT_EQ(modes->ModeButton(5), nullptr);
    EXPECT_EQ(modes->ModeButton(4)->Label(), CQMString("Mode 4"));
    // Four modes stand in one column, inset 40 more.
    modes = Modes(4);
    EXPECT_EQ(modes->ModeButton(3)->Rect().x, modes->ModeButton(0)->Rect().x);
    EXPECT_EQ(modes->ModeButton(0)->Rect().x, 40);
}

TEST_F(PK7HouseModes, TheHouseModeIsLatchedEachSecondAndATouchSetsIt) {
    CPK7HomePage3* modes = Modes(3);
    EXPECT_TRUE(modes->ModeButton(0)->IsLatched());
    CHouseModes::Select(2);
    Advance(1000);
    ASSERT_TRUE(Until([&] { return modes->ModeButton(2)->IsLatched(); }));
    EXPECT_FALSE(modes->ModeButton(0)->IsLatched());
    ASSERT_TRUE(Tap(modes->ModeButton(1)->Rect()));
    EXPECT_EQ(CHouseModes::Current(), 1);
    EXPECT_TRUE(modes->ModeButton(1)->IsLatched());
    EXPECT_FALSE(modes->ModeButton(2)->IsLatched());
}

TEST_F(PK7HouseModes, BeyondThirtyTwoModesTheRestHaveNoButtonsAndAreTraced) {
    CPK7HomePage3* modes = Modes(35);
    ASSERT_NE(modes, nullptr);
    EXPECT_NE(modes->ModeButton(31), nullptr);
    EXPECT_EQ(modes->ModeButton(32), nullptr);
    EXPECT_EQ(modes->Children().size(), 32u);
    EXPECT_TRUE(Traced("House modes 32 to 34 have no buttons"));
}

}  // namespace
