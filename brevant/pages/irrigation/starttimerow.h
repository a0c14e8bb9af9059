#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CIrrigationStartTime;
class CQM3DButton;
class CQMRadio;
class CTextLabel;

// One start time of the start-time list: its name, the kind radio ("Sunrise", "Sunset",
// "Clock"), the time or offset, and arrows that move it by ten minutes. Every change is stored
// at the controller at once and reported to the list (1003); a row that was changed stores its
// start time once more when it closes.
class CStartTimeRow : public CQMWindow, public CObjectSink {
public:
    static constexpr int kCmdUp = 1000;
    static constexpr int kCmdDown = 1001;
    static constexpr int kCmdKind = 1002;
    static constexpr int kCmdChanged = 1003;
    static constexpr int kStepMinutes = 10;
    static constexpr int kClockDefault = 360;

    CStartTimeRow(CQMWindow* parent, const CQMRect& rect, CIrrigationStartTime& startTime);
    ~CStartTimeRow() override;

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int item, int flags) override;

    CIrrigationStartTime& GetStartTime() const { return m_startTime; }
    CQM3DButton* GetUpButton() const { return m_pUp; }
    CQM3DButton* GetDownButton() const { return m_pDown; }
    CQMRadio* GetKindRadio() const { return m_pKindRadio; }
    CTextLabel* GetTimeLabel() const { return m_pTimeLabel; }
    int IsChanged() const { return m_bChanged; }

private:
    bool Handle(int id);

    CIrrigationStartTime& m_startTime;
    int m_bChanged = 0;
    CTextLabel* m_pTimeLabel = nullptr;
    CQMRadio* m_pKindRadio = nullptr;
    CQM3DButton* m_pUp = nullptr;
    CQM3DButton* m_pDown = nullptr;
};
