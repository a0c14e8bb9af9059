#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/wavetypes.h"
#include "varkel/displays/frameformat.h"
#include "varkel/displays/jpegbuffer.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/qmtimer.h"

class CComponentSink;
class CGeneralCommThread;
class CHTTPBuffer;
class CVideoSink;

// A camera component (category 8): its settings, its viewers and the queue of frames it took
// from its device, the sound it gathered for them, and the pan, tilt, zoom, preset and size
// operations a viewer asks for. A driver overrides the operations its camera has; the base ones
// are recorded in the call log and answer 1 where a driver calls them first.
class CVideoSystem : public CSystemComponent {
public:
    // Capability bits the panels read as the camera's controls.
    static constexpr int kSoundBar = 0x08;
    static constexpr int kStepControl = 0x80;
    static constexpr int kPresetStrip = 0x100;
    static constexpr int kDragBox = 0x400;
    static constexpr int kQueueFrames = 3;
    static constexpr int kDefaultMaxFrameBytes = 150000;
    // Sound kept for the viewers at most: one second of the wave format.
    static constexpr int kMaxAudioBytes = 16000;
    static constexpr std::uint32_t kDeadCameraMs = 10000;

    explicit CVideoSystem(CSystemComponentDef* def);
    ~CVideoSystem() override;

    // Saved data: the base's, then the login (user name, password).
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // "user" and "password": the camera's login, kept with the component and never shown;
    // "controller": the name of the pan, tilt and zoom head that moves the camera.
    int SetSetting(const std::string& name, const std::string& value) override;

    // Viewers, attached and detached by the core; SinkAdded and SinkRemoved follow each.
    using CSystemComponent::SinkAdded;
    virtual void SinkAdded(CComponentSink*) {}
    virtual void SinkRemoved(CComponentSink*) {}
    void AddViewer(CComponentSink* viewer);
    void RemoveViewer(CComponentSink* viewer);
    int NViewers();
    // Runs fn on every viewer with the list held, so that a viewer being detached waits for it.
    template <typename F>
    void ForEachViewer(F fn) {
        std::lock_guard<std::recursive_mutex> lock(m_viewerLock);
        for (CComponentSink* viewer : m_viewers) fn(viewer);
    }
    // The size classes the viewers of pictures prefer, one bit each (bit 0 small, 1 medium, 2 large).
    int GetResMask();

    // Frames: the JPEG picture inside a part of the device's stream goes into the queue with the
    // resolution mode of its stream (-1: the camera's one stream) and its motion level (-1: none);
    // the oldest waiting one gives way when it is full. Nonzero when a picture was taken.
    int ProcessVideoChunk(const std::uint8_t* data, int length, int mode, int motion);
    // Any frame of the device's own form, queued as it stands.
    void QueueFrame(const std::uint8_t* data, int length, int mode = -1, int motion = -1);
    CJPEGBuffer* NextReadyFrame();
    void PopReadyFrame();
    // A frame was delivered (the argument is the core's); the camera counts as alive.
    void FrameReady(int);
    // Nonzero while the queue has room for another frame.
    int ReadyForData();
    // Called when no frame waited: after kDeadCameraMs without one, while viewers wait, the
    // camera is reported dead once.
    void ProcessDeadCamera();
    // The picture viewers are shown of a camera that stopped sending: a plain dark one of the
    // camera's size (at least 1 x 1). It sets the dummy-picture flag, which the next picture
    // from the camera clears.
    CRgbImage LoadDummyImage();
    // Off line: the device has no picture to give; its viewers are told the text instead.
    void SetOffLine(int off, const std::string& text);
    bool OffLine() const { return m_bOffLine.load(); }
    std::string OffLineText();
    void SendOffLineText();
    // The record of the frames' format, which a camera may hold (none until it sets one). Before a
    // delivery the record takes the frames' grayscale value; a frame takes 0 without a record.
    void SetFrameFormat(const CFrameFormat& format);
    int MarkFrameGrayscale(int grayscale);
    // The gray value of a pixel from the sum of its three colour bytes (0 to 765).
    static std::uint8_t GrayOfSum(int sum);
    bool DummyImageShown() const { return m_bDummyImage.load(); }
    void ClearDummyImage() { m_bDummyImage.store(false); }

    // Sound: PCM in the wave format gathered from the device, then handed to the viewers that
    // want it, at most ms of it a call, while the audio is on.
    void AddAudioData(const std::uint8_t* pcm, int bytes);
    void SendAudio(int ms);
    int AudioOn() const { return m_bAudioOn.load() ? 1 : 0; }
    void SetAudioOn(int on) { m_bAudioOn.store(on != 0); }
    virtual int HasAudio() { return (CameraFlags() & kSoundBar) ? 1 : 0; }
    const platform::WAVEFORMATEX& WaveFormat() const { return m_waveFormat; }

    // Tells every viewer the camera's position in percent.
    void BroadcastCamPos();
    int PanPercent() const { return m_nPanPercent.load(); }
    int TiltPercent() const { return m_nTiltPercent.load(); }
    int ZoomPercent() const { return m_nZoomPercent.load(); }
    void SetCamPos(int pan, int tilt, int zoom);
    void SetZoomPercent(int zoom) { m_nZoomPercent.store(zoom); }
    int PresetIndex() const { return m_nPresetIndex.load(); }

