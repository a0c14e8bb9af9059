// The keypad's lights page: its lighting keypads stepped with wrap by keys 0 and 1 under a page
// indicator, scene buttons labelled with their names where the keypad places them, and a scene's
// change drawn on the keypad's next pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukolightspage.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukoscenebutton.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/scenekeypads.h"
#include "varkel/lighting/lightingscene.h"

namespace {

class KeypadLightsPage : public qmtest::KeypadPagesTest {
protected:
    static std::vector<std::string> Labels(const CUKOLightsPage& page) {
        std::vector<std::string> labels;
        for (CUKOSceneButton* button : Windows<CUKOSceneButton>(page)) labels.push_back(static_cast<const char*>(CQMString(button->Label())));
        return labels;
    }
};

TEST_F(KeypadLightsPage, KeysStepThroughTheKeypadsWithWrapOnlyWithMoreThanOne) {
    qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 49, 49}}, {"RAISE", 1, {50, 0, 99, 49}}});
    qmtest::AddSceneKeypad(8, "Den", {{"Den On", 0, {0, 0, 99, 49}}});
    qmtest::AddSceneKeypad(9, "Porch", {{"Porch On", 0, {0, 0, 99, 49}}});
    Configure(large, CUKOQM::kNone, CUKOQM::kNone, {7});
    {
        CUKOLightsPage page(*large);
        EXPECT_EQ(page.PageIndicator(), nullptr);
        EXPECT_EQ(page.OnKey(0), 0);
        EXPECT_EQ(page.OnKey(1), 0);
        // Labels are the buttons' names, also for raise; placed from the layout's 100 x 50 into
        // the area below the bar less 4 all round, (4, 39, 212, 133).
        EXPECT_EQ(Labels(page), (std::vector<std::string>{"On", "RAISE"}));
        const std::vector<CUKOSceneButton*> buttons = Windows<CUKOSceneButton>(page);
        EXPECT_EQ(buttons[1]->Rect(), CQMRect(110, 39, 106, 133));
        EXPECT_EQ(page.TitleText()->Text(), CQMString("LIGHTING"));
    }
    Configure(large, CUKOQM::kNone, CUKOQM::kNone, {7, 8, 9});
    CUKOLightsPage page(*large);
    ASSERT_NE(page.PageIndicator(), nullptr);
    EXPECT_EQ(page.PageIndicator()->PageCount(), 3);
    EXPECT_EQ(page.OnKey(0), 1);
    EXPECT_EQ(page.PageIndicator()->Current(), 2);
    EXPECT_EQ(Labels(page), std::vector<std::string>{"Porch On"});
    page.OnKey(1);
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"On", "RAISE"}));
    EXPECT_EQ(page.TitleText()->Text(), CQMString("LIGHTING"));
}

TEST_F(KeypadLightsPage, ASceneChangeRedrawsItsButtonOnTheNextPass) {
    CLightingKeypad* keypad = qmtest::AddSceneKeypad(7, "Hall", {{"On", 0, {0, 0, 99, 49}}});
    Configure(large, CUKOQM::kNone, CUKOQM::kNone, {7});
    CUKOLightsPage page(*large);
    CUKOSceneButton* button = Windows<CUKOSceneButton>(page).at(0);
    CLightingScene* scene = keypad->SceneByIndex(0);
    EXPECT_FALSE(button->IsLatched());
    scene->Sinks().NotifyObjectSinks(0, 1);
    const std::vector<std::string> drawn = Sent(large, [&] { page.Tick(); });
    EXPECT_TRUE(button->IsLatched());
    EXPECT_TRUE(Has(drawn, "fill 4,39-215,171 000000"));
    // The next tick has nothing more to draw.
    EXPECT_TRUE(Sent(large, [&] { page.Tick(); }).empty());
}

}  // namespace
