/*
 * Keeps four process-wide lists of raw pointers and passes camera events to the members they
 * concern. Windows, controls and selectors are entered and removed through the Register and
 * Unregister calls, while a CCameraListener does both in its own constructor and destructor. The
 * Select, Pause, Resume and Notify calls then pick members by camera id or by pointer. No lock is
 * taken, so the callers have to share one thread.
 */
#include "brevant/frame/cameraregistry.h"

#include <algorithm>
#include <vector>

#include "common/qmassert.h"

namespace {

struct CResolutionEntry {
    CVideoWndListener* selector;
    int cameraId;
};

// The lists live for the whole process, so that a window made before start-up's
// InitVideoRegistries (a test's) has somewhere to go.
struct CVideoRegistries {
    std::vector<CLiveVideo*> windows;
    std::vector<CCameraControl*> controls;
    std::vector<CResolutionEntry> selectors;
    std::vector<CCameraListener*> listeners;
};

CVideoRegistries& Registries() {
    static CVideoRegistries registries;
    return registries;
}

int g_bVolumeHeld = 0;

// Drops the first match only, so a member entered twice has to be removed twice. The line is the
// caller's, which lets the assertion tell which list was meant.
template <class T, class Match>
void RemoveWhere(std::vector<T>& list, Match match, int line) {
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it == list.end()) {
        QMAssert("cameraregistry", line, 1);
        return;
    }
    list.erase(it);
}

template <class T>
void Remove(std::vector<T*>& list, T* member, int line) {
    RemoveWhere(list, [member](T* entry) { return entry == member; }, line);
}

template <class T>
void ReportLeft(std::vector<T>& list, int line) {
    if (!list.empty()) QMAssert("cameraregistry", line, 1);
    list.clear();
}

}  // namespace

// Empties the lists without a report, so a member registered earlier is forgotten and its removal
// would assert.
void InitVideoRegistries() { Registries() = {}; }

void FreeVideoRegistries() {
    CVideoRegistries& r = Registries();
    ReportLeft(r.windows, __LINE__);
    ReportLeft(r.controls, __LINE__);
    ReportLeft(r.selectors, __LINE__);
    ReportLeft(r.listeners, __LINE__);
}

CCameraListener::CCameraListener(int cameraId) : m_nCameraId(cameraId) { Registries().listeners.push_back(this); }

CCameraListener::~CCameraListener() { Remove(Registries().listeners, this, __LINE__); }

void RegisterVideoWindow(CLiveVideo* window) { Registries().windows.push_back(window); }

void UnregisterVideoWindow(CLiveVideo* window) { Remove(Registries().windows, window, __LINE__); }

void RegisterCameraControl(CCameraControl* control) { Registries().controls.push_back(control); }

void UnregisterCameraControl(CCameraControl* control) { Remove(Registries().controls, control, __LINE__); }

void RegisterResolutionSelector(CVideoWndListener* selector, int cameraId) {
    Registries().selectors.push_back({selector, cameraId});
}

void UnregisterResolutionSelector(CVideoWndListener* selector) {
    // Matches by selector alone: one registered for two cameras needs two calls.
    RemoveWhere(
        Registries().selectors, [selector](const CResolutionEntry& e) { return e.selector == selector; }, __LINE__);
}

// The calls below walk copies: a call-back may change a list.
int SelectCameraAudio(int cameraId) {
    CLiveVideo* chosen = nullptr;
    const std::vector<CLiveVideo*> windows = Registries().windows;
    for (CLiveVideo* window : windows) {
        // With windows of cameras 3, 5, 3 and id 3, the second is stopped, the third becomes the
        // choice and the first is left as it was.
        if (window->GetCameraId() == cameraId)
            chosen = window;
        else
            window->StopAudio();
    }
    // Started after the loop, once the other cameras' windows have been told to stop.
    if (chosen) chosen->StartAudio();
    const std::vector<CCameraControl*> controls = Registries().controls;
    for (CCameraControl* control : controls)
        if (control->GetCamera() != cameraId) control->SetAudioState(0);
    return chosen != nullptr;
}

int ReleaseCameraAudio() {
    // Relies on no window having camera id -1, so that each falls into the stop branch.
    SelectCameraAudio(-1);
    return 1;
}

void PauseOtherVideoWindows(CLiveVideo* window) {
    const std::vector<CLiveVideo*> windows = Registries().windows;
    for (CLiveVideo* other : windows)
        if (other != window) other->Suspend();
}

void ResumeVideoWindows() {
    const std::vector<CLiveVideo*> windows = Registries().windows;
    for (CLiveVideo* window : windows) {
        window->ShowAgain();
        window->Resume();
    }
}

void NotifyResolution(int cameraId, int level) {
    const std::vector<CResolutionEntry> selectors = Registries().selectors;
    for (const CResolutionEntry& entry : selectors)
        if (entry.cameraId == cameraId) entry.selector->OnSizeClassChanged(level);
}

void NotifyCameraState(int cameraId, int a, int b, int c, int d) {
    const std::vector<CCameraListener*> listeners = Registries().listeners;
    for (CCameraListener* listener : listeners)
        if (listener->GetCameraId() == cameraId) listener->OnCameraState(a, b, c, d);
}

void RestampVideoWindows() {
    // This walks the list itself, not a copy, so RestampFrameTick must not register or unregister
    // a window.
    for (CLiveVideo* window : Registries().windows) window->RestampFrameTick();
}

void FitVideoSize(int& width, int& height, int style) {
    if (!(style & 0x20)) return;
    // The height passed in is ignored: width 330 gives n = 20 and 320 x 240, and width 10 still
    // gives 16 x 12.
    const int n = std::max(1, width / 16);
    width = 16 * n;
    height = 12 * n;
}

void NotifyCameraVolumeHold(int held) { g_bVolumeHeld = held; }

int IsCameraVolumeHeld() { return g_bVolumeHeld; }
