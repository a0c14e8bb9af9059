#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/russounddrv/sms3job.h"
#include "drivers/russounddrv/sms3query.h"
#include "drivers/russounddrv/sms3receiver.h"
#include "drivers/russounddrv/xmlpage.h"
#include "varkel/audio/albumarthandler.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CServerClient;
class CSMS3Stream;

// The Russound SMS3 media server on one TCP connection (port 9000 unless the house says
// otherwise): both sides exchange small XML documents, each followed by the byte 17 hex. The link
// runs its own connection loop on its comm thread, where it loads the browse lists (queries) and
// runs its jobs; the idle loop hands the loaded lists to the panels and takes the documents the
// server sent.
class CSMS3Interface : public CDeviceNetwork, public CQMCritical, public CAlbumArtHandler {
public:
    static constexpr int kInterfaceId = 22;
    static constexpr int kStreamType = 5013;
    static constexpr int kDefaultPort = 9000;
    static constexpr std::uint32_t kSilenceMs = 300000;
    static constexpr std::uint32_t kPingMs = 30000;
    static constexpr std::uint32_t kReplyWaitMs = 30000;
    static constexpr std::uint32_t kPauseMs = 50;
    static constexpr std::uint32_t kCacheMs = 300000;
    static constexpr std::uint32_t kHoldOffMs = 250;
    static constexpr std::uint32_t kMoveGatherMs = 1000;
    static constexpr int kMaxRetries = 5;
    // Records to the panels: the playlists changed (broadcast), a list's loading progress.
    static constexpr std::int16_t kPlaylistsChanged = 4001;
    static constexpr std::int16_t kProgress = 4010;

    explicit CSMS3Interface(CDeviceInterfaceDef* def);
    ~CSMS3Interface() override;

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int Run() override;
    int LinkKind() override { return 2; }

    // Services of the streams.
    // A document for the server; the link owns it from now on.
    void PostPage(std::unique_ptr<CXMLPage> page);
    // Nonzero while a list or job runs, any list waits, or more than one document waits to go out.
    int IsBusy();
    CSMS3Stream* StreamById(int id);
    std::string QueuePlaylistId();
    int TrackTotal();
    int PlaylistTotal();
    int HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1, std::int16_t s2);
    int PlaySelection(const std::string& stream, int type, int p1, int p2, int item, int replace);
    int CreatePlaylist(const std::string& name, int* position);
    int DeletePlaylist(int index);
    int RenamePlaylist(int index, const std::string& name);
    int AddToPlaylist(int playlist, int type, int p1, int p2, int item);
    int PlaylistItemOperation(int playlist, int item, int operation);
    void GetAlbumArt(CSMS3Stream* stream, const std::string& file, int requestId, const std::string& first,
                     const std::string& second, const std::string& path);

    // Services of the lists and jobs, on the comm thread.
    // Sends the document (declaration, elements, the byte 17) and waits for the reply whose
    // "Type" is type; null when the send failed or no reply came.
    std::unique_ptr<CXMLPage> Ask(int socket, const CXMLPage& page, std::string_view type);
    // The cached list, or one made and loaded now on the socket; null when that failed.
    std::shared_ptr<CSMS3Query> ParentQuery(int type, int p1, int p2, int socket);
    void AddProgress(const std::shared_ptr<CSMS3Query>& query);
    void SetTrackTotal(int total);
    // A new playlist total drops the lists of playlists and their songs, all but the list that
    // has just read it.
    void SetPlaylistTotal(int total, const CSMS3Query* fresh = nullptr);
    void SetQueuePlaylistId(const std::string& id);
    std::string PendingPlaylistName();

    // The cached list of the key, or null (the panels' rows come from it).
    std::shared_ptr<CSMS3Query> FindQuery(int type, int p1, int p2);
    // The panel waits for no list any more.
    void ClientGone(const CServerClient* client);

private:
    using QueryList = std::vector<std::shared_ptr<CSMS3Query>>;

    int Step(int socket);
    int RunNextQuery(int socket);
    void RunNextJob(int socket);
    int SendNextPage(int socket);
    void HandleDocument(const std::string& text);
    void TraceLines(const char* format, const std::string& text);
    std::unique_ptr<CXMLPage> WaitReply(int socket, std::string_view type);
    void CloseSocket(int& socket);
    void AddJob(std::unique_ptr<CSMS3Job> job);

    void TakeReceived();
    void FinishQueries();
    void SendProgress();
    void DropAged();
    void TakeOut(const std::shared_ptr<CSMS3Query>& query);
    void TakeOutPlaylists(const CSMS3Query* keep = nullptr);
    void TakeOutPlaylistSongs(int playlist);
    void BroadcastPlaylistsChanged();
    void HoldOff();
    // The playlist of the index, or the song of a playlist's list, or null.
    std::unique_ptr<CDBQueryData> Playlist(int index);
    std::unique_ptr<CDBQueryData> PlaylistSong(int playlist, int item);
    void SendMove();

    CSMS3Receiver m_receiver;
    CQMTimer m_linkTimer;
    std::deque<std::unique_ptr<CXMLPage>> m_received;
    std::deque<std::unique_ptr<CXMLPage>> m_outgoing;
    std::deque<std::unique_ptr<CSMS3Job>> m_jobs;
    QueryList m_cache;
    QueryList m_pending;
    QueryList m_finished;
    QueryList m_progress;
    std::shared_ptr<CSMS3Query> m_pCurrentQuery;
    CSMS3Job* m_pCurrent = nullptr;
    int m_bStartUp = 0;
    CQMTimer m_pingTimer;
    CQMTimer m_holdOffTimer;
    std::uint32_t m_nHoldOffMs = 0;
    int m_nTrackTotal = 0;
    int m_nPlaylistTotal = 0;
    std::string m_queuePlaylistId;
    std::string m_pendingPlaylistName;

    CQMCritical m_moveLock;
    CQMTimer m_moveTimer;
    int m_nMovePlaylist = -1;
    int m_nMoveItem = -1;
    int m_nMoveOffset = 0;
};
