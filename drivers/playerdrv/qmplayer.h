#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "common/tsoblist.h"
#include "drivers/playerdrv/wavebuffer.h"
#include "platform/wavedevice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CDecoder;

// The controller as an audio player: the core's play list and services feed it MP3, WAV and AAC
// packets and transport commands; its own comm thread decodes them and plays the PCM through a
// pool of wave buffers on one of the machine's wave-output devices. The core's threads only
// queue work (commands in the locked list, packets under the stream lock, the CQMCritical base);
// the decoder, the device and the state belong to the comm thread.
class CQMPlayer : public CAudioSystem, public CGeneralCommThread, public CTraceProducer, public CQMCritical {
public:
    static constexpr int kType = 5005;

    // Player states.
    static constexpr int kCreated = 1;
    static constexpr int kReady = 2;
    static constexpr int kStopped = 3;
    static constexpr int kPlaying = 4;
    static constexpr int kPaused = 5;

    explicit CQMPlayer(CSystemComponentDef* def);
    ~CQMPlayer() override;

    int ConnectionType() override { return kOwnCommLoop; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SupportsServiceType(int type) const override;
    void PlaybackMode(int type) override { m_nStreamType = type; }
    void WAVDevice(unsigned long device) override { m_nWaveDeviceId = static_cast<std::uint32_t>(device); }
    unsigned long WAVDevice() override { return m_nWaveDeviceId; }
    int MinBufferOK() override;
    int NormBufferOK() override;
    int NormBufferPct() override;
    int PreBufferPct() override { return NormBufferPct(); }
    int GetPlayerState(int* state, int* level) override;
    int PlayerCommand(int code) override;
    void ClearMP3Stream() override;
    int TakesStream() override { return 1; }
    int ReadyMP3Frame() override;
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int size, int type, int param) override;
    int GetPlayerDeviceConfig(CQMMSG* msg) override;
    int SetPlayerDeviceConfig(CQMMSG* msg) override;
    int SetVolume(int level) override;

    // One step of the comm thread: the queued commands, then a stream pass; nonzero when it did
    // work. Run calls it; a test may call it on its own thread instead.
    int ProcessCommands();

    // What the decoders use.
    CWAVEBuffer& WaveBuffers() { return *m_pWaveBuffers; }
    void TraceText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int OpenWaveOut(const platform::WAVEFORMATEX& format);
    void CloseWaveOut();
    void DrainWaveOut();
    int WriteNextBuffer();
    void ApplyVolume();
    void PauseWaveOut();
    void RestartWaveOut();

    // What the tests look at.
    int State() const { return m_nState.load(); }
    int Volume() const { return m_nVolume.load(); }
    int StreamType() const { return m_nStreamType.load(); }
    bool DeviceOpen() const { return m_pWaveOut != nullptr; }
    const platform::WAVEFORMATEX& Format() const { return m_format; }
    CDecoder* Decoder() const { return m_pDecoder.get(); }
    // The back end the device is opened on: the null one unless QM_WAVE_OUT is "sdl".
    static platform::WaveBackEnd BackEnd();

protected:
    int ThreadProcedure() override;

private:
    void HandleStop();
    void HandlePause();
    void HandlePlay();
    void HandleDrainStop();
    int ServiceStream();
    // Hands the packet to the decoder; false when the decoder cannot take it now.
    bool TakePacket(CMP3Packet& packet, int type);
    std::unique_ptr<CDecoder> CreateDecoder(int type, int param);
    std::unique_ptr<CDecoder> DetachDecoder();
    // The stream lock, waited for a while on the process clock; false when it cannot be had.
    bool LockStream(int line);
    void QueueCommand(int command);
    void DeviceNotice(platform::WaveNotice notice);

    std::atomic<int> m_nState{kCreated};
    std::atomic<int> m_nVolume{100};
    int m_bDrainStop = 0;
    std::unique_ptr<CDecoder> m_pDecoder;
    CQMCritical m_stepLock;
    CTSObList m_commands;
    CQMTimer m_stepTimer;
    std::atomic<std::uint32_t> m_nWaveDeviceId{0};
    std::unique_ptr<CWAVEBuffer> m_pWaveBuffers;
    std::unique_ptr<platform::WaveOut> m_pWaveOut;
    platform::WAVEFORMATEX m_format{};
    int m_nAppliedVolume = 0;
    std::atomic<int> m_nDeviceClosed{0};
    std::atomic<int> m_nStreamType{0};
};
