// The camera page: its layout, the controls and size class its camera entry asks for, layout
// cameras, the "Live" / "DVR" side bar, the preset panel, camera audio and the saved volume.
#include "brevant/pages/video/camerapage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/sidecontrols/videovolumebar.h"
#include "brevant/pages/video/camerasnapshot.h"
#include "brevant/pages/video/cameratabitem.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/resolutionselector.h"
#include "brevant/pages/video/presetpad.h"
#include "brevant/pages/video/tests/camerafixture.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/pages/video/videopageview.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/layoutwnd.h"

namespace {

class CameraPageTest : public cameratest::CameraTest {
protected:
    CCameraPage* MakePage(int flags, int options, CQMRect rect = {0, 0, 800, 480}, int camera = 7) {
        auto entry = std::make_unique<CCameraTabItem>();
        entry->cameraId = camera;
        entry->flags = flags;
        entry->options = options;
        entries.push_back(std::move(entry));
        auto* made = new CCameraPage(page, rect, entries.back().get());
        page->AddChild(made);
        made->Show(1, 0);
        return made;
    }
    static std::vector<CQMWindow*> Controls(CCameraPage* camera) {
        std::vector<CQMWindow*> out;
        if (!camera->GetColumn()) return out;
        for (CQMWindow* c = camera->GetColumn()->GetFirstChild(); c; c = c->GetNextSibling()) out.push_back(c);
        return out;
    }
    std::vector<std::unique_ptr<CCameraTabItem>> entries;
};

TEST_F(CameraPageTest, TheVideoIsTheLargest4To3InStepsOf20By15CentredWithThe175PixelColumnAtTheRight) {
    const struct {
        int width, height;
        CQMRect video;
        int columnX;
    } cases[] = {{800, 480, {100, 15, 600, 450}, 621},
                 {800, 400, {140, 5, 520, 390}, 608},
                 {640, 480, {100, 75, 440, 330}, 461},
                 {1024, 600, {122, 8, 780, 585}, 838}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        CCameraPage* camera = MakePage(0, 0, {0, 0, c.width, c.height});
        EXPECT_EQ(camera->GetVideoRect(), c.video);
        EXPECT_EQ(camera->GetColumnRect(), CQMRect(c.columnX, 0, 175, c.height));
        const CQMWindow* video = camera->GetVideoWindow();
        EXPECT_EQ(CQMRect(video->GetLeft(), video->GetTop(), video->GetWidth(), video->GetHeight()), c.video);
        delete camera;
    }
}

// The column's controls stand over the picture's right edge (838 to 901 at 1024 x 600) and hide
// it there, with the frame round the picture; the column itself is see-through, so above and
// below them the picture and its frame show.
TEST_F(CameraPageTest, TheColumnsControlsDrawOverTheVideosEdge) {
    CCameraPage* camera = MakePage(0, 0, {0, 0, 1024, 600});
    CQMWindow* content = camera->GetContent();
    CQMWindow* column = camera->GetColumn();
    ASSERT_TRUE(content && column);
    std::unique_ptr<CDIBDC> shown = content->RenderToImage(0);
    column->SetShownFlag(0);
    std::unique_ptr<CDIBDC> bare = content->RenderToImage(0);
    column->SetShownFlag(1);
    ASSERT_TRUE(shown && bare);
    const auto differs = [&](int y) {
        int n = 0;
        for (int x = 838; x < 122 + 780; ++x) n += *shown->GetPixelAddress(x, y) != *bare->GetPixelAddress(x, y);
        return n;
    };
    EXPECT_EQ(differs(50), 0);
    const std::vector<CQMWindow*> controls = Controls(camera);
    ASSERT_EQ(controls.size(), 2u);  // the page view and the resolution selector
    for (CQMWindow* control : controls) EXPECT_GT(differs(control->GetTop() + control->GetHeight() / 2), 0);
    // Where a control hides the picture's last column (901), it hides the frame beside it (902).
    const auto pixel = [](const std::unique_ptr<CDIBDC>& image, int x, int y) { return *image->GetPixelAddress(x, y); };
    int hidden = 0, frameOnTop = 0;
    for (int y = 8; y < 8 + 585; ++y) {
        if (pixel(shown, 901, y) == pixel(bare, 901, y)) continue;
        ++hidden;
        frameOnTop += pixel(shown, 902, y) == pixel(bare, 902, y);
    }
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(frameOnTop, 0);
    EXPECT_EQ(pixel(shown, 902, 50), pixel(bare, 902, 50));  // above the controls the frame shows
    delete camera;
}

// A live frame goes straight to the screen: the controls standing over the picture's edge stay
// on top of it there.
TEST_F(CameraPageTest, ALiveFrameLeavesTheControlsOverThePictureOnTop) {
    UseDisplay();
    CCameraPage* camera = MakePage(0, 0);  // the column's controls from 621, the picture to 700
    PaintScreen();
    const std::vector<CQMWindow*> controls = Controls(camera);
    ASSERT_FALSE(controls.empty());
    const CQMRect control = controls[0]->GetScreenRect(), picture = camera->GetVideoWindow()->GetScreenRect();
    ASSERT_LT(control.x + 20, picture.Right());
    const std::uint16_t bare = hosttest::PixelAt(Shown(), picture.x + 10, picture.y + 10);
    // The control's own pixels where it stands over the picture.
    std::vector<std::pair<CQMPoint, std::uint16_t>> drawn;
    for (int y = control.y; y <= control.Bottom(); ++y)
        for (int x = control.x; x < picture.Right(); ++x)
            if (const std::uint16_t pixel = hosttest::PixelAt(Shown(), x, y); pixel != bare) drawn.push_back({{x, y}, pixel});
    ASSERT_FALSE(drawn.empty());

    Deliver(videotest::Ints(camera->GetVideoWindow()->ID(), CVideoWnd::kMsgFrame, {}, cameratest::Flat(600, 450, {255, 0, 0})));
    ASSERT_NE(camera->GetVideoWindow()->GetFrame(), nullptr);
    EXPECT_NE(hosttest::PixelAt(Shown(), picture.x + 10, picture.y + 10), bare);  // the picture shows
    int covered = 0;
    for (const auto& [at, pixel] : drawn) covered += hosttest::PixelAt(Shown(), at.x, at.y) != pixel;
    EXPECT_EQ(covered, 0) << "of " << drawn.size() << " pixels of the control";
    delete camera;
}

TEST_F(CameraPageTest, ControlsComeByEntryFlagsAndOptionsAndTheRowsScaleInAShortColumn) {
    CCameraPage* all = MakePage(0x08 | 0x80 | 0x100 | 0x400, 0);
    std::vector<CQMWindow*> controls = Controls(all);
    ASSERT_EQ(controls.size(), 5u);
    EXPECT_NE(dynamic_cast<CVideoPageView*>(controls[0]), nullptr);
    EXPECT_NE(dynamic_cast<CVideoVolumeBar*>(controls[4]), nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(controls[i]->GetTop(), (480 - 300) / 2 + 60 * i + 4);
        EXPECT_EQ(controls[i]->GetHeight(), 52);
    }
    EXPECT_EQ(all->GetVideoWindow()->GetCapabilities(), 0x08 | 0x80 | 0x100 | 0x400);

    // The preset strip's upper-cased texts still break their lines.
    const auto presets = std::find_if(controls.begin(), controls.end(), [](CQMWindow* c) {
        return dynamic_cast<CButtonStrip*>(c) && !dynamic_cast<CResolutionSelector*>(c);
    });
    ASSERT_NE(presets, controls.end());
    std::vector<std::string> texts;
    for (CQMWindow* button = (*presets)->GetFirstChild(); button; button = button->GetNextSibling()) {
        CQMString text = button->GetText();
        text.ConvertTochar();
        texts.emplace_back(static_cast<const char*>(text));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"GO TO\nPRESET", "SAVE\nPRESET"}));

    CCameraPage* shortColumn = MakePage(0x08 | 0x80 | 0x100, 0, {0, 0, 800, 383}, 8);
    controls = Controls(shortColumn);
    ASSERT_EQ(controls.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(controls[i]->GetHeight(), 383 * 60 / 300 - 8);
    EXPECT_EQ(controls[4]->GetTop(), 4 * (383 * 60 / 300) + 4);
    EXPECT_EQ(controls[4]->GetHeight(), 383 - 4 * (383 * 60 / 300) - 8);  // the rounding

    CCameraPage* bare = MakePage(0, 0x10 | 0x20, {0, 0, 800, 480}, 9);
    EXPECT_EQ(bare->GetColumn(), nullptr);
    EXPECT_EQ(bare->GetVideoWindow()->GetLeft(), 400 - 300);  // centred
}