    // The capability word; a driver may add what its options give.
    virtual int CameraFlags() const { return m_nCameraFlags; }
    // The component id of the camera's pan, tilt and zoom head, 0 for none.
    int VideoControllerID() const;
    void SetCameraFlags(int flags) { m_nCameraFlags = flags; }
    // The second flag word: 0x8000 for a port of a video server with several inputs.
    int SecondFlags() const { return m_nSecondFlags; }
    void SetSecondFlags(int flags) { m_nSecondFlags = flags; }
    void SetOptions(int option1, int option2) {
        m_nOption1 = option1;
        m_nOption2 = option2;
    }
    int MaxFrameBytes() const { return m_nMaxFrameBytes; }
    std::string UserName();
    std::string Password();
    std::string Base64Username();
    std::string Base64Password();
    // The base64 of "user:password", as a Basic login sends it.
    std::string BasicCredentials();
    // Restarted when the first viewer came.
    CQMTimer& StartTimer() { return m_startTimer; }
    // The value of the camera's raw stream, passed with its chunks: a new stream has another.
    int StreamValue() const { return m_nStreamValue.load(); }
    void NewStream() { ++m_nStreamValue; }
    void TrackerOff() { m_bTrackerOn = false; }
    bool TrackerOn() const { return m_bTrackerOn; }

    // A camera that streams one resolution per size class its viewers need (videostreams.cpp).
    // The stream mask is the set of modes wanted, written by the viewers' threads.
    int StreamMask() const { return m_nStreamMask.load(); }
    void SetStreamMask(int mask) { m_nStreamMask.store(mask); }
    virtual int NIncomingStreams() { return 0; }
    // One pass of the stream of a resolution mode on the worker: connects (ProcessGetConnection)
    // and asks for the stream (ProcessBeginVideo) when the socket is -1, else reads what came into
    // the buffer and queues each picture cut at the boundary text with its motion level
    // (ProcessExtractMotionData). Sets *received when bytes came; the socket to keep, or -1 after
    // a failure (closed, and counted on the worker's statistics).
    int ProcessVideo(CGeneralCommThread* worker, int socket, CHTTPBuffer* buffer, int mode, int* received,
                     const char* boundary, int length, int flag);
    virtual int ProcessGetConnection() { return -1; }
    virtual int ProcessBeginVideo(int socket, int mode);
    virtual int ProcessExtractMotionData(const std::uint8_t* frame, int length);
    // Hands a queued frame to the viewers that take JPEG frames now: of a resolution stream's
    // frame, those of its size class and those whose size class no stream serves. With its motion
    // level and the recent flag (the camera started only just now).
    void ProcessFrame(const CJPEGBuffer* frame, int recent);
    // The motion level of a picture, for the camera's average and spread.
    void AddMotionLevel(int level);
    // "<name> Motion = <level>, Avg = <average>, StdDev = <spread>", or "" before any level came.
    std::string MotionLine(int level);

    virtual int XPixels() { return 0; }
    virtual int YPixels() { return 0; }
    virtual int ResMode() { return m_nResMode.load(); }
    virtual int ResMode(int mode);
    virtual int MoveUp();
    virtual int MoveDown();
    virtual int MoveLeft();
    virtual int MoveRight();
    virtual int MoveFrame(int x, int y, int w, int h);
    virtual int MoveAbs(int x, int y);
    virtual int ZoomInOut(int out);
    virtual int ZoomAbs(int percent);
    virtual int PresetControl(int save, int index);

protected:
    void StoreResMode(int mode) { m_nResMode.store(mode); }

private:
    int m_nCameraFlags = 0;
    int m_nSecondFlags = 0;
    std::atomic<int> m_nResMode{0};
    int m_nOption1 = 0;
    int m_nOption2 = 0;
    mutable std::mutex m_loginLock;
    std::string m_userName;
    std::string m_password;
    std::string m_controller;
    platform::WAVEFORMATEX m_waveFormat;
    int m_nMaxFrameBytes = kDefaultMaxFrameBytes;
    std::atomic<bool> m_bAudioOn{false};
    std::atomic<int> m_nStreamMask{0};
    std::mutex m_motionLock;
    int m_nMotionLevels = 0;
    double m_motionMean = 0, m_motionSquares = 0;
    std::atomic<int> m_nPanPercent{0}, m_nTiltPercent{0}, m_nZoomPercent{0}, m_nPresetIndex{-1};
    CQMTimer m_startTimer;
    bool m_bTrackerOn = false;

    std::recursive_mutex m_viewerLock;
    std::vector<CComponentSink*> m_viewers;

    std::mutex m_frameLock;
    std::deque<std::unique_ptr<CJPEGBuffer>> m_ready;
    std::vector<std::unique_ptr<CJPEGBuffer>> m_free;
    CQMTimer m_lastFrame;
    bool m_bReportedDead = false;
    std::atomic<bool> m_bDummyImage{false};
    std::atomic<bool> m_bOffLine{false};
    std::mutex m_offLineLock;
    std::string m_offLineText;
    std::mutex m_formatLock;
    std::unique_ptr<CFrameFormat> m_pFrameFormat;
    std::atomic<int> m_nStreamValue{0};

    std::mutex m_audioLock;
    std::vector<std::uint8_t> m_audio;
};
