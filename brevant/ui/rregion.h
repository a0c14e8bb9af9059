#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "brevant/graphics/colormap.h"
#include "brevant/ui/qmwindow.h"

class CAlphaDIBDC;
class CRoundRect;

// The shaded body of the panel's popups, strips and panels: a vertical gradient inside a rounded,
// 3-D rim, with a soft shadow band along its top edge on styles 2-4. It paints the gradient behind
// its children when they ask, so that they blend into it, and offers snapshots and page
// transitions of its content. The side strips and corner pieces are rendered once and kept: a
// change of size, style or colours after the first drawing needs DropCachedImages.
class CRRegionWnd : public CQMWindow {
public:
    // Styles: which corners are round and which theme colours the body takes.
    static constexpr int kStyleTop = 0;
    static constexpr int kStyleBottom = 1;
    static constexpr int kStyleLeft = 2;
    static constexpr int kStyleRight = 3;
    static constexpr int kStyleAll = 4;
    static constexpr std::uint32_t kCastsShadow = 0x1;
    static constexpr std::uint32_t kThreeColours = 0x8;
    // Snapshot modes that take the whole client rectangle; mode 5 asks for display memory.
    static constexpr int kSnapshotClientFirst = 4;
    static constexpr int kSnapshotVideo = 5;
    static constexpr int kSnapshotClientLast = 6;
    // Transition modes that run the other way.
    static constexpr int kSlideUp = 2;
    static constexpr int kFlipRight = 3;

    CRRegionWnd(CQMWindow* parent, const CQMRect& rect, int style);
    ~CRRegionWnd() override;

    using CQMWindow::SetStyle;
    void SetStyle(int style);
    void ApplyStyle();
    int GetRegionStyle() const { return m_nStyle; }
    void SetBaseColor(COLORREF colour);
    // Side of the owner's strip: 0 top, 2 left (2 and 3 count as a column).
    void SetSide(int side);
    int GetSide() const { return m_nSide; }
    // The client rectangle grown by the rim and 40 % of the shadow.
    CQMRect GetOuterRect() const;
    // Drops the strips and corner pieces, so that the next drawing renders them anew.
    void DropCachedImages();

    COLORREF GetTopColor() const { return m_topColor; }
    COLORREF GetMiddleColor() const { return m_middleColor; }
    COLORREF GetBottomColor() const { return m_bottomColor; }
    void SetBodyColors(COLORREF top, COLORREF middle, COLORREF bottom);
    COLORREF GetRimColor() const { return m_rimColor; }
    void SetRimColor(COLORREF colour) { m_rimColor = colour; }
    int GetBorderWidth() const { return m_nBorderWidth; }
    std::uint32_t GetShadowFlags() const { return m_dwShadowFlags; }
    void SetShadowFlags(std::uint32_t flags) { m_dwShadowFlags = flags; }
    std::uint32_t GetGradientFlags() const { return m_dwGradientFlags; }

    CQMRect GetContentRect() const override;
    CQMRect GetInnerRect() const override;
    virtual CQMRect GetContentRectTall() const;
    virtual CQMRect GetContentRectWide() const;
    virtual CQMRect GetHorizontalInsetRect() const;
    virtual int GetShadowHeight() const;

    CQMWindow* GetBackdrop() override { return this; }
    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;
    int PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) override;
    int CoversWithOverlay(CQMWindow* other) override;
    CQMRect GetOverlayRect(const CQMWindow* other) const override;
    void DrawOverlay(CQMDC* dc) override;

    // The rim of the body's size and radius, made when missing or of another radius.
    CRoundRect* GetRoundRect();
    // Made on first use when the theme gives shadows and the window has a height; else null.
    CAlphaDIBDC* GetShadowImage();
    // One rounded corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right) of the given
    // size; its square leaves the remaining area.
    void DrawCornerPiece(CQMDC* dc, int index, int size, CRectList* remaining);

    // A new image of the window painted with its background: the inner rectangle, or the client
    // rectangle for modes 4-6, at its screen position.
    std::unique_ptr<CDIBDC> CreateSnapshot(int mode);
    // Image A slides half its height down (up in mode 2) and fades while B slides in over it.
    void AnimateCrossSlide(CDIBDC* a, CDIBDC* b, const CQMRect& area, int mode, CQMWindow* hook);
    // Image B pushes A out to the left (to the right in mode 3); the rounded bottom corners are
    // put back exactly afterwards.
    void AnimateFlip(CDIBDC* a, CDIBDC* b, int mode, CQMWindow* hook);
    // Window A slides down (up in mode 2) out of the body while B comes in behind it; traces the
    // frame rate.
    void AnimateSlide(CQMWindow* a, CQMWindow* b, int mode, CQMWindow* progressWindow);

private:
    struct CornerSizes {
        int topLeft, topRight, bottomLeft, bottomRight;
    };

    CornerSizes GetCornerSizes() const;
    // The ramp over the window height from the body colours.
    void SetGradient();
    // The band along the top edge the shadow falls on, in screen coordinates.
    CQMRect GetShadowBand() const;
    // A side rim: the gradient rows beside the corners with the rim added.
    void DrawEdgeStrip(CQMDC* dc, std::unique_ptr<CDIBDC>& strip, int x, int top, int bottom);
    CQMRect Inset(int dx, int dy) const;

    std::unique_ptr<CRoundRect> m_pRoundRect;
    int m_nRoundRectRadius = 0;
    std::unique_ptr<CAlphaDIBDC> m_pShadow;
    std::uint32_t m_dwShadowFlags = 0;
    std::uint32_t m_dwGradientFlags = 0;
    CColorMap m_gradient;
    std::unique_ptr<CDIBDC> m_pLeftStrip;
    std::unique_ptr<CDIBDC> m_pRightStrip;
    // top-left, top-right, bottom-left, bottom-right
    std::array<std::unique_ptr<CAlphaDIBDC>, 4> m_pCorners;
    COLORREF m_topColor = 0;
    COLORREF m_middleColor = 0;
    COLORREF m_bottomColor = 0;
    COLORREF m_rimColor = 0;
    int m_nBorderWidth = 1;
    int m_nStyle = 0;
    int m_nSide = 0;
};
