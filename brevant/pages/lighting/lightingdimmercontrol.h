#pragma once
#include <cstdint>

#include "brevant/ui/buttonstrip.h"
#include "common/messagesink.h"

class CControlDef;
class CEditWnd;
class CQMPushButton;

// Minus and plus buttons that ramp one dimmer's level while held, and an on/off button between
// them under a bar showing the level.
class CLightingDimmerControl : public CButtonStrip, public CMessageSink {
public:
    static constexpr int kType = 143;
    static constexpr int kCmdUp = 1000;
    static constexpr int kCmdDown = 1001;
    static constexpr int kCmdToggle = 1002;
    static constexpr int kCmdStop = 1003;
    static constexpr std::uint32_t kMsPerPercent = 20;
    static constexpr std::uint32_t kBarMotionMs = 250;

    CLightingDimmerControl(CQMWindow* parent, const CQMRect& rect, const CControlDef& def);
    ~CLightingDimmerControl() override;

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;

    // The level the bar stands at (or moves to).
    int GetLevel() const;
    CQMPushButton* GetSwitch() const { return m_pSwitch; }

private:
    void ShowLevel(int level, bool animate);
    void Send(int value);

    std::int32_t m_nDeviceId;
    CEditWnd* m_pBar = nullptr;
    CQMPushButton* m_pSwitch = nullptr;
    int m_nDirection = 0;  // +1 up, -1 down while a button is held
    std::uint32_t m_dwRampStart = 0;
    int m_nRampStartLevel = 0;
};
