#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/imergedrv/imergexiva1interface.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/traceproducer.h"

class CImergeTrack;

// One zone of a series-1 XiVA server (type 5012, its "Device ID" the zone, 1 to 4). The core's play
// list chooses what plays: each track is selected on the server by its album's media id and its
// own track id, then played; the server's mode, position and done reports move the play list on,
// and a track started at the server itself becomes the play list's current one.
class CImergeS2000 : public CAudioSystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = CImergeXiVA1Interface::kComponentType;
    static constexpr int kZones = 4;
    static constexpr int kPowerOn = 2005;
    static constexpr int kPowerStandby = 2006;
    static constexpr int kRescan = 1387;
    static constexpr std::uint32_t kAckWaitMs = 3000;
    static constexpr std::uint32_t kTrackReplyMs = 2500;
    static constexpr std::uint32_t kPowerPollMs = 500;
    static constexpr int kPowerPolls = 40;
    // How near its end a stopped track counts as played.
    static constexpr int kEndSlackSeconds = 3;

    explicit CImergeS2000(CSystemComponentDef* def);
    ~CImergeS2000() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void RegisterEventServer() override;
    int MinBufferOK() override { return 1; }
    int NormBufferOK() override { return 1; }
    // The server buffers its own audio.
    int NormBufferPct() override { return 100; }
    int PreBufferPct() override { return 100; }
    int PlayerCommand(int command) override;
    int ExecuteCommand(int command) override;

    // The link's calls, on its thread: every message (the text after its header), and the
    // subscriptions of a server that came on.
    void HandleMessage(int zone, int kind, char letter, const char* text, int length);
    void ConfigureImergeUpdates();
    // Makes the house library's track with the server's id the play list's current one.
    int SelectUserTrack(const std::string& trackId);

    int Zone() const { return m_nZone; }
    int PlayerMode() const { return m_nMode.load(); }
    std::string SelectedTrack();

private:
    CImergeXiVA1Interface* XiVA1Link() const;
    // Queued for the zone; 0 (and deleted) without a link.
    int QueueCommand(std::unique_ptr<CImergeCommand> request);
    int QueueCommand(const std::string& body);
    int IsServerOn() const;
    void StartPlayUpdates();
    void StopPlayUpdates();
    void SelectAndPlay();
    bool WaitForPower();
    // Queues the request and waits for its acknowledgement; false (traced) when none came.
    bool QueueAndWait(std::unique_ptr<CImergeCommand> request);
    void ArmResponseWait(char letter);
    void UseTrack(const std::function<void(CImergeTrack&)>& use);
    void SetSelectedTrack(const std::string& id);
    void HandleModeReport(const char* text, int pos);
    void HandleAcknowledgement(int tag, const char* text, int pos);
    // A track the server says ended: done, and no longer selected.
    void FinishTrack(const char* trace);

    int m_nZone = 1;
    std::atomic<int> m_nMode{1001};
    std::mutex m_trackLock;  // the selected track: the link's thread and the player's
    std::string m_selectedTrack;
    std::string m_selectedMedia;
    std::atomic<int> m_bSelecting{0};
    std::atomic<int> m_bRandomOn{1};
    std::atomic<int> m_bRepeatOn{1};
    std::atomic<int> m_bPlayUpdates{0};
    static constexpr char kNoLetter = 3;
    std::mutex m_lock;  // the awaited letter and the event
    char m_cAwaited = kNoLetter;
    CQMEvent m_response{true, false};
};
