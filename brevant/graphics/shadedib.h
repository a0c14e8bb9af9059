#pragma once
#include <cstdint>
#include <memory>

#include "common/qmrect.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/spanlist.h"

struct ColorRampSegment;

// The input of a shading function: the strength of the directional light, how deep the pixel
// lies inside the outline and how wide the bevel is (both in sixteenths of a pixel), and the
// outward surface normal; in direct shading the colours to paint with.
struct CShadeSample {
    int light = 0;
    int depth = 0;
    int bevel = 0;
    int nx = 0;
    int ny = 0;
    std::uint16_t colour0 = 0;
    std::uint16_t colour1 = 0;
};

// Writes the shaded value of one sample into a cell, or in direct shading into a pixel.
using ShadeFunction = void (*)(const CShadeSample& sample, std::uint16_t* cell);

// An off-screen image whose cells hold a shape instead of colours: the low byte is the coverage
// (0 empty, 1..15 sixteenths of an edge pixel, 16..254 covered, 255 the flat interior), the high
// byte the light (128 neutral, 0 painted flat). Shapes are built here and turned into pixels by
// the painting operations (shadepaint.cpp).
class CShadeDIB : public CDIBDC {
public:
    // options: keep the solid and shaded rectangle lists while building; shade straight into
    // pixels instead of cells.
    static constexpr std::uint32_t kKeepAreas = 0x1000;
    static constexpr std::uint32_t kDirectShading = 0x4000;
    static constexpr std::uint16_t kSolid = 0x00FF;

    CShadeDIB(int width, int height, std::uint32_t options);
    ~CShadeDIB() override;

    // A rounded bevelled rectangle filling the image less the margin. Styles 0, 2 and 4 are
    // raised, 1 and 3 engraved; shading options bit 0 adds a bevel row, bit 2 fades the bevel's
    // inner pixel, bit 3 the outermost one.
    void BuildBevelShape(int radius, int depth, int style, int margin, COLORREF colour, int shadingOptions);
    // A bar whose thickness runs from a pixels at the left (top) edge to b at the right (bottom).
    void BuildWedgeH(int a, int b, int depth, bool raised, int shift);
    void BuildWedgeV(int a, int b, int depth, bool raised, int shift);

    void FillCells(std::uint16_t value, const CQMRect& rect);
    // Copies w x h cells to the destination mirrored left to right.
    void MirrorCells(int x, int y, int destX, int destY, int w, int h);
    // mode 0 as it is, 1 mirrored, 2 upside down (a source cell must cover more to win), 3 both.
    void CombineShape(CShadeDIB* other, int x, int y, int mode);
    void SubtractShape(CShadeDIB* other, int x, int y);
    void IntersectShape(CShadeDIB* other, int x, int y);
    void UnionShape(CShadeDIB* other, int x, int y);

    CQMRect GetShapeBounds();
    CQMRect GetNonSolidBounds();
    std::unique_ptr<CSpanList> CreateSpanList();
    // Where the shape is thick enough to hold content; the whole image for an empty list.
    CQMRect GetContentRect(const CSpanList& spans);

    // The two ends of the vertical gradient that style 4 paints in direct shading.
    void SetGradientColors(COLORREF first, COLORREF second);

    // mode 1 or 2 lit, 3 or 4 flat; in direct shading the style picks the pixel family: 4 the
    // sample's colour, 0 and 2 the base colour, 1 and 3 the light of the existing pixels.
    ShadeFunction SelectShader(int mode, int style) const;
    static void ShadeCellLit(const CShadeSample& sample, std::uint16_t* cell);
    static void ShadeCellFlat(const CShadeSample& sample, std::uint16_t* cell);
    // Direct shading (shadepaint.cpp); the base colour is the one of SetShadeColor.
    static void ShadePixelLit(const CShadeSample& sample, std::uint16_t* pixel);
    static void ShadePixelFlat(const CShadeSample& sample, std::uint16_t* pixel);
    static void PaintPixelLit(const CShadeSample& sample, std::uint16_t* pixel);
    static void PaintPixelFlat(const CShadeSample& sample, std::uint16_t* pixel);
    static void PaintRecordColorLit(const CShadeSample& sample, std::uint16_t* pixel);
    static void PaintRecordColorFlat(const CShadeSample& sample, std::uint16_t* pixel);
    static int BevelLight(int depth);

    // Painting and lighting (shadepaint.cpp). Colours are 0x00BBGGRR.
    static void SetShadeColor(COLORREF colour);
    void PaintShape(CDIBDC* target, int x, int y, COLORREF colour);
    void PaintShapeGradient(CDIBDC* target, int x, int y, COLORREF top, COLORREF bottom, int flags);
    void ApplyLighting(CDIBDC* target, int x, int y);
    // The glass highlight whose strength comes from the theme.
    void ApplyCurvedLight(CDIBDC* target, int x, int y);
    void PaintCells(CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h, std::uint16_t colour565);
    // flags bit 1: edge cells leave the target alone.
    void PaintCellsGradient(CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h,
                            const ColorRampSegment& gradient, int flags);
    void ApplyLightingRect(CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h);

    std::uint32_t m_options = 0;
    CRectList m_solidArea;
    CRectList m_shadedArea;
    // The gradient ends as the red-blue and the green parts of RGB565.
    std::uint16_t m_gradientRedBlue[2] = {0, 0};
    std::uint16_t m_gradientGreen[2] = {0, 0};

private:
    // How the bevel builders write: cells, or pixels through the selected shaders.
    struct BevelPaint;
    // What direct shading does with a pixel: nothing, the plain colour, or light it by the level
    // with weight k (16 = whole pixel).
    struct DirectShade {
        enum Kind { kNothing, kPlain, kLit } kind = kNothing;
        int level = 128;
        int k = 16;
    };
    static DirectShade ShadeDirect(const CShadeSample& sample, bool lit, int assertLine);
    // The colour the bevel paints row y with in direct shading: style 4 the vertical gradient,
    // otherwise the base colour.
    std::uint16_t RowColour(int y, const BevelPaint& paint) const;
    // Plain cell values of the bevel: in direct shading a raised style paints the covered ones
    // in the row's colour and leaves the rest.
    void PutPlain(std::uint16_t* p, std::uint16_t value, int y, const BevelPaint& paint) const;
    // The cell at (x, y), or null outside the image.
    std::uint16_t* Cell(int x, int y);
    void AddBevelAreas(int radius, int depth, int margin);
    void FillInterior(std::uint16_t value, const CQMRect& rect, const BevelPaint& paint);
    void BuildBevelCorners(int radius, int depth, int marginX, int topRow, int bottomRow, const BevelPaint& paint);
    void BuildBevelEdges(int radius, int depth, int margin, const BevelPaint& paint);
    void BuildWedge(int a, int b, int depth, bool raised, int shift, bool vertical);
    // f(this cell, other's cell) for every cell of other placed at (x, y).
    template <class Merge>
    void MergeShape(CShadeDIB* other, int x, int y, bool mirror, bool flip, Merge merge);
    template <class Keep>
    CQMRect BoundsOf(Keep keep);
    // One covered run of a band row of the glass highlight.
    void HighlightRun(CDIBDC* target, int dx, int targetRow, int shapeRow, int x0, int n, int v, int i, int band);
};
