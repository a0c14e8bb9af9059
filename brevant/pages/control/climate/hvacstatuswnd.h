#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CHVACStatusList;

// The whole-house thermostat table that layout pages place (control types 119 and 120): a row
// per thermostat with its set points, temperature, mode and state, fan and hold, refreshed from
// the controller's compact status every second. Type 120 adds the "Schedule" column.
class CHVACStatusWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr int kTypeStatus = 119;
    static constexpr int kTypeWithSchedule = 120;
    static constexpr std::int16_t kMsgList = 2010;
    static constexpr std::int16_t kMsgStatus = 2088;
    static constexpr std::int16_t kMsgStatusReply = 2089;
    static constexpr int kIntervalMs = 1000;
    static constexpr int kCmdChosen = 1000;

    // A negative font size keeps the list's own.
    CHVACStatusWnd(CQMWindow* parent, const CQMRect& rect, int controlType, int fontSize);
    ~CHVACStatusWnd() override;

    // The rows made again from the controller's thermostat list; false when no list came.
    bool LoadRows();
    void RequestStatus();

    CHVACStatusList* GetList() const { return m_pList; }
    int GetControlType() const { return m_nControlType; }
    int ColumnsFitted() const { return !m_bFitColumns; }

    void OnMessage(CQMMSG* record) override;
    void OnTimer() override;
    // The list's row choice goes no further.
    int OnCommand(int id, int fromChild) override;

private:
    void ShowStatus(CQMMSG& record);

    CHVACStatusList* m_pList;  // a child
    int m_nControlType;
    int m_bFitColumns = 1;  // until the first reply has been shown
};

// Control types 119 and 120 of layout pages become the table.
void RegisterHVACStatusControls();
