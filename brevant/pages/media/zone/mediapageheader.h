#pragma once
#include <cstdint>

#include "brevant/ui/rregion.h"
#include "common/qmrect.h"

class CAudioZoneData;
class CMediaSideBar;

// The titled panel of the media pages shown beside the side bar: a shaded body with a header
// strip (icon, title, optional close button, divider line) over a content area.
class CMediaPageHeader : public CRRegionWnd {
public:
    static constexpr int kCmdClose = 6500;

    CMediaPageHeader(CQMWindow* parent, const CQMRect& rect, CMediaSideBar* sideBar, CAudioZoneData* zone,
                     const CQMString& title, const CQMString& iconName, int withCloseButton);

    // Theme metric 24 + (metric 2 + metric 40 + 6) x 2.
    static int GetHeaderHeight();
    // The window less its header band, inset by theme metric 40 on every side.
    using CRRegionWnd::GetContentRect;
    void GetContentRect(CQMRect* out) const;

    // The tab view that shows the page when a zone row opened it; its CloseItemPage shuts it.
    CQMWindow* GetOwner() const { return m_pOwner; }
    void SetOwner(CQMWindow* owner) { m_pOwner = owner; }
    CMediaSideBar* GetSideBar() const { return m_pSideBar; }
    CAudioZoneData* GetZone() const { return m_pZone; }
    std::uint32_t GetCreatedAt() const { return m_dwCreatedAt; }
    const CQMRect& GetArea() const { return m_area; }
    int GetStripHeight() const { return m_nHeaderHeight; }

private:
    CQMWindow* m_pOwner = nullptr;
    CMediaSideBar* m_pSideBar;
    CAudioZoneData* m_pZone;
    std::uint32_t m_dwCreatedAt;
    CQMRect m_area;
    int m_nHeaderHeight = 0;
};
