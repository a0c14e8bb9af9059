#pragma once
#include <cstdint>
#include <memory>

#include "brevant/pages/messaging/messageplayerpopup.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CAudioStream;
class CFlat3DButton;
class CMessageCountBox;
class CScrollPanel;
class CVoiceMessageList;
class CVolumeBar;

// The page of one voice mailbox: its messages in a list, with Play, Play All (every new message,
// or every old one, in a row with a prompt between them), Mark, Delete, Record and the volume in
// a strip along the bottom. While idle it plays the mailbox's live audio when the controller
// offers it. The controller streams a message to the panel's wave device; the page follows the
// playback through the device's bytes played and pending time, and uploads recordings in chunks.
class CVoiceMessagePage : public CQMWindow, public CMessageSink {
public:
    // commands
    static constexpr int kCmdPlay = 1003;
    static constexpr int kCmdPlayAll = 1004;
    static constexpr int kCmdStop = CMessagePlayerPopup::kCmdStop;
    static constexpr int kCmdRewindPressed = CMessagePlayerPopup::kCmdRewindPressed;
    static constexpr int kCmdRewindReleased = CMessagePlayerPopup::kCmdRewindReleased;
    static constexpr int kCmdTimedClip = 1010;
    static constexpr int kCmdVolume = 1012;
    static constexpr int kCmdRowTapped = 1013;
    static constexpr int kCmdRecord = 1014;
    static constexpr int kCmdStopRecording = CMessagePlayerPopup::kCmdStopRecording;
    static constexpr int kCmdDelete = 2000;
    static constexpr int kCmdMark = 2001;
    static constexpr int kCmdListReady = 2002;
    // controller records
    static constexpr std::int16_t kMsgChanged = 5000;
    static constexpr std::int16_t kMsgTexts = 5010;
    static constexpr std::int16_t kMsgLiveEnded = 5011;
    static constexpr std::int16_t kMsgLiveOffered = 5012;
    static constexpr std::int16_t kMsgClipAudio = 5018;
    static constexpr std::int16_t kMsgClipAudioEnded = 5019;
    static constexpr std::int16_t kMsgAskTextB = 5032;
    static constexpr std::int16_t kMsgAskTextA = 5034;
    static constexpr std::int16_t kMsgPlay = 5066;
    static constexpr std::int16_t kMsgDelete = 5072;
    static constexpr std::int16_t kMsgListen = 5074;
    static constexpr std::int16_t kMsgStopListening = 5076;
    static constexpr std::int16_t kMsgMarkNew = 5078;
    static constexpr std::int16_t kMsgRecordStart = 5080;
    static constexpr std::int16_t kMsgRecordChunk = 5082;
    static constexpr std::int16_t kMsgRecordEnd = 5084;
    static constexpr std::int16_t kMsgClipEnd = 5092;
    static constexpr std::int16_t kMsgPrompt = 5106;
    // states
    static constexpr std::uint32_t kIdle = 0x1;
    static constexpr std::uint32_t kPlayingOne = 0x2;
    static constexpr std::uint32_t kPlayingAll = 0x4;
    static constexpr std::uint32_t kRewinding = 0x8;
    static constexpr std::uint32_t kPrompt = 0x10;
    static constexpr std::uint32_t kDeleting = 0x20;
    static constexpr std::uint32_t kTimedClip = 0x80;
    static constexpr std::uint32_t kClipAudio = 0x100;
    static constexpr std::uint32_t kClipEnding = 0x200;
    static constexpr std::uint32_t kListening = 0x400;
    static constexpr std::uint32_t kRecording = 0x800;
    static constexpr std::uint32_t kReloadPending = 0x1000;
    static constexpr std::uint32_t kPlaying = kPlayingOne | kPlayingAll;
    // play kinds
    static constexpr int kKindSingle = 7;
    // limits
    static constexpr int kCountBoxWidth = 150;
    static constexpr std::uint32_t kMaxRecordingMs = 124000;
    static constexpr double kShortestRecording = 0.5;
    static constexpr int kChunkLimit = 64000;
    static constexpr std::uint32_t kRewindStepMs = 50;
    static constexpr std::uint32_t kClipAudioMs = 29500;
    static constexpr std::uint32_t kClipProgressMs = 30000;
    static constexpr std::uint32_t kClipWaitMs = 1000;
    static constexpr std::uint32_t kKeepAwakeMs = 30000;
    static constexpr double kEndedPendingSeconds = 0.01;

    CVoiceMessagePage(CQMWindow* parent, const CQMRect& rect, std::int32_t mailbox);
    ~CVoiceMessagePage() override;

