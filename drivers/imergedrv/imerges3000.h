#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/imergedrv/imerge2interface.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// One zone of a series-2 XiVA server (type 5018, its "Device ID" the zone, 1 to 4): the zone's
// play queue mirrored into the core's, the panels' library, playlist and queue requests handed
// to the link, transport sent as requests, and the server's mode, position and queue reports
// followed.
class CImergeS3000 : public CAudioSystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = CImerge2Interface::kComponentType;
    static constexpr int kZones = 4;
    static constexpr std::uint32_t kQueueNoticeMs = 5000;
    static constexpr std::uint32_t kLongQueueNoticeMs = 10000;
    static constexpr int kLongQueue = 1000;
    static constexpr std::uint32_t kRewindMs = 3500;

    explicit CImergeS3000(CSystemComponentDef* def);
    ~CImergeS3000() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;

    int HandleNext() override;
    int HandlePrev() override;
    int HandleGetAlbumArt(const char* folder, const char* artist, const char* album, int value, int mediaId) override;
    int HandleSortRequest(int type, int p1, int p2, int start, CServerClient* client, std::int16_t sink,
                          std::int16_t message) override;
    int HandleAddSortItem(int type, int p1, int p2, int index, int replace) override;
    int HandleRemoveItem(int) override { return 1; }
    int HandleRemoveAll() override;
    int HandleCreatePlaylist(const char* name, int* position) override;
    int HandleDeletePlaylist(int playlist) override;
    int HandleRenamePlaylist(int playlist, const char* name, int* position) override;
    int HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int index) override;
    int HandlePlaylistItemOperation(int playlist, int position, int operation) override;
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int position) override;
    // A queue entry's details read for the panel (4063), as the link reads them.
    int HandleGetPlaylistItem(int position, CServerClient* client, std::int16_t sink);
    CDBPlaylist* PlayQueue() override { return &m_queue; }
    std::shared_ptr<CDBQuery> FindQuery(int type, int p1, int p2) override;
    // A playlist's place in the list after it takes the name: the others before it by name.
    int RenamedPosition(int playlist, const std::string& name);

    // The link's calls: a report for the zone (the text after its header), the details of a queue
    // entry read by a play-queue query, and the subscriptions of a new connection.
    void HandleMessage(int zone, int kind, char letter, const char* text, int length);
    void UpdateNowPlaying(const NowPlayingEntry& entry);
    void ConfigureImergeUpdates();

    int Zone() const { return DeviceNetID(); }
    std::string SelectedTrack();
    void SetSelectedTrack(const std::string& id);

private:
    CImerge2Interface* Link() const;
    // The request to the zone, or a purge marker (null body); 0 without a link (deleted).
    int QueueCommand(const char* body, int forward = 0);
    // Emptied as the panels see it: no item, none active, stopped.
    void EmptyQueue();
    void HandleMode(const char* text);
    void HandleQueueReport(int kind, const char* text);

    CDBPlaylist m_queue;
    std::atomic<int> m_nQueueVersion{0};
    std::atomic<int> m_bQueueChanged{0};
    std::atomic<int> m_bQueueEmpty{0};
    std::mutex m_lock;  // the selected track and the timers: reports, panels and the link's procedures
    std::string m_selectedTrack;
    int m_nArtworkId = 0;
    int m_bFirstIdle = 1;
    CQMTimer m_playTimer;
    int m_bQueueFinished = 0;
    CQMTimer m_finishTimer;
    CQMTimer m_queueChangedTimer;
};
