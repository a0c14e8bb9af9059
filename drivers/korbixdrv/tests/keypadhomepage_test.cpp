// The keypad's home page: its sub-pages by the home options, stepped by keys 0 and 1, the title
// bar with the partition's state or the keypad's name, the conditions with their clock and
// picture, the forecast rows at the keypad's sizes and the house modes over the whole height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/devicepages/weatherreadings.h"
#include "drivers/deviceimage/windowtexts.h"
#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukohomepage.h"
#include "drivers/korbixdrv/ukohomepage1.h"
#include "drivers/korbixdrv/ukohomepage2.h"
#include "drivers/korbixdrv/ukohomepage3.h"
#include "drivers/korbixdrv/ukohvacpage.h"
#include "drivers/korbixdrv/ukolightspage.h"
#include "drivers/korbixdrv/ukosecuritypage.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/recordingsecuritypanel.h"
#include "tests/support/recordingthermostats.h"
#include "tests/support/scenekeypads.h"
#include "varkel/system/system.h"

namespace {

class KeypadHomePage : public qmtest::KeypadPagesTest {
protected:
    static int Kind(const CUKOHomePage& home) {
        const CUKOWindow* sub = home.SubPage();
        if (dynamic_cast<const CUKOHomePage1*>(sub)) return 0;
        if (dynamic_cast<const CUKOHomePage2*>(sub)) return 1;
        if (dynamic_cast<const CUKOHomePage3*>(sub)) return 2;
        return -1;
    }
    CSecPartition* AddPartition() {
        auto* panel = new qmtest::RecordingSecurityPanel;
        system->AddComponent(panel, 0);
        panel->AddModes({{"Disarm", 4, 1}});
        return panel->AddNewPartition();
    }
    void SetModes(int n) {
        std::vector<CHouseMode> modes;
        for (int i = 0; i < n; ++i) modes.push_back({"Mode " + std::to_string(i)});
        CHouseModes::Set(modes, 0);
    }
};

TEST_F(KeypadHomePage, TheHomeOptionsChooseTheSubPagesInTheirOrderAndKeysStepThemWithWrap) {
    struct Case {
        int options;
        std::vector<int> kinds;  // after each press of key 1 from the first
    };
    for (const Case& c : {Case{7, {0, 1, 2, 0}}, Case{0b101, {0, 2, 0}}, Case{0b100, {2, 2}}, Case{0, {-1, -1}}}) {
        SCOPED_TRACE(c.options);
        Configure(large, CUKOQM::kNone, CUKOQM::kNone, {}, c.options);
        CUKOHomePage home(*large);
        EXPECT_EQ(home.PageIndicator() != nullptr, c.kinds.size() > 2);
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(Kind(home), c.kinds[i]) << i;
            EXPECT_EQ(home.OnKey(1), home.PageIndicator() ? 1 : 0);
        }
    }
    // Key 0 from the first goes round to the last; other keys are not the home page's.
    Configure(large, CUKOQM::kNone, CUKOQM::kNone, {}, 7);
    CUKOHomePage home(*large);
    EXPECT_EQ(home.OnKey(0), 1);
    EXPECT_EQ(Kind(home), 2);
    EXPECT_EQ(home.PageIndicator()->Current(), 2);
    EXPECT_EQ(home.OnKey(7), 0);
    // An index past the chosen kinds is the last of them.
    EXPECT_EQ(home.SubPageKind(5), 2);
}

