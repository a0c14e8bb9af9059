#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CManualZoneList;
class CManualZoneRow;
class CQM3DButton;

// "Manual Zone Operation": the zones with their manual-mode run times, "More Time" and "Less
// Time" on each row, and Start/Stop for the selected zone while the irrigation is in "Manual".
// It asks the controller for the zones once a second.
class CManualZoneWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr int kCmdList = 1000;
    static constexpr int kCmdStartStop = 1001;
    static constexpr int kCmdMoreTime = 1002;
    static constexpr int kCmdLessTime = 1003;
    static constexpr int kPollMs = 1000;

    CManualZoneWnd(CQMWindow* parent, const CQMRect& rect);
    ~CManualZoneWnd() override;

    void RequestZones();
    int OnCommand(int id, int fromChild) override;
    // The Start/Stop button hands its command to this window's command passing: it stops here
    // and does not reach the status view, where 1001 means "Manual".
    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;
    void OnMessage(CQMMSG* record) override;
    virtual void SetControllerState(int state);

    CManualZoneList* GetList() const { return m_pList; }
    CQM3DButton* GetStartButton() const { return m_pStartButton; }
    int GetControllerState() const { return m_nControllerState; }

private:
    bool IsBlocked();
    void ShowRunTimes();
    void UpdateStartButton();
    CManualZoneRow* SelectedRow() const;
    void RedrawList();

    CManualZoneList* m_pList = nullptr;
    CQM3DButton* m_pStartButton = nullptr;
    int m_nControllerState = 0;
};
