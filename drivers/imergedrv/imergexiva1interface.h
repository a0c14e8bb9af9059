#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergeframer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CAudioShareImerge;
class CImergeS2000;

// A track-length request the album scan sent and the server has not answered yet: its letter
// and the track it is for, in the share's database and in the scanning server's.
struct CImergeLengthQuery {
    char letter = 0;
    int shareTrack = -1;
    int serverTrack = -1;
};

// A server-side cache list the scan has open: its marker, its size and the last entry asked for.
struct CImergeCacheList {
    std::string marker;
    int count = 0;
    int index = 0;
};

// The series-1 XiVA server's link (interface 50): one connection, requests sent one per cycle
// with no caller waiting for a reply, the server's power followed, every message handed to the
// zones and to the link's own handler, and the server's library bound to one audio share that
// the link's scan fills.
class CImergeXiVA1Interface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 50;
    static constexpr int kComponentType = 5012;
    static constexpr int kShareKind = 7;

    explicit CImergeXiVA1Interface(CDeviceInterfaceDef* def);
    ~CImergeXiVA1Interface() override;

    int CanAccept(int typeId) override { return typeId == kComponentType ? 1 : 0; }
    void Connected(int connected) override;
    // Held back while a request's acknowledgement is awaited, until its reply time-out.
    int HasCommand() override;
    // The link leaves the house: its share goes with it.
    void UnInstall();

    void QueueCommand(std::unique_ptr<CImergeCommand> request);
    void FlushCommands();
    int NQueued() { return m_queue.Count(); }
    // The letter of the request sent and not yet acknowledged; 0 when none.
    char OutstandingLetter() { return static_cast<char>(m_queue.AwaitedReply()); }
    int IsPoweredOn() const { return m_bPower.load(); }
    void PowerOn();
    void PowerStandby();
    void SendPingReset();
    void QueryPowerState();
    void ConfigureImergeUpdates();
    // The house library's track with the server's track id as its path; 0 without a share.
    int LocateTrack(const CQMString& path, int& artist, int& album, int& track);
    // The bound share while the audio server still lists it, else null (and it is forgotten).
    CAudioShareImerge* ValidShare();
    int ShareID() const { return m_nShareID.load(); }

    // The library scan's phases, started on the scan thread; 0 when the server is off.
    int StartAlbumScan(CAudioShareImerge* share);
    int StartPlaylistScan(CAudioShareImerge* share);
    int StartPresetScan(CAudioShareImerge* share);
    void StopAlbumTrackScan();
    void StopPlaylistTrackScan();
    // The share's scan returned: late replies of a phase that ended by silence go nowhere.
    void EndScan(CAudioShareImerge* share);
    int NPendingLengths();

    // One message of the stream, from its '#' to its CR.
    void DispatchMessage(const char* message, int length);

protected:
    static constexpr std::uint32_t kPollMs = 10000;
    static constexpr std::uint32_t kSilenceMs = 15000;

    // The attached zone components, in client order.
    std::vector<CImergeS2000*> Zones();
    // Sends the queue's head, noting its letter as the one awaited; 0 when the send failed.
    int SendNext(int socket);
    // Binds the share, once found or made; retried every cycle until then.
    void BindShare();
    CAudioShareImerge* FindOrCreateShare();

    std::atomic<int> m_bPower{0};
    CQMTimer m_pollTimer;
    CQMTimer m_activityTimer;
    CImergeStreamFramer m_framer;

private:
    void HandleMessage(int kind, char letter, const char* text);
    void SetPower(const char* text, int pos, const char* offTrace, const char* onTrace, bool reset);

    // Starts a scan phase by opening its cache list; 0 when the server is off.
    int StartPhase(CAudioShareImerge* share, std::atomic<int>& phase, const char* listName);
    // The scan's replies (imergexiva1scan.cpp).
    void HandleScanReply(char letter, const char* text, int pos, int tag);
    void HandleOpened(const char* text, int pos);
    void HandleListEntry(const char* text, int pos);
    void HandleAlbumTracks(const char* text, int pos);
    void HandlePlaylistInfo(const char* text, int pos);
    void HandlePlaylistTracks(const char* text, int pos);
    void HandlePresets(const char* text, int pos);
    void HandleTrackLength(char letter, const char* value);
    void QueueScanRequest(const std::string& body);
    // Asks for the list's next entry; nothing once it reached the count.
    void NextEntry(CImergeCacheList& list);
    void NextAlbumTracks();
    void NextPlaylistTracks();
    void NextPresets();
    void NextPlaylistOrEnd();
    void EndAlbumScan();
    void EndPlaylistScan(const char* trace);
    void CloseList(CImergeCacheList& list);
    void RemoveTrackQueries();

    CPacedQueue<CImergeCommand> m_queue;
    std::atomic<CAudioShareImerge*> m_pShare{nullptr};
    std::atomic<int> m_nShareID{-1};

    // Set by the starters on the scan thread before their first request goes; read and moved
    // on by the replies on the link thread.
    std::atomic<int> m_bAlbumScan{0};
    std::atomic<int> m_bPlaylistScan{0};
    std::atomic<int> m_bPresetScan{0};
    std::atomic<CAudioShareImerge*> m_pScanShare{nullptr};
    CImergeCacheList m_artists;
    CImergeCacheList m_albums;
    CImergeCacheList m_playlists;
    CImergeCacheList m_presets;
    std::string m_albumMediaId;
    std::string m_albumName;
    std::string m_albumGenre;
    std::string m_albumArtist;
    int m_nAlbumTrack = 0;
    // The last album's tracks are all listed: the phase ends with its last length answer.
    int m_bAlbumsListed = 0;
    std::string m_playlistId;
    int m_nPlaylistTrack = 0;
    // The scan thread empties it as a scan starts while the link thread takes its answers.
    std::mutex m_lengthLock;
    std::deque<CImergeLengthQuery> m_lengths;
};

// The link's TCP side: its thread's cycle of connect, watch for silence, bind the share, poll
// the power, and read or send.
class CImergeXiVA1InterfaceTCP : public CImergeXiVA1Interface {
public:
    static constexpr int kDefaultPort = 6789;
    static constexpr std::uint32_t kCycleMs = 10;

    explicit CImergeXiVA1InterfaceTCP(CDeviceInterfaceDef* def) : CImergeXiVA1Interface(def) {}

    int Run() override;
    int HandlePeerSendData(int peerSocket, const std::uint8_t* bytes, int n) override;
    int LinkKind() override { return 2; }

private:
    void Cycle(int& socket);
    void Connect(int& socket);
    void Close(int& socket);
    int PumpSocket(int socket);

    int m_bConnected = 0;
};
