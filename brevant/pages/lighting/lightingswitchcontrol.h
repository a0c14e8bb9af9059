#pragma once
#include <cstdint>

#include "brevant/ui/buttonstrip.h"
#include "common/messagesink.h"

class CControlDef;
class CQMPushButton;

// A lower and a raise button for one lighting device; the latching kind keeps the last way it
// was sent until pressed again, and follows the controller's switch state.
class CLightingSwitchControl : public CButtonStrip, public CMessageSink {
public:
    static constexpr int kTypeRaiseLower = 144;
    static constexpr int kTypeLatching = 178;
    static constexpr int kTypeRaiseLowerAlt = 201;
    static constexpr int kTypeOneShot = 202;

    CLightingSwitchControl(CQMWindow* parent, const CQMRect& rect, const CControlDef& def);
    ~CLightingSwitchControl() override;

    // The buttons' codes, sent on to the controller.
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

    std::int32_t GetDeviceId() const { return m_nDeviceId; }
    // Latching kind: -1 lowered, 1 raised, 0 neither.
    int GetLatch() const { return m_nLatch; }

private:
    void ShowLatch(int latch);

    int m_nType;
    std::int32_t m_nDeviceId;
    int m_nLatch = 0;
    CQMPushButton* m_pLatchButtons[2] = {};
};
