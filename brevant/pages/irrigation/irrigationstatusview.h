#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQMPushButton;
class CTextLabel;

// What the irrigation does now, and the three buttons that switch its mode. It asks the
// controller for the status once a second.
class CIrrigationStatusView : public CQMWindow, public CMessageSink {
public:
    static constexpr int kCmdRunProgram = 1000;
    static constexpr int kCmdManual = 1001;
    static constexpr int kCmdOff = 1002;
    static constexpr int kPollMs = 1000;

    CIrrigationStatusView(CQMWindow* parent, const CQMRect& rect);
    ~CIrrigationStatusView() override;

    void RequestStatus();
    // Selects the button of the command and deselects the others; a negative command disables
    // all three.
    void SelectModeButton(int command);
    int OnCommand(int id, int fromChild) override;
    void OnTimer() override { RequestStatus(); }
    void OnMessage(CQMMSG* record) override;

    CQMPushButton* GetModeButton(int command) const;
    CTextLabel* GetStatusLabel() const { return m_pStatusLabel; }

private:
    CQMPushButton* m_pRunProgram = nullptr;
    CQMPushButton* m_pManual = nullptr;
    CQMPushButton* m_pOff = nullptr;
    CTextLabel* m_pStatusLabel = nullptr;
};
