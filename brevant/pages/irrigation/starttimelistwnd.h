#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/qmoblist.h"

class CFlatListWnd;
class CStartTimeRow;

// "Start Times": one row per start time in the tab's order. A second after the last change the
// tab sorts the start times again, and when the order changed the rows slide to their places.
class CStartTimeListWnd : public CQMWindow {
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kRowInset = 20;
    static constexpr int kSpacing = 1;
    static constexpr std::uint32_t kResortAfterMs = 1000;

    CStartTimeListWnd(CQMWindow* parent, const CQMRect& rect, CQMObList& startTimes);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    int OnIdle(int busy) override;

    CFlatListWnd* GetList() const { return m_pList; }
    CStartTimeRow* GetRow(int index);
    int GetRowCount() { return m_rows.GetCount(); }
    int IsChanged() const { return m_bChanged; }

private:
    void Resort();

    CFlatListWnd* m_pList = nullptr;
    CQMObList m_rows;  // CStartTimeRow children of the list, in creation order
    int m_bChanged = 0;
    std::uint32_t m_dwLastChange;
};
