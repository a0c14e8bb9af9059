#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/sonancedrv/iportcommand.h"
#include "drivers/sonancedrv/iportquery.h"
#include "drivers/sonancedrv/iportreceiver.h"
#include "varkel/audio/albumarthandler.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/ownedqueue.h"

class CCoverClient;
#include "varkel/runtime/qmtimer.h"

// The Sonance iPort: the iPod in the dock as a media system that plays by itself, the component
// being its own serial port (19200 8N1). The dock's frames are sent and answered on the port's
// comm thread: commands first, then library queries, then status requests. The idle pass handles
// what the dock reported meanwhile and keeps a window of up to 16 entries of the iPod's
// now-playing list around the current track.
class CIPort : public CAudioSystem, public CDeviceInterface, public CAlbumArtHandler {
public:
    static constexpr int kType = 5017;
    static constexpr std::uint32_t kHoldMs = 5000;
    static constexpr std::uint32_t kReplyMs = 15000;
    static constexpr std::uint32_t kQueryReplyMs = 5000;
    static constexpr std::uint32_t kStatusMs = 30000;
    static constexpr std::uint32_t kReloadMs = 1000;
    static constexpr std::uint32_t kNamePollMs = 5000;
    static constexpr std::uint32_t kPlaylistMs = 1000;
    static constexpr std::uint32_t kPlayStatusMs = 5000;
    static constexpr int kWindow = 16;
    static constexpr int kBeforeCurrent = 5;
    static constexpr int kDataVersion = 190;
    // The audio source's modes: an iPod is docked, or none.
    static constexpr int kPresent = 3000;
    static constexpr int kAbsent = 3002;
    // The now-playing list's state while the iPod moves to another track.
    static constexpr int kMoving = 4005;

    // The dock's commands and replies.
    enum Command : int {
        kCount = 9, kCountReply = 10, kPlayPosition = 11, kRepeatReply = 12, kSetRepeat = 13, kShuffleStatus = 16,
        kShuffleReply = 17, kSetShuffle = 18, kStatus = 19, kPlayIndex = 20, kToggle = 21, kAlbumOf = 24,
        kAlbumReply = 25, kRefresh = 26, kPlayState = 27, kTitleOf = 28, kTitleReply = 29, kArtistOf = 30,
        kArtistReply = 31, kPlayStatus = 32, kPlayStatusReply = 33, kPosition = 34, kPositionReply = 35,
        kCategoryCount = 36, kCategoryCountReply = 37, kRetrieve = 38, kRecord = 39, kName = 40, kNameReply = 41,
        kResetSelection = 42, kSelect = 43, kAck = 61
    };
    // The dock's own reports (frames of kind 'M').
    static constexpr int kDocked = 0;
    static constexpr int kUndocked = 6;

    explicit CIPort(CSystemComponentDef* def);
    ~CIPort() override;

    // The component's file (its query cache): "C:\QUILLMONT\IPOD<id>.DAT".
    CQMString FileName() const;
    int ConnectionType() override { return 1; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;

    int MinBufferOK() override { return 1; }
    int NormBufferOK() override { return 1; }
    int NormBufferPct() override { return 100; }
    int PreBufferPct() override { return 100; }
    int PlayerCommand(int command) override;
    int HandleNext() override;
    int HandlePrev() override;
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int index) override;
    int HandleGetAllItems(CQMMSG* msg) override;
    int HandleSortRequest(int type, int first, int second, int third, CServerClient* client, std::int16_t sink,
                          std::int16_t request) override;
    int HandleAddSortItem(int type, int first, int second, int third, int now) override;
    CDBPlaylist* PlayQueue() override { return &m_nowPlaying; }
    std::shared_ptr<CDBQuery> FindQuery(int type, int first, int second) override;
    void ClientGone(CServerClient* client) override;

    // The link (the port's comm thread).
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    void Connected(int up) override;
    // Takes the bytes in; 1 when a frame other than a play-state notification went into out.
    // Every other frame goes to the received queue.
    virtual int ParseReceivedData(const std::uint8_t* bytes, int n, CIPortCommand* out);
    int Send(const CIPortCommand& record);
    // Sends the record and, with wait, reads until the reply numbered expected (any, for 0)
    // comes, into out (or the received queue without out). 1 on success.
    int SendAndWait(const CIPortCommand& record, int wait, CIPortCommand* out, int expected);
    // Reads until the reply numbered expected comes into out: 1, or 0 after timeoutMs.
    int WaitResponse(CIPortCommand* out, int expected, std::uint32_t timeoutMs);

