#pragma once

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/sidecontrols/volumebar.h"

// The video page's volume control: it drives the live audio of its camera. Unmuting starts the
// camera's audio, muting or a level of 0 stops it, and the panel's audio device follows the level.
class CVideoVolumeBar : public CVolumeBar, public CCameraControl {
public:
    static constexpr int kChangeCommand = 1000;

    CVideoVolumeBar(CQMWindow* parent, int camera, const CQMRect& rect);
    ~CVideoVolumeBar() override;

    int GetCamera() const override { return m_nCamera; }
    int IsAudioOn() const { return m_bAudioOn; }
    // The camera audio's call-back: the mute button shows the opposite of the audio state.
    void SetAudioState(int on) override;

    CQMWindow* SendCommand(int id) override;

protected:
    void OnLevelChanged() override;

private:
    int m_nCamera;
    int m_bAudioOn = 0;
};
