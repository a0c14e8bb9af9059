#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"
#include "common/qmtime.h"

class CAudioStream;
class CEditWnd;
class CQM3DButton;
class CQMMSG;
class CTextLabel;

// The greeting of one voice mailbox: whether callers hear the default greeting or a custom one
// recorded on a given day; it plays the greeting, records and uploads a new one, and switches
// back to the default. The controller streams the greeting to the panel's wave device; a new
// one is recorded into the window's own stream and sent block by block when Stop is pressed.
class CGreetingWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr int kCmdRecordNew = 1005;
    static constexpr int kCmdStop = 1006;
    static constexpr int kCmdPlay = 1007;
    static constexpr int kCmdUseDefault = 1008;
    static constexpr std::int16_t kMsgSettingsChanged = 5015;  // also 5016 and 5017
    static constexpr std::int16_t kMsgLastSettingsChanged = 5017;
    static constexpr std::int16_t kMsgAskState = 5100;
    static constexpr std::int16_t kMsgState = 5101;
    static constexpr std::int16_t kMsgPlay = 5102;
    static constexpr std::int16_t kMsgNewStart = 5108;
    static constexpr std::int16_t kMsgNewBlock = 5110;
    static constexpr std::int16_t kMsgNewEnd = 5112;
    static constexpr std::int16_t kMsgUseDefault = 5114;
    // states
    static constexpr int kIdle = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kRecording = 2;
    // limits
    static constexpr int kMaxBand = 120;
    static constexpr double kShortestRecording = 0.5;
    static constexpr double kEndedPendingSeconds = 0.01;
    static constexpr int kLevelFall = 5;
    static constexpr int kBarMsPerRange = 250;
    // bar colours (0x00BBGGRR)
    static constexpr COLORREF kPlayColour = 0x00FF00;
    static constexpr COLORREF kRecordColour = 0x0000FF;
    static constexpr COLORREF kSaveColour = 0xFF0000;

    // What the controller says of the greeting (5101).
    struct Info {
        std::int32_t defaultFlag = 1;  // 0: a custom greeting
        CQMTime recorded;
        // False, and nothing read, when the record is too short.
        static bool Read(CQMMSG& record, Info* info);
    };

    CGreetingWnd(CQMWindow* parent, const CQMRect& rect, std::int32_t mailbox);
    ~CGreetingWnd() override;

    // Every command refreshes the window and goes no further.
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;

    std::int32_t GetMailbox() const { return m_nMailbox; }
    int GetState() const { return m_nState; }
    int HasCustomGreeting() const { return m_bHasCustomGreeting; }
    double GetGreetingLength() const { return m_dGreetingLength; }
    CAudioStream* GetRecordingStream() const { return m_pRecordingStream.get(); }
    CTextLabel* GetFirstLabel() const { return m_pFirstLabel; }
    CTextLabel* GetSecondLabel() const { return m_pSecondLabel; }
    CEditWnd* GetLevelBar() const { return m_pLevelBar; }
    CQM3DButton* GetRecordNewButton() const { return m_pRecordNew; }
    CQM3DButton* GetStopButton() const { return m_pStop; }
    CQM3DButton* GetPlayButton() const { return m_pPlay; }
    CQM3DButton* GetUseDefaultButton() const { return m_pUseDefault; }

private:
    void ShowInfo(const Info& info, int animate);
    void SetTexts(const CQMString& first, const CQMString& second, int animate);
    void UpdateTexts(int animate);
    void UpdateButtons(int animate);
    // True when the bar changed.
    bool UpdateProgress(int animate);
    // True when the progress changed.
    bool UpdateAll(int animate);
    void SetBarLevel(int level, int animate);

    // sound (greetingaudio.cpp)
    void Play();
    void Stop();
    void StartRecording();
    void Save();
    // False when a block was refused.
    bool UploadBlocks();
    bool FollowPlayback();
    bool FollowRecording();

    CQM3DButton* m_pRecordNew = nullptr;
    CQM3DButton* m_pStop = nullptr;
    CQM3DButton* m_pPlay = nullptr;
    CQM3DButton* m_pUseDefault = nullptr;
    CTextLabel* m_pFirstLabel = nullptr;
    CTextLabel* m_pSecondLabel = nullptr;
    CEditWnd* m_pLevelBar = nullptr;
    int m_bRefresh = 1;
    std::int32_t m_nMailbox;
    int m_nState = kIdle;
    int m_bHasCustomGreeting = 0;
    std::unique_ptr<CAudioStream> m_pRecordingStream;
    std::uint32_t m_dwStartTick;
    double m_dGreetingLength = 0;
    int m_nShownLevel = 0;
    int m_bRegistered = 0;
};
