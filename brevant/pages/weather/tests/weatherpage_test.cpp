/*
 * Checks how the weather page picks its pair of views from its shape, switches between the two,
 * and is made by the control factory. The page builds both views at once and shows one, so a test
 * can send a report to either by its ID. The arrow button carries the command for the view not
 * shown, and its icon and the caption change with each switch.
 */
#include "brevant/pages/weather/weatherpage.h"

#include "brevant/core/controldef.h"
#include "brevant/pages/weather/currentweatherlist.h"
#include "brevant/pages/weather/currentweatherwnd.h"
#include "brevant/pages/weather/forecastlist.h"
#include "brevant/pages/weather/forecaststrip.h"
#include "brevant/pages/weather/tests/weatherfixture.h"
#include "brevant/pages/weather/weathercontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/stripbutton.h"

using namespace weathertest;

namespace {

using calendartest::Text;

class WeatherPageTest : public WeatherTest {
protected:
    std::string Caption(CWeatherPage* page) { return Text(page->GetCaptionWnd()->GetText()); }
};

TEST_F(WeatherPageTest, ALowRatioGivesTheListsAndAWideOneTheStripAndWindow) {
    Open();
    // 500 x 300 is narrow enough for the lists, 800 x 150 below wide enough for the strip and
    // window. The last argument becomes the list's day limit.
    auto* lists = Put(new CWeatherPage(wnd, {0, 80, 500, 300}, 3));
    EXPECT_FALSE(lists->IsWide());
    ASSERT_NE(lists->GetForecastList(), nullptr);
    ASSERT_NE(lists->GetCurrentList(), nullptr);
    EXPECT_EQ(lists->GetForecastList()->GetMaxDays(), 3);
    EXPECT_EQ(lists->GetForecastStrip(), nullptr);
    // A list sits in a window of its own, and that parent is what gets shown or hidden; the strip
    // is shown directly.
    EXPECT_EQ(lists->GetShownView(), lists->GetForecastList()->GetParent());

    auto* wide = Put(new CWeatherPage(wnd, {0, 80, 800, 150}, 0));
    EXPECT_TRUE(wide->IsWide());
    ASSERT_NE(wide->GetForecastStrip(), nullptr);
    ASSERT_NE(wide->GetCurrentWnd(), nullptr);
    EXPECT_EQ(wide->GetShownView(), wide->GetForecastStrip());
    EXPECT_EQ(Caption(wide), "Forecast");
    EXPECT_EQ(wide->GetSwitchButton()->GetCommandId(), CWeatherPage::kCmdCurrent);
    EXPECT_EQ(Text(wide->GetSwitchButton()->GetIconName()), "MAIN\\96PT\\TRANSPORT\\RIGHT");
}

// Both views keep their subscriptions: a report reaches the hidden one too.
TEST_F(WeatherPageTest, TheArrowSwitchesViewsAndBackWithTheCaption) {
    Open();
    auto* page = Put(new CWeatherPage(wnd, {0, 80, 500, 300}, 0));
    CForecastList* forecast = page->GetForecastList();
    CCurrentWeatherList* current = page->GetCurrentList();
    Report report;
    report.days = Days(2);
    Deliver(ReportRecord(current->ID(), report));
    EXPECT_EQ(current->GetCount(), 10);

    // The command is read from the button at each switch, because the button's command changes
    // with the view.
    Animated([&] { page->SendCommand(page->GetSwitchButton()->GetCommandId()); });
    EXPECT_EQ(page->GetShownView(), current->GetParent());
    EXPECT_EQ(Caption(page), "Current Conditions");
    EXPECT_EQ(page->GetSwitchButton()->GetCommandId(), CWeatherPage::kCmdForecast);
    EXPECT_EQ(Text(page->GetSwitchButton()->GetIconName()), "MAIN\\96PT\\TRANSPORT\\LEFT");
    EXPECT_FALSE(forecast->GetParent()->IsShown());
    Deliver(ReportRecord(forecast->ID(), report));
    EXPECT_EQ(forecast->GetCount(), 2);

    Animated([&] { page->SendCommand(page->GetSwitchButton()->GetCommandId()); });
    EXPECT_EQ(page->GetShownView(), forecast->GetParent());
    EXPECT_EQ(Caption(page), "Forecast");
    EXPECT_EQ(Text(page->GetSwitchButton()->GetIconName()), "MAIN\\96PT\\TRANSPORT\\RIGHT");
    // Other commands go on up.
    EXPECT_NE(page->SendCommand(4321), page);
}

TEST_F(WeatherPageTest, TheFactoryMakesThePageForType106WithTheVariantAsDayCount) {
    Open();
    // Has to come before CreateControl, which can only make types that are registered.
    RegisterWeatherControls();
    CControlDef def;
    def.m_type = 106;
    def.m_variant = 4;
    // The 500 x 300 shape matters: it gives the list layout, whose forecast list holds the day
    // count checked below.
    CQMWindow* made = CreateControl(wnd, wnd, {0, 80, 500, 300}, def, CQMWindow::kNoCommand, nullptr, 0);
    auto* page = dynamic_cast<CWeatherPage*>(made);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetForecastList()->GetMaxDays(), 4);
    // Not handed to Put, so the fixture will not delete it.
    delete made;
}

}  // namespace
