#pragma once
#include <cstdint>
#include <mutex>

#include "brevant/core/audioblock.h"
#include "common/tsoblist.h"
#include "platform/wavedevice.h"

// What a stream tells the wave device that owns it about each buffer that came back.
class CAudioStreamDevice {
public:
    virtual ~CAudioStreamDevice() = default;
    virtual void AddBytesPlayed(std::uint32_t bytes) = 0;
    // A recorded buffer, before it is freed.
    virtual void RecordLevel(platform::WAVEHDR* header) = 0;
};

// The owner of a recording: receives (0, header) for every filled buffer before it is freed.
class CRecordingTarget {
public:
    virtual ~CRecordingTarget() = default;
    virtual void OnRecordingDone(int unused, platform::WAVEHDR* header) = 0;
};

// The queue of PCM blocks between the wave device and the code that plays or records sound.
// The device's callback thread only appends returned headers to the done chain (QueueDone);
// the user-interface thread reaps them (ReapDone). Lock order: done chain, then the list.
class CAudioStream : public CTSObList {
public:
    CAudioStream() = default;
    ~CAudioStream() override;

    virtual double GetTotalDuration();
    // Seconds in blocks whose header the device has not yet handed back.
    virtual double GetQueuedDuration();
    virtual CAudioBlock* AddBlockFromData(const platform::WAVEFORMATEX* format, const void* data, std::uint32_t bytes);
    virtual CAudioBlock* AddEmptyBlock();
    virtual CAudioBlock* AddBlockFromHeader(const platform::WAVEFORMATEX* format, const platform::WAVEHDR* header);
    virtual void AddBlock(CAudioBlock* block);

    platform::WAVEFORMATEX* GetFormat() { return &m_format; }
    void DeleteAll();
    // The device callback's entry, on its own thread.
    void QueueDone(platform::WAVEHDR* header);
    // The caller passes the device of its direction and null for the other.
    void ReapDone(platform::WaveOut* waveOut, platform::WaveIn* waveIn, CRecordingTarget* target,
                  CAudioStreamDevice* device);
    void ReleaseBlock(platform::WAVEHDR* header, platform::WaveOut* waveOut, platform::WaveIn* waveIn,
                      CRecordingTarget* target, CAudioStreamDevice* device);
    // The mean level of the blocks played since the last call: 1 with a level, 0 when none.
    int GetRecentLevel(int* level);

private:
    double Duration(bool queuedOnly);

    platform::WAVEFORMATEX m_format{};
    platform::WAVEHDR* m_pDoneHead = nullptr;
    platform::WAVEHDR* m_pDoneTail = nullptr;
    std::mutex m_doneLock;
};
