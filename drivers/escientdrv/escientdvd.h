#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/escientdrv/escientproc.h"
#include "varkel/audio/discgenre.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkdevice.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// The Fireball DVDM-100 movie server as the controller's disc player, its own link on TCP with
// one command awaiting its response at a time. The server's movie groups become genres of discs
// with cover pictures, scanned on the link thread; the panels' commands become Escient keys; the
// server's play status names the disc playing.
class CEscientDVD : public CDVDPlayer, public CGeneralCommThread, public CNetworkDevice, public CTraceProducer {
public:
    static constexpr int kType = 18004;
    static constexpr int kDefaultPort = 251;
    static constexpr int kLineBuffer = 2048;
    static constexpr std::uint32_t kResponseMs = 2000;
    static constexpr std::uint32_t kReconnectMs = 25;
    static constexpr std::uint32_t kIdleMs = 50;
    static constexpr int kRescanCommand = 1844;
    static constexpr int kPlayCommand = 1849;
    static constexpr int kPlayEvent = 2295;

    explicit CEscientDVD(CSystemComponentDef* def);
    ~CEscientDVD() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    void Reset() override;
    // One line of the server (without its carriage return); nonzero when it was ESCX and ended
    // the wait for a response, or none was awaited.
    int ProcessMessage(const char* line, int length);

    int ExecuteCommand(int command, int param) override;
    int CommandValid(int command) override;
    int ReadDiscInfo(CQMFile* file, int version) override;
    int WriteDiscInfo(CQMFile* file, int version) override;
    using CDVDPlayer::ReadDiscInfo;
    using CDVDPlayer::WriteDiscInfo;
    int LoadList(int genre, CQMMSG* msg) override;
    int LoadGenres(CQMMSG* msg) override;
    int GetStatus(CQMMSG* msg) override;
    CDisc* DiscInGenre(int genre, int index) override;
    int GetDVDArtwork(CDisc* disc, void* client, int sink, const CQMString& text, int width, int height) override;

    // The scanned library in place of the old one (idle thread): saved and broadcast.
    void TakeLibrary(std::vector<std::unique_ptr<CDiscGenre>> genres);
    std::string CurrentDisc() const;
    int NQueuedCommands();
    int NProcedures();
    // One link step on a connected socket: 0 ends the connection, 1 when nothing was to do,
    // 2 when something was done.
    int LinkStep(int socket);

protected:
    int ThreadProcedure() override;

private:
    void Queue(std::unique_ptr<CEscientCommand> command);
    void QueueProc(std::unique_ptr<CEscientProc> proc);
    void ParseStatus(const CEscientParser& line);
    int ReadLines(int socket, int waiting);
    int RunNext(int socket);

    std::mutex m_queueLock;
    std::deque<std::unique_ptr<CEscientCommand>> m_commandQueue;
    std::deque<std::unique_ptr<CEscientProc>> m_procedures;
    std::deque<std::unique_ptr<CEscientProc>> m_completions;
    bool m_bAwaitingResponse = false;
    CQMTimer m_responseTimer;
    CEscientProc m_sender;
    // The library, read by the core's threads while the idle thread swaps it. A replaced library
    // stays until the next swap, so that a disc a core thread still holds is not freed under it.
    mutable std::recursive_mutex m_genreLock;
    std::vector<std::unique_ptr<CDiscGenre>> m_genres;
    std::vector<std::unique_ptr<CDiscGenre>> m_retired;
    std::string m_currentDisc;
    bool m_bStatusChanged = false;
    char m_lineBuffer[kLineBuffer] = {};
    int m_nLineLength = 0;
};
