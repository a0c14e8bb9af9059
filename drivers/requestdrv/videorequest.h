#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "drivers/requestdrv/videorequestframes.h"
#include "varkel/audio/discgenre.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/networkcommthread.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CQMThread;

// The VideoReQuest movie server as the house's disc player (type 18010), its own link on TCP
// port 3663 unless the house names another. Panel commands become remote-control key frames;
// a film is played by walking the server's on-screen film list, six films a page, with paced
// keys; the server reports the title and the play state on the same connection. The film
// library is read from the server's catalogue service (HTTP, the "CataloguePort" setting) on the
// "VReqScan" thread, with a cover picture for each film.
class CVideoRequest : public CDVDPlayer, public CNetworkCommThread {
public:
    static constexpr int kType = 18010;
    static constexpr int kDefaultPort = 3663;
    static constexpr const char* kCataloguePortSetting = "CataloguePort";
    static constexpr int kDefaultCataloguePort = 2992;
    static constexpr int kPlayCommand = 1849;
    static constexpr int kPlayEvent = 2295;
    static constexpr int kNoConnection = 1000;
    static constexpr int kFilmsPerPage = 6;
    static constexpr std::uint32_t kPassMs = 50;
    static constexpr std::uint32_t kRescanAfterTextMs = 150000;

    explicit CVideoRequest(CSystemComponentDef* def);
    ~CVideoRequest() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetSetting(const std::string& name, const std::string& text) override {
        return CSystemComponent::SetSetting(name, text);
    }
    int GetConfig(CQMMSG* msg) override { return CSystemComponent::GetConfig(msg); }
    void OnPostSystemInit() override { m_bScanRequested = 1; }
    // A running scan ends before the core waits for its threads.
    void OnSystemStop() override { StopScan(); }
    void RegisterEventServer() override;

    int ExecuteCommand(int command, int argument) override;
    int CommandValid(int command) override;
    int ReadDiscInfo(CQMFile* file, int version) override;
    int WriteDiscInfo(CQMFile* file, int version) override;
    using CDVDPlayer::LoadList;
    using CDVDPlayer::ReadDiscInfo;
    using CDVDPlayer::WriteDiscInfo;
    int LoadList(int genreIndex, CQMMSG* msg) override;
    int LoadGenres(CQMMSG* msg) override;
    int GetStatus(CQMMSG* msg) override;
    // The film at that index of the genre at that index; null when there is none.
    CDisc* DiscInGenre(int genreIndex, int discIndex) override;
    // A film without a cover picture is shown on a black one with its name.
    int NeedsDefaultPicture() override { return 1; }

    int Run() override;
    // One pass of receiving, parsing and sending on the socket: 0 when the connection failed.
    int ServiceConnection(int socket);
    // One frame from the server; 0 for one shorter than 8 bytes.
    int ProcessMessage(const std::uint8_t* frame, int length);
    // Queues the frames that walk the server's film list to the film and play it.
    int PlayDisc(const CDisc& film);

    void AddCommand(const CVideoRequestCommand& command);
    int NQueuedCommands() { return m_commands.Count(); }
    int TotalDiscs();
    int PlayStatus();
    CQMString ActiveTitle();
    int ScanRunning() const { return m_pScanThread != nullptr; }
    int ScanAborting() const { return m_bScanAbort; }

    // The library scan (videorequestscan.cpp).
    void StartScan();
    static int ScanThread(void* component);
    void ScanMovies();
    void FetchCoverArt(CDisc& film);
    static CDiscGenre* FindGenreByNumber(int number, const std::vector<std::unique_ptr<CDiscGenre>>& genres);
    // The catalogue service's address text: the server's address and the catalogue port.
    std::string CatalogueHost() const;

private:
    using Library = std::vector<std::unique_ptr<CDiscGenre>>;

    // The library handed over whole: the one it replaces is kept until the next replacement, so
    // that a film a core thread took from it stays whole while it is used.
    void Publish(Library& genres, int films);
    void SetStatus(int status);
    void StopScan();
    void Pass(int& socket);
    int Receive(int socket, int waiting);
    int SendNext(int socket);

    std::mutex m_libraryLock;
    Library m_genres;
    Library m_retired;
    int m_nTotalDiscs = 0;
    CQMString m_activeTitle;  // and the base's play mode, under m_libraryLock

    std::atomic<int> m_bStatusChanged{0};
    std::atomic<int> m_bTextSeen{0};
    CQMTimer m_textTimer;
    std::atomic<int> m_bScanRequested{0};
    CQMThread* m_pScanThread = nullptr;  // the comm thread's, and the destructor's
    std::atomic<int> m_bScanFinished{0};
    std::atomic<int> m_bScanAbort{0};
    // The scan thread's: the catalogue service's address text and the header of its requests.
    std::string m_hostText;
    std::string m_httpHeader;

    CVideoRequestBuffer m_rx;
    CPacedQueue<CVideoRequestCommand> m_commands;
    bool m_bConnected = false;
};
