#pragma once
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQMPushButton;
class CScheduleDayGrid;
class CThermostat;

// One schedule of a thermostat: its weekday buttons (when it has more than one day program) over
// the editor of the chosen day program. Edits are saved when another day program is chosen and
// when the panel goes.
class CHVACSchedulePanel : public CQMWindow, public CMessageSink {
public:
    static constexpr int kCmdFirstDay = 2200;
    static constexpr int kCmdLastDay = 2210;
    static constexpr std::int16_t kMsgSchedulesChanged = 2001;
    static constexpr std::int16_t kMsgWatch = 2028;
    static constexpr std::int16_t kMsgUnwatch = 2030;
    static constexpr int kDayBandHeight = 50;
    static constexpr int kDayBandGap = 8;
    static constexpr int kDayBandInset = 2;

    CHVACSchedulePanel(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int schedule);
    ~CHVACSchedulePanel() override;

    // Selects the weekday buttons of the day program.
    void SelectDay(int day);
    // Commands 2200 to 2210 choose day program command - 2200.
    void ShowDay(int command);

    int GetShownDay() const { return m_nShownDay; }
    int GetSchedulePosition() const { return m_nSchedule; }
    CScheduleDayGrid* GetDayView() const { return m_pDayView; }
    int GetWeekdayButtonCount() const { return static_cast<int>(m_weekdays.size()); }
    CQMPushButton* GetWeekdayButton(int weekday) const;

    int OnCommand(int id, int fromChild) override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

private:
    void Watch();

    std::vector<CQMPushButton*> m_weekdays;  // children, weekday 0 (Sunday) to 6
    CThermostat* m_pModel;
    int m_nShownDay = 0;
    int m_nSchedule;
    CScheduleDayGrid* m_pDayView = nullptr;  // a child
    CQMRect m_dayRect;
};
