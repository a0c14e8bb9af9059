#include "brevant/frame/sidecontrols/cameraregistry.h"

#include <algorithm>
#include <vector>

#include "brevant/frame/sidecontrols/videovolumebar.h"
#include "common/qmassert.h"

namespace {

std::vector<CVideoVolumeBar*>& Controls() {
    static std::vector<CVideoVolumeBar*> controls;
    return controls;
}

std::vector<CCameraListener*>& Listeners() {
    static std::vector<CCameraListener*> listeners;
    return listeners;
}

int g_bVolumeHeld = 0;

template <class T>
void Remove(std::vector<T*>& list, T* member, int line) {
    auto it = std::find(list.begin(), list.end(), member);
    if (it == list.end()) {
        QMAssert("cameraregistry", line, 1);
        return;
    }
    list.erase(it);
}

// Every bar is told, each of its own camera (none for an id below 0); a copy, since a call-back
// may change the list.
void SetAudioOf(int cameraId) {
    const std::vector<CVideoVolumeBar*> controls = Controls();
    for (CVideoVolumeBar* control : controls)
        control->SetAudioState(cameraId >= 0 && control->GetCamera() == cameraId ? 1 : 0);
}

}  // namespace

CCameraListener::CCameraListener(int cameraId) : m_nCameraId(cameraId) { Listeners().push_back(this); }

CCameraListener::~CCameraListener() { Remove(Listeners(), this, __LINE__); }

void RegisterCameraControl(CVideoVolumeBar* control) { Controls().push_back(control); }

void UnregisterCameraControl(CVideoVolumeBar* control) { Remove(Controls(), control, __LINE__); }

void SelectCameraAudio(int cameraId) { SetAudioOf(cameraId); }

void ReleaseCameraAudio() { SetAudioOf(-1); }

void NotifyCameraState(int cameraId, int a, int b, int c, int d) {
    const std::vector<CCameraListener*> listeners = Listeners();
    for (CCameraListener* listener : listeners)
        if (listener->GetCameraId() == cameraId) listener->OnCameraState(a, b, c, d);
}

void NotifyCameraVolumeHold(int held) { g_bVolumeHeld = held; }

int IsCameraVolumeHeld() { return g_bVolumeHeld; }
