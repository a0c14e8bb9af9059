#pragma once
#include <vector>

#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/objectsink.h"

class CHVACSystem;
class CPK7Button;

// The fan-mode (1000) or system-mode (1001) list of the climate page: a button for each value
// the current thermostat offers, the one in force latched; a release sets it.
class CPK7HVACModePage : public CPK7Window, public CObjectSink {
public:
    enum Kind { kFanMode = 1000, kSystemMode = 1001 };

    CPK7HVACModePage(CPK7BaseWindow* owner, const CQMRect& rect, int kind);
    ~CPK7HVACModePage() override;

    const std::vector<int>& ButtonValues() const { return m_values; }
    const std::vector<CPK7Button*>& Buttons() const { return m_buttons; }

    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    bool OnCommand(int id, int down) override;

private:
    void Latch(bool redraw);

    int m_nKind;
    std::vector<int> m_values;
    std::vector<CPK7Button*> m_buttons;
    // The page's thermostat; the core keeps its systems while the house runs.
    CHVACSystem* m_pSystem;
};
