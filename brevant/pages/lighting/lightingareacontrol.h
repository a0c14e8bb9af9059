#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQMPushButton;
struct CAreaLayout;

// The keypad of one lighting area, laid out as the controller has it and scaled into the
// window: taps, holds and releases go to the controller, and the buttons light as it reports.
class CLightingAreaControl : public CQMWindow, public CMessageSink {
public:
    static constexpr int kType = 129;
    static constexpr std::int16_t kMsgStates = 3000;
    static constexpr std::int16_t kMsgLayoutRequest = 3018;
    static constexpr std::int16_t kMsgLayout = 3019;
    static constexpr std::int16_t kMsgTap = 3038;
    static constexpr std::int16_t kMsgHeld = 3040;
    static constexpr std::int16_t kMsgHeldRelease = 3042;
    static constexpr std::int16_t kMsgQuickRelease = 3046;
    static constexpr std::int16_t kMsgSubscribe = 3090;
    static constexpr std::int16_t kMsgUnsubscribe = 3092;
    static constexpr std::int16_t kMsgStatesRequest = 3094;
    static constexpr std::int16_t kMsgStatesReply = 3095;
    static constexpr int kCmdTap = 2000;
    static constexpr int kCmdPress = 2100;
    static constexpr int kCmdRelease = 2200;
    static constexpr std::uint32_t kHoldMs = 50;
    // style flags
    static constexpr std::int32_t kThemeFace = 0x4;
    static constexpr std::int32_t kThemeText = 0x8;

    // A font size below 8 fits one size over all the buttons' texts.
    CLightingAreaControl(CQMWindow* parent, const CQMRect& rect, std::int32_t areaId, int unused, int fontSize,
                         std::int32_t styleFlags, COLORREF textColor, COLORREF faceColor);
    ~CLightingAreaControl() override;

    // The buttons' commands.
    CQMWindow* SendCommand(int id) override;
    // A hold button pressed 50 ms ago counts as held.
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

    std::int32_t GetAreaId() const { return m_nAreaId; }
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // Null outside 0..count-1.
    CQMPushButton* GetButton(int index) const;

private:
    void Build(CQMMSG* reply);
    void DeleteButtons();
    void MakeButtons(const CAreaLayout& layout);
    void ShowStates(CQMMSG* record);
    void SendButton(std::int16_t messageId, int index);
    void Subscribe(std::int16_t messageId);

    std::int32_t m_nAreaId;
    int m_nFontSize;
    std::int32_t m_nStyleFlags;
    COLORREF m_textColor;
    COLORREF m_buttonFace;
    std::vector<CQMPushButton*> m_buttons;  // children
    int m_nPendingHold = -1;
    std::uint32_t m_dwHoldTick = 0;
};