    // The art handler: the artist and album of a browse row, and the album's picture.
    std::string ArtistName(int type, const CDBQueryData& item);
    std::string AlbumName(int type, const CDBQueryData& item) const;
    int GetAlbumArt(int type, const CDBQueryData& item, CCoverClient* client);

    // What the queries read of the component while they run.
    int MaxQuerySize() const { return m_nMaxQuerySize.load(); }
    bool IsConnected() const { return m_bConnected.load(); }
    // The query's percent changed: its report waits for the idle pass.
    void QueueProgress(const std::shared_ptr<CIPortQuery>& query);

    CDBPlaylist& NowPlaying() { return m_nowPlaying; }
    std::string IPodName() const;
    bool Present() const { return m_bPresent.load(); }
    int CurrentPosition() const { return m_nCurrentPosition.load(); }
    int WindowStart() const { return m_nWindowStart.load(); }
    int TotalTracks() const { return m_nTotalTracks.load(); }
    // How many commands and status requests wait for the dock.
    int NQueued() { return m_commandQueue.Size() + m_statusQueue.Size(); }
    // Every query of the current iPod and of earlier ones.
    std::vector<std::shared_ptr<CIPortQuery>> Queries() const;
    std::shared_ptr<CIPortQuery> RunningQuery() const;

private:
    void Queue(int command, int waitFlag = 1);
    void QueueByte(int command, std::uint8_t byte);
    void QueueInt(int command, std::uint32_t value);
    void QueueStatus(int command);
    void QueuePosition(int position);
    void SetPlayState(int state);
    // One frame from the received queue.
    void Handle(const CIPortCommand& frame);
    void HandlePlayState(const CIPortCommand& frame);
    void HandlePlayStatus(const CIPortCommand& frame);
    void HandleName(const CIPortCommand& frame);
    void HandleUndocked();
    void SetCurrentPosition(int position);
    // Fills the now-playing window around the current position; with yield it stops early when
    // other work waits. 1 on success.
    int LoadWindow(bool yield);
    int LoadWindowItems(int start, int n, bool yield);
    bool OtherWorkWaits();
    void AnnounceChanges();

    // The library queries (iportqueries.cpp).
    std::shared_ptr<CIPortQuery> FindLocked(int type, int first, int second, int kind) const;
    std::shared_ptr<CIPortQuery> NewQuery(int type, int first, int second, int third, int kind, bool atHead);
    void Supersede(const std::shared_ptr<CIPortQuery>& query);
    int RunQuery(std::shared_ptr<CIPortQuery> query, const char* start, const char* done);
    void HandleFinishedQueries();
    void FinishQuery(const std::shared_ptr<CIPortQuery>& query, bool* save);
    void TrimTemporaryQueries();
    void RefreshOldQueries();
    void SendProgressReports();
    // A running query without a command role stops at its next step.
    void CancelRunningBrowse(int state);
    void CancelRunningWithoutClients();
    void DropQueriesOnRemoval();
    void Prefetch();
    void LoadQueryCache();
    void SaveQueryCache();

    CIPortReceiver m_receiver;
    COwnedQueue<CIPortCommand> m_commandQueue;
    COwnedQueue<CIPortCommand> m_statusQueue;
    COwnedQueue<CIPortCommand> m_receivedQueue;
    CQMTimer m_holdTimer;
    std::atomic<bool> m_bConnected{false};

    mutable std::mutex m_nameLock;
    std::string m_iPodName;
    std::atomic<bool> m_bPresent{false};
    CDBPlaylist m_nowPlaying;
    std::atomic<int> m_nCurrentPosition{-1};
    std::atomic<int> m_nWindowStart{0};
    std::atomic<int> m_nTotalTracks{0};
    std::atomic<bool> m_bWindowLoading{false};
    std::atomic<bool> m_bNeedWindowReload{true};
    std::atomic<bool> m_bPlaylistChanged{false};
    std::atomic<bool> m_bStateChanged{false};
    std::string m_lastArtist, m_lastAlbum;
    CQMTimer m_statusTimer, m_playStatusTimer, m_playlistTimer, m_namePollTimer;
    std::atomic<int> m_nMaxQuerySize{40};
    std::atomic<bool> m_bRefreshOnList{false};

    mutable std::recursive_mutex m_queryLock;
    std::vector<std::shared_ptr<CIPortQuery>> m_queries;
    std::deque<std::shared_ptr<CIPortQuery>> m_cmdQueries;
    std::deque<std::shared_ptr<CIPortQuery>> m_pendingQueries;
    std::deque<std::shared_ptr<CIPortQuery>> m_finishedQueries;
    std::deque<std::shared_ptr<CIPortQuery>> m_progressQueries;
    std::shared_ptr<CIPortQuery> m_runningQuery;
};
