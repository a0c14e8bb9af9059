#pragma once
#include <memory>

#include "brevant/ui/columnlistwnd.h"

class CDIBDC;
class CIrrigationStartTime;
class CIrrigationZone;

// What a row of the run-time table is about: the start time of its group and its zone, none
// for the empty row between groups. Heading rows carry no pair.
struct CZoneRunTimePair {
    CIrrigationStartTime* startTime;
    CIrrigationZone* zone;
};

// The run-time table: heading rows on a shaded band, and only zone rows can be chosen.
class CZoneRunTimeList : public CColumnListWnd {
public:
    using CColumnListWnd::CColumnListWnd;
    ~CZoneRunTimeList() override;

    static CZoneRunTimePair* PairOf(CListItem* item) { return item ? static_cast<CZoneRunTimePair*>(item->data) : nullptr; }
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    int IsItemSelectable(CListItem* item) override;
    int IsItemHittable(CListItem* item) override { return IsItemSelectable(item); }

private:
    CDIBDC* BandImage(int width, int height);

    std::unique_ptr<CDIBDC> m_pBandImage;
};
