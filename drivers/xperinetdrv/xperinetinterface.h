#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "drivers/xperinetdrv/xperinetcommand.h"
#include "drivers/xperinetdrv/xperinetmessage.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CAudioShare;
class CBridgeClient;
class CXperinetDVD;

// The link to one Xperinet unit group over TCP: it logs in, sends the queued text commands one
// at a time (each may await a reply code for a while and hold the next one back for a gap), cuts
// the device's byte stream into messages, keeps the play state and control mode the device
// reports, and hands every message to the components. As the server's link (interface 29) it
// also finds or makes the music share of the server.
class CXperinetInterface : public CDeviceNetwork {
public:
    static constexpr int kServerId = 29;
    static constexpr int kClientId = 30;
    static constexpr int kAudioType = 5015;
    static constexpr int kMovieType = 18011;
    static constexpr int kShareKind = 4;
    static constexpr int kDevicePort = 1234;
    static constexpr std::uint32_t kPassMs = 50;
    static constexpr std::uint32_t kLoginWindowMs = 5000;
    // playingKind
    static constexpr int kPlayingNothing = 0;
    static constexpr int kPlayingVideo = 1;
    static constexpr int kPlayingAudio = 2;
    // controlMode
    static constexpr int kModeUnknown = 0;
    static constexpr int kModeRemote = 1;
    static constexpr int kModePanel = 2;

    explicit CXperinetInterface(CDeviceInterfaceDef* def);
    ~CXperinetInterface() override;

    int CanAccept(int typeId) override;
    int Run() override;
    void UnInstall();

    void QueueCommand(std::unique_ptr<CXperinetCommand> record);
    void PurgeCommands();
    void RemoveQueuedForUnit(int unit);
    int NQueued() { return m_queue.Count(); }

    int IsLoggedIn() const { return m_bLoggedIn.load(); }
    int IsServer() const { return m_bServer; }
    int PlayingKind() const { return m_nPlayingKind.load(); }
    int PlaybackState() const { return m_nPlaybackState.load(); }
    int ControlMode() const { return m_nControlMode.load(); }
    int ShareID() const { return m_nShareID.load(); }
    // "a.b.c.d" of the bridge's address, empty without one.
    std::string DeviceAddress();
    int WebPort() { return Settings().Int("WebPort"); }

    // The house library's track of that name (any case), of the Xperinet type, by its artist,
    // album and track indices.
    bool FindTrackByName(const CQMString& name, int* artist, int* album, int* track);
    // The server's share, found by its name among the audio server's or made: null when there is
    // no bridge or it could not be made.
    CAudioShare* FindOrCreateShare();
    // The Xperinet link of a component's bridge, or null.
    static CXperinetInterface* Of(const CBridgeClient& client);
    // The first movie player on the link, or null.
    CXperinetDVD* MoviePlayer();

    // One pass of the connection loop and one pump step on the socket, for the loop and the tests.
    void Pass(int& socket);
    int Pump(int socket);

private:
    void Connect(int& socket);
    void QueueLogin();
    void DetectLogin(int from, int n);
    int SendNext(int socket);
    void Dispatch(const CXperinetMessage& message);

    std::atomic<int> m_bLoggedIn{0};
    const int m_bServer;
    std::atomic<int> m_nPlayingKind{kPlayingNothing};
    std::atomic<int> m_nPlaybackState{1001};
    std::atomic<int> m_nControlMode{kModeUnknown};
    CXperinetFrames m_frames;
    CPacedQueue<CXperinetCommand> m_queue;
    CQMTimer m_connectTimer;
    std::atomic<int> m_nShareID{-1};
    bool m_bConnected = false;
};
