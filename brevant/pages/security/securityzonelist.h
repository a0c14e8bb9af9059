#pragma once
#include <array>
#include <memory>

#include "brevant/ui/textlistwnd.h"

class CAlphaDIBDC;
class CSecurityPartition;
struct CSecurityZone;

// A list of zones, each row with its "OK", "Fault" and "Bypass" indicators at the right; a tap
// on "Bypass" bypasses the zone or restores it, but only while the partition is disarmed.
class CSecurityZoneList : public CTextListWnd {
public:
    static constexpr int kListCommand = 0x7fff;
    static constexpr int kRowHeight = 40;
    static constexpr std::int16_t kMsgBypass = 1080;
    static constexpr std::int16_t kMsgRestore = 1082;
    static constexpr std::uint32_t kPressFadeMs = 500;
    static constexpr int kPressFrom = 200;
    static constexpr int kPressTo = 255;
    enum Indicator { kFault = 0, kBypass = 1, kOK = 2 };

    CSecurityZoneList(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition, int rowHeight);
    ~CSecurityZoneList() override;

    void AddZone(const CSecurityZone* zone);
    const CSecurityZone* GetZone(int index) const;
    int GetIndicatorWidth() const { return m_nIndicatorWidth; }
    int GetPressedRow() const { return m_nPressedRow; }
    // The indicator's picture, one row high; on is the lit form.
    CAlphaDIBDC* GetIndicator(Indicator which, int on) const { return m_images[which][on ? 1 : 0].get(); }
    // Left edge of the indicator's column in list coordinates.
    int IndicatorLeft(Indicator which) const;

    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void SetPressedRow(int row);

private:
    std::unique_ptr<CAlphaDIBDC> RenderIndicator(const CQMString& text, COLORREF colour, int on) const;
    int RowAt(int x, int y);
    int InBypassColumn(int x) const;

    CSecurityPartition* m_pPartition;
    std::array<std::array<std::unique_ptr<CAlphaDIBDC>, 2>, 3> m_images;
    int m_nIndicatorWidth = 0;
    int m_nPressedRow = -1;
};