TEST_F(CameraPageTest, TheSizeClassComesFromTheOptions) {
    const struct {
        int options, sizeClass;
    } cases[] = {{0, 2}, {0x04, 1}, {0x08, 0}, {0x0C, 0}, {0x44, 2}, {0x48, 2}};
    for (const auto& c : cases) {
        CCameraPage* camera = MakePage(0, c.options);
        EXPECT_EQ(camera->GetSizeClass(), c.sizeClass) << c.options;
        EXPECT_EQ(qmtest::Int32s(RecordsSent(6018).back())[5], c.sizeClass);
        delete camera;
    }
    EXPECT_EQ(MakePage(0, 0x40, {0, 0, 640, 300})->GetSizeClass(), 1);  // 270 high
}

TEST_F(CameraPageTest, ALayoutCameraShowsControllerLayout8) {
    CCameraPage* camera = MakePage(0x10, 0);
    EXPECT_EQ(camera->IsLayoutPage(), 1);
    EXPECT_NE(dynamic_cast<CLayoutWnd*>(camera->GetContent()), nullptr);
    EXPECT_EQ(camera->GetVideoWindow(), nullptr);
    ASSERT_EQ(layoutRequests->size(), 1u);
    EXPECT_EQ((*layoutRequests)[0][0], 8);
    EXPECT_EQ((*layoutRequests)[0][1], 7);
    EXPECT_EQ(camera->AdjustRect(page, {0, 0, 600, 60}).width, 600);  // no side bar
}

