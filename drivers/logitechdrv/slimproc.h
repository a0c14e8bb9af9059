#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/logitechdrv/slimprotomessage.h"

class CSqueezeBox;
class CSqueezeNetwork;

// A request the player's comm thread runs on its control connection: the network music service's
// track or station, which the player then streams straight from the service's media host. Run
// gives 2 to run again later; anything else ends it. Cancelled by the player's stop.
class CSlimProc {
public:
    static constexpr int kAgain = 2;
    explicit CSlimProc(CSqueezeBox& owner) : m_owner(owner) {}
    virtual ~CSlimProc() = default;
    CSlimProc(const CSlimProc&) = delete;
    CSlimProc& operator=(const CSlimProc&) = delete;

    virtual int Run() { return 1; }
    void Cancel() { m_bCancelled = true; }
    bool Cancelled() const { return m_bCancelled; }

protected:
    CSqueezeBox& m_owner;
    std::atomic<bool> m_bCancelled{false};
};

// The direct stream's "strm": autostart "3", the format letter and the fourth byte, port 80 and
// the media host's address, then the request text of the media URL. False when the URL has no
// host and path, or the host does not resolve.
bool BuildDirectStream(const std::string& mediaUrl, char format, char fourth, SlimProto::Message& message);

// A track of the service: its media URL from the playback API, then the direct stream.
class CPlaySqueezeNetTrack : public CSlimProc {
public:
    static constexpr int kMaxAttempts = 10;
    static constexpr std::uint32_t kResponseMs = 30000;
    CPlaySqueezeNetTrack(CSqueezeBox& owner, CSqueezeNetwork& service, std::string trackId)
        : CSlimProc(owner), m_service(service), m_trackId(std::move(trackId)) {}
    int Run() override;
    // One attempt; true on success (or when cancelled meanwhile).
    bool PlayProc();

private:
    CSqueezeNetwork& m_service;
    std::string m_trackId;
    int m_nAttempts = 0;
};

// A station of the service: its next track from the radio API, played at once.
class CPlaySqueezeNetRadio : public CSlimProc {
public:
    CPlaySqueezeNetRadio(CSqueezeBox& owner, CSqueezeNetwork& service, int index, std::string url)
        : CSlimProc(owner), m_service(service), m_nIndex(index), m_url(std::move(url)) {}
    int Run() override;

private:
    bool StillListed() const;
    CSqueezeNetwork& m_service;
    int m_nIndex;
    std::string m_url;
};
