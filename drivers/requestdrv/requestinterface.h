#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/requestcommand.h"
#include "drivers/requestdrv/requestcoverart.h"
#include "drivers/requestdrv/requestdbproc.h"
#include "drivers/requestdrv/requestframes.h"
#include "varkel/audio/albumarthandler.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CAudioShare;
class CRequestZone;
class CServerClient;

// The share of the house's library of that name, or null.
CAudioShare* FindShareNamed(const std::string& name);

// The link to one ReQuest F.Series server: found on the network by the UDP roll call, held on its
// TCP control port, which carries the zones' command bytes out (one per step) and the server's
// frames in. For firmware 2 and 4 it registers the server's music share with the core; for
// firmware 6 it reads the library over the server's web interface with queued queries and
// fetches cover pictures, run one per step on its comm thread.
class CRequestInterface : public CDeviceNetwork, public CQMCritical, public CAlbumArtHandler {
public:
    static constexpr int kInterfaceId = 23;
    static constexpr int kZoneTypeF = 5014;
    static constexpr int kZoneType6 = 5022;
    static constexpr int kControlPort = 3663;
    static constexpr std::uint32_t kPassMs = 50;
    static constexpr std::uint32_t kSilenceMs = 12000;
    static constexpr std::uint32_t kKeepAliveMs = 8000;
    static constexpr int kGenerationVersion = 258;
    static constexpr int kMaxFailures = 5;
    static constexpr int kCacheLimit = 100;

    explicit CRequestInterface(CDeviceInterfaceDef* def);
    ~CRequestInterface() override;

    int CanAccept(int typeId) override;
    int ReadClientData(CQMFile* file, int version) override;
    int WriteClientData(CQMFile* file, int version) override;
    void UnInstall();
    void OnInterfaceIdle() override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int index) override;
    int Run() override;
    int LinkKind() override { return 2; }

    // The zones' side.
    void QueueCommand(std::unique_ptr<CRequestCommand> command);
    void ClearCommands();
    int NQueuedCommands();
    // Milliseconds since a command with that zone byte went out; 0 outside 0xF1 to 0xF4.
    std::uint32_t ZoneCommandAge(int zone);
    int Generation();
    int ShareID();
    std::string ServerName();
    std::string DiskFolder();

    // The library: a panel's sort request (0 below firmware 6).
    int ServeSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1, std::int16_t s2);
    std::shared_ptr<CReQuestDBProc> FindProcedure(int type, int p1, int p2);
    void AddProcedure(const std::shared_ptr<CReQuestDBProc>& query);
    void QueueCoverArt(std::unique_ptr<CReQuestGetCoverArt> proc);
    void PostProgress(const std::shared_ptr<CReQuestDBProc>& query);
    void ClientGone(const CServerClient* client);
    int NProcedures();
    bool IsPending(const std::shared_ptr<CReQuestDBProc>& query);

    // The album-art side: the cover-art folder and file names of a row's entry (null: none), and
    // the fetch of its picture for a waiting panel.
    std::string ArtistName(int index, const CDBQueryData* record);
    std::string AlbumName(int index, const CDBQueryData* record);
    std::string FileName(int index, const CDBQueryData* record);
    void GetAlbumArt(const std::string& path, int index, const CDBQueryData* record, std::unique_ptr<CCoverClient> client);

    // The first folder of the named server's music share that holds music (empty: none).
    static std::string FindDiskFolder(const std::string& server);

    // The server's web interface: "a.b.c.d" of the bridge's address (empty without one) and port.
    std::string ServerAddress();
    int WebPort();

    // One pass of the link's loop and one service step on the socket, for the loop and the tests.
    void Pass(int& socket);
    int ServiceStep(int socket);
    // Runs the roll call once: nonzero when the bridge's server answered.
    int Discover();
    // Runs the next procedure as the service step does: its result.
    int RunProcedure(int socket);

private:
    using QueryList = std::vector<std::shared_ptr<CReQuestDBProc>>;

    void CloseSocket(int& socket);
    void Connect(int& socket);
    void QueueKeepAlive();
    int SendNext(int socket);
    void Dispatch(const std::uint8_t* frame, int length);
    std::vector<CRequestZone*> Zones();
    int FindOrAddShare();
    void RemoveShare();
    std::string ShareNameFor(int generation, const std::string& server) const;
    void FinishQueries();
    void TrimCache();
    void TakeOut(const std::shared_ptr<CReQuestDBProc>& query);

    CRequestFrames m_frames;
    std::deque<std::unique_ptr<CRequestCommand>> m_commands;
    CQMTimer m_receiveTimer;
    CQMTimer m_keepAliveTimer;
    CQMTimer m_zoneTimers[4];
    bool m_bConnected = false;

    std::string m_serverName;
    std::string m_diskFolder;
    int m_nShareID = -1;
    int m_nGeneration = 6;

    QueryList m_all;
    QueryList m_pending;
    QueryList m_finished;
    QueryList m_progress;
    std::deque<std::unique_ptr<CReQuestGetCoverArt>> m_coverArt;
    std::shared_ptr<CReQuestDBProc> m_pCurrent;
    CQMCritical m_progressLock;
};
