#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmwindow.h"

// A bar of cells in four coloured segments (red, yellow, green, blue by default) whose lit part
// follows a level: rising quickly, falling slowly, as a meter does.
class CBarGauge : public CQMWindow {
public:
    // style: only the lit cells, as squares on a rounded background
    static constexpr std::uint32_t kLitSquares = 0x1;

    CBarGauge(CQMWindow* parent, const CQMRect& rect, int n1, int n2, int n3, int n4, int orientation, int vertical);
    ~CBarGauge() override;

    // Clamped to 0..total; a running motion to the same level goes on.
    void SetLevel(int level);
    int GetLevel() const { return m_nLevel; }
    int GetTotal() const { return m_nTotal; }
    bool IsMoving() const { return m_pMotion != nullptr; }
    // Both colour sets; a change repaints at once when asked.
    void SetSegmentColors(COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, int repaint);
    // A change of the first set invalidates the gauge.
    void SetAllColors(COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF a1, COLORREF a2, COLORREF a3,
                      COLORREF a4);
    void SetAltSegmentColors(COLORREF a1, COLORREF a2, COLORREF a3, COLORREF a4);
    void SetUserValue(int value) { m_nUserValue = value; }
    int GetUserValue() const { return m_nUserValue; }
    int GetOrientation() const { return m_nOrientation; }
    void SetGaugeStyle(std::uint32_t style) { m_dwGaugeStyle = style; }
    COLORREF GetCellColor(int i) const;

    void Draw(CQMDC* dc) override;
    int OnIdle(int busy) override;

private:
    using Colors = std::array<COLORREF, 4>;
    // Returns whether the first set changed.
    bool TakeColors(const Colors& colors);
    void DrawCells(CDIBDC* image);
    // Cell i's rectangle before the 1-pixel inset, relative to the bar's origin.
    CQMRect CellRect(int i) const;

    std::array<int, 4> m_segments;
    int m_nOrientation;
    int m_bVertical;
    Colors m_colors = {0x0000C8, 0x00C8C8, 0x00C800, 0xC80000};
    int m_nUserValue = 75;
    Colors m_altColors = {0xA58237, 0xA58237, 0xA58237, 0xA58237};
    int m_nLevel = 0;
    std::unique_ptr<CNavLinear> m_pMotion;
    int m_nTotal;
    std::uint32_t m_dwGaugeStyle = 0;
};
