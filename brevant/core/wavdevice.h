#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/astream.h"
#include "platform/wavedevice.h"

// The panel's wave output and input engine. Output and input are exclusive: opening one closes
// the other. The driver's callback thread only hands returned buffers to the queues' done chains;
// everything else (retiring, refilling, time-outs) happens on the UI thread, in OnIdle.
class CWavDevice : public CAudioStreamDevice, public CRecordingTarget {
public:
    static constexpr int kAmplifierPin = 134;
    static constexpr std::uint32_t kAmplifierSettleMs = 125;
    static constexpr std::uint32_t kAmplifierOffMs = 60000;
    static constexpr std::uint32_t kAutoCloseMs = 2000;
    static constexpr std::uint32_t kOutputDrainMs = 500;
    static constexpr std::uint32_t kInputDrainMs = 5000;
    static constexpr std::uint32_t kDrainStepMs = 25;
    static constexpr int kInputBuffers = 10;
    static constexpr int kLevelRing = 32;
    // amplifier states
    static constexpr int kAmplifierOff = 0;
    static constexpr int kAmplifierOn = 1;
    static constexpr int kAmplifierCooling = 2;  // on, output closed, switch-off wait running

    explicit CWavDevice(platform::WaveBackEnd backEnd);
    ~CWavDevice() override;
    CWavDevice(const CWavDevice&) = delete;
    CWavDevice& operator=(const CWavDevice&) = delete;

    virtual void OnIdle();
    // Ends playback at once and closes the output.
    virtual void StopOutput();
    // Ends recording and closes the input.
    virtual void StopInput();

    // TRUE when the output plays the PCM format. Volume 0 opens nothing; -1 keeps the volume.
    int OpenOutput(const platform::WAVEFORMATEX& format, int volume);
    // 1 queued (or ignored while the output is not active), 2 the driver had no memory and the
    // block is dropped, 0 failed (the output is stopped unless the copy could not be made).
    int Write(const void* samples, int length);
    void CloseOutput();
    // Records in the target's format; every recorded buffer is copied into the target.
    int OpenInput(CAudioStream* target);
    void CloseInput();

    void SetVolume(int volume);
    int GetVolume();
    // A level 0-100 for a meter: of the input while recording, else of the output's started
    // blocks; FALSE when nothing new came.
    int GetLevel(int* level);
    // Seconds of output that the driver has not yet played.
    double GetPendingSeconds();

    int IsPresent() const { return m_bPresent; }
    int IsOutputActive() const { return m_bOutputActive; }
    int IsOutputOpen() const { return m_pOut ? 1 : 0; }
    // The open output's format; null while none is open.
    const platform::WAVEFORMATEX* GetOutputFormat() const { return m_pOut ? &m_pOut->Format() : nullptr; }
    int IsInputOpen() const { return m_pIn ? 1 : 0; }
    CAudioStream* GetInputStream() { return &m_inQueue; }
    std::uint32_t GetDeviceId() const { return m_nDeviceId; }
    int GetBytesPlayed() const { return m_nBytesPlayed; }
    // Close the output 2000 ms after the last write once it has played; also lets OpenOutput
    // replace an open output of another format. Every open clears it.
    void SetAutoClose(int autoClose) { m_bAutoClose = autoClose; }
    int GetAutoClose() const { return m_bAutoClose; }
    int GetAmplifierState() const { return m_nAmplifierState; }

protected:
    // The end of a stream: later writes are ignored while what is queued plays out.
    void DeactivateOutput() { m_bOutputActive = 0; }
    void AddBytesPlayed(std::uint32_t bytes) override;
    void RecordLevel(platform::WAVEHDR* header) override;
    void OnRecordingDone(int unused, platform::WAVEHDR* header) override;

private:
    void SwitchAmplifier(int level);
    void RetireOutput();
    void RetireInput(CRecordingTarget* target);
    int QueueInputBuffer();
    void ClearInputLevels();
    void AddInputLevel(const platform::WAVEHDR* header);
    int InputLevelSince();

    platform::WaveBackEnd m_backEnd;
    std::uint32_t m_nDeviceId = 0;
    int m_bPresent = 0;
    std::unique_ptr<platform::WaveOut> m_pOut;
    std::unique_ptr<platform::WaveIn> m_pIn;
    platform::WAVEFORMATEX m_outFormat{};
    platform::WAVEFORMATEX m_inFormat{};
    int m_bAutoClose = 0;
    CAudioStream m_outQueue;
    CAudioStream m_inQueue;
    CAudioStream* m_pRecordTarget = nullptr;
    int m_bOutputActive = 0;
    std::uint8_t m_levels[kLevelRing] = {};
    int m_nLevelWrite = 0;
    int m_nLevelRead = 0;
    int m_nBytesPlayed = 0;
    std::uint32_t m_dwLastWrite = 0;
    int m_nVolume = 0;
    int m_nAmplifierState = kAmplifierOff;
    std::uint32_t m_dwOutputClosed = 0;
};
