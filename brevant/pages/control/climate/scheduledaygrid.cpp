#include "brevant/pages/control/climate/scheduledaygrid.h"

#include <algorithm>

#include "brevant/pages/control/climate/hvacentryeditor.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kTitleFontMetric = 2;
constexpr int kRowGapMetric = 40;

CQMString ColumnTitle(const CThermostat* model, int code) {
    switch (code) {
        case CThermostat::kFieldTime: return CQMString("Time", "Time");
        case CThermostat::kFieldSetPoint1:
        case CThermostat::kFieldSetPoint2: return model ? model->GetSetPointName(code) : CQMString("");
        case CThermostat::kFieldFan: return CQMString("Fan Mode", "HVAC");
        case CThermostat::kFieldMode: return CQMString("Mode", "HVAC");
        default: return CQMString("");
    }
}

}  // namespace

CScheduleDayGrid::CScheduleDayGrid(CQMWindow* parent, const CQMRect& rect, CHVACScheduleDay* day, CThermostat* model)
    : CQMWindow(parent, rect, kKindPlain), m_pDay(day) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // The day holds at most its arrays' worth, whatever its count says.
    const int n = day ? std::clamp(day->m_nEntries, 0, CHVACScheduleDay::kMaxEntries) : 0;
    CQMRect block = GetClientRect();
    block.CenterDownTo(block.width, n * kRowHeight + kHeaderHeight);
    const CQMRect header = block.BreakOffTop(kHeaderHeight, 0);

    const std::vector<int> codes = EntryColumns(model ? model->GetFieldLayout() : 0, n);
    const int k = static_cast<int>(codes.size());
    for (int i = 0; i < k; ++i)
        m_titles.push_back(CreateLabelAligned(header.CreateXSection(i, k, 0), ColumnTitle(model, codes[static_cast<std::size_t>(i)]),
                                              CTheme::CurrentMetric(kTitleFontMetric), 0));

    const int gap = CTheme::CurrentMetric(kRowGapMetric);
    for (int i = 0; i < n; ++i) {
        auto* row = new CHVACEntryEditor(this, block.CreateYSection(i, n, gap), kRowCommand, day, i, model);
        AddChild(row);
        m_rows.push_back(row);
    }
}

CHVACEntryEditor* CScheduleDayGrid::GetRow(int index) const {
    return index >= 0 && index < GetRowCount() ? m_rows[static_cast<std::size_t>(index)] : nullptr;
}
