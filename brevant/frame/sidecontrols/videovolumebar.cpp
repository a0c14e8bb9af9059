/*
 * Ties a volume bar to one camera's live audio. User input arrives through the mute command and
 * the level hook, which select or release the camera audio and set the device volume; changes made
 * elsewhere come back through SetAudioState. The mute button and m_bAudioOn have to agree after
 * each of these paths.
 */
#include "brevant/frame/sidecontrols/videovolumebar.h"

#include "brevant/frame/cameraregistry.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/streamwavdevice.h"

CVideoVolumeBar::CVideoVolumeBar(CQMWindow* parent, int camera, const CQMRect& rect)
    : CVolumeBar(parent, rect, kChangeCommand, kFlagMute), m_nCamera(camera) {
    m_pMuteButton->SetSelected(1, 0, 0);
    // SetLevel does not run the level hook, so taking over the device's volume here starts no
    // audio.
    SetLevel(g_pWaveDevice ? g_pWaveDevice->CWavDevice::GetVolume() : 0, 1, 0);
    RegisterCameraControl(this);
}

CVideoVolumeBar::~CVideoVolumeBar() { UnregisterCameraControl(this); }

void CVideoVolumeBar::SetAudioState(int on) {
    m_pMuteButton->SetSelected(on ? 0 : 1, 0, 1);
    m_bAudioOn = on;
}

CQMWindow* CVideoVolumeBar::SendCommand(int id) {
    // The base class tells the owner first, before the audio is switched.
    CQMWindow* result = CVolumeBar::SendCommand(id);
    if (id != kCmdMute) return result;
    const int muted = IsMuted();
    if (!muted) {
        if (!m_bAudioOn) SelectCameraAudio(m_nCamera);
        if (g_pWaveDevice) g_pWaveDevice->CWavDevice::SetVolume(GetLevel());
    } else if (m_bAudioOn) {
        ReleaseCameraAudio();
    }
    m_bAudioOn = !muted;
    m_pMuteButton->SetSelected(muted, 0, 1);
    return result;
}

void CVideoVolumeBar::OnLevelChanged() {
    if (GetLevel() > 0 && !IsMuted()) {
        if (g_pWaveDevice) g_pWaveDevice->SetVolume(GetLevel());
        if (!m_bAudioOn) SelectCameraAudio(m_nCamera);
        m_bAudioOn = 1;
        return;
    }
    if (m_bAudioOn) {
        m_pMuteButton->SetSelected(1, 0, 1);
        m_bAudioOn = 0;
    }
    ReleaseCameraAudio();
}
