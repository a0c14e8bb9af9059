#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/imergedrv/imergemsinterface.h"
#include "drivers/imergedrv/imergemsplayer.h"
#include "drivers/imergedrv/imergeproc.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CDisc;
class CDiscGenre;
class CQMThread;
struct CImergeExchangeResult;

// One zone of a third-generation XiVA server as the house's disc player (type 18016, its "Device
// ID" the zone, 1 to 8): it answers the panels' genre, film-list and status requests from the film
// library that the server link holds for all movie players, sends transport and infra-red keys on
// its own link, follows the zone's play queue and play state, and reads the library anew on its
// "LYFScan" thread.
class CImergeMSDVD : public CDVDPlayer, public CBridgeClient, public CTraceProducer, public CImergeMSPlayer {
public:
    static constexpr int kType = CImergeMSInterface::kMovieType;
    static constexpr int kZones = 8;
    static constexpr int kNoFilm = 1000;
    static constexpr int kPaused = 1004;
    static constexpr int kEventLibraryChanged = 2276;
    static constexpr int kEventFirstAspect = 2290;
    static constexpr int kEventPlayFilm = 2295;
    static constexpr std::uint32_t kRescanAfterMs = 60000;
    static constexpr std::uint32_t kFirstPageMs = 15000;
    static constexpr std::uint32_t kNextPageMs = 12000;

    explicit CImergeMSDVD(CSystemComponentDef* def);
    ~CImergeMSDVD() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentInit() override;
    void OnPostSystemInit() override;
    // A running scan ends before the core waits for its threads.
    void OnSystemStop() override { StopScan(); }
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    int ExecuteCommand(int command, int argument) override;
    int CommandValid(int command) override;
    int ReadDiscInfo(CQMFile* file, int version) override;
    int WriteDiscInfo(CQMFile* file, int version) override;
    int LoadList(int genre, CQMMSG* msg) override;
    int LoadGenres(CQMMSG* msg) override;
    int GetStatus(CQMMSG* msg) override;
    CDisc* DiscInGenre(int genre, int disc) override;
    // The film at that index of "All Movies", which holds every film.
    CDisc* Disc(int index) override { return DiscInGenre(0, index); }
    int GetDVDArtwork(CDisc* disc, void* client, int sink, const CQMString& name, int, int) override;
    using CDVDPlayer::LoadList;
    using CDVDPlayer::ReadDiscInfo;
    using CDVDPlayer::WriteDiscInfo;

    // What the link asks of its players.
    Kind PlayerKind() const override { return Kind::kMovie; }
    void OnImergeMessage(int zone, int kind, char letter, const char* text, int length) override {
        HandleUpdate(zone, kind, letter, text, length);
    }
    void SetModeOn(int on) override { SetVideoMode(on); }
    void OnLinkModeChanged(int) override { FindServer(); }

    void HandleUpdate(int zone, int kind, char letter, const char* text, int length);
    void SetVideoMode(int on);
    int VideoMode() const { return m_bVideoMode; }
    void FindServer();
    CImergeMSInterface* ServerLink() const { return m_pServer; }
    CImergeMSInterface* OwnLink() const;
    int Zone() const { return DeviceNetID(); }
    int Status() const { return m_nStatus; }
    void SetStatus(int status) {
        m_nStatus = status;
        m_bStatusChanged = 1;
    }
    std::string CurrentDiscGUID() const;
    void SetCurrentDiscGUID(const std::string& guid);
    int RescanRequested() const { return m_bRescan; }
    bool ScanRunning() const { return m_pScan != nullptr; }

    // The film library as it stands now (null without a server link or a library); every genre
    // and film of it stays while the list is held.
    std::shared_ptr<CImergeMSInterface::FilmLibrary> Library() const;
    CDiscGenre* GenreAt(const CImergeMSInterface::FilmLibrary* library, int index) const;
    static CDisc* DiscByGUID(const CImergeMSInterface::FilmLibrary* library, const std::string& guid);
    static int DiscIndexInGenre(const CDiscGenre& genre, const std::string& guid);
    void RegisterAspectEvent(const CDisc& disc);

    // The library scan (imergemsdvdscan.cpp).
    void StartScan();
    static int ScanThread(void* player);
    static CDiscGenre* FindOrAddGenre(const CQMString& name, CImergeMSInterface::FilmLibrary* list, CTraceProducer& trace);
    static void AddDiscToGenre(CDiscGenre* genre, const std::string& name, const std::string& guid, const std::string& muid,
                               const std::string& aspect, int number, CTraceProducer& trace);
    static int AspectRatioCode(const std::string& text, CTraceProducer& trace);

private:
    void NameTrace();
    void LibraryChanged();
    void HandleQueueReport(const struct VideoReport& report);
    void HandlePlayState(const std::string& state);
    // The request to the zone (or to the server, zone 0) on the own link; 0 without one.
    int QueueOnOwnLink(int zone, const char* sender, const std::string& body);
    void SetAVMode(int mode);
    // Keeps the library a reader was handed until the next read, so the disc pointers the core
    // was given stay valid meanwhile.
    std::shared_ptr<CImergeMSInterface::FilmLibrary> HeldLibrary();
    void StopScan();
    void RunScan();
    // One request of the scan on the server link and its reply, waited for up to waitMs; false on
    // time-out or abort.
    bool ScanExchange(CImergeMSInterface& server, const std::string& body, bool update, std::uint32_t waitMs,
                      std::string& reply);
    // Files the films of one page (those before a line cut short among them); the page's number.
    int FileFilms(const std::string& page, CImergeMSInterface::FilmLibrary& list);
    void FetchCovers(CImergeMSInterface& server, const CImergeMSInterface::FilmLibrary& list);

    std::atomic<int> m_nStatus{kNoFilm};
    std::atomic<int> m_bVideoMode{0};
    std::atomic<CImergeMSInterface*> m_pServer{nullptr};
    mutable std::mutex m_guidLock;
    std::string m_currentGuid;
    std::mutex m_heldLock;
    std::shared_ptr<CImergeMSInterface::FilmLibrary> m_held;
    CQMTimer m_scanTimer;
    std::atomic<int> m_bStatusChanged{0};
    std::atomic<int> m_bRescan{0};
    CQMThread* m_pScan = nullptr;
    std::atomic<int> m_bScanFinished{0};
    std::atomic<int> m_bScanAbort{0};
    std::mutex m_waitLock;
    std::shared_ptr<CImergeExchangeResult> m_pWaiting;
};

// Plays one film on a zone: its GUID replaces the zone's play queue, then play. It keeps the
// film's GUID and the player's id, not pointers, since either may go while it waits in the queue.
class CImergePlayDiscProc : public CImergeProc {
public:
    CImergePlayDiscProc(std::string guid, int playerId, int zone) : m_guid(std::move(guid)), m_nPlayer(playerId), m_nZone(zone) {}
    int DoProc(CImergeInterface* link, int socket) override;

private:
    std::string m_guid;
    int m_nPlayer;
    int m_nZone;
};

// Fetches one film's cover on the server link; the library it came from is held meanwhile.
class CImergeGetDVDArtProc : public CImergeProc {
public:
    CImergeGetDVDArtProc(std::shared_ptr<CImergeMSInterface::FilmLibrary> library, const CDisc& disc, int playerId)
        : m_library(std::move(library)), m_disc(disc), m_nPlayer(playerId) {}
    int DoProc(CImergeInterface* link, int socket) override;

private:
    std::shared_ptr<CImergeMSInterface::FilmLibrary> m_library;
    const CDisc& m_disc;
    int m_nPlayer;
};
