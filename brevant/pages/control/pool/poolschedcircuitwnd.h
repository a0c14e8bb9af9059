#pragma once
#include <array>

#include "brevant/ui/qmwindow.h"
#include "brevant/ui/windowgroup.h"

class CPoolModel;
class CQMPushButton;
class CTextLabel;
struct CPoolProgramEntry;

// The editor of one pool program under the schedule list: circuit, start and stop time, Smart
// Start, heat command and set point, and the days. It changes the program in place and sends its
// parent the store command after every completed change.
class CPoolProgramEditor : public CQMWindow {
public:
    enum Command {
        kCmdPrevCircuit = 1000, kCmdNextCircuit = 1001,
        kCmdStartDown = 1002, kCmdStartUp = 1003,
        kCmdStopDown = 1004, kCmdStopUp = 1005,
        kCmdReleased = 1006,
        kCmdFirstDay = 1010, kCmdLastDay = 1016,
        kCmdAllDays = 1020,
        kCmdHeatDown = 1021, kCmdHeatUp = 1022,
        kCmdToggleSetPoint = 1023,
        kCmdSetPointDown = 1024, kCmdSetPointUp = 1025,
        kCmdToggleSmartStart = 1026,
    };
    static constexpr int kDayRowHeight = 40;
    static constexpr int kValueWidth = 175;
    static constexpr int kArrowWidth = 40;

    CPoolProgramEditor(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolProgramEntry* program,
                       int storeCommand, int cancelCommand, int kind);
    ~CPoolProgramEditor() override;

    // The program's values in the rows and on the day buttons (the window's own Refresh stays).
    using CQMWindow::Refresh;
    void Refresh(int animate);

    CQMWindow* SendCommand(int id) override;
    // A held arrow's repeats come with their count as the step.
    int OnCommand(int id, int step) override;

    CQMPushButton* GetDayButton(int day) const { return m_dayButtons[day]; }
    CTextLabel* GetValueLabel(int row) const { return m_values[row]; }
    const CWindowGroup& GetGroup(int group) const { return m_groups[group]; }
    enum Row { kCircuitRow, kStartRow, kStopRow, kSmartStartRow, kHeatRow, kSetPointRow, kChangeSetPointRow, kRows };
    enum Group { kHeatRows, kSetPointRows, kSmartStartRows, kGroups };

private:
    CTextLabel* AddFieldRow(const CQMRect& rect, const CQMString& text, int leftCommand, int rightCommand, int repeat,
                            CWindowGroup* group);
    void AddDayRow(const CQMRect& rect);
    void StepCircuit(int step);
    void StepTime(std::int32_t& minutes, int step);
    void StepHeatCommand(int step);
    void StepSetPoint(int step);
    void ComputeStopTime();
    void Store();
    void ShowGroup(Group group, bool shown);

    int m_nStoreCommand;
    int m_nKind;
    std::array<CTextLabel*, kRows> m_values{};
    std::array<CQMPushButton*, 7> m_dayButtons{};
    CPoolModel* m_pModel;
    CPoolProgramEntry* m_pProgram;
    std::array<CWindowGroup, kGroups> m_groups;
};
