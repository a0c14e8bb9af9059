#pragma once
#include "drivers/korbixdrv/ukolistwnd.h"

class CAudioZone;

// A row of the source list: the source's name and its icon of the keypad's source icons.
class CUKOSourceItem : public CUKOListItem {
public:
    CUKOSourceItem(const CQMString& name, const CQMString& icon, int sourceId, int subSourceId);
    int SourceID() const { return m_nSourceID; }
    int SubSourceID() const { return m_nSubSourceID; }

private:
    int m_nSourceID;
    int m_nSubSourceID;
};

// The zone's sources in the core's order, the active one selected and in view; touching one
// plays it in the zone and shows it.
class CUKOSourceSelectWnd : public CUKOListWnd {
public:
    CUKOSourceSelectWnd(CUKOQM* keypad, const CQMRect& rect, CAudioZone* zone);
    void Select(int index) override;

private:
    CAudioZone* m_pZone;
};
