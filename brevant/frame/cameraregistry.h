#pragma once

#include "brevant/frame/videowndlistener.h"

// The panel-wide registries through which camera messages are fanned out: the live video
// windows, the camera volume bars, the resolution selectors and the camera listeners. They are
// made at start-up and freed at shut-down; they do not own their members, and each member is in
// its list exactly while it exists. Removing a member that is not registered reports an
// assertion and changes nothing.

// What the registries ask of a live video window.
class CLiveVideo {
public:
    virtual ~CLiveVideo() = default;
    virtual int GetCameraId() const = 0;
    virtual void StartAudio() = 0;
    virtual void StopAudio() = 0;
    virtual int Suspend() = 0;
    virtual int Resume() = 0;
    // The window's show hook, run as if it were shown again.
    virtual void ShowAgain() = 0;
    // The screen is no longer touched: frames count from now.
    virtual void RestampFrameTick() = 0;
};

// What the registries ask of a camera's audio volume bar.
class CCameraControl {
public:
    virtual ~CCameraControl() = default;
    virtual int GetCamera() const = 0;
    // 0: the camera's audio is off.
    virtual void SetAudioState(int on) = 0;
};

// A window told of a camera's state reports (pan, tilt, zoom and preset).
class CCameraListener {
public:
    explicit CCameraListener(int cameraId);
    virtual ~CCameraListener();
    CCameraListener(const CCameraListener&) = delete;
    CCameraListener& operator=(const CCameraListener&) = delete;

    int GetCameraId() const { return m_nCameraId; }
    virtual void OnCameraState(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}

private:
    int m_nCameraId;
};

void InitVideoRegistries();
// Each list that still holds members is reported.
void FreeVideoRegistries();

void RegisterVideoWindow(CLiveVideo* window);
void UnregisterVideoWindow(CLiveVideo* window);
void RegisterCameraControl(CCameraControl* control);
void UnregisterCameraControl(CCameraControl* control);
// A selector hears the size class of its camera's pictures.
void RegisterResolutionSelector(CVideoWndListener* selector, int cameraId);
void UnregisterResolutionSelector(CVideoWndListener* selector);

// The camera's audio plays from the last of its video windows, every other camera's stops and
// their volume bars show it off; whether a video window of the camera exists.
int SelectCameraAudio(int cameraId);
// Ends the live audio of every camera; 1.
int ReleaseCameraAudio();
// Every other video window is suspended while one camera is shown large; and all come back.
void PauseOtherVideoWindows(CLiveVideo* window);
void ResumeVideoWindows();
// A camera's picture size class reaches its resolution selectors.
void NotifyResolution(int cameraId, int level);
// A camera's state report reaches its listeners.
void NotifyCameraState(int cameraId, int a, int b, int c, int d);
// Every live video window's frames count from now.
void RestampVideoWindows();
// Style bit 0x20 makes a layout's video 16n x 12n, n = max(1, width / 16).
void FitVideoSize(int& width, int& height, int style);

// Whether a volume button is held: the live video eases its decoding meanwhile.
void NotifyCameraVolumeHold(int held);
int IsCameraVolumeHeld();
