#pragma once

class CVideoVolumeBar;

// What the panel knows of its cameras' live audio and positions: the video volume bars and the
// position listeners of each camera, and which camera's audio plays. The registries do not own
// their members; each is in its list exactly while it exists.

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

// Removing a member that is not registered reports an assertion and changes nothing.
void RegisterCameraControl(CVideoVolumeBar* control);
void UnregisterCameraControl(CVideoVolumeBar* control);

// Switches the live audio to the camera: its volume bars are told the audio is on, every other
// camera's that it is off.
void SelectCameraAudio(int cameraId);
// Ends the live audio of every camera.
void ReleaseCameraAudio();
// Hands a camera's state report to that camera's listeners.
void NotifyCameraState(int cameraId, int a, int b, int c, int d);

// Whether a volume button is held: the live video eases its decoding meanwhile.
void NotifyCameraVolumeHold(int held);
int IsCameraVolumeHeld();
