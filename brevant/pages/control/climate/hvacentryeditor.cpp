/*
 * Lays out one schedule entry as a row of equal columns, one stepper for each field code the
 * model's layout yields. The steppers do the editing on the day they are handed; the row passes a
 * new day on to them and refreshes them when the model reports changed schedules.
 */
#include "brevant/pages/control/climate/hvacentryeditor.h"

#include "brevant/pages/control/climate/hvacfieldstepper.h"
#include "brevant/pages/control/climate/tstat.h"

std::vector<int> EntryColumns(int fieldLayout, int entries) {
    std::vector<int> codes;
    if (entries > 1) codes.push_back(CThermostat::kFieldTime);
    // A zero byte is skipped and does not end the layout: 0x00080001 gives the codes 1 and 8.
    for (int shift = 0; shift < 32; shift += 8) {
        const int code = static_cast<int>(static_cast<std::uint32_t>(fieldLayout) >> shift & 0xFF);
        if (code) codes.push_back(code);
    }
    return codes;
}

CHVACEntryEditor::CHVACEntryEditor(CQMWindow* parent, const CQMRect& rect, int, CHVACScheduleDay* day, int entry,
                                   CThermostat* model)
    : CQMWindow(parent, rect, kKindPlain), m_pModel(model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // The columns are fixed here from the first day's entry count; SetEntry later changes the day
    // but not the columns.
    const std::vector<int> codes = EntryColumns(model ? model->GetFieldLayout() : 0, day ? day->m_nEntries : 0);
    const int n = static_cast<int>(codes.size());
    const CQMRect client = GetClientRect();
    for (int i = 0; i < n; ++i) {
        CQMRect column = client.CreateXSection(i, n, 0);
        column.Inset(kColumnInset, 0);
        auto* stepper = new CHVACFieldStepper(this, column, model, codes[static_cast<std::size_t>(i)], entry);
        AddChild(stepper);
        m_steppers.push_back(stepper);
    }
    SetEntry(day, 0);
    // Registered last, when the steppers a notice refreshes exist.
    if (m_pModel) m_pModel->AddSink(this);
}

CHVACEntryEditor::~CHVACEntryEditor() {
    if (m_pModel) m_pModel->RemoveSink(this);
}

CHVACFieldStepper* CHVACEntryEditor::GetStepper(int index) const {
    return index >= 0 && index < GetStepperCount() ? m_steppers[static_cast<std::size_t>(index)] : nullptr;
}

void CHVACEntryEditor::SetEntry(CHVACScheduleDay* day, int) {
    for (CHVACFieldStepper* stepper : m_steppers) stepper->SetDay(day);
}

void CHVACEntryEditor::OnSinkNotify(int, int kind) {
    if (!(kind & CThermostat::kNotifySchedules)) return;
    // The texts are refreshed even off screen; only the repaint is saved.
    const int redraw = IsOnScreen() ? 1 : 0;
    for (CHVACFieldStepper* stepper : m_steppers) stepper->Update(redraw);
}
