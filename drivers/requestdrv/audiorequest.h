#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "drivers/requestdrv/requestcommand.h"
#include "drivers/requestdrv/requestframes.h"
#include "drivers/requestdrv/requestplayerstates.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/networkcommthread.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

struct CRollCallReply;
struct CRequestZoneReport;

// A ReQuest Fusion, Nitro or Tera server, its own link: found by the roll call (one such
// component at a time asks), held on the control port the server announces, which takes the
// command bytes without zone bytes. The server's "MP3s" folder is a plain share of the house's
// library; the core's play list plays it, each track sent to the server as its file. The server's
// transport, times and volume reach the core, and what it did by itself the stream source.
class CAudioRequest : public CAudioSystem, public CNetworkCommThread, public CQMCritical, public CRequestPlayerStates {
public:
    static constexpr int kType = 5006;
    static constexpr int kZoneByte = 0xFF;
    static constexpr int kReceiveBytes = 1000;
    static constexpr std::uint32_t kRetryMs = 1000;
    static constexpr std::uint32_t kPassMs = 50;
    // A track's end this soon after the next file was sent starts that file.
    static constexpr std::uint32_t kRestartMs = 5000;
    static constexpr int kNameVersion = 34;

    explicit CAudioRequest(CSystemComponentDef* def);
    ~CAudioRequest() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetSetting(const std::string& name, const std::string& text) override {
        return CAudioSystem::SetSetting(name, text);
    }
    void OnComponentInit() override;
    void OnComponentIdle() override;
    int SetVolume(int level) override;
    int PlayerCommand(int code) override;
    void NotifyTrackChanged() override;
    int GetPlayerState(int* state, int* volume) override;
    int IsTrackDone() override { return m_bTrackDone.load() ? 1 : 0; }
    int MinBufferOK() override { return 1; }
    int NormBufferOK() override { return 1; }
    int NormBufferPct() override { return 100; }
    int PreBufferPct() override { return 100; }
    int Run() override;

    // One pass of the thread body; the roll call (nonzero when a server was taken); the
    // connection to it; one service step on it.
    void Pass();
    int Discover();
    int ConnectServer();
    void ServiceStep();
    // Bytes from the server into the receive buffer, each whole frame handed on.
    void Receive(const std::uint8_t* bytes, int n);
    void ProcessMessage(const std::uint8_t* frame, int length);
    // Queues the file command of a track of the server's share by its network path: 1 when
    // queued, 0 for no network path, -1 for one too long for the command.
    int QueueFile(const std::string& networkPath);

    std::string ServerName();
    std::string DiskFolder();
    // The address of the server taken ("" before one is).
    std::string ServerAddress();
    bool IsConnected();
    int NQueuedCommands();
    int PlayerState() const { return m_nPlayerState.load(); }
    int PendingAction() const { return m_nPending.load(); }
    int ReceivedCount() const { return m_frames.Count(); }
    // Whether a component of this kind runs its roll call now.
    static bool Discovering() { return s_discovering.load(); }

private:
    bool TakeReply(const CRollCallReply& reply, std::uint32_t sender, const std::string& senderText);
    bool AcceptedSender(std::uint32_t sender) const;
    bool AddressInUse(const std::string& address);
    void Disconnect();
    void LinkError();
    void Queue(std::unique_ptr<CRequestCommand> command);
    void Send(int a, int b);
    void Send(int a, int b, int c);
    bool SendHead();
    void OnTransport(int state);
    void CheckShare();
    void ServerAction();

    static std::atomic<bool> s_discovering;

    std::string m_serverName;
    std::string m_diskFolder;
    std::string m_serverAddress;
    int m_nSocket = -1;
    std::atomic<bool> m_bConnected{false};
    std::atomic<bool> m_bShareCheck{false};
    CRequestFrames m_frames{kReceiveBytes};
    std::deque<std::unique_ptr<CRequestCommand>> m_commands;
    CQMTimer m_commandTimer;
    CQMTimer m_queueTimer;
    std::atomic<int> m_nPlayerState{kStopped};
    std::atomic<int> m_nPending{kNoAction};
    std::atomic<bool> m_bPauseFromServer{false};
    std::atomic<bool> m_bPlayerReady{false};
    std::atomic<bool> m_bTrackDone{false};
    std::atomic<int> m_nElapsed{0};
    std::atomic<int> m_nLength{0};
    std::atomic<int> m_nVolume{-1};
};
