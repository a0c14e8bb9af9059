#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CControlDef;
class CQMPushButton;
class CSpinEditWnd;

// One lighting load: off and on buttons with optional lettered buttons between them, a level
// slider for the dimmable kinds, or one on/off button; it operates the load and shows the value
// the controller reports.
class CLightingLoadControl : public CQMWindow, public CMessageSink {
public:
    static constexpr int kTypeSwitch = 140;
    static constexpr int kTypeDimmer = 141;
    static constexpr int kTypeLettered = 142;
    static constexpr int kTypeToggle = 145;
    static constexpr int kTypeRaiseLower = 177;
    static constexpr int kTypeOutput = 191;  // a level output with its own records
    static constexpr std::int16_t kMsgSubscribeReply = 3345;
    static constexpr std::int16_t kMsgOutputLevel = 15002;
    static constexpr std::int16_t kMsgSetOutput = 15074;
    static constexpr std::int16_t kMsgSubscribeOutput = 15076;
    static constexpr std::int16_t kMsgOutputState = 15077;
    static constexpr std::int32_t kSendsAtOnce = 0x10000000;  // in the subscription's reply
    static constexpr int kCmdOn = 0;
    static constexpr int kCmdOff = 1;
    static constexpr int kCmdFirstLetter = 100;
    static constexpr int kCmdLastLetter = 131;
    static constexpr int kCmdSlideDown = 1000;
    static constexpr int kCmdSlideUp = 1001;
    static constexpr int kCmdSetLevel = 1002;
    static constexpr int kCmdFull = 1003;
    static constexpr int kCmdToggle = 1004;
    static constexpr int kCmdLower = 1005;
    static constexpr int kCmdRaise = 1006;
    static constexpr int kCmdStop = 1007;
    static constexpr int kCmdSliderMoved = 1008;
    static constexpr std::uint32_t kQuietMs = 250;
    static constexpr std::uint32_t kOutputQuietMs = 50;
    static constexpr int kSlideFullMs = 3000;
    static constexpr int kLevelMotionMs = 250;

    CLightingLoadControl(CQMWindow* parent, const CQMRect& rect, const CControlDef& def);
    ~CLightingLoadControl() override;

    // The buttons' commands, and the slider's.
    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    // A slider change goes once the slider has been quiet a while.
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

    // -1 until the controller tells it or a command sets it.
    int GetValue() const { return m_nValue; }
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // Null outside 0..count-1; the off button first, the on button last.
    CQMPushButton* GetButton(int index) const;
    CSpinEditWnd* GetSlider() const { return m_pSlider; }
    CQMPushButton* GetToggle() const { return m_pToggle; }

private:
    struct Geometry;
    void MakeSlider(const CControlDef& def, const CQMRect& rect, bool vertical);
    void MakeButtons(const CControlDef& def, const Geometry& geometry);
    bool Command(int id);
    void Send(int value);
    void Display(int value);
    void SlideTo(int level, int fullRangeMs);
    void Subscribe();

    int m_nType;
    std::int32_t m_nDeviceId;
    CQMString m_strCaption;
    int m_nValue = -1;
    CSpinEditWnd* m_pSlider = nullptr;  // children
    CQMPushButton* m_pToggle = nullptr;
    std::vector<CQMPushButton*> m_buttons;
    bool m_bChangePending = false;
    std::uint32_t m_dwChangeTick = 0;
    std::int32_t m_nSubscribeReply = 0;
};
