#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergecoverart.h"
#include "drivers/imergedrv/imergeproc.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmtimer.h"

class CAlbumArtHandler;
class CServerClient;
class CImergeDBProc;

// The current track of a zone's play queue, as a play-queue query read it.
struct NowPlayingEntry {
    int zone = 0;
    int position = 0;
    std::string artist;
    std::string album;
    std::string title;
    int seconds = 0;
    std::string trackId;
    int mediaId = 0;
};

// The base of the XiVA links that carry queued work: one TCP connection to one server shared by
// its zone components, with a command queue, a procedure queue and the browse lists (queries)
// that the link loads on its thread and the idle pass hands to the panels.
class CImergeInterface : public CDeviceNetwork {
public:
    using QueryPtr = std::shared_ptr<CImergeDBProc>;
    // The idle service's failures before a query is given up.
    static constexpr int kMaxFailures = 6;
    // A cache-closed report this soon after the driver's own playlist creation is its own echo.
    static constexpr std::uint32_t kLibraryQuietMs = 2000;

    CImergeInterface(CDeviceInterfaceDef* def, int param1, int param2, int trimLimit);
    ~CImergeInterface() override;

    // A request (the link owns it), or null: a marker that purges the unhandled mode updates.
    virtual void QueueCommand(std::unique_ptr<CImergeCommand> request);
    virtual void QueueProc(std::unique_ptr<CImergeProc> proc);
    virtual void CacheQuery(const QueryPtr& query);
    // The query's progress is to be told; one entry per query, at the tail.
    virtual void PostQueryProgress(const QueryPtr& query);
    virtual QueryPtr FindQuery(int type, int p1, int p2);
    // Takes queries out of the cache, pending and finished lists; they live on while in use.
    virtual void DropQueries(int type);
    virtual void DropQuery(int type, int p1, int p2);
    virtual int SendCommand(int socket, CImergeCommand* request) = 0;
    virtual int ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) = 0;
    virtual void PurgeModeUpdates();
    virtual void EndPlaylistEdit() {}
    virtual void DispatchNowPlaying(NowPlayingEntry entry) = 0;
    // A panel's list request: answered from the cache, attached to the loading query, or queued
    // as a new query; a running query whose panels all moved on is told to stop.
    virtual int HandleSortRequest(int type, int p1, int p2, int start, CServerClient* client, std::int16_t sink,
                                  std::int16_t message);
    // A list of this link's generation, not yet loaded.
    virtual QueryPtr NewQuery(int type, int p1, int p2);

    // The cover-art export the server announced (read once per link).
    const CImergeCoverArtConfig& CoverArt() const { return m_coverArt; }

    // The library changes the driver makes itself: its own echoes are not told as news.
    void RestartLibraryTimer() { m_libraryChange.Restart(); }
    // Nonzero while a query or procedure runs or one waits.
    int IsBusy();
    // Sizes of the lists (tests, and the busy checks of the components).
    int NCommands();
    int NIncoming();
    int NCached();

protected:
    // One step of the link thread while nothing was received: a command, else a procedure; the
    // cover-art export while unread; one pending query. 0 ends the connection.
    int LinkPass(int socket);
    // The idle pass: each incoming message handled and deleted, each query's progress told, the
    // finished queries served and the cache trimmed.
    void ServiceIdle();
    // The side the core asks for the pictures of the delivered lists' rows.
    virtual CAlbumArtHandler* ArtHandler() = 0;
    virtual void ProcessIncoming(const CImergeResponseBuffer& message) = 0;
    void AddIncoming(const char* text, int length);
    void FlushCommands();
    // Every query but the running one discarded (that one is told to stop).
    void DiscardQueries();
    std::vector<QueryPtr> CachedQueries();
    QueryPtr CurrentQuery();
    void AddPending(const QueryPtr& query);
    std::uint32_t SinceOwnLibraryChange() const { return m_libraryChange.Elapsed(); }

private:
    void ServiceFinished();
    void TrimCache();
    void Unlink(const QueryPtr& query);

    CImergeCoverArtConfig m_coverArt;
    CQMTimer m_libraryChange;
    const int m_nTrimLimit;

    std::mutex m_commandLock;
    std::deque<std::unique_ptr<CImergeCommand>> m_commands;
    std::mutex m_procLock;
    std::deque<std::unique_ptr<CImergeProc>> m_procs;
    CImergeProc* m_pCurrentProc = nullptr;
    std::mutex m_incomingLock;
    std::deque<std::unique_ptr<CImergeResponseBuffer>> m_incoming;

    std::recursive_mutex m_queryLock;
    std::vector<QueryPtr> m_cache;
    std::vector<QueryPtr> m_pending;
    std::vector<QueryPtr> m_finished;
    std::vector<QueryPtr> m_progress;
    QueryPtr m_pCurrentQuery;
};
