#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "brevant/graphics/qmdc.h"
#include "common/qmtypes.h"

class CDIBDC;
class CAlphaDIBDC;

// Coverage of a quarter disc in sixteenths (16 = inside), laid out as the top-left corner: row 0
// is the outer edge, column 0 the outer side.
class CCornerMask {
public:
    explicit CCornerMask(int n);
    virtual ~CCornerMask() = default;

    // The byte at (x, y); a position outside the mask is reported and answers null.
    std::uint8_t* PixelAt(int x, int y);
    int GetSize() const { return m_size; }

private:
    int m_size;
    std::unique_ptr<std::uint8_t[]> m_pCoverage;
};

// The anti-aliased, shaded rim of a rectangle with rounded corners: the top at the full rim
// colour, the sides at 75 %, the bottom at 50 % (top and bottom swapped when inverted). The four
// corners are rendered once into small images on first use; every draw places them and fills the
// straight edges. Made for one size, radius, border and set of colours.
class CRoundRect {
public:
    // The rim is added to what lies beneath (a glow).
    static constexpr std::uint32_t kAdditive = 0x08;
    // Top and bottom shades swapped: the pressed look.
    static constexpr std::uint32_t kInverted = 0x10;
    // The corner images carry the image flag 0x400000.
    static constexpr std::uint32_t kMarkedImages = 0x20;
    // Corner set bits; -1 is all four.
    static constexpr std::uint32_t kBottomLeft = 1, kTopLeft = 2, kTopRight = 4, kBottomRight = 8;

    CRoundRect(int width, int height, int radius, int borderWidth, COLORREF rimColour, COLORREF outerColour,
               COLORREF faceColour, std::uint32_t cornerSet, std::uint32_t style);
    virtual ~CRoundRect();
    CRoundRect(const CRoundRect&) = delete;
    CRoundRect& operator=(const CRoundRect&) = delete;

    // The rim with opaque corners that carry the outer colour; fill paints the inside first.
    virtual void DrawFrame(CQMDC* dc, int x, int y, int fill);
    // The rim over any background, through the corners' alpha (or added, in additive mode).
    virtual void Draw(CQMDC* dc, int x, int y);
    // One alpha corner at (0, 0) of the image, then its coverage cut into the image's alpha plane.
    // index 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    virtual void DrawCorner(CDIBDC* image, int index);

    // Darkens the image's corners of the set to black outside the rounded outline.
    void CutCorners(CDIBDC* image, std::uint32_t cornerSet);
    // The coverage of one corner (index as DrawCorner), 0..255, into the image's alpha plane at
    // (x, y), clipped to the image.
    void ApplyCornerAlpha(int index, CDIBDC* image, int x, int y);
    void BuildAlphaCorners();
    void BuildOpaqueCorners();

    // Overall strength of the rim in percent; set before the first draw (the corners keep it).
    void SetShadePercent(int percent) { m_shadePercent = percent; }

private:
    struct Edge {
        CQMRect rect;
        COLORREF colour;
    };

    // In storage order: top-left, top-right, bottom-left, bottom-right.
    static constexpr std::array<std::uint32_t, 4> kCornerBits = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};

    // The size of the corner at storage position i: the radius when it is in the set, else 0.
    int CornerSize(int i) const;
    CQMPoint CornerPosition(int i, int x, int y) const;
    // Left, right, top and bottom with their colours.
    std::array<Edge, 4> Edges(int x, int y) const;
    // The shading level (sixteenths) of row r of a corner, counted from its outer edge.
    int Level(int percent, int r, bool top) const;
    void RenderAlphaRow(CAlphaDIBDC& image, int row, int r, int level, int ring) const;
    void RenderOpaqueRow(CDIBDC& image, int row, int r, int level) const;
    void DrawCorners(CQMDC* dc, int x, int y);
    void DrawAdditive(CQMDC* dc, int x, int y);
    void DrawAlpha(CQMDC* dc, int x, int y);

    std::uint32_t m_style;
    int m_width;
    int m_height;
    int m_radius;
    int m_borderWidth;
    std::uint32_t m_cornerSet;
    std::uint32_t m_imageFlags;
    std::array<std::unique_ptr<CAlphaDIBDC>, 4> m_pAlphaCorners;
    std::array<std::unique_ptr<CDIBDC>, 4> m_pOpaqueCorners;
    COLORREF m_rimColour;
    COLORREF m_outerColour;
    COLORREF m_faceColour;
    std::unique_ptr<CCornerMask> m_pCoverageMask;
    int m_shadePercent = 100;
};
