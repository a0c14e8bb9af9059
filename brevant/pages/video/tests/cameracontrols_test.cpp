// The camera page's controls against the fake controller: the preset pad, the resolution
// selector and the step control; and the registries that fan camera reports out to them.
#include <gtest/gtest.h>

#include "brevant/frame/cameraregistry.h"
#include "brevant/pages/video/camerastepcontrol.h"
#include "brevant/pages/video/presetpad.h"
#include "brevant/pages/video/resolutionselector.h"
#include "brevant/pages/video/tests/videofixture.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

using videotest::kCamera;

class CameraControlsTest : public videotest::VideoTest {
protected:
    template <class T>
    T* Place(T* control) {
        page->AddChild(control);
        return control;
    }
    // A press and release in the middle of the window.
    static void Tap(CQMWindow* window) {
        const CQMRect r = window->GetScreenRect();
        window->OnPenDown(r.x + r.width / 2, r.y + r.height / 2, 0);
        window->OnPenUp(r.x + r.width / 2, r.y + r.height / 2, 0);
    }
    std::vector<std::int32_t> Last(std::int16_t id) {
        const std::vector<qmtest::WireRecord> sent = RecordsSent(id);
        if (sent.empty()) return {};
        EXPECT_EQ(sent.back().senderId, 0);
        return qmtest::Int32s(sent.back());
    }
    static std::vector<int> Selected(CPresetPad* pad) {
        std::vector<int> on;
        for (int i = 0; i < CPresetPad::kPresets; ++i)
            if (pad->GetButton(i)->IsSelected()) on.push_back(i);
        return on;
    }
};

TEST_F(CameraControlsTest, APadWiderThanTwiceItsHeightIsOneRowOfEightElseFourRowsOfTwo) {
    auto* row = Place(new CPresetPad(page, kCamera, {0, 0, 400, 100}, CPresetPad::kModeGoTo));
    auto* grid = Place(new CPresetPad(page, kCamera, {0, 200, 200, 150}, CPresetPad::kModeGoTo));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(row->GetButton(i)->GetTop(), 0);
        EXPECT_EQ(row->GetButton(i)->GetLeft(), 50 * i);
        EXPECT_EQ(grid->GetButton(i)->GetLeft(), (i % 2) * (99 + 2));
        EXPECT_EQ(grid->GetButton(i)->GetTop(), (i / 2) * (36 + 2));
        EXPECT_EQ(grid->GetButton(i)->GetText(), CQMString(std::to_string(i + 1).c_str()));
    }
}

TEST_F(CameraControlsTest, APresetPressSendsItsIndexAndASaveClosesThePanel) {
    auto* save = Place(new CPresetPad(page, kCamera, {0, 0, 400, 100}, CPresetPad::kModeSave));
    auto* go = Place(new CPresetPad(page, kCamera, {0, 200, 400, 100}, CPresetPad::kModeGoTo));
    Tap(save->GetButton(2));
    EXPECT_EQ(Last(CPresetPad::kMsgPreset), (std::vector<std::int32_t>{kCamera, 1, 2}));
    EXPECT_EQ(page->commands, std::vector<int>{CPresetPad::kCommandDone});
    EXPECT_EQ(Selected(save), std::vector<int>{2});
    Tap(go->GetButton(2));
    EXPECT_EQ(Last(CPresetPad::kMsgPreset), (std::vector<std::int32_t>{kCamera, 0, 2}));
    EXPECT_EQ(page->commands.size(), 1u);  // going to a preset leaves the panel up

    NotifyCameraState(kCamera, 0, 0, 0, 7);  // the camera's report: the button labelled 8
    EXPECT_EQ(Selected(go), std::vector<int>{7});
    EXPECT_EQ(Selected(save), std::vector<int>{7});
    NotifyCameraState(kCamera + 1, 0, 0, 0, 3);
    EXPECT_EQ(Selected(go), std::vector<int>{7});
    NotifyCameraState(kCamera, 0, 0, 0, 9);
    EXPECT_TRUE(Selected(go).empty());
}

TEST_F(CameraControlsTest, TheResolutionSelectorAsksForALevelAndFollowsTheCamerasSizeClass) {
    auto* selector = Place(new CResolutionSelector(page, kCamera, {0, 0, 240, 60}));
    Tap(selector->GetButton(1));
    EXPECT_EQ(Last(CResolutionSelector::kMsgResolution), (std::vector<std::int32_t>{kCamera, 1}));
    EXPECT_EQ(selector->GetSelectedLevel(), 1);
    NotifyResolution(kCamera, 2);
    EXPECT_EQ(selector->GetSelectedLevel(), 2);
    NotifyResolution(kCamera + 1, 0);
    EXPECT_EQ(selector->GetSelectedLevel(), 2);
    NotifyResolution(kCamera, 3);
    EXPECT_EQ(selector->GetSelectedLevel(), -1);
    ClearSent();
    MakeVideo({300, 0, 160, 120});  // a window of the camera reports its class
    Deliver(ToVideo(CVideoWnd::kMsgFrame, {}, MakeJpeg(640, 16, [](int, int) { return Rgb8{1, 2, 3}; })));
    EXPECT_EQ(selector->GetSelectedLevel(), 2);
    EXPECT_TRUE(RecordsSent(CResolutionSelector::kMsgResolution).empty());  // a report sends nothing
}

TEST_F(CameraControlsTest, TheStepControlHasTwoButtonsOrAThirdUnderFlag0x400) {
    auto* two = Place(new CCameraStepControl(page, kCamera, {0, 0, 240, 60}, 0));
    auto* three = Place(new CCameraStepControl(page, kCamera, {0, 100, 240, 60}, 0x400));
    EXPECT_EQ(two->GetButtonCount(), 2);
    EXPECT_EQ(three->GetButtonCount(), 3);
    const struct {
        CCameraStepControl* control;
        int button;
        std::int16_t id;
        std::vector<std::int32_t> values;
    } cases[] = {{two, 0, 6065, {kCamera, 1}}, {two, 1, 6065, {kCamera, 0}}, {three, 0, 6071, {kCamera, 0}},
                 {three, 1, 6065, {kCamera, 1}}, {three, 2, 6065, {kCamera, 0}}};
    for (const auto& c : cases) {
        ClearSent();
        CQMWindow* button = c.control->GetFirstChild();
        for (int i = 0; i < c.button; ++i) button = button->GetNextSibling();
        Tap(button);
        EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{c.id});
        EXPECT_EQ(Last(c.id), c.values);
    }
}

TEST_F(CameraControlsTest, LayoutVideoSizesAreFittedUnderStyle0x20) {
    const struct {
        int width, height, style, fittedWidth, fittedHeight;
    } cases[] = {{100, 50, 0x20, 96, 72}, {10, 50, 0x20, 16, 12}, {100, 50, 0, 100, 50}};
    for (const auto& c : cases) {
        int width = c.width, height = c.height;
        FitVideoSize(width, height, c.style);
        EXPECT_EQ(width, c.fittedWidth);
        EXPECT_EQ(height, c.fittedHeight);
    }
}

TEST_F(CameraControlsTest, RegistriesLeftWithMembersAreReportedAtShutDown) {
    InitVideoRegistries();
    FreeVideoRegistries();
    EXPECT_FALSE(debug.Contains(u"cameraregistry"));
    {
        CCameraListener listener(kCamera);
        FreeVideoRegistries();
        EXPECT_TRUE(debug.Contains(u"cameraregistry"));
        InitVideoRegistries();
        CCameraListener again(kCamera);  // a list that starts empty again
    }
}

}  // namespace