    // The count box in the rightmost 150 pixels of rect, a child of parent; the rest of rect.
    CQMRect CreateCountBox(CQMWindow* parent, const CQMRect& rect);
    // The messaging page deletes the box.
    void ForgetCountBox() { m_pCountBox = nullptr; }
    void UpdateCounts(int animate);

    // Every command of a child comes here; none goes further up.
    CQMWindow* SendCommand(int id) override;
    int OnCommand(int command, int fromChild) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;
    void OnShow(int show, int force) override;
    int OnIdle(int busy) override;

    std::int32_t GetMailbox() const { return m_nMailbox; }
    std::uint32_t GetState() const { return m_dwState; }
    int GetSelectedIndex() const { return m_nSelected; }
    int GetPlayKind() const { return m_nPlayKind; }
    std::int32_t GetTotalLength() const { return m_nTotalLength; }
    std::int32_t GetClipToken() const { return m_nClipToken; }
    const CQMString& GetTextA() const { return m_strTextA; }
    const CQMString& GetTextB() const { return m_strTextB; }
    CMessagePlayerPopup* GetPopup() const { return m_pPopup; }
    CQMWindow* GetContentWindow() const { return m_pContent; }
    CVoiceMessageList* GetList() const { return m_pList; }
    CMessageCountBox* GetCountBox() const { return m_pCountBox; }
    CScrollPanel* GetStrip() const { return m_pStrip; }
    CVolumeBar* GetVolumeBar() const { return m_pVolume; }
    CFlat3DButton* GetPlayButton() const { return m_pPlay; }
    CFlat3DButton* GetPlayAllButton() const { return m_pPlayAll; }
    CFlat3DButton* GetMarkButton() const { return m_pMark; }
    CFlat3DButton* GetDeleteButton() const { return m_pDelete; }
    CFlat3DButton* GetRecordButton() const { return m_pRecord; }
    CAudioStream* GetRecordingStream() const { return m_pRecordingStream.get(); }
    // The position the popup is given in the present state.
    int ProgressPosition() const;

private:
    struct StripButton {
        int command;
        const char* key;
        const char* section;
        int upper;
        const char* icon;
    };
    void BuildStrip(CQMRect& client);
    CFlat3DButton* AddStripButton(const CQMRect& rect, const StripButton& face);
    void UpdateAll(int animate);
    void UpdateButtons(int animate);
    void UpdateProgress();
    void NoteActivity();

    // commands
    void PlayAll();
    void Stop(int fromChild);
    // false when nothing was asked, or the controller did not answer.
    bool Delete();
    void Mark();
    void KeepSelection(int oldIndex);
    void OnListReady();

    // audio (voicemessageaudio.cpp)
    void PlaySelected(int startPercent);
    void PlayPrompt();
    void StopAudio();
    void ApplyVolume();
    bool StartListening();
    void StartRecording();
    void SaveRecording();
    // 0 when a chunk was refused.
    int UploadBlocks();
    void DropRecording();
    void ToggleTimedClip();
    void OpenClipAudio(CQMMSG* record);

    // following the sound from the idle pass (voicemessageaudio.cpp)
    void FollowPlayback();
    void OnSoundEnded();
    void FollowRecording();
    void FollowClip();

    void ShowPopup(int mode, const CMessagePlayerPopup::Texts& texts);
    void ClosePopup();

    CMessagePlayerPopup* m_pPopup = nullptr;  // a child while shown
    CFlat3DButton* m_pMark = nullptr;
    CFlat3DButton* m_pDelete = nullptr;
    CQMWindow* m_pContent = nullptr;
    CVoiceMessageList* m_pList = nullptr;  // the content window's
    CMessageCountBox* m_pCountBox = nullptr;  // its parent's
    CFlat3DButton* m_pPlay = nullptr;
    CFlat3DButton* m_pPlayAll = nullptr;
    CFlat3DButton* m_pRecord = nullptr;
    CScrollPanel* m_pStrip = nullptr;
    std::int32_t m_nMailbox;
    std::uint32_t m_dwState = kIdle | kReloadPending;
    int m_nSelected = -1;
    int m_nPlayKind = kKindSingle;
    CQMString m_strTextB;
    CQMString m_strTextA;
    std::int32_t m_nClipToken = 0;
    std::uint32_t m_dwStartTick;
    std::int32_t m_nStartPercent = 0;
    std::int32_t m_nTotalLength = 0;
    CVolumeBar* m_pVolume = nullptr;
    std::unique_ptr<CAudioStream> m_pRecordingStream;
    std::uint32_t m_dwKeepAwakeTick;
    std::uint32_t m_dwRewindTick;
    std::int32_t m_nRewindLevel = 0;
    int m_bRegistered = 0;
};
