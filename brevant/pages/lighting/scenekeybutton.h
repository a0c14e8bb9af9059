#pragma once
#include <cstdint>

#include "brevant/ui/qmpushbutton.h"
#include "common/messagesink.h"

// Two layout buttons lit as the controller says. Type 188 calls up a scene with a tap; held for
// a second and a half it opens the scene's editor instead. Type 189 is the panel's copy of one
// button of an area's keypad and reports taps, holds and releases as the area's keypad does.
class CSceneKeyButton : public CQMPushButton, public CMessageSink {
public:
    static constexpr int kTypeScene = 188;
    static constexpr int kTypeKeypad = 189;
    static constexpr int kCmdTap = 1000;
    static constexpr std::int16_t kMsgAreaStates = 3000;
    static constexpr std::int16_t kMsgSceneChanged = 3003;
    static constexpr std::int16_t kMsgTap = 3038;
    static constexpr std::int16_t kMsgHeld = 3040;
    static constexpr std::int16_t kMsgHeldRelease = 3042;
    static constexpr std::int16_t kMsgStatesRequest = 3094;
    static constexpr std::int16_t kMsgStates = 3095;
    static constexpr std::int16_t kMsgSubscribe = 3096;
    static constexpr std::int16_t kMsgPlace = 3097;
    static constexpr std::int16_t kMsgStateRequest = 3408;
    static constexpr std::int16_t kMsgState = 3409;
    static constexpr std::int16_t kMsgActivate = 3410;
    static constexpr std::uint32_t kBlinkFromMs = 1000;
    static constexpr std::uint32_t kEditorFromMs = 1500;
    static constexpr std::uint32_t kBlinkStepMs = 100;
    static constexpr int kEditorWidth = 700;
    static constexpr std::int32_t kUnknownArea = 0x7fff;

    // controlId is the scene id (188) or the keypad button's id (189).
    CSceneKeyButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int type, std::int32_t controlId);
    ~CSceneKeyButton() override;

    int GetType() const { return m_nType; }
    std::int32_t GetAreaId() const { return m_nAreaId; }
    int GetButtonIndex() const { return m_nButtonIndex; }
    int GetButtonKind() const { return m_nButtonKind; }

    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    // A held scene button blinks and then opens the editor.
    int OnIdle(int busy) override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

private:
    bool IsHoldKind() const { return m_nButtonKind == 5 || m_nButtonKind == 6; }
    void Subscribe();
    void AskSceneState();
    void SendButton(std::int16_t messageId);
    void ShowState(bool lit);
    void OnPlace(CQMMSG* record);
    void StepHold();
    void OpenEditor();

    int m_nType;
    std::int32_t m_nControlId;
    std::int32_t m_nAreaId = kUnknownArea;
    std::int32_t m_nButtonIndex = 0;
    std::int32_t m_nButtonKind = 0;
    std::uint32_t m_dwPressTick = 0;
    std::uint32_t m_dwBlinkTick = 0;
};