TEST_F(KeypadHomePage, TheTitleBarShowsThePartitionsStateAfterTheFirstTickOrTheKeypadsNameInGrey) {
    CSecPartition* partition = AddPartition();
    Configure(large, partition->ID(), CUKOQM::kNone, {}, 0b011);
    CUKOHomePage home(*large);
    ASSERT_NE(home.StatusText(), nullptr);
    ASSERT_NE(home.SecurityIcon(), nullptr);
    // The bar less the indicator's 10, the zone icon's square and 4: the icon's 32, then the text.
    EXPECT_EQ(home.SecurityIcon()->Rect(), CQMRect(14, 0, 32, 35));
    EXPECT_EQ(home.StatusText()->Rect(), CQMRect(46, 0, 139, 35));
    EXPECT_EQ(home.StatusText()->Text(), CQMString());
    EXPECT_EQ(home.StatusText()->Colour(), 0x969696u);
    home.Tick();
    EXPECT_EQ(home.StatusText()->Text(), CQMString("NOT READY"));
    // Later ticks leave it; the forecast hides it and shows its own title.
    partition->SetState(CSecPartition::kReady);
    home.Tick();
    EXPECT_EQ(home.StatusText()->Text(), CQMString("NOT READY"));
    home.OnKey(1);
    EXPECT_FALSE(home.StatusText()->IsVisible());
    EXPECT_FALSE(home.SecurityIcon()->IsVisible());
    const auto titles = Windows<CUKOTextWindow>(*home.SubPage());
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->Text(), CQMString("FORECAST"));
    EXPECT_EQ(titles[0]->Rect(), CQMRect(0, 0, 220, 35));
    EXPECT_TRUE(titles[0]->IsFrame());

    // Without a partition the conditions name the keypad where the title would be.
    Configure(small, CUKOQM::kNone, CUKOQM::kNone, {}, 1);
    CUKOHomePage plain(*small);
    EXPECT_EQ(plain.StatusText(), nullptr);
    EXPECT_EQ(plain.SecurityIcon(), nullptr);
    const auto texts = Windows<CUKOTextWindow>(*plain.SubPage());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back()->Text(), CQMString("KEYPAD 41"));
    EXPECT_EQ(texts.back()->Rect(), CQMRect(0, 0, 160, 25));
    EXPECT_EQ(texts.back()->Colour(), 0x969696u);
    EXPECT_EQ(texts.back()->FontSize(), 14);
}

TEST_F(KeypadHomePage, TheConditionsShowTheirClockPictureAndTemperaturesAtTheKeypadsSizes) {
    Configure(large, CUKOQM::kNone, CUKOQM::kNone, {}, 1);
    CUKOHomePage home(*large);
    auto* conditions = dynamic_cast<CUKOHomePage1*>(home.SubPage());
    ASSERT_NE(conditions, nullptr);
    // Below the 35-pixel bar: a strip of 35 at the bottom, the picture over the left half.
    EXPECT_EQ(conditions->Clock()->Rect(), CQMRect(0, 141, 220, 35));
    EXPECT_EQ(conditions->Picture()->Rect(), CQMRect(0, 35, 110, 106));
    EXPECT_EQ(conditions->Caption()->Rect(), CQMRect(0, 111, 110, 20));
    EXPECT_EQ(conditions->Outside()->Rect(), CQMRect(110, 45, 110, 66));
    EXPECT_EQ(conditions->Low()->FontSize(), 20);
    CHVACServer::RegisterOutsideTemp(CTemp(CTemp::kFahrenheit, 101, 0), 1);
    CWeatherServer::Instance()->SetCurrentConditionsPNG(CQMString("SUN.PNG"));
    CWeatherServer::Instance()->SetCurrentForecast(
        CForecast(CQMString("Fair"), {CDayForecast(CQMTime(), CQMString("Sunny"), 40.0, 55.0, CQMString("SUN.PNG"))}));
    home.Tick();
    EXPECT_EQ(conditions->Outside()->Text(), TemperatureText(CTemp(CTemp::kFahrenheit, 101, 0)));
    // The keypad keeps the outside temperature's size from a hundred degrees up.
    EXPECT_EQ(conditions->Outside()->FontSize(), 66);
    EXPECT_EQ(conditions->Caption()->Text(), CQMString("Fair"));
    EXPECT_TRUE(conditions->Slash()->IsVisible());
    EXPECT_EQ(conditions->Picture()->Picture(), CQMString("SUN.PNG"));
    CQMTime now;
    now.GetPresentTime(1);
    CQMString clock;
    clock.Format("%d:%02d ", now.Hour12(), now.Minute());
    EXPECT_EQ(conditions->Clock()->Text().Left(clock.GetLength()), clock);
    EXPECT_TRUE(conditions->Clock()->Text().GetLength() > clock.GetLength());
    // Looked at again only once a second.
    CWeatherServer::Instance()->SetCurrentForecast(std::nullopt);
    home.Tick();
    EXPECT_TRUE(conditions->Caption()->IsVisible());
    Advance(CUKOHomePage1::kUpdateMs);
    home.Tick();
    EXPECT_FALSE(conditions->Caption()->IsVisible());
    EXPECT_FALSE(conditions->Slash()->IsVisible());
}