TEST_F(CameraPageTest, ARecorderCameraSwitchesBetweenLiveAndDvrButNotUnderAPopup) {
    CCameraPage* camera = MakePage(0, 0x80);
    auto* bar = new CQMWindow(page, {0, 0, 800, 60}, CQMWindow::kKindPlain);
    page->AddChild(bar);
    EXPECT_EQ(camera->AdjustRect(bar, {0, 0, 800, 60}).width, 600);
    ASSERT_NE(camera->GetSideBar(), nullptr);
    EXPECT_EQ(camera->GetSideBar()->GetButtonCount(), 2);

    auto* popup = new CPopupWnd(wnd, {300, 200, 100, 50}, u"");
    wnd->OpenPopupWindow(popup);
    camera->GetSideBar()->Select(1, 0);
    camera->SendCommand(CCameraPage::kCommandMode);
    EXPECT_EQ(camera->GetSideBar()->GetSelectedIndex(), 0);  // the old selection stays
    EXPECT_NE(camera->GetVideoWindow(), nullptr);
    wnd->ClosePopup(0);
    delete popup;

    camera->GetSideBar()->Select(1, 0);
    Animated([&] { camera->SendCommand(CCameraPage::kCommandMode); });
    EXPECT_EQ(camera->GetSelection(), 1);
    EXPECT_EQ(camera->GetVideoWindow(), nullptr);  // the recorder's side: its playback window
    ASSERT_NE(dynamic_cast<CRecorderWnd*>(camera->GetContent()->GetFirstChild()), nullptr);
    EXPECT_EQ(dynamic_cast<CRecorderWnd*>(camera->GetContent()->GetFirstChild())->GetRecorderCameraId(),
              cameratest::kRecorderStream);
    camera->GetSideBar()->Select(0, 0);
    Animated([&] { camera->SendCommand(CCameraPage::kCommandMode); });
    ASSERT_NE(camera->GetVideoWindow(), nullptr);
    EXPECT_EQ(camera->GetVideoWindow()->IsStreaming(), 1);
    delete bar;  // the side bar goes with the top bar's panel
    EXPECT_EQ(camera->GetSideBar(), nullptr);
}

