// The keypad's climate page: the layout by kind and fan control, what keys 7 and 8 move in each
// mode, the fan and mode lists the buttons step through, and the page sent whole on a new mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/deviceimage/windowtexts.h"
#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukohvacpage.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/recordingthermostats.h"
#include "varkel/system/system.h"

namespace {

using qmtest::RecordingCoolHeat;
using qmtest::RecordingSingleSP;

CTemp F(int degrees) { return CTemp(CTemp::kFahrenheit, degrees, 0); }

// A thermostat with a fan of its own.
template <typename Base>
class Vented : public Base {
public:
    int VentUnitID() const override { return 1; }
    int SetHVACState(int state) override {
        modes.push_back(state);
        return 1;
    }
    int SetFanState(int state) override {
        fans.push_back(state);
        return 1;
    }
    std::vector<int> modes;
    std::vector<int> fans;
};

class KeypadClimatePage : public qmtest::KeypadPagesTest {
protected:
    template <typename T>
    T* Add(int mode, int flags = 0) {
        auto* t = new T;
        system->AddComponent(t, 0);
        t->SetName(CQMString("Den"));
        t->SetHVACFlags(flags);
        t->RegisterHVACState(mode);
        t->RegisterRoomTemp(F(72));
        t->RegisterHeatSetpoint(F(68));
        t->RegisterCoolSetpoint(F(76));
        Configure(large, CUKOQM::kNone, t->ID());
        return t;
    }
};

TEST_F(KeypadClimatePage, TheLayoutFollowsTheKindFanControlAndMode) {
    Add<Vented<RecordingCoolHeat>>(4);
    {
        CUKOHVACPage page(*large);
        // Below the 35-pixel bar: the left two thirds for the room temperature (over the whole
        // height less 30) and the fan text above the 40-pixel button bar, the right third for
        // heat under cool.
        EXPECT_EQ(page.RoomText()->Rect(), CQMRect(0, 35, 146, 111));
        EXPECT_EQ(page.FanText()->Rect(), CQMRect(0, 106, 146, 30));
        EXPECT_EQ(page.HeatText()->Rect(), CQMRect(146, 86, 74, 50));
        EXPECT_EQ(page.CoolText()->Rect(), CQMRect(146, 35, 74, 51));
        EXPECT_TRUE(page.HeatText()->IsVisible() && page.CoolText()->IsVisible());
        EXPECT_FALSE(page.OffText()->IsVisible());
        EXPECT_EQ(page.HeatText()->Text(), TemperatureText(F(68)));
        EXPECT_EQ(page.CoolText()->Text(), TemperatureText(F(76)));
        EXPECT_EQ(page.RoomText()->FontSize(), 40);
        EXPECT_EQ(page.FanText()->Text(), CQMString("Auto"));
        ASSERT_NE(page.FanButton(), nullptr);
        EXPECT_EQ(page.FanButton()->Label(), CQMString("Fan"));
        EXPECT_EQ(page.ModeButton()->Label(), CQMString("Mode"));
    }
    // Without fan control: the room temperature inset by 10 over the left two thirds.
    Add<RecordingCoolHeat>(0);
    {
        CUKOHVACPage page(*large);
        EXPECT_EQ(page.FanText(), nullptr);
        EXPECT_EQ(page.FanButton(), nullptr);
        EXPECT_EQ(page.RoomText()->Rect(), CQMRect(0, 45, 146, 121));
        EXPECT_TRUE(page.OffText()->IsVisible());
        EXPECT_FALSE(page.HeatText()->IsVisible() || page.CoolText()->IsVisible());
    }
    // A single set point (its fan "Manual"), in protection; then off line.
    auto* single = Add<RecordingSingleSP>(10);
    single->RegisterFanState(1);
    {
        CUKOHVACPage page(*large);
        EXPECT_EQ(page.HeatText(), nullptr);
        EXPECT_EQ(page.FanText()->Text(), CQMString("Manual"));
        EXPECT_EQ(page.ModeNameText()->Text(), CQMString("Protection"));
        EXPECT_EQ(page.SetpointText()->Rect(), CQMRect(146, 81, 74, 25));
        EXPECT_EQ(page.ModeNameText()->Rect(), CQMRect(146, 106, 74, 30));
        EXPECT_TRUE(page.SetpointText()->IsVisible());
        single->RegisterHVACState(5);
        page.NotifyState(0, 0);
        page.Tick();
        EXPECT_EQ(page.RoomText()->Text(), CQMString("OffLine"));
        EXPECT_EQ(page.RoomText()->FontSize(), 20);
        EXPECT_EQ(page.RoomText()->Rect(), CQMRect(0, 35, 220, 141));
        EXPECT_FALSE(page.SetpointText()->IsVisible());
        EXPECT_FALSE(page.ModeButton()->IsVisible());
    }
}

TEST_F(KeypadClimatePage, KeysSevenAndEightMoveTheSetPointThatFitsTheMode) {
    struct Case {
        int mode;
        int key;
        const char* ask;  // empty: none
    };
    for (const Case& c : {Case{1, 7, "heat 6900"}, Case{1, 8, "heat 6700"}, Case{3, 7, "cool 7700"}, Case{3, 8, "cool 7500"},
                          Case{4, 7, "heat 6900"}, Case{4, 8, "cool 7500"}, Case{2, 7, ""}, Case{2, 8, ""}, Case{0, 7, ""}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " key " + std::to_string(c.key));
        auto* t = Add<RecordingCoolHeat>(c.mode);
        CUKOHVACPage page(*large);
        EXPECT_EQ(page.OnKey(c.key), 1);
        EXPECT_EQ(t->asks, std::vector<std::string>(*c.ask ? 1 : 0, c.ask));
    }
    auto* single = Add<RecordingSingleSP>(7);
    single->RegisterSetpoint(F(70));
    {
        CUKOHVACPage page(*large);
        page.OnKey(7);
        EXPECT_EQ(single->asks, std::vector<std::string>{"single 7050"});
        single->RegisterHVACState(10);
        page.OnKey(8);
        EXPECT_EQ(single->asks.size(), 1u);
        EXPECT_EQ(page.OnKey(3), 0);
    }
}

TEST_F(KeypadClimatePage, TheButtonsStepTheFanAndModeListsAndANewModeSendsTheWholePage) {
    // Three speeds: Low is followed by Medium, High by Auto.
    auto* t = Add<Vented<RecordingCoolHeat>>(1, CHVACSystem::kThreeFanSpeeds | CHVACSystem::kAutoOffered);
    t->noCool = true;
    CUKOHVACPage page(*large);
    for (int fan : {4, 3, 2}) {
        t->RegisterFanState(fan);
        EXPECT_TRUE(page.OnCommand(CUKOHVACPage::kNextFan, true));
    }
    // A fan mode outside the list is followed by the list's second.
    EXPECT_EQ(t->fans, (std::vector<int>{1, 0, 4}));
    // Auto needs only the thermostat's word: a heat-only one goes on from Heat to Auto, then Off.
    page.OnCommand(CUKOHVACPage::kNextMode, true);
    t->RegisterHVACState(4);
    page.OnCommand(CUKOHVACPage::kNextMode, true);
    EXPECT_EQ(t->modes, (std::vector<int>{4, 0}));
    // The release does nothing.
    EXPECT_TRUE(page.OnCommand(CUKOHVACPage::kNextMode, false));
    EXPECT_EQ(t->modes.size(), 2u);
    EXPECT_FALSE(page.OnCommand(1003, true));

    // The notice is shown on the next tick, a new mode as the whole page.
    const std::vector<std::string> sent = Sent(large, [&] {
        page.NotifyState(0, 0);
        page.Tick();
    });
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "fill 0,0-219,175 000000");
    EXPECT_TRUE(page.CoolText()->IsVisible());
    // The same mode again: only what changed.
    t->RegisterRoomTemp(F(74));
    const std::vector<std::string> again = Sent(large, [&] {
        page.NotifyState(0, 0);
        page.Tick();
    });
    EXPECT_FALSE(Has(again, "fill 0,0-219,175 000000"));
    EXPECT_EQ(page.RoomText()->Text(), TemperatureText(F(74)));
}

}  // namespace
