#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/netaudiodrv/stream/icymetadatacutter.h"
#include "drivers/netaudiodrv/stream/mp3framefinder.h"
#include "drivers/netaudiodrv/stream/streamprocessor.h"
#include "varkel/audio/mp3buffer.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/audio/radioserver.h"

class CInternetAudioServiceShoutCast;

// Plays one internet radio station: the listener finds the station's stream servers, asks them
// in turn for the stream with an ICY request, cuts the title metadata out of the bytes and the
// MP3 frames from what is left into a packet buffer; the player feeds the packets to the audio
// system every 50 ms. Every stage is reported to the service as a status text with a percent and
// a colour (0x00BBGGRR).
class CStreamProcessorShoutCast : public CStreamProcessor {
public:
    static constexpr int kStreamBytes = 100000;
    static constexpr int kReceiveBytes = 20000;
    static constexpr int kMaxPackets = 100000;
    static constexpr std::uint32_t kNoDataMs = 10000;

    // The service may be null: nothing is reported then.
    explicit CStreamProcessorShoutCast(CInternetAudioServiceShoutCast* service);
    ~CStreamProcessorShoutCast() override;

    CStation& Station() { return m_station; }
    // A block of stream bytes after the header: the metadata is cut out and the complete frames
    // go to the packet buffer.
    void ProcessStream(const std::uint8_t* data, int n);
    void SetMetaInterval(int interval) { m_cutter.SetInterval(interval); }
    CMP3Buffer& Packets() { return m_packets; }
    // The ICY request for the stream address "host:port/path".
    static std::string StreamRequest(const std::string& address);

protected:
    int Reset() override;
    void OnStopped() override;
    void ListenerMain() override;
    void PlayerMain() override;

private:
    struct CReport;
    void Report(const CReport& report);
    // A status text of the dictionary's section, or one made from it.
    void Report(const char* status, const char* section, int percent, int colour);
    void ReportStatus(const std::string& status, int percent, int colour);
    void ReportFigures(const char* title, const char* artist, int frameRate, int measuredRate, int third);
    void StationSearch();
    void ConnectAndStream(const std::string& address);
    void ResetStream();
    void TakeTitle(const std::string& block);
    void TakeFrames();
    void ClearPackets();
    void FeedPlayer();

    CInternetAudioServiceShoutCast* const m_pShoutcast;
    CStation m_station;
    int m_bStreaming = 0;
    int m_bStarted = 0;
    std::atomic<int> m_bInfoChanged{0};  // both threads report
    CIcyMetadataCutter m_cutter;
    CMP3FrameFinder m_finder;
    CMP3Buffer m_packets;
    long long m_nRateBytes = 0;
    std::uint32_t m_rateTimer = 0;
    int m_rates[100] = {};
    int m_nRateIndex = 0;
    // The player sets the one and clears the other, the listener the other way round.
    std::atomic<int> m_bPlaying{0};
    std::atomic<int> m_bCleared{0};
};
