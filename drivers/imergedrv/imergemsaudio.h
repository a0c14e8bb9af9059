#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "drivers/imergedrv/imergemsinterface.h"
#include "drivers/imergedrv/imergemsplayer.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/traceproducer.h"

class CPlayQueueWorkItem;
class CQMThread;
struct CImergeExchangeResult;

// One zone of a third-generation XiVA server as a music source (type 5021, its "Device ID" the
// zone, 1 to 8): it follows the zone's play state and cursor from the link's messages into its
// copy of the zone's play queue, sends transport and infra-red keys on its own link, leaves
// browsing, playlists and art to the server link, and runs the slow play-queue edits on its
// "PlayQueue" thread one at a time.
class CImergeMSAudio : public CAudioSystem, public CBridgeClient, public CTraceProducer, public CImergeMSPlayer {
public:
    static constexpr int kType = CImergeMSInterface::kAudioType;
    static constexpr int kZones = 8;
    // An item's key: the selection's number in the high half, the track's within it in the low.
    static constexpr int kKeyShift = 16;

    explicit CImergeMSAudio(CSystemComponentDef* def);
    ~CImergeMSAudio() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnPostSystemInit() override { FindServer(); }
    // The worker ends before the core waits for its threads.
    void OnSystemStop() override { StopWorker(); }
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    int ExecuteCommand(int command) override;

    int HandleNext() override;
    int HandlePrev() override;
    int HandleGetAlbumArt(const char* file, const char* artist, const char* album, int value, int mediaId) override;
    int HandleSortRequest(int type, int p1, int p2, int start, CServerClient* client, std::int16_t sink,
                          std::int16_t message) override;
    int HandleAddSortItem(int type, int p1, int p2, int index, int replace) override;
    int HandleRemoveItem(int index) override;
    int HandleRemoveAll() override;
    int HandleCreatePlaylist(const char* name, int* position) override;
    int HandleDeletePlaylist(int playlist) override;
    int HandleRenamePlaylist(int playlist, const char* name, int* position) override;
    int HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int index) override;
    int HandlePlaylistItemOperation(int playlist, int position, int operation) override;
    int HandleGetAllItems(CQMMSG* msg) override;
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int index) override;
    CDBPlaylist* PlayQueue() override { return &m_queue; }
    std::shared_ptr<CDBQuery> FindQuery(int type, int p1, int p2) override;

    // What the link asks of its players.
    Kind PlayerKind() const override { return Kind::kAudio; }
    void OnImergeMessage(int zone, int kind, char letter, const char* text, int length) override {
        HandleImergeMessage(zone, kind, letter, text, length);
    }
    void OnImergeConnect() override;
    void SetModeOn(int on) override { SetAudioMode(on); }
    void OnLinkModeChanged(int) override { FindServer(); }

    // The zone's messages from the link: the whole line, or the items after its header.
    void HandleImergeMessage(int zone, int kind, char letter, const char* text, int length);
    void SetAudioMode(int on);
    // The zone's AV mode on the own link (0 none, 1 audio, 2 video).
    void SetAVMode(int mode);
    int AudioMode() const { return m_bAudioMode; }
    void FindServer();
    CImergeMSInterface* ServerLink() const { return m_pServer; }
    CImergeMSInterface* OwnLink() const;
    int Zone() const { return DeviceNetID(); }
    int SelectionNumber() const { return m_nSelection; }
    int TrackNumber() const { return m_nTrack; }
    void SetCursor(int selection, int track) {
        m_nSelection = selection;
        m_nTrack = track;
    }
    // The play-queue item with that key and its index.
    std::optional<std::pair<int, CDBPlaylistItem>> FindItemByKey(int key) const;

    // The play-queue work: a new read cancels the reads still waiting; the thread is woken.
    void QueueWorkItem(std::unique_ptr<CPlayQueueWorkItem> item);
    void CancelWorkItems();
    int NWorkItems();
    // Every change of the play queue's items is made under this lock.
    std::recursive_mutex& PlayQueueLock() { return m_queueLock; }

    // The worker's side: one exchange on the own link, waited for up to waitMs (0 without an own
    // link, without a reply in time, or while the component goes); a pause that ends early (true)
    // when the component goes.
    int Exchange(std::unique_ptr<CImergeCommand> request, std::uint32_t waitMs, std::string* reply);
    bool Pause(std::uint32_t ms);
    bool Stopping() const { return m_bStop; }

private:
    // The request to the zone (or to the server, zone 0) on the own link; 0 without one.
    int QueueOnOwnLink(int zone, const std::string& body);
    void HandleWatch(const char* text);
    void HandleQueueUpdate(int zone, const char* text, int pos, int tag);
    void QueueRead();
    void NameTrace();
    void StopWorker();
    static int WorkerThread(void* component);
    void RunWorker();

    CDBPlaylist m_queue;
    mutable std::recursive_mutex m_queueLock;
    std::mutex m_workLock;
    std::deque<std::unique_ptr<CPlayQueueWorkItem>> m_work;
    int m_nNotifiedId = 0;
    std::atomic<int> m_bAudioMode{0};
    std::atomic<int> m_nSelection{-1};
    std::atomic<int> m_nTrack{-1};
    std::atomic<CImergeMSInterface*> m_pServer{nullptr};
    std::atomic<int> m_bFirstConnect{1};
    std::atomic<bool> m_bStop{false};
    CQMEvent m_wake{false, false};
    CQMEvent m_stopEvent{true, false};
    std::mutex m_exchangeLock;
    std::shared_ptr<CImergeExchangeResult> m_pWaiting;
    CQMThread* m_pThread = nullptr;
};
