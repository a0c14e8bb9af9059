// The lights page on the simulated remote: a keypad's scenes as buttons where the keypad places
// them, what a touch runs, the latched state following the scene and the keys through the keypads.
#include <gtest/gtest.h>

#include <memory>

#include "drivers/pk7drv/pk7lightspage.h"
#include "drivers/pk7drv/pk7scenebutton.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "tests/support/scenekeypads.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using pk7test::Lines;
using pk7test::Sim;

constexpr int kLights = 4;

// A lighting controller that writes down the scene members it runs.
class SceneController : public CLightDeviceCtlr {
public:
    SceneController() : CLightDeviceCtlr(nullptr) {}
    void ExecuteSceneComps() override {
        for (int i = 0; i < NSceneComps(); ++i) runs.push_back(i);
        CLightDeviceCtlr::ExecuteSceneComps();
    }
    std::vector<int> runs;
};

using Button = qmtest::SceneButtonSpec;

class PK7LightsPage : public pk7test::PageFixture {
protected:
    void TearDown() override {
        CLightingServer::Clear();
        PageFixture::TearDown();
    }
    CPK7LightsPage* Lights(const std::vector<int>& keypads) {
        EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, {{}, {}, {}, {}, keypads}));
        return Show<CPK7LightsPage>(kLights);
    }
    static std::vector<CPK7SceneButton*> Buttons(CPK7LightsPage* page) {
        std::vector<CPK7SceneButton*> buttons;
        for (const auto& child : page->Children())
            if (auto* button = dynamic_cast<CPK7SceneButton*>(child.get())) buttons.push_back(button);
        return buttons;
    }
};

TEST_F(PK7LightsPage, ScenesStandWhereTheKeypadPlacesThemAndRaiseAndLowerArePictures) {
    qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 49, 24}}, {"raise", 1, {50, 0, 74, 24}}, {"LOWER", 1, {50, 25, 74, 49}}});
    CPK7LightsPage* page = Lights({7});
    ASSERT_NE(page, nullptr);
    const std::vector<CPK7SceneButton*> buttons = Buttons(page);
    ASSERT_EQ(buttons.size(), 3u);
    // The client area less 4 all round is (4, 26, 232, 268): left 50 of 100 lies 116 pixels in.
    EXPECT_EQ(buttons[0]->Rect(), CQMRect(4, 26, 116, 134));
    EXPECT_EQ(buttons[1]->Rect(), CQMRect(120, 26, 58, 134));
    EXPECT_EQ(buttons[2]->Rect(), CQMRect(120, 160, 58, 134));
    EXPECT_EQ(buttons[0]->Label(), CQMString("On"));
    EXPECT_EQ(buttons[1]->Label(), CQMString());
    EXPECT_EQ(buttons[1]->Picture(), CQMString("UP"));
    EXPECT_EQ(buttons[1]->PictureSet(), 3);
    EXPECT_EQ(buttons[2]->Picture(), CQMString("DOWN"));
    EXPECT_EQ(page->TopTitle()->Text(), CQMString("HALL"));
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPlainBar);
}

TEST_F(PK7LightsPage, AMomentarySceneActsOnTouchAndReleaseAndOthersOnTheTouchEachWithAnUpdate) {
    auto* controller = new SceneController;
    system->AddComponent(controller, 0);
    CLightingKeypad* keypad = qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 49, 49}}, {"Raise", 1, {50, 0, 99, 49}}});
    keypad->SceneByIndex(0)->AddNewComponent(1, controller->ID(), 31, 1);
    CPK7LightsPage* page = Lights({7});
    const std::vector<CPK7SceneButton*> buttons = Buttons(page);
    CCallLog::Clear();
    ASSERT_TRUE(Tap(buttons[1]->Rect(), false));
    EXPECT_EQ(CCallLog::Entries(), (std::vector<std::string>{Call("ExecuteMomentary", 701, 1), "UpdateScenes(1)"}));
    ASSERT_TRUE(Touch(Sim::kTouchUp, 180, 100));
    EXPECT_EQ(CCallLog::Entries(),
              (std::vector<std::string>{Call("ExecuteMomentary", 701, 1), "UpdateScenes(1)", Call("ExecuteMomentary", 701, 0), "UpdateScenes(1)"}));
    CCallLog::Clear();
    ASSERT_TRUE(Tap(buttons[0]->Rect(), false));
    EXPECT_EQ(controller->runs, std::vector<int>{0});
    EXPECT_EQ(CCallLog::Count("UpdateScenes(1)"), 1);
    ASSERT_TRUE(Touch(Sim::kTouchUp, 60, 100));
    EXPECT_EQ(controller->runs, std::vector<int>{0});
    EXPECT_EQ(CCallLog::Count("ExecuteMomentary"), 0);
}

TEST_F(PK7LightsPage, TheLatchFollowsTheSceneAndIsDrawnOnTheNextTick) {
    CLightingKeypad* keypad = qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 99, 49}}});
    keypad->SceneByIndex(0)->SetActive(true);
    CPK7LightsPage* page = Lights({7});
    CPK7SceneButton* button = Buttons(page)[0];
    EXPECT_TRUE(button->IsLatched());
    keypad->SceneByIndex(0)->SetActive(false);
    EXPECT_FALSE(button->IsLatched());
    // The change is drawn by the button's next tick, not by the notice.
    EXPECT_TRUE(remote.commands.empty());
    Turns(2);
    const Lines drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "begin");
    // A page that goes takes its buttons off the scenes.
    device->ShowPage(kLights + 100);
    EXPECT_EQ(keypad->SceneByIndex(0)->Sinks().NObjectSinks(), 0);
}

TEST_F(PK7LightsPage, TheSideKeysStepThroughTheKeypadsWithWrapAndTheMiddleOneOpensTheirList) {
    qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 99, 49}}});
    qmtest::AddSceneKeypad(8, "Den", {{"Off", 0, {0, 0, 49, 49}}, {"On", 0, {50, 0, 99, 49}}});
    CPK7LightsPage* page = Lights({7, 8});
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPageArrows);
    EXPECT_EQ(Count(Press(kLeftKey), "begin"), 2);
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kKeypadTabs), 1);
    EXPECT_EQ(page->TopTitle()->Text(), CQMString("DEN"));
    EXPECT_EQ(Buttons(page).size(), 2u);
    Press(kRightKey);
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kKeypadTabs), 0);
    EXPECT_EQ(Buttons(page).size(), 1u);
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, kMiddleKey)));
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 104);
}

TEST_F(PK7LightsPage, WithOneKeypadTheMiddleKeyStaysAndWithNoneOnlyTheBarsShow) {
    qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 99, 49}}});
    CPK7LightsPage* page = Lights({7});
    EXPECT_TRUE(Press(kMiddleKey).empty());
    EXPECT_EQ(device->CurrentPage(), page);
    // One keypad: the side keys find the same one and build nothing again.
    EXPECT_TRUE(Press(kRightKey).empty());
    page = Lights({});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Buttons(page).empty());
    EXPECT_EQ(page->Children().size(), 6u);
}

}  // namespace
