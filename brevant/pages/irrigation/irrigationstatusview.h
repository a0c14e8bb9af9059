#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CManualZoneWnd;
class CQMPushButton;
class CTextLabel;

// What the irrigation does now, the three buttons that switch its mode, and the manual zone
// operation below. It asks the controller for the status once a second.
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
    CManualZoneWnd* GetManualZones() const { return m_pManualZones; }

private:
    CQMPushButton* m_pRunProgram = nullptr;
    CQMPushButton* m_pManual = nullptr;
    CQMPushButton* m_pOff = nullptr;
    CTextLabel* m_pStatusLabel = nullptr;
    CManualZoneWnd* m_pManualZones = nullptr;
};
