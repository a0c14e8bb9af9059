#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "drivers/veocamdrv/veomessages.h"
#include "platform/videocodec.h"
#include "varkel/displays/networkcamera.h"

// The Veo Observer network camera (8002): one TCP connection of length-prefixed messages, on
// which its worker logs in, sets the picture mode, starts and stops the stream, sends pan and
// tilt steps and gathers the compressed pictures and the sound. The pictures are decoded by the
// camera maker's "XJPG" decompressor through the codec manager, their decoding time sets the
// frame interval asked of the camera, and they reach the viewers as JPEG.
class CUDP;

class CVeoCamera : public CNetworkCamera {
public:
    static constexpr int kType = 8002;
    static constexpr int kPort = 1600;
    static constexpr int kSetUpPort = 1500;
    static constexpr int kMaxCommands = 100;
    static constexpr int kMaxSkipped = 100;
    static constexpr std::uint32_t kReconnectMs = 1000;
    static constexpr std::uint32_t kAnswerMs = 1000;
    static constexpr std::uint32_t kStepMs = 500;
    static constexpr std::uint32_t kSilenceMs = 5000;
    static constexpr std::uint32_t kAudioRateMs = 5000;
    static constexpr std::uint32_t kRepeatMs = 100;
    static constexpr std::uint32_t kRateMs = 5000;
    static constexpr int kTimeRing = 25;
    static constexpr std::uint32_t kStreamIntervalMin = 100000, kStreamIntervalMax = 1000000;
    static constexpr std::uint32_t kHandler = platform::MakeFourCC('X', 'J', 'P', 'G');
    // Command codes of the queue.
    enum { kMode0 = 4, kMode1 = 5, kMode2 = 6, kStart = 8, kStop = 9, kForgetMode = 10 };

    explicit CVeoCamera(CSystemComponentDef* def);
    ~CVeoCamera() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void SinkAdded(CComponentSink* viewer) override;
    void SinkRemoved(CComponentSink* viewer) override;
    void OnComponentIdle() override;
    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    int MoveUp() override;
    int MoveDown() override;
    int MoveLeft() override;
    int MoveRight() override;
    int MoveFrame(int x, int y, int w, int h) override;
    // New network settings: the worker stops, the settings are applied and it starts again.
    int SetNetConfig(const std::string& host, int port) override;

    void QueueCommand(int code);
    int NQueued();
    int PanSteps() const { return m_nPanSteps.load(); }
    int TiltSteps() const { return m_nTiltSteps.load(); }
    int PanDirection() const { return m_nPanDirection.load(); }
    int TiltDirection() const { return m_nTiltDirection.load(); }
    bool Streaming() const { return m_bStreaming.load(); }
    std::vector<veo::Mode> Modes();
    bool HasDecompressor() const { return m_decompressor != nullptr; }

    // The new target interval (µs) for an entry's interval at that average decoding time (ms),
    // with its trace ("" for no change).
    struct Adjustment {
        std::uint32_t interval;
        const char* trace;
    };
    static Adjustment AdjustedInterval(const veo::Mode& mode, int averageMs);

    // The stream message handler: one whole message; false for a failure. Public for the fuzz target.
    bool HandleStreamMessage(const std::uint8_t* message, int length);

protected:
    int ThreadProcedure() override;

private:
    // The worker (veoworker.cpp).
    int m_socket = -1;
    bool Send(const std::vector<std::uint8_t>& message, const char* what);
    // One whole answer within kAnswerMs, or empty.
    std::vector<std::uint8_t> ReadAnswer(std::uint32_t ms = kAnswerMs);
    bool Drain();
    bool Login();
    bool Execute(int code);
    bool SetMode(int resolution);
    bool SoftReset();
    int ReadStream();
    void Disconnect();
    void DeliverPicture();
    bool SendSteps();
    std::uint32_t StepElapsed(const CQMTimer& timer) {
        std::lock_guard<std::mutex> lock(m_lock);
        return timer.Elapsed();
    }
    int TakeCommand();

    // The hard reset over the UDP set-up protocol (veosetup.cpp). The set-up port is the
    // controller's setting "Cameras" "VeoSetupPort" (default 1500).
    static int SetUpPort();
    std::uint32_t CameraAddress() const;
    bool Search(CUDP& udp);
    bool SendSetUp();
    bool HardReset();

    // Decoding and delivery (veodecoding.cpp).
    void OpenDecompressor();
    void CloseDecompressor();
    // The decoded picture as JPEG, or empty.
    std::vector<std::uint8_t> Decode(const CJPEGBuffer& frame);
    void RecordDecodingTime(int ms);
    void AdjustFrameInterval(int averageMs);
    void Deliver(const CJPEGBuffer& frame);

    std::mutex m_lock;
    std::deque<int> m_commands;
    std::vector<veo::Mode> m_modes;
    int m_nConnection = 0;
    std::atomic<int> m_nCurrentMode{-1};
    std::uint8_t m_streamCounter = 0, m_stepCounter = 0, m_modeCounter = 0;
    bool m_bLoggedIn = false;
    std::atomic<bool> m_bStreaming{false};
    std::atomic<bool> m_bStreamWanted{false};
    bool m_bFirstConnection = true;
    veo::MAC m_mac{};
    std::atomic<int> m_nPanSteps{0}, m_nPanDirection{0}, m_nTiltSteps{0}, m_nTiltDirection{2};
    bool m_bStepOutstanding = false;
    // The step timers are restarted by the worker and read by the delivery, under m_lock.
    CQMTimer m_panTimer, m_tiltTimer;
    CQMTimer m_audioTimer, m_streamTimer, m_reconnectTimer;
    int m_nAudioBytes = 0;
    std::vector<std::uint8_t> m_receive;
    std::vector<std::uint8_t> m_picture;
    int m_nPictureNumber = 0, m_nPictureWidth = 0, m_nPictureHeight = 0;

    platform::HIC m_decompressor = nullptr;
    platform::BITMAPINFOHEADER m_in{}, m_out{};
    std::vector<std::uint8_t> m_image;
    std::array<int, kTimeRing> m_times{};
    int m_nTimes = 0;
    CQMTimer m_rateTimer, m_arrivalTimer;
    // Set by the worker after a mode answer: the decoder restarts its timer and average.
    std::atomic<bool> m_bRateRestart{false};
    std::vector<std::uint8_t> m_lastPicture;
    int m_nLastWidth = 0, m_nLastHeight = 0;
};
