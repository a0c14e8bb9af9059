#pragma once
#include <vector>

#include "brevant/ui/qmwindow.h"

class CHVACEntryEditor;
class CHVACScheduleDay;
class CTextLabel;
class CThermostat;

// The editor of one day program: a header of column titles over one entry editor per entry,
// the block centred down the window.
class CScheduleDayGrid : public CQMWindow {
public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kRowHeight = 70;
    static constexpr int kRowCommand = 1000;

    CScheduleDayGrid(CQMWindow* parent, const CQMRect& rect, CHVACScheduleDay* day, CThermostat* model);

    CHVACScheduleDay* GetDay() const { return m_pDay; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    CHVACEntryEditor* GetRow(int index) const;
    const std::vector<CTextLabel*>& GetTitles() const { return m_titles; }

private:
    CHVACScheduleDay* m_pDay;              // the model's
    std::vector<CHVACEntryEditor*> m_rows;  // children, in entry order
    std::vector<CTextLabel*> m_titles;      // children
};
