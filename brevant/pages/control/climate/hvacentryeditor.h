#pragma once
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CHVACFieldStepper;
class CHVACScheduleDay;
class CThermostat;

// The editing row of one entry of a schedule day: a stepper per field of the thermostat's field
// layout, after a time stepper when the day has more than one entry.
class CHVACEntryEditor : public CQMWindow, public CObjectSink {
public:
    static constexpr int kColumnInset = 2;

    // The window id is not used.
    CHVACEntryEditor(CQMWindow* parent, const CQMRect& rect, int windowId, CHVACScheduleDay* day, int entry,
                     CThermostat* model);
    ~CHVACEntryEditor() override;

    // Every stepper edits the day from now on; the second argument is not used.
    void SetEntry(CHVACScheduleDay* day, int unused);
    int GetStepperCount() const { return static_cast<int>(m_steppers.size()); }
    CHVACFieldStepper* GetStepper(int index) const;

    // The steppers show the schedules again when they changed.
    void OnSinkNotify(int id, int kind);
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int flags) override {
        OnSinkNotify(item, flags);
        return 1;
    }

private:
    CThermostat* m_pModel;
    std::vector<CHVACFieldStepper*> m_steppers;  // children
};

// The field codes of a thermostat's layout that have a column, lowest byte first, after the time
// when the day has more than one entry.
std::vector<int> EntryColumns(int fieldLayout, int entries);
