#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/escientdrv/escientgroups.h"
#include "drivers/escientdrv/escientquery.h"
#include "varkel/audio/albumarthandler.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkdevice.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// The Fireball E-120 and FP1 music servers: a media system that plays by itself and is its own
// link on TCP. The panels' transport and play requests become Escient key and play commands; the
// server's groups of titles become the browse lists (artists, albums, playlists, tracks), loaded
// on demand on the link thread and cached in a file; the server's play status keeps the
// now-playing list, the track playing and its picture.
class CEscientMP3 : public CAudioSystem,
                    public CGeneralCommThread,
                    public CNetworkDevice,
                    public CTraceProducer,
                    public CQMCritical,
                    public CAlbumArtHandler {
public:
    static constexpr int kE120 = 5011;
    static constexpr int kFP1 = 5019;
    static constexpr int kRadioService = 1005;
    static constexpr int kDefaultPort = 251;
    static constexpr int kLineBuffer = 4096;
    static constexpr int kCacheFormat = 369;
    static constexpr int kVersionGroup = 170;
    static constexpr std::uint32_t kGroupRetryMs = 2500;
    static constexpr std::uint32_t kPollMs = 10000;
    static constexpr std::uint32_t kReconnectMs = 25;
    static constexpr std::uint32_t kIdleMs = 50;
    static constexpr int kReady = 3000;
    static constexpr int kNotReady = 3002;
    // The artwork numbers of a radio station, and of an album the server's lists do not hold.
    static constexpr int kRadioArt = 0xFFFFFFF;

    explicit CEscientMP3(CSystemComponentDef* def);
    ~CEscientMP3() override;

    // The query cache: "C:\QUILLMONT\ESCIENT<id>.DAT".
    std::string FileName() const;
    int ConnectionType() override { return 2; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int id) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    // One line of the server (without its carriage return).
    int ProcessMessage(const char* line, int length);

    int SupportsServiceType(int id) const override { return id == kRadioService ? 1 : 0; }
    int PlayerCommand(int code) override;
    int HandlePrev() override;
    int HandleGetAlbumArt(const char* folder, const char* text1, const char* text2, int first, int title) override;
    int HandleSortRequest(int type, int a, int b, int n, CServerClient* client, std::int16_t sink,
                          std::int16_t id) override;
    int HandleAddSortItem(int type, int a, int b, int n, int) override;
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int index) override;
    CDBPlaylist* PlayQueue() override { return &m_nowPlaying; }
    std::shared_ptr<CDBQuery> FindQuery(int type, int a, int b) override;
    void ClientGone(CServerClient* client) override;

    CDBPlaylist& NowPlaying() { return m_nowPlaying; }
    // The known query of the list, and the same only once it has finished.
    std::shared_ptr<CQueryDBProc> KnownQuery(int type, int a, int b) const;
    std::shared_ptr<CQueryDBProc> FinishedQuery(int type, int a, int b) const;
    CQueryGroupsProc& MusicGroups() { return m_musicGroups; }
    CQueryGroupsProc& AllTrackGroups() { return m_allTrackGroups; }
    CQueryGroupsProc& RadioGroups() { return m_radioGroups; }
    int SelectedGroup() const { return m_nSelectedGroup; }
    void QueueCommand(std::unique_ptr<CEscientCommand> command);
    int NQueuedCommands();
    // A radio group's stations loaded on the link, completed on the idle thread.
    void QueueRadioLoad(std::unique_ptr<CEscientProc> load);
    // The station played, and remembered for its picture.
    void PlayRadio(int group, int station);
    void ForgetRadioStation();

    // One link step on a connected socket: 0 ends the connection, 1 when nothing was to do,
    // 2 when something was done.
    int LinkStep(int socket);

protected:
    int ThreadProcedure() override;

private:
    void QueueKey(int code);
    void Queue(int messageClass, int code, int field);
    void CancelRunningQuery();
    void ParseStatus(const CEscientParser& line);
    void PlayStatus(const CEscientParser& line);
    // The album's track list as the now-playing list; its title number out.
    bool LoadAlbumPlaylist(const std::string& artist, const std::string& album, int* titleNumber);
    void ResetDatabase();
    // Every query dropped; the one the link runs is left to end its run and go on the idle thread.
    void DiscardQueries();
    void LoadQueryCache();
    void SaveQueryCache();
    int Greet(int socket);
    int ReadLines(int socket);
    void LoadGroupLists(int socket);
    int RunQueued(int socket);
    // Whether a radio load was waiting (and ran).
    bool RunRadioLoad(int socket);
    void CompleteRadioLoads();
    std::optional<GroupEntry> GroupFor(int type) const;
    std::shared_ptr<CQueryDBProc> FindLocked(int type, int a, int b) const;

    int m_nType;
    std::mutex m_queueLock;
    std::deque<std::unique_ptr<CEscientProc>> m_commandQueue;
    std::deque<std::unique_ptr<CEscientProc>> m_artQueue;
    std::deque<std::unique_ptr<CEscientProc>> m_radioLoads;
    std::deque<std::unique_ptr<CEscientProc>> m_finishedRadioLoads;
    int m_nRadioGroup = -1;
    int m_nRadioStation = -1;
    mutable std::recursive_mutex m_queryLock;
    std::vector<std::shared_ptr<CQueryDBProc>> m_allQueries;
    std::deque<std::shared_ptr<CQueryDBProc>> m_pendingQueries;
    std::vector<std::shared_ptr<CQueryDBProc>> m_finishedQueries;
    std::shared_ptr<CQueryDBProc> m_runningQuery;
    char m_lineBuffer[kLineBuffer] = {};
    int m_nLineLength = 0;
    CQueryGroupsProc m_musicGroups{1};
    CQueryGroupsProc m_allTrackGroups{91};
    CQueryGroupsProc m_radioGroups{3};
    CQMTimer m_groupRetry;
    bool m_bGroupFailed = false;
    int m_nSelectedGroup = 0;
    std::string m_lastArtist, m_lastAlbum, m_lastTrack;
    CDBPlaylist m_nowPlaying;
    CQMTimer m_pollTimer;
    int m_nReadyMode = 255;
};
