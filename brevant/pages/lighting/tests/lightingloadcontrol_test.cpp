/*
 * Builds each kind of lighting load control from a definition and checks its parts, its icons and
 * the records that pass between it and the controller. Tell delivers a controller record straight
 * to the control, and Operated reads back what the control sent in return. A load's value is 0 for
 * on, 1 for off, 100 and up for a lettered button, or 150 plus a percent. Type 191 differs: it
 * exchanges plain percents through records of its own. Most slider tests depend on timing, so the
 * order of the SetValue, SendCommand and Run calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "brevant/pages/lighting/lightingloadcontrol.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"

namespace {

using lightingtest::Ints;
using Ids = std::vector<std::int16_t>;
using Values = std::vector<std::int32_t>;

constexpr int kDevice = 40;

class LoadControlTest : public lightingtest::LightingControlTest {
protected:
    // The style travels in a signed byte, so 255 reaches the control as -1. The result is null
    // when the type gives some other class of control.
    CLightingLoadControl* MakeLoad(int type, int styleByte8 = 1, const CQMRect& rect = {0, 0, 300, 50}) {
        CControlDef def;
        def.m_type = type;
        def.m_id = kDevice;
        def.m_caption = CQMString("Bed");
        def.m_variant = static_cast<std::int8_t>(styleByte8);
        return dynamic_cast<CLightingLoadControl*>(Make(def, rect));
    }
    // Takes a bare list because the records differ in shape: values come as device and value, but
    // 3345 carries a single integer.
    static void Tell(CLightingLoadControl* control, int id, std::vector<int> ints) {
        CQMMSG record(control->ID(), static_cast<std::int16_t>(id));
        for (int value : ints) record.PutInt(value);
        control->OnMessage(&record);
    }
    // Which buttons show selected, as a string of 0 and 1.
    static std::string Selected(const CLightingLoadControl* control) {
        std::string lit;
        // The off button comes first and the on button last, so "00101" on a control with three
        // letters means B and on.
        for (int i = 0; i < control->GetButtonCount(); ++i) lit += control->GetButton(i)->IsSelected() ? '1' : '0';
        return lit;
    }
    // The next value the control sent the controller, from its sink id.
    int Operated(const CLightingLoadControl* control) {
        // Each call takes one 3350 record, so a test must call this once per operation, in the
        // order they were made. A record that does not hold exactly two integers gives -1, which
        // no test expects.
        const qmtest::WireRecord sent = Received(3350);
        EXPECT_EQ(sent.senderId, control->ID());
        const Values ints = Ints(sent);
        EXPECT_EQ(ints.size(), 2u);
        EXPECT_EQ(ints.empty() ? 0 : ints[0], kDevice);
        return ints.size() == 2 ? ints[1] : -1;
    }
};

TEST_F(LoadControlTest, EachTypeGetsItsButtonsSliderAndSubscription) {
    const struct {
        int type, style;
        std::vector<std::string> texts;  // of every button, off first
        bool slider, toggle;
        Ids sent;
    } cases[] = {
        {140, 1, {"", ""}, false, false, {3344, 3348}},
        {141, 1, {"", ""}, true, false, {3344, 3348}},
        {142, 1, {"", "Bed", ""}, false, false, {3344, 3348}},
        {142, 3, {"", "A", "B", "C", ""}, false, false, {3344, 3348}},
        {142, 255, {"", ""}, false, false, {3344, 3348}},
        {177, 0, {"", ""}, false, false, {3344, 3348}},
        {145, 1, {}, false, true, {3344, 3348}},
        {191, 1, {}, true, false, {15076, 3348}},
    };
    // For type 142 the style sets the number of buttons between off and on: 1 gives a single one
    // with the caption, 3 gives A, B and C, and 255, which is -1 as a signed byte, gives none.
    // Type 191 subscribes with 15076 where the others use 3344.
    for (const auto& c : cases) {
        CLightingLoadControl* control = nullptr;
        EXPECT_EQ(IdsSentDuring([&] { control = MakeLoad(c.type, c.style); }), c.sent) << c.type;
        ASSERT_NE(control, nullptr) << c.type;
        ASSERT_EQ(control->GetButtonCount(), static_cast<int>(c.texts.size())) << c.type << "/" << c.style;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(control->GetButton(static_cast<int>(i))->GetText(), CQMString(c.texts[i].c_str())) << c.type;
        EXPECT_EQ(control->GetSlider() != nullptr, c.slider) << c.type;
        EXPECT_EQ(control->GetToggle() != nullptr, c.toggle) << c.type;
        delete control;
        // Deleting the control must end its subscription with a 3346 record of one integer,
        // whatever its type.
        EXPECT_EQ(Ints(Received(3346)).size(), 1u);
    }
    // The dimmable load: the slider between an off and an on strip of 60 pixels.
    CLightingLoadControl* dimmer = MakeLoad(141);
    // The strips take 60 pixels at each end, which leaves 300 - 120 = 180 for the slider.
    EXPECT_EQ(Place(dimmer->GetButton(0)), (CQMRect{0, 0, 60, 50}));
    EXPECT_EQ(Place(dimmer->GetButton(1)), (CQMRect{240, 0, 60, 50}));
    EXPECT_EQ(Place(dimmer->GetSlider()), (CQMRect{60, 0, 180, 50}));
    // The output's slider takes the whole control; the toggle's button too, with the caption.
    EXPECT_EQ(Place(MakeLoad(191)->GetSlider()), (CQMRect{0, 0, 300, 50}));
    CLightingLoadControl* toggle = MakeLoad(145);
    EXPECT_EQ(Place(toggle->GetToggle()), (CQMRect{0, 0, 300, 50}));
    EXPECT_EQ(toggle->GetToggle()->GetText(), CQMString("Bed"));
}

TEST_F(LoadControlTest, TheEndButtonsShowTheIconsOfTheirStyle) {
    const struct {
        int type, style;
        const char* offIcon;
        const char* onIcon;
        std::uint32_t offFlags;
    } cases[] = {
        {140, 1, "MAIN\\96PT\\OVERVIEW\\LIGHTING", "MAIN\\96PT\\OVERVIEW\\LIGHTING", 0x30000},
        {140, 0, "MAIN\\96PT\\TRANSPORT\\LEFT", "MAIN\\96PT\\TRANSPORT\\RIGHT", 0x10000},
        {140, 2, "MAIN\\96PT\\TRANSPORT\\DOWN", "MAIN\\96PT\\TRANSPORT\\UP", 0x10000},
        {177, 1, "MAIN\\96PT\\TRANSPORT\\DOWN", "MAIN\\96PT\\TRANSPORT\\UP", 0x30000},
    };
    // The style picks the icon pair, but not alike for both types: 177 with style 1 has the arrows
    // that 140 has with style 2. Style 1 also changes the off button's flags in both types, while
    // the on button keeps 0x10000 throughout.
    for (const auto& c : cases) {
        CLightingLoadControl* control = MakeLoad(c.type, c.style);
        CQMPushButton* off = control->GetButton(0);
        // Reached from the end because the number of buttons varies with type and style.
        CQMPushButton* on = control->GetButton(control->GetButtonCount() - 1);
        EXPECT_EQ(off->GetIconName(), CQMString(c.offIcon)) << c.type << "/" << c.style;
        EXPECT_EQ(on->GetIconName(), CQMString(c.onIcon)) << c.type << "/" << c.style;
        EXPECT_EQ(off->GetFlags() & 0x30000, c.offFlags) << c.type << "/" << c.style;
        EXPECT_EQ(on->GetFlags() & 0x30000, 0x10000u) << c.type << "/" << c.style;
        delete control;
    }
}

TEST_F(LoadControlTest, ValuesSelectTheButtonsAndMoveTheSlider) {
    const struct {
        int value;
        const char* selected;  // off, A, B, C, on
        int level;
    } cases[] = {
        {190, "00001", 40}, {101, "00101", 100}, {0, "00001", 100}, {1, "10000", 0},
        {150, "00000", 0},  {131, "00001", 100}, {999, "00000", 0},
    };
    CLightingLoadControl* lettered = MakeLoad(142, 3);
    CLightingLoadControl* dimmer = MakeLoad(141);
    // 101 lights B, the letter at offset 1 from 100, together with on, and puts the slider at
    // full. 190 is 40 percent and lights on alone. 150 is level 0 and lights nothing, not even
    // off, which needs the value 1. The two controls get the value through different records, 3002
    // and 3349, and both must accept it.
    for (const auto& c : cases) {
        Tell(lettered, 3002, {kDevice, c.value});
        Tell(dimmer, 3349, {kDevice, c.value});
        Run(300);
        EXPECT_EQ(Selected(lettered), c.selected) << c.value;
        EXPECT_EQ(dimmer->GetSlider()->GetValue(), c.level) << c.value;
        // The raw value is kept even when it has no display, as with 999.
        EXPECT_EQ(dimmer->GetValue(), c.value);
    }
    // A 0 for this device would light the on button, so the unchanged string shows that the record
    // was ignored.
    Tell(lettered, 3002, {kDevice + 1, 0});  // another load
    EXPECT_EQ(Selected(lettered), "00000");
}

TEST_F(LoadControlTest, TheButtonsOperateTheLoad) {
    CLightingLoadControl* control = MakeLoad(142, 3);
    Tell(control, 3002, {kDevice, 190});
    // What the on button sends depends on the present value: a dimmed load goes to 150 + 100 =
    // 250, while a load that is off gets a plain 0.
    Tap(control->GetButton(4));
    EXPECT_EQ(Operated(control), 250);  // on at 40 %: full
    Tell(control, 3002, {kDevice, 1});
    Tap(control->GetButton(4));
    EXPECT_EQ(Operated(control), 0);  // off: on
    // The buttons follow the press at once, without waiting for a record from the controller.
    EXPECT_EQ(Selected(control), "00001");
    Tap(control->GetButton(0));
    EXPECT_EQ(Operated(control), 1);
    Tap(control->GetButton(2));
    EXPECT_EQ(Operated(control), 101);
    EXPECT_EQ(Selected(control), "00101");

    CLightingLoadControl* toggle = MakeLoad(145);
    Tap(toggle->GetToggle());
    EXPECT_EQ(Operated(toggle), 0);
    Tap(toggle->GetToggle());
    EXPECT_EQ(Operated(toggle), 1);
    // 170 is 20 percent; a partly dimmed load counts as on for the toggle.
    Tell(toggle, 3002, {kDevice, 170});
    EXPECT_TRUE(toggle->GetToggle()->IsSelected());
}

TEST_F(LoadControlTest, ASliderMoveGoesAfterAQuietSpellOrAtOnceWhenTheControllerSaysSo) {
    CLightingLoadControl* control = MakeLoad(141);
    CSpinEditWnd* slider = control->GetSlider();
    // SetValue alone sends nothing. The command 1008 that follows is what reports the move to the
    // control.
    slider->SetValue(30, 0, 0, 1);
    EXPECT_EQ(IdsSentDuring([&] {
                  slider->SendCommand(1008);
                  Run(200);
                  slider->SetValue(45, 0, 0, 1);
                  slider->SendCommand(1008);
                  Run(250);
              }),
              (Ids{}));
    // The second move, 200 ms after the first, restarts the wait, so 250 ms after it nothing has
    // gone out yet. Then a single record carries the last position, 150 + 45 = 195, and the 30 is
    // never sent.
    Run(20);
    EXPECT_EQ(Operated(control), 195);
    EXPECT_EQ(IdsSentDuring([&] { Run(500); }), (Ids{}));  // once

    // With this flag from the controller a move goes out without the wait and in another range:
    // 251 plus the percent, so 60 becomes 311.
    Tell(control, 3345, {0x10000000});
    slider->SetValue(60, 0, 0, 1);
    slider->SendCommand(1008);
    EXPECT_EQ(Operated(control), 311);

    // The touch's release, and the stop key with its display refresh.
    slider->SetValue(20, 0, 0, 1);
    slider->SendCommand(1002);
    // A release uses the ordinary form even in this mode: 150 + 20 = 170.
    EXPECT_EQ(Operated(control), 170);
    slider->SetValue(90, 0, 0, 1);
    slider->SendCommand(1007);
    // The stop key sends 136 whatever the slider shows. The 90 is dropped and 136 does not become
    // the load's value, so the slider returns to the 20 of the last release.
    EXPECT_EQ(Operated(control), 136);
    Run(300);
    EXPECT_EQ(slider->GetValue(), 20);  // back to the load's value
    EXPECT_EQ(control->GetValue(), 170);
}

TEST_F(LoadControlTest, TheControllersRepliesGiveTheValueAndHowSliderMovesGo) {
    const auto answer = [](std::int16_t id, std::initializer_list<int> ints) {
        // The integers are copied into a vector because the array behind an initializer list is
        // gone by the time the handler runs. The reply is addressed to the sender of the request,
        // which is how it finds the control.
        return [id, values = std::vector<int>(ints)](const qmtest::WireRecord& request) {
            qmtest::WireRecord reply{request.senderId, id, {}};
            for (int v : values) qmtest::AppendInt32(reply.data, v);
            return std::vector<qmtest::WireRecord>{reply};
        };
    };
    // Both answers must be in place before the control is built, since it sends these requests
    // while it is being constructed.
    controller.OnRequest(3344, answer(3345, {0x10000000}));
    controller.OnRequest(3348, answer(3349, {kDevice, 175}));
    CLightingLoadControl* control = MakeLoad(141);
    ASSERT_TRUE(PumpUntil([&] { return control->GetValue() == 175; }));
    Run(300);
    EXPECT_EQ(control->GetSlider()->GetValue(), 25);
    EXPECT_EQ(Selected(control), "01");
    control->GetSlider()->SetValue(70, 0, 0, 1);
    control->GetSlider()->SendCommand(1008);
    // The flag came in the answer to 3344, so the move goes out as 251 + 70 = 321 and not as 220
    // after a wait.
    EXPECT_EQ(Operated(control), 321);
}

TEST_F(LoadControlTest, TheSlideCommandsTakeThreeSecondsForTheWholeRange) {
    CLightingLoadControl* control = MakeLoad(141);
    control->OnCommand(1001, 1);
    Run(1500);
    // Half of the 3000 ms should give about 50, with 3 percent of slack for timer steps. The shown
    // value is read because it is the one that moves during the slide.
    EXPECT_NEAR(control->GetSlider()->GetShownValue(), 50, 3);
    Run(1600);
    EXPECT_EQ(control->GetSlider()->GetShownValue(), 100);
    control->OnCommand(1000, 1);
    Run(3100);
    EXPECT_EQ(control->GetSlider()->GetShownValue(), 0);
}

TEST_F(LoadControlTest, TheOutputSetsItsLevelAfter50MsAndFollowsItsOwnRecords) {
    CLightingLoadControl* control = MakeLoad(191);
    CSpinEditWnd* slider = control->GetSlider();
    slider->SetValue(35, 0, 0, 1);
    // 50 ms after the move nothing may have gone out yet; the 10 ms that follow take it past the
    // limit.
    EXPECT_EQ(IdsSentDuring([&] {
                  slider->SendCommand(1008);
                  Run(50);
              }),
              (Ids{}));
    Run(10);
    const qmtest::WireRecord set = Received(15074);
    // This record has no sink id as its sender and carries the plain percent, 35 rather than 185.
    EXPECT_EQ(set.senderId, 0);
    EXPECT_EQ(Ints(set), (Values{kDevice, 35}));

    // A reconnection's subscription reply may ask for levels at once: the output still gets the level.
    Tell(control, 3345, {0x10000000});
    slider->SetValue(60, 0, 0, 1);
    slider->SendCommand(1008);
    Run(60);
    EXPECT_EQ(Ints(Received(15074)), (Values{kDevice, 60}));

    // Both 15002 and 15077 set the level directly, so 80 means 80 percent. The value 0 in a 3002
    // would mean full on the other types, and here it must leave the slider at 10.
    Tell(control, 15002, {kDevice, 80});
    Run(300);
    EXPECT_EQ(slider->GetValue(), 80);
    Tell(control, 15077, {kDevice, 10});
    Run(300);
    EXPECT_EQ(slider->GetValue(), 10);
    Tell(control, 3002, {kDevice, 0});  // not this kind's record
    Run(300);
    EXPECT_EQ(slider->GetValue(), 10);

    // Reconnecting sends 3344 alone, although construction used 15076 and 3348. This is the
    // request whose 3345 reply the output ignores above.
    EXPECT_EQ(IdsSentDuring([&] { control->OnConnectionChanged(1); }), (Ids{3344}));
    EXPECT_EQ(Ints(Received(3344)), (Values{kDevice, control->ID()}));
}

}  // namespace
