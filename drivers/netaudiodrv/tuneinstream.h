#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/netaudiodrv/socketlink.h"
#include "drivers/netaudiodrv/stream/icymetadatacutter.h"
#include "drivers/netaudiodrv/stream/mp3framefinder.h"
#include "drivers/netaudiodrv/stream/streamprocessor.h"
#include "drivers/netaudiodrv/tuneinstationplaylist.h"
#include "varkel/audio/mp3buffer.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/runtime/qmtimer.h"

class CInternetAudioService;

// A TuneIn station played from its directory link in three exchanges: the link answers the
// station's playlist URL, that URL the station's playlist, and the playlist's first entry the
// stream, whose ICY titles are read when the station sends them. The listener cuts MP3 frames
// out of the stream for the player, which feeds them to the audio system. Failures are thrown
// as their texts (CQMString).
class CStreamProcessorTuneIn : public CStreamProcessor {
public:
    static constexpr std::uint32_t kAnswerMs = 100000;
    static constexpr int kReceiveBufferSize = 200000;
    static constexpr int kMostPackets = 100000;

    explicit CStreamProcessorTuneIn(CInternetAudioService* service);
    ~CStreamProcessorTuneIn() override;

    SocketLink Connect(const CQMString& url);
    CQMString RequestPlaylistURL(const CQMString& url);
    StationPlaylistTuneIn DownloadStationPlaylist(const CQMString& url);
    void StreamStation(const CQMString& url);

    // The request every exchange sends.
    static std::string RequestText(const std::string& host, const std::string& path);

protected:
    int Reset() override;
    void OnStopped() override;
    void ListenerMain() override;
    void PlayerMain() override;

private:
    struct CExchange {
        const char* sending;
        const char* sent;
        const char* sendFailed;
        const char* timeout;
    };
    // The body of the answer to the exchange's request.
    std::string Exchange(const CQMString& url, const CExchange& texts);
    void Send(CSocketQM& socket, const CQMString& url, const char* sending, const char* sent, const char* failed);
    void Disconnect(CSocketQM& socket, const CQMString& url);
    [[noreturn]] void Fail(const std::string& text);

    // The stream's bytes after its header: the metadata blocks cut out, the rest framed.
    void AddData(const std::uint8_t* data, int count);
    void AddAudio(const std::uint8_t* data, int count);
    // The station's title, traced and shown as the player's track while the station plays.
    void TakeMetadata(const std::string& text);
    void ShowTitle(const std::string& artist, const std::string& title);
    void ClearFrameBuffer();
    void Pump();

    CIcyMetadataCutter m_cutter;
    CMP3FrameFinder m_finder;
    CMP3Buffer m_frames;
    // The player works on the oldest packet while the listener may drop it.
    std::mutex m_oldestLock;
    std::atomic<int> m_bStreaming{0};
    std::atomic<int> m_bClearPending{0};
    std::atomic<int> m_bStateChanged{0};
    int m_nSecondBytes = 0;
    CQMTimer m_secondTimer;
    bool m_bTitleShown = false;
    // The player's.
    CQMTimer m_reportTimer;
    bool m_bStartup = false;

    CInternetAudioService* const m_pOwner;
};