TEST_F(CameraPageTest, ThePresetPanelOpensAndClosesAndAsksTheCamerasState) {
    CCameraPage* camera = MakePage(0x100, 0);
    CQMWindow* column = camera->GetColumn();
    ClearSent();
    Animated([&] { camera->SendCommand(CCameraPage::kCommandSave); });
    ASSERT_NE(camera->GetPresetPanel(), nullptr);
    EXPECT_EQ(column->GetParent(), nullptr);
    const std::vector<qmtest::WireRecord> asked = RecordsSent(6073);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, camera->GetVideoWindow()->ID());
    EXPECT_EQ(qmtest::Int32s(asked[0]), std::vector<std::int32_t>{7});
    auto* pad = dynamic_cast<CPresetPad*>(camera->GetPresetPanel()->GetFirstChild()->GetNextSibling()->GetNextSibling());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetHeight(), 200);

    camera->SendCommand(CCameraPage::kCommandSave);  // the second closes it, in the next idle pass
    EXPECT_NE(camera->GetPresetPanel(), nullptr);
    Animated([&] { camera->OnIdle(0); });
    EXPECT_EQ(camera->GetPresetPanel(), nullptr);
    EXPECT_EQ(column->GetParent(), camera->GetContent());
    EXPECT_EQ(RecordsSent(6073).size(), 2u);

    // A save from the pad closes the panel it sits in.
    Animated([&] { camera->SendCommand(CCameraPage::kCommandSave); });
    pad = dynamic_cast<CPresetPad*>(camera->GetPresetPanel()->GetFirstChild()->GetNextSibling()->GetNextSibling());
    ASSERT_NE(pad, nullptr);
    const CQMRect button = pad->GetButton(0)->GetScreenRect();
    pad->GetButton(0)->OnPenDown(button.x + 5, button.y + 5, 0);
    pad->GetButton(0)->OnPenUp(button.x + 5, button.y + 5, 0);
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6067).back()), (std::vector<std::int32_t>{7, 1, 0}));
    Animated([&] { camera->OnIdle(0); });
    EXPECT_EQ(camera->GetPresetPanel(), nullptr);

    Animated([&] { camera->SendCommand(CCameraPage::kCommandGoTo); });  // left up: the page frees the column
    EXPECT_NE(camera->GetPresetPanel(), nullptr);
}

TEST_F(CameraPageTest, CameraAudioPlaysFromOneCameraAndTheSavedVolumeComesBack) {
    device.CWavDevice::SetVolume(60);
    CCameraPage* door = MakePage(0x08, 0, {0, 0, 800, 480}, 7);
    CCameraPage* yard = MakePage(0x08, 0, {0, 0, 800, 480}, 8);
    auto* doorBar = dynamic_cast<CVideoVolumeBar*>(Controls(door).back());
    ASSERT_NE(doorBar, nullptr);
    ClearSent();
    EXPECT_EQ(SelectCameraAudio(7), 1);
    EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{6045});
    doorBar->SetAudioState(1);
    ClearSent();
    EXPECT_EQ(SelectCameraAudio(8), 1);
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{5070, 6047, 6045}));
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6045)[0])[0], 8);
    EXPECT_EQ(doorBar->IsAudioOn(), 0);
    EXPECT_EQ(SelectCameraAudio(99), 0);

    device.CWavDevice::SetVolume(20);
    delete door;
    EXPECT_EQ(device.CWavDevice::GetVolume(), 60);
    delete yard;
}

TEST_F(CameraPageTest, TheTilesThumbnailOpensThePageWithItsPicture) {
    std::unique_ptr<CCameraTab> tab = MakeTab({{7, "Door", 0, 0}});
    tab->PreparePages(nullptr, 0, 0, 0, 0, 0, 0);
    CCameraPage* camera = CCameraTab::GetCameraPage(tab->GetItem(0));
    ASSERT_TRUE(camera && camera->GetThumbnailStream());
    const std::int16_t sink = camera->GetThumbnailStream()->ID();
    Deliver(qmtest::WireRecord{sink, 6080, cameratest::Flat(160, 120, {0, 0, 255})});
    RunTasks();
    camera->Show(1, 0);
    EXPECT_EQ(camera->GetThumbnailStream(), nullptr);
    CDIBDC* frame = camera->GetVideoWindow()->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(*frame->GetPixelAddress(300, 200) & 31, 28);
    camera->Show(0, 0);
}

}  // namespace
