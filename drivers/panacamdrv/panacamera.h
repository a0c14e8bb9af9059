#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "common/tsoblist.h"
#include "drivers/panacamdrv/setuppacket.h"
#include "drivers/panacamdrv/panacamaudio.h"
#include "varkel/displays/networkcamera.h"
#include "varkel/runtime/qmtimer.h"

// One HTTP control request waiting to be sent: its text, 1 to 999 bytes.
struct CPanaCommand {
    std::string text;
};

// A Panasonic network camera, every model one class (and, once made, the one type "Series"). While
// someone watches, the worker runs one motion-JPEG stream per picture size the viewers need, each
// cut at "--mybound" with the motion level of its pictures, and the camera's G.726 sound. Pan,
// tilt, zoom and preset requests are queued and each is sent by a short thread of its own on a new
// connection. The camera's MAC address and how far its set-up went are kept with it.
class CQMThread;

class CPanaCamera : public CNetworkCamera {
public:
    static constexpr int kSeries = 8060;
    static constexpr int kCommonBits = 0x2001;
    static constexpr char kBoundary[] = "--mybound";
    static constexpr int kMaxCommandBytes = 999;
    // Pictures count as taken while moving this long after the last move; the lowered size comes
    // back once the camera stood still this long.
    static constexpr std::uint32_t kMovingMs = 1500;
    static constexpr std::uint32_t kRestoreMs = 4500;
    static constexpr std::uint32_t kStopWaitMs = 10000;
    // Configuration states: push the address, set up the web interface, done.
    enum { kPushAddress = 0, kWebSetUp = 1, kConfigured = 2 };
    // Saved-data versions: the login, the MAC and state, and the capability word came in these.
    static constexpr int kLoginVersion = 149;
    static constexpr int kMACVersion = 186;
    static constexpr int kCapabilityVersion = 342;
    // Configuration-thread states: none, running, asked to stop.
    enum { kNoThread = 0, kThreadRunning = 1, kThreadStopping = 2 };
    // The set-up protocol's ports (controller settings "Cameras", "PanasonicRequestPort" and
    // "PanasonicAnswerPort"), the search's length and its broadcasts' spacing.
    static constexpr int kRequestPort = 10670;
    static constexpr int kAnswerPort = 10669;
    static constexpr std::uint32_t kSearchMs = 10000;
    static constexpr std::uint32_t kBroadcastMs = 1500;
    static constexpr std::uint32_t kPollMs = 25;
    static constexpr std::uint32_t kConfigWaitMs = 30000;

    explicit CPanaCamera(CSystemComponentDef* def);
    ~CPanaCamera() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // "lowerwhilemoving": "1" has a move at 640 x 480 take 320 x 240 until the camera stands still.
    int SetSetting(const std::string& name, const std::string& value) override;
    void SinkAdded(CComponentSink* viewer) override;
    void SinkRemoved(CComponentSink* viewer) override;
    void OnComponentIdle() override;
    void OnSystemStop() override;
    // Discovery (panacamdiscovery.cpp): the cameras that answer a search within 10 seconds, each
    // once and none a component has already; a found camera's MAC, address and port.
    void FindNewDevices(std::vector<CDeviceConfig>& found) override;
    int LoadFrom(const CDeviceConfig& device) override;
    // A new address: a camera entered by hand needs no set-up, a found one is sent it anew.
    int SetNetConfig(const std::string& host, int port) override;

    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    int MoveUp() override { return Step(&CVideoSystem::MoveUp, "TiltUp"); }
    int MoveDown() override { return Step(&CVideoSystem::MoveDown, "TiltDown"); }
    int MoveLeft() override { return Step(&CVideoSystem::MoveLeft, "PanLeft"); }
    int MoveRight() override { return Step(&CVideoSystem::MoveRight, "PanRight"); }
    int MoveFrame(int x, int y, int w, int h) override;
    int ZoomInOut(int out) override;
    int PresetControl(int save, int index) override;

    int NIncomingStreams() override;
    int ProcessGetConnection() override { return Connect(true); }
    int ProcessBeginVideo(int socket, int mode) override;
    int ProcessExtractMotionData(const std::uint8_t* frame, int length) override;

    void CameraHook(int) {}
    // The sound request on the worker's sound connection.
    int BeginAudio(int socket);

    std::array<std::uint8_t, 6> CameraMAC() const;
    int ConfigState() const { return m_nConfigState.load(); }
    bool ResolutionLowered() const { return m_bLowered.load(); }
    int NQueued() { return m_commands.LockedCount(); }
    // Control threads still running.
    int NControlThreads() const { return m_nControlThreads.load(); }
    int ConfigThreadState() const { return m_nConfigThreadState.load(); }
    // Restarted by every move; a test sets it.
    CQMTimer& MoveTimer() { return m_moveTimer; }

protected:
    int ThreadProcedure() override;
    int RecentFlag() override { return m_moveTimer.Elapsed() < kMovingMs ? 1 : 0; }

private:
    using BaseStep = int (CVideoSystem::*)();
    int Step(BaseStep base, const char* direction);
    // The base's part of a step without its move to a point, which this camera sends itself.
    int BaseStepOf(BaseStep base);
    void LowerWhileMoving();
    // Queues a request and starts a thread of that name to send the oldest one; false when the
    // text's length is out of range or no thread started.
    bool Send(const std::string& text, const char* threadName);
    // Starts a control thread that sends those lines, one call each, or the oldest queued request
    // when there are none; false when no thread started.
    bool StartControl(std::vector<std::string> lines, const char* threadName);
    static int RunControl(void* job);
    // The request texts (panacamrequests.cpp).
    std::string StepRequest(const char* direction);
    std::string PostRequest(const std::string& body);
    std::string BodyStart();
    std::vector<std::string> PresetNameLines(int number);
    // The camera's address as the stream request names it.
    std::string AddressText() const;

    // The set-up (panacamsetup.cpp): the configuration thread, started from the idle work, runs
    // one step of the set-up by the configuration state.
    void LookAfterConfigThread();
    static int RunConfig(void* camera);
    void PushAddress();
    void SetUpWebInterface();
    void AskConfigThreadToStop();
    bool StopAsked() const { return m_nConfigThreadState.load() == kThreadStopping; }
    // A set-up packet from this controller for this camera.
    panasetup::Header SetUpHeader(std::uint16_t command, std::uint16_t step) const;

    CTSObList m_commands;
    CQMTimer m_moveTimer;
    std::atomic<bool> m_bLowered{false};
    std::atomic<bool> m_bLowerWhileMoving{false};
    std::atomic<int> m_nPresetToName{0};
    std::atomic<int> m_nConfigState{kPushAddress};
    mutable std::mutex m_macLock;
    std::array<std::uint8_t, 6> m_mac{};
    std::atomic<int> m_nControlThreads{0};
    std::atomic<int> m_nConfigThreadState{kNoThread};
    CQMThread* m_pConfigThread = nullptr;
    CPanaAudio m_audio;
};
