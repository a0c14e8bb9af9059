#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/requestdrv/requestplayerstates.h"
#include "drivers/requestdrv/requestzone.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

class CHTMLPage;
class CRequestInterface;
struct CRequestZoneReport;

// What every zone player on the F.Series link shares, whatever the server's firmware: its zone
// byte from its "Zone ID", the greeting on each connect, the transport, time and volume reports
// of its own zone, the volume it sets, the server's own actions passed to the stream source once
// (what follows the zone's own command within the echo window is that command's echo), and the
// orders to the server's web interface.
class CRequestZonePlayer : public CAudioSystem,
                           public CBridgeClient,
                           public CTraceProducer,
                           public CRequestZone,
                           public CRequestPlayerStates {
public:

    // The component type that numbers its zones, and the source its reports name.
    CRequestZonePlayer(CSystemComponentDef* def, int zoneType, const char* source);

    int ConnectionType() override { return 4; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;

    int ZoneByte() const override { return m_nZoneByte.load(); }
    void ProcessMessage(const std::uint8_t* frame, int length) override;

    int MinBufferOK() override { return 1; }
    int NormBufferOK() override { return 1; }
    int NormBufferPct() override { return 100; }
    int PreBufferPct() override { return 100; }
    int GetPlayerState(int* state, int* volume) override;
    int GetPlayPercent() const;
    int IsTrackDone() override { return m_bTrackDone.load() ? 1 : 0; }
    int SetVolume(int level) override;

    CDBPlaylist& Playlist() { return m_playlist; }
    int PlayerState() const { return m_nPlayerState.load(); }
    int PendingAction() const { return m_nPending.load(); }
    bool PlayerReadyFlag() const { return m_bPlayerReady.load(); }

protected:
    CRequestInterface* Link() const;
    // Sends the command record ("a" "b" z, or "a" "b" "c" z) to the zone; without a link it goes
    // nowhere.
    void Send(int a, int b);
    void Send(int a, int b, int c);
    // The opening records of every connect.
    void Greet();
    // Each report for the zone's own byte (or for none).
    virtual void OnReport(const CRequestZoneReport& report);
    void OnTransport(int state);
    void OnElapsed(int seconds);
    void OnLength(int seconds);
    void OnVolume(int power, int volume);
    // Whether the core's stop or pause is its echo of the server's own (taken once).
    bool EchoOfServer(int playerCommand);
    // The player stopped or plays by the zone's own command: no server action waits.
    void Commanded(int playerState);
    // Hands what the server did by itself to the stream source (the idle pass).
    void ServerAction();
    // One exchange with the server's web interface, the request line followed by the headers; one
    // longer than most is not sent (a report of that line). Null without a link or network bridge,
    // or when no page came.
    std::unique_ptr<CHTMLPage> Exchange(const std::string& requestLine, std::size_t most, int tooLongLine);
    // Whether the page came and its body holds "OK"; no page is reported with the line (0: not).
    int ReplyOK(const std::unique_ptr<CHTMLPage>& page, int failedLine);

    const char* m_source;
    const int m_nZoneType;
    std::atomic<int> m_nZoneByte{0xFF};
    std::atomic<int> m_nPlayerState{kStopped};
    std::atomic<int> m_nPending{kNoAction};
    std::atomic<bool> m_bStopFromServer{false};
    std::atomic<bool> m_bPauseFromServer{false};
    std::atomic<bool> m_bPlayerReady{false};
    std::atomic<int> m_nElapsed{0};
    std::atomic<int> m_nLength{0};
    std::atomic<bool> m_bTrackDone{false};
    std::atomic<bool> m_bShuffle{false};
    std::atomic<bool> m_bRepeat{false};
    std::atomic<int> m_nLastVolume{-1};
    CDBPlaylist m_playlist;
};
