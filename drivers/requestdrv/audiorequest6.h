#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/requestdrv/requestzoneplayer.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/qmtimer.h"

class CHTMLPage;
class CPlayQueueWorkItem;
class CQMThread;

// One zone (1 to 4, its "Zone ID") of an F.Series server with version 6 firmware: the core's
// transport, playlist and volume calls become command records on the shared link; the link's
// frames keep the zone's state, times and play-queue position; browsed items are queued or played
// over the server's web interface, and the zone's play queue is read into the core's on the
// "PlayQueue" worker.
class CAudioRequest6 : public CRequestZonePlayer {
public:
    static constexpr int kType = 5022;
    // The same mismatching queue length within this time asks for one read only.
    static constexpr std::uint32_t kQueueLengthMs = 600;
    static constexpr int kMaxJump = 255;

    explicit CAudioRequest6(CSystemComponentDef* def);
    ~CAudioRequest6() override;

    void OnComponentIdle() override;
    void OnSystemStop() override;

    void OnLinkConnected() override;
    int PlayerCommand(int code) override;
    int HandleNext() override;
    int HandlePrev() override;
    int HandleRemoveAll() override;
    int HandleGetAlbumArt(const char* path, const char* text1, const char* text2, int first, int pictureId) override;
    int HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t sink,
                          std::int16_t id) override;
    int HandleAddSortItem(int type, int first, int second, int index, int play) override;
    int HandleRemoveItem(int index) override;
    int HandleGetAllItems(CQMMSG* msg) override;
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

    int CurrentSongId() const { return m_nSongId.load(); }
    std::string ArtPath();

private:
    void OnReport(const CRequestZoneReport& report) override;
    void OnQueuePosition(int position);
    void OnQueueLength(int count);
    void OnArtPath(const std::string& path);
    int Ordered(const std::unique_ptr<CHTMLPage>& page, int failedLine, bool setsState);
    void StopWorker();
    static int WorkerThread(void* self);
    void RunWorker();

    std::atomic<int> m_nSongId{0};
    // The link thread's alone.
    int m_nLastQueueLength = -1;
    CQMTimer m_queueLengthTimer;

    // One edit of the playlist at a time: the link thread's reports and the worker's reads, which
    // compare before they change it.
    std::mutex m_playlistLock;
    std::mutex m_artLock;
    std::string m_artPath;

    std::mutex m_workLock;
    std::deque<std::unique_ptr<CPlayQueueWorkItem>> m_work;
    CQMEvent m_wake;
    std::atomic<bool> m_bExit{false};
    CQMThread* m_pWorker = nullptr;
};
