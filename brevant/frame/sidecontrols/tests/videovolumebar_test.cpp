/*
 * Runs the camera volume bar against a real stream device on the Null back end, so a test can
 * compare the bar's state with the volume the device ended up with. Tests act through button taps
 * and pen presses, then check mute, audio and level together. The bar finds its device through the
 * global g_pWaveDevice, so set-up has to fill that pointer before a bar is built.
 */
#include "brevant/frame/sidecontrols/videovolumebar.h"

#include <gtest/gtest.h>

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/streamwavdevice.h"

namespace {

constexpr int kCamera = 7;
constexpr int kOtherCamera = 8;

class VideoVolumeBarTest : public sidetest::SideControlTest {
protected:
    void SetUp() override {
        SideControlTest::SetUp();
        // The bar's constructor reads its starting level through this pointer; left null, the bars
        // would start at 0 instead of 60.
        g_pWaveDevice = &device;
        device.CWavDevice::SetVolume(60);
    }
    void TearDown() override {
        // The fixture tears down while the device can still be reached; the pointer is cleared
        // afterwards.
        SideControlTest::TearDown();
        g_pWaveDevice = nullptr;
    }
    CVideoVolumeBar* Make(int camera, int y = 0) {
        return Place(new CVideoVolumeBar(owner, camera, {0, y, 240, 60}));
    }

    CStreamWavDevice device{platform::WaveBackEnd::Null};
};

TEST_F(VideoVolumeBarTest, StartsMutedAtTheDevicesVolumeWithItsAudioOff) {
    CVideoVolumeBar* bar = Make(kCamera);
    EXPECT_EQ(bar->IsMuted(), 1);
    EXPECT_EQ(bar->IsAudioOn(), 0);
    EXPECT_EQ(bar->GetLevel(), 60);
    Tap(bar->GetMuteButton());
    EXPECT_EQ(bar->IsMuted(), 0);
    EXPECT_EQ(bar->IsAudioOn(), 1);
    SelectCameraAudio(kOtherCamera);  // registered: another camera's audio turns it off
    EXPECT_EQ(bar->IsMuted(), 1);
    EXPECT_EQ(bar->IsAudioOn(), 0);
}

TEST_F(VideoVolumeBarTest, UnmutingStartsTheCamerasAudioAndMutingStopsIt) {
    CVideoVolumeBar* bar = Make(kCamera);
    CVideoVolumeBar* other = Make(kOtherCamera, 100);
    Tap(other->GetMuteButton());
    ASSERT_EQ(other->IsAudioOn(), 1);
    owner->commands.clear();
    // Moves the device away from the bar's 60, so finding 60 again below proves that unmuting
    // wrote the level.
    device.CWavDevice::SetVolume(20);

    Tap(bar->GetMuteButton());
    EXPECT_EQ(bar->IsMuted(), 0);
    EXPECT_EQ(bar->IsAudioOn(), 1);
    EXPECT_EQ(other->IsAudioOn(), 0);  // one camera's audio at a time
    EXPECT_EQ(other->IsMuted(), 1);
    EXPECT_EQ(device.CWavDevice::GetVolume(), 60);  // the device plays at the bar's level
    EXPECT_EQ(owner->commands, std::vector<int>{CVideoVolumeBar::kChangeCommand});

    Tap(bar->GetMuteButton());
    EXPECT_EQ(bar->IsMuted(), 1);
    EXPECT_EQ(bar->IsAudioOn(), 0);
}

TEST_F(VideoVolumeBarTest, ALevelAbove0PlaysAtThatLevelAndLevel0StopsTheAudio) {
    CVideoVolumeBar* bar = Make(kCamera);
    bar->SetLevel(1, 1, 0);
    PenDown(bar->GetUpButton());  // unmutes, 2
    PenUp(bar->GetUpButton());
    EXPECT_EQ(bar->IsAudioOn(), 1);
    // The press went from 1 to 2 and cleared mute before the level hook ran, so the hook took its
    // playing branch.
    EXPECT_EQ(device.GetVolume(), 2);  // the panel's playback volume
    EXPECT_EQ(device.CWavDevice::GetVolume(), 2);

    PenDown(bar->GetDownButton());
    PenUp(bar->GetDownButton());
    PenDown(bar->GetDownButton());
    PenUp(bar->GetDownButton());
    // The two presses go 2, 1, 0. The first stores 1 in the device; the second takes the stopping
    // branch, which sets no volume.
    EXPECT_EQ(bar->GetLevel(), 0);
    EXPECT_EQ(bar->IsAudioOn(), 0);
    EXPECT_EQ(bar->IsMuted(), 1);
    EXPECT_EQ(device.GetVolume(), 1);  // level 0 is not stored
}

TEST_F(VideoVolumeBarTest, RemovingAControlThatIsNotRegisteredIsReported) {
    CVideoVolumeBar* bar = Make(kCamera);
    UnregisterCameraControl(bar);
    EXPECT_FALSE(debug.Contains(u"cameraregistry"));
    UnregisterCameraControl(bar);
    EXPECT_TRUE(debug.Contains(u"cameraregistry"));
    // The bar's destructor unregisters it once more, which would be a further unmatched removal
    // without this.
    RegisterCameraControl(bar);  // as it was, for its own removal
}

}  // namespace
