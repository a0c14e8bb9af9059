#pragma once
#include <array>
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQMPushButton;

// After how many rings the controller answers a call: six ring-count buttons, call saver and
// off. It asks the setting when made and whenever the controller says the settings changed; a
// tap sends the new value and shows it at once, without waiting for the controller.
class CRingCountWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgSettingsChanged = 5016;
    static constexpr std::int16_t kMsgAskRings = 5116;
    static constexpr std::int16_t kMsgRings = 5117;
    static constexpr std::int16_t kMsgSetRings = 5118;
    static constexpr int kCmdFirstRings = 1000;  // 1000-1005: one to six rings
    static constexpr int kCmdCallSaver = 1006;
    static constexpr int kCmdOff = 1007;
    static constexpr int kCmdLast = 1008;  // off as well
    static constexpr int kCallSaver = 24;
    static constexpr int kOff = 99;
    static constexpr int kButtons = 8;

    CRingCountWnd(CQMWindow* parent, const CQMRect& rect);
    ~CRingCountWnd() override;

    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;
    // The button of the value selected, every other one not.
    void SelectValue(int value);

    // In order: the six ring counts, call saver, off.
    CQMPushButton* GetButton(int index) const;

private:
    void AskRings();

    std::array<CQMPushButton*, kButtons> m_buttons{};
    int m_bRegistered = 0;
};
