#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CLightingCommandList;
class CLightingScheduleEvent;
class CQM3DButton;
class CQMRadio;
class CTextLabel;

// The editor of one schedule event: the kind of its time, arrows that move it by quarter hours,
// the commands it runs with Add, Test and Remove. Every change goes to the controller at once;
// a time moved with the arrows is stored once the arrow is let go.
class CLightingEventEditor : public CQMWindow, public CObjectSink {
public:
    static constexpr int kCmdTest = 1001;
    static constexpr int kCmdLater = 1002;
    static constexpr int kCmdEarlier = 1003;
    static constexpr int kCmdKind = 1004;
    static constexpr int kCmdAdd = 1005;
    static constexpr int kCmdArrowReleased = 2101;
    static constexpr int kCmdRemove = 2102;
    static constexpr int kCmdRowSelected = 2103;
    // Sent up when the event's time text changed.
    static constexpr int kCmdTimeChanged = 11042;
    static constexpr int kStepMinutes = 15;
    static constexpr int kBandHeight = 60;

    // event may be null: the editor then ignores its commands.
    CLightingEventEditor(CQMWindow* parent, const CQMRect& rect, CLightingScheduleEvent* event);
    ~CLightingEventEditor() override;

    CLightingScheduleEvent* GetEvent() const { return m_pEvent; }
    CQMRadio* GetKindRadio() const { return m_pKind; }
    CTextLabel* GetTimeLabel() const { return m_pTime; }
    CQM3DButton* GetLaterButton() const { return m_pLater; }
    CQM3DButton* GetAddButton() const { return m_pAdd; }
    CQM3DButton* GetTestButton() const { return m_pTest; }
    CQM3DButton* GetRemoveButton() const { return m_pRemove; }
    CLightingCommandList* GetCommandList() const { return m_pList; }

    // The arrows repeat with a step count.
    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;
    // The event's command list changed.
    int NotifyState(int item, int flags) override;
    int NotifyState(int, int, void*) override { return 1; }

private:
    void BuildHeader(CQMRect band);
    void BuildFooter(CQMRect band);
    // Time label, kind and commands as the event has them; Remove waits for a row.
    void ShowEvent();
    void FillCommands();
    bool Handle(int id, int count);
    void MoveTime(int steps);
    void OpenPicker();

    CLightingScheduleEvent* m_pEvent;  // the schedule view's
    CQMRadio* m_pKind = nullptr;        // children
    CTextLabel* m_pTime = nullptr;
    CQM3DButton* m_pEarlier = nullptr;
    CQM3DButton* m_pLater = nullptr;
    CQM3DButton* m_pAdd = nullptr;
    CQM3DButton* m_pTest = nullptr;
    CQM3DButton* m_pRemove = nullptr;
    CLightingCommandList* m_pList = nullptr;
};
