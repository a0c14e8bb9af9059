#pragma once
#include <cstdint>
#include <deque>

#include "brevant/core/wavdevice.h"
#include "common/messagesink.h"

class CQMMSG;

// The panel's wave device as the controller's audio records address it: it plays the
// controller's audio streams, queueing further stream requests, and keeps the volume that the
// panel's volume controls show.
class CStreamWavDevice : public CWavDevice, public CMessageSink {
public:
    static constexpr std::int16_t kMsgStreamFormat = 5510;  // answered by 5511
    static constexpr std::int16_t kMsgPcm = 5013;
    static constexpr std::int16_t kMsgStreamEnd = 5014;
    static constexpr std::int16_t kMsgStopped = 5070;
    static constexpr std::int16_t kMsgPcmChunk = 6004;
    static constexpr std::int16_t kMsgMuLawChunk = 6006;
    static constexpr int kNoStream = 0x7fff;

    explicit CStreamWavDevice(platform::WaveBackEnd backEnd);
    ~CStreamWavDevice() override;

    // Plays the stream at once when none is current; otherwise it waits its turn.
    void PlayStream(int stream);
    void OpenStream(int stream);
    // The playback level of the panel settings until set.
    int GetVolume();
    // Kept as given, while the device holds it clamped.
    void SetVolume(int volume);
    // Also tells the controller (5070).
    void StopOutput() override;
    void OnIdle() override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    int GetCurrentStream() const { return m_nCurrentStream; }
    std::size_t GetPendingCount() const { return m_pending.size(); }

private:
    void WritePcmChunk(CQMMSG* record);
    void WriteMuLawChunk(CQMMSG* record);

    int m_bRegistered = 0;
    int m_nStoredVolume = -1;
    int m_nCurrentStream = kNoStream;
    std::deque<int> m_pending;
};

// Made at start-up, kept until shut-down.
extern CStreamWavDevice* g_pWaveDevice;
