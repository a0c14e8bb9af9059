#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/astream.h"
#include "common/messagesink.h"

class CQMMSG;

// Receives a link's state and level: code 0 idle, 2 talking, 8 listening.
class CIntercomObserver {
public:
    virtual ~CIntercomObserver() = default;
    virtual void OnLinkEvent(int code, int level) = 0;
};

// One half-duplex audio link to an intercom target through the controller. In hands-free mode it
// records, talks while the voice rises above the room's noise and sends the speech as G.711
// mu-law chunks; while the other side's audio plays it listens. Manual mode only shows what a
// matching talk from the other side plays.
class CIntercomLink : public CMessageSink {
public:
    static constexpr std::int16_t kMsgTalkStart = 5125;
    static constexpr std::int16_t kMsgAudio = 5126;
    static constexpr std::int16_t kMsgTalkEnd = 5127;
    static constexpr std::int16_t kMsgRemoteTalk = 5128;
    static constexpr std::int16_t kMsgRemoteTalkEnd = 5129;
    static constexpr std::int16_t kMsgRemoteNotice = 5141;
    static constexpr std::int16_t kMsgConnect = 5142;
    static constexpr std::int16_t kMsgDisconnect = 5144;
    static constexpr int kStation = 186;
    static constexpr int kCommandConnectionLost = 1001;
    // state bits; in manual mode the whole value kListening
    static constexpr int kRecording = 0x1;
    static constexpr int kTalking = 0x2;
    static constexpr int kConnected = 0x4;
    static constexpr int kListening = 0x8;
    // report codes
    static constexpr int kReportIdle = 0;
    static constexpr int kReportTalking = 2;
    static constexpr int kReportListening = 8;
    static constexpr int kHistory = 16;
    static constexpr int kStartNoise = 25;
    static constexpr std::uint32_t kSocketWaitMs = 5000;
    static constexpr std::uint32_t kSocketStepMs = 50;

    CIntercomLink(CIntercomObserver* observer, int target);
    ~CIntercomLink() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;
    virtual void OnCommand(int command);
    // The idle step: 0 in hands-free mode, else the pass value back.
    virtual int Service(int pass);
    void SetMode(int handsFree, int passive);

    // The level above which talking starts, and below which it stops after talking for ms.
    static int StartThreshold(int average);
    static int HoldThreshold(int average, std::uint32_t ms);
    // The gain of a chunk recorded at the level.
    static int ChunkGain(int level);

    int GetState() const { return m_nState; }
    int GetLevel() const { return m_nLevel; }
    int GetNoiseAverage() const { return m_nNoiseAverage; }
    int GetTargetId() const { return m_nTargetId; }
    int IsHandsFree() const { return m_bHandsFree; }
    CAudioStream* GetRecordStream() const { return m_pRecordStream.get(); }

private:
    void ServiceHandsFree();
    void TakeNoiseSample();
    void SendSpeech();
    void Report(int code, int level);
    int StartRecording();
    void StopRecording();
    void StartTalking();
    void StopTalking();
    void Connect();
    void Disconnect();
    void SendToTarget(std::int16_t message);

    int m_nState = 0;
    int m_nTargetId;
    int m_nLevel = 0;
    std::uint32_t m_dwLastReport;
    CIntercomObserver* m_pObserver;
    std::unique_ptr<CAudioStream> m_pRecordStream;
    int m_bHandsFree = 0;
    int m_nNoiseAverage = kStartNoise;
    std::uint32_t m_dwLastAverage;
    int m_history[kHistory];
    int m_nHistoryIndex = 0;
    std::uint32_t m_dwTalkStart;
};

// Whether the intercom panel of the messaging page is shown: its streams then play at the
// device's own volume. The panel sets the flag.
extern int g_bIntercomPanelShown;
int IsIntercomPanelShown();
