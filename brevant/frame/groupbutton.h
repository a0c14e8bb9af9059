#pragma once
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CGroupStrip;
class CMainTab;
struct CMainTabGroup;

// One group of a main tab on the group strip: its name above a row of dots, one per item. The
// button listens to its items, so that a dot repaints by itself when its item changes.
class CGroupButton : public CQMWindow, public CObjectSink {
public:
    CGroupButton(CGroupStrip* strip, const CQMRect& rect, CMainTab* tab, int groupIndex);
    ~CGroupButton() override;

    int GetGroupIndex() const { return m_nGroupIndex; }
    // Button coordinates; empty when the trim leaves nothing.
    CQMRect GetDotRect(int i) const;
    // A change of an item of the group marks its dot for the next idle pass.
    void OnItemChanged(int index);
    bool HasDirtyDots() const;

    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;

    int NotifyState(int, int, void*) override { return 0; }
    int NotifyState(int item, int) override {
        OnItemChanged(item);
        return 0;
    }

private:
    int ItemCount() const;
    // Calls with every item of the group the tab has.
    template <typename Call>
    void ForEachItem(Call call) const;

    CGroupStrip* m_pStrip;
    CMainTab* m_pTab;
    const CMainTabGroup* m_pGroup;
    int m_nGroupIndex;
    std::vector<bool> m_dirty;  // per item of the group
};
