#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/requestdrv/requestzone.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CHTMLPage;
class CPlayQueueWorkItem;
class CQMThread;
class CRequestInterface;
struct CRequestZoneReport;

// One zone (1 to 4, its "Zone ID") of an F.Series server with version 6 firmware: the core's
// transport, playlist and volume calls become command records on the shared link; the link's
// frames keep the zone's state, times and play-queue position; browsed items are queued or played
// over the server's web interface, and the zone's play queue is read into the core's on the
// "PlayQueue" worker.
class CAudioRequest6 : public CAudioSystem, public CBridgeClient, public CTraceProducer, public CRequestZone {
public:
    static constexpr int kType = 5022;
    // Player states.
    static constexpr int kStopped = 1001;
    static constexpr int kPlaying = 1002;
    // Server actions waiting for the idle pass.
    static constexpr int kNoAction = -1;
    static constexpr int kStoppedAtServer = 0;
    static constexpr int kPlayedAtServer = 1;
    static constexpr int kPausedAtServer = 2;
    static constexpr int kTrackEnded = 3;
    // A server action this soon after the zone's last command is that command's echo.
    static constexpr std::uint32_t kEchoMs = 500;
    // The same mismatching queue length within this time asks for one read only.
    static constexpr std::uint32_t kQueueLengthMs = 600;
    // A stop this close to the track's length is its end.
    static constexpr int kTrackEndSeconds = 5;
    static constexpr int kMaxJump = 255;

    explicit CAudioRequest6(CSystemComponentDef* def);
    ~CAudioRequest6() override;

    int ConnectionType() override { return 4; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void OnSystemStop() override;

    // The link's side.
    int ZoneByte() const override { return m_nZoneByte.load(); }
    void OnLinkConnected() override;
    void ProcessMessage(const std::uint8_t* frame, int length) override;

    int MinBufferOK() override { return 1; }
    int NormBufferOK() override { return 1; }
    int NormBufferPct() override { return 100; }
    int PreBufferPct() override { return 100; }
    int GetPlayerState(int* state, int* volume) override;
    int GetPlayPercent() const;
    int IsTrackDone() override { return m_bTrackDone.load() ? 1 : 0; }
    int PlayerCommand(int code) override;
    int SetVolume(int level) override;
    int HandleNext() override;
    int HandlePrev() override;
    int HandleRemoveAll() override;
    int HandleGetAlbumArt(const char* path, const char* text1, const char* text2, int first, int pictureId) override;
    int HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t sink,
                          std::int16_t id) override;
    int HandleAddSortItem(int type, int first, int second, int index, int play) override;
    int HandleRemoveItem(int index) override;
    int HandleGetAllItems(CQMMSG* msg) override;
    int HandleGetState(CQMMSG* msg) override;
    int HandleUpdateSink(CServerClient* client, std::int16_t sinkId) override;
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int index) override;
    CDBPlaylist* PlayQueue() override { return &m_playlist; }
    // The link's browse lists, which the panels' rows are read from.
    std::shared_ptr<CDBQuery> FindQuery(int type, int p1, int p2) override;
    void ClientGone(CServerClient* client) override;

    // The HTTP orders: nonzero when the server's reply holds "OK".
    int QueueTrack(int mediaId, int play);
    int QueueMedia(const std::string& typeName, const std::string& key, int play);
    int RemoveTrack(int mediaId);

    // The play-queue worker: takes the item (a newer play-queue read cancels those waiting and the
    // one running), and the read it runs.
    void QueueWorkItem(std::unique_ptr<CPlayQueueWorkItem> item);
    int NWorkItems();
    void ReadCurrentPlayQueue(const CPlayQueueWorkItem& item);

    CDBPlaylist& Playlist() { return m_playlist; }
    int PlayerState() const { return m_nPlayerState.load(); }
    int PendingAction() const { return m_nPending.load(); }
    int CurrentSongId() const { return m_nSongId.load(); }
    bool PlayerReadyFlag() const { return m_bPlayerReady.load(); }
    std::string ArtPath();

private:
    CRequestInterface* Link() const;
    // Sends the command record ("a" "b" z, or "a" "b" "c" z) to the zone; without a link it goes
    // nowhere.
    void Send(int a, int b);
    void Send(int a, int b, int c);
    void OnReport(const CRequestZoneReport& report);
    void OnTransport(int state);
    void OnElapsed(int seconds);
    void OnLength(int seconds);
    void OnQueuePosition(int position);
    void OnQueueLength(int count);
    void OnVolume(int power, int volume);
    void OnArtPath(const std::string& path);
    void ServerAction();
    // One exchange with the server's web interface, the request line followed by the headers;
    // null without a link or network bridge, or when no page came.
    std::unique_ptr<CHTMLPage> Exchange(const std::string& requestLine, std::size_t most, int tooLongLine);
    int Ordered(const std::unique_ptr<CHTMLPage>& page, int failedLine, bool setsState);
    void StopWorker();
    static int WorkerThread(void* self);
    void RunWorker();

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
    std::atomic<int> m_nSongId{0};
    // The link thread's alone.
    int m_nLastQueueLength = -1;
    CQMTimer m_queueLengthTimer;

    // One edit of the playlist at a time: the link thread's reports and the worker's reads, which
    // compare before they change it.
    std::mutex m_playlistLock;
    CDBPlaylist m_playlist;
    std::mutex m_artLock;
    std::string m_artPath;

    std::mutex m_workLock;
    std::deque<std::unique_ptr<CPlayQueueWorkItem>> m_work;
    CQMEvent m_wake;
    std::atomic<bool> m_bExit{false};
    CQMThread* m_pWorker = nullptr;
};
