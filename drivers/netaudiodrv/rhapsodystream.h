#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/netaudiodrv/rhapsodyservice.h"
#include "drivers/netaudiodrv/socketlink.h"
#include "drivers/netaudiodrv/stream/queuebytesram.h"
#include "drivers/netaudiodrv/stream/streamprocessor.h"
#include "varkel/runtime/qmtimer.h"

// The streaming music service's playlist played on its audio system. The listener walks the
// playlist: before each track it asks the gateway for the track's media URL, then fetches the
// track's MP3 audio over HTTP into the decoded-audio queue. The player cuts that audio into frames
// and feeds them to the audio system once enough is buffered; a track has ended when all of it
// was played out.
class CStreamProcessorRhapsody : public CStreamProcessor {
public:
    // Track items and station items.
    static constexpr int kTrackKind = 1;
    static constexpr int kStationKind = 2;
    static constexpr int kHeaderBufferSize = 32768;
    static constexpr int kDecodedAudioSize = 200000;
    static constexpr std::uint32_t kInactivityMs = 45000;

    explicit CStreamProcessorRhapsody(CInternetAudioServiceRhapsody* service);
    ~CStreamProcessorRhapsody() override;

    // What the front of a track's audio gives: a whole frame (none yet: null bytes), the bytes
    // skipped before it, and whether the track is done (no frame is left of input that is all in).
    struct CTakenFrame {
        std::unique_ptr<std::uint8_t[]> bytes;
        int length = 0;
        double playMs = 0.0;
        int skipped = 0;
        bool trackDone = false;
    };
    // The next frame of the audio: bytes that begin no frame header are skipped one by one, and a
    // frame is taken once the audio holds all of it.
    static CTakenFrame TakeFrame(IQueueBytes& audio, bool inputComplete);

    // A gateway request of the listener does not hold the stop for its whole wait.
    void Stop() override;

protected:
    int Reset() override;
    void OnStopped() override;
    void ListenerMain() override;
    void PlayerMain() override;

private:
    enum class Played { Failed = 0, Stopped = 1, Ended = 2 };
    // The item's track to its end, the stop or a failure.
    Played PlayTrack(const CRhapsodyItem& item);
    void StopPlayback();
    bool ConnectProvider();
    void DisconnectProvider();
    bool SendRequest();
    void ReceiveTrack();
    void TakeBody(const std::uint8_t* bytes, int n);
    // The next whole frame of the decoded audio, with its play time, or null.
    CTakenFrame NextFrame();
    bool FeedFrame();
    // The player's pass: the inactivity check, the start and the feeding; false ends the thread.
    bool PlayerPass();
    void StartPlayer();
    void Timed(const char* format, const char* detail = "");

    CInternetAudioServiceRhapsody* const m_pOwner;
    std::string m_host;
    std::string m_path;
    SocketLink m_link;
    // The response header until it is parsed; empty after.
    std::string m_header;
    bool m_bHeaderParsed = false;
    // A refused answer or a link that closed before its header ends the track.
    bool m_bFailed = false;
    int m_nBodyLength = 0;
    // The listener's and the player's, under the decoding lock.
    std::mutex m_decodingLock;
    CQueueBytesRAM m_decoded{kDecodedAudioSize};
    std::string m_undecoded;
    int m_nReceived = 0;
    bool m_bInputComplete = false;
    bool m_bComplete = false;
    std::atomic<int> m_nKind{kTrackKind};
    int m_nFailures = 0;
    std::atomic<bool> m_bAborted{false};
    std::atomic<bool> m_bStarting{true};
    std::atomic<bool> m_bListenerDone{false};
    // The player's.
    CQMTimer m_inactivity;
    int m_nLastDecoded = -1;
};