TEST_F(KeypadHomePage, ForecastRowsTakeTheKeypadsSizes) {
    // A 220 x 176 keypad: four rows of 35 in the 141 below the bar; days at 20, their text at 15.
    const CForecastRow row = PlaceForecastRow(CQMRect(0, 35, 220, 141), 0, 4, 20, 20 * 75 / 100, 50, 7);
    EXPECT_EQ(row.daySize, 20);
    EXPECT_EQ(row.textSize, 15);
    // A row lower than the sum scales both, to 12 at least.
    const CForecastRow low = PlaceForecastRow(CQMRect(0, 25, 160, 80), 0, 4, 14, 10, 40, 5);
    EXPECT_EQ(low.row.height, 20);
    EXPECT_EQ(low.daySize, 12);
    EXPECT_EQ(low.textSize, 12);
}

TEST_F(KeypadHomePage, HouseModesShareTheWholeHeightAndAPressSetsTheMode) {
    SetModes(3);
    Configure(large, CUKOQM::kNone, CUKOQM::kNone, {}, 4);
    CUKOHomePage home(*large);
    auto* modes = dynamic_cast<CUKOHomePage3*>(home.SubPage());
    ASSERT_NE(modes, nullptr);
    // One column 40 in, over the 141 less 10 above and below, gaps of 10.
    EXPECT_EQ(modes->ModeButton(0)->Rect(), CQMRect(40, 45, 140, 33));
    EXPECT_EQ(modes->ModeButton(2)->Rect(), CQMRect(40, 131, 140, 33));
    EXPECT_TRUE(modes->ModeButton(0)->IsLatched());
    Tap(home, *modes->ModeButton(1));
    EXPECT_EQ(CHouseModes::Current(), 1);
    EXPECT_TRUE(modes->ModeButton(1)->IsLatched());
    // The latch follows the house once a second.
    CHouseModes::Select(2);
    home.Tick();
    EXPECT_TRUE(modes->ModeButton(1)->IsLatched());
    Advance(CUKOHomePage3::kUpdateMs);
    home.Tick();
    EXPECT_TRUE(modes->ModeButton(2)->IsLatched());
    EXPECT_FALSE(modes->ModeButton(1)->IsLatched());

    SetModes(35);
    CUKOHomePage many(*large);
    modes = dynamic_cast<CUKOHomePage3*>(many.SubPage());
    ASSERT_NE(modes, nullptr);
    EXPECT_NE(modes->ModeButton(31), nullptr);
    EXPECT_EQ(modes->ModeButton(32), nullptr);
    EXPECT_EQ(Windows<CUKOButton>(*modes).size(), 32u);
    EXPECT_NE(TraceLog().find("House modes 32 to 34 have no buttons"), std::string::npos);
}

TEST_F(KeypadHomePage, KeysOpenTheKeypadsOwnPagesWhoseObjectsAreSetAndThePagesReachTheKeypad) {
    CSecPartition* partition = AddPartition();
    auto* thermostat = new qmtest::RecordingCoolHeat;
    system->AddComponent(thermostat, 0);
    qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 99, 49}}});
    large->SetPageMaker(nullptr);
    Configure(large, CUKOQM::kNone, CUKOQM::kNone);
    // Without the objects only the home page opens.
    for (int key : {9, 11, 12, 13}) large->HandleKey(key);
    EXPECT_NE(dynamic_cast<CUKOHomePage*>(large->Page()), nullptr);
    Configure(large, partition->ID(), thermostat->ID(), {7});
    EXPECT_NE(dynamic_cast<CUKOHomePage*>(large->Page()), nullptr);
    large->HandleKey(11);
    EXPECT_NE(dynamic_cast<CUKOLightsPage*>(large->Page()), nullptr);
    large->HandleKey(12);
    EXPECT_NE(dynamic_cast<CUKOSecurityPage*>(large->Page()), nullptr);
    large->HandleKey(13);
    ASSERT_NE(dynamic_cast<CUKOHVACPage*>(large->Page()), nullptr);
    // The keypad's idle pass draws it into the keypad.
    ASSERT_TRUE(PassUntil([&] { return !large->IsBusy(); }));
    Advance(CUKOQM::kRedrawGuardMs + 1);
    ASSERT_TRUE(PassUntil([&] { return !large->RedrawDue() && !large->IsBusy(); }));
    const std::vector<std::string> drawn = qmtest::DrawingCommands(Taken(large->DeviceNetID()));
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const std::string& c) { return c.find("'CLIMATE'") != std::string::npos; }));
    large->HandleKey(9);
    EXPECT_NE(dynamic_cast<CUKOHomePage*>(large->Page()), nullptr);
}

}  // namespace
