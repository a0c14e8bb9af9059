#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/graphics/qmdc.h"

class CAlphaDIBDC;

// Gives the colour of line i of a gradient.
class CGradientSource {
public:
    virtual ~CGradientSource() = default;
    virtual COLORREF GetLineColor(int i) = 0;
};

// The panel's off-screen RGB565 drawing surface. Its pixels live in a heap buffer, in a device
// context's bitmap once GDI drawing was asked for, or in a display surface in video memory.
// Rows are padded to a multiple of 4 pixels.
class CDIBDC : public CQMDC {
public:
    // mode 0 keeps the flags, 1 marks them (bit 22), 2 asks for video memory.
    CDIBDC(int width, int height, int x, int y, int mode, std::uint32_t flags);
    CDIBDC(int width, int height);
    ~CDIBDC() override;

    static int SurfaceMode(CDIBDC* dc) { return dc && dc->m_pSurface ? 2 : 0; }

    platform::Surface* GetSurface() override;
    CQMPoint GetScreenOrigin() override { return {m_posX + m_origin.x, m_posY + m_origin.y}; }
    void SetScreenOrigin(int x, int y) override { m_origin = {x - m_posX, y - m_posY}; }
    // The picture moved to (x, y) on the screen, its clip area, made at that place, with it.
    void PlaceAt(int x, int y);
    CDIBDC* GetDIB() override { return this; }
    void FillRectList(COLORREF colour, const CRectList& list) override;
    void FillRect(COLORREF colour, int x, int y, int width, int height) override;
    using CQMDC::FillRect;
    HDC GetHDC() override;
    void DrawLine(COLORREF colour, int x1, int y1, int x2, int y2, int width) override;
    void DrawColorMap(CColorMap* map, int x, int y, int sx, int sy, int width, int height, int opacity) override;
    // flags bit 0: copy by locking a video-memory destination.
    void BltFrom(int x, int y, CDIBDC* image, int sx, int sy, int width, int height, int flags) override;
    void BltSpans(CDIBDC* image, int x, int y, int sx, int sy, const CSpanList& spans) override;
    bool IsVisible(CQMRect rect) override;
    void OnClipChanged(const CQMRect*) override {}
    void SelectFont(int size) override;
    void DrawText(const CQMString& text, const CQMRect& rect, int flags) override;
    // Text at an opacity (percent), raising the alpha plane too when alphaFlag is set.
    virtual void DrawFontText(const CQMString& text, const CQMRect& rect, int flags, int opacity, int alphaFlag);

    virtual void MoveToVideoMemory();
    virtual void MoveToSystemMemory();
    virtual CQMRect GetDrawableRect();
    // A system-memory copy of the whole surface; flags -1 keeps this surface's flags.
    virtual std::unique_ptr<CDIBDC> Clone(int flags);
    // A new surface of the rectangle's size holding that part of this one.
    virtual std::unique_ptr<CDIBDC> CopyRect(const CQMRect& rect);
    // Alpha surfaces answer themselves.
    virtual CDIBDC* GetAlphaDIB() { return nullptr; }

    // Copies and blends from other surfaces (dibblt.cpp). Levels below 4 fill black over the
    // source's whole size.
    virtual void BltDimmed(CDIBDC* image, int x, int y, int sx, int sy, int w, int h, int level);
    // Video-memory destinations only: the source's own per-pixel alpha weighs it.
    virtual void AlphaBltSurface(platform::Surface* surface, int x, int y, int sx, int sy, int w, int h);
    // Through the source's alpha plane, 0 transparent .. 255 opaque.
    virtual void BltWithAlpha(CDIBDC* image, int x, int y, int sx, int sy, int w, int h);
    // A premultiplied source: its alpha bytes are destination weights 0..16; level 0..16.
    virtual void BltPremultiplied(CDIBDC* image, int x, int y, int sx, int sy, int w, int h, int level);
    // Surface coordinates (no origin) below 100 percent.
    void BltBlend(CDIBDC* image, int sx, int sy, int x, int y, int w, int h, int percent);
    // percent of a over b.
    void BltCrossFade(CDIBDC* a, CDIBDC* b, int ax, int ay, int bx, int by, int x, int y, int w, int h, int percent);

    // New images (dibscale.cpp), owned by the caller, in system memory.
    virtual std::unique_ptr<CDIBDC> CreateFlippedCopy(bool mirror, bool flip);
    virtual std::unique_ptr<CDIBDC> CreateHalfSizeCopy();
    // Bilinear unless a side shrinks to half or less; then by area.
    virtual std::unique_ptr<CDIBDC> CreateSmoothScaledCopy(int newWidth, int newHeight, std::uint32_t flags);
    // Nearest pixel; the same size is a Clone (-1).
    std::unique_ptr<CDIBDC> CreateScaledCopy(int newWidth, int newHeight, std::uint32_t flags);
    std::unique_ptr<CDIBDC> CreateAreaScaledCopy(int newWidth, int newHeight, std::uint32_t flags);
    // The mean of the pixels under pixel (x, y) of this image scaled to newWidth x newHeight.
    std::uint16_t SampleArea(int x, int y, int newWidth, int newHeight);
    // Nearest-pixel copy of one image's rectangle into another's.
    static void StretchBlt(CQMRect sourceRect, CQMRect destRect, CDIBDC* source, CDIBDC* dest);
    // Trims a scaled rectangle pair in proportion so that a lies within image and b within
    // width2 x height2.
    static void ClipScaledRects(const CDIBDC* image, int width2, int height2, CQMRect& a, CQMRect& b);
    static void ClipScaledRects(const CDIBDC* image, const CDIBDC* image2, CQMRect& a, CQMRect& b);

    // The alpha plane: m_stride bytes a row, created by FillAlpha (or a copy between alpha surfaces).
    std::uint8_t* GetAlphaAddress(int x, int y);
    std::uint8_t* GetAlphaPlane() const { return m_pAlpha; }
    void FillAlpha(std::uint8_t value);

    std::uint16_t* LockBits();
    std::uint16_t* GetPixelAddress(int x, int y);
    void ReleaseDCAndUnlock();
    int GetWidth() const { return m_stride; }
    int GetRowPixels() const { return m_stride; }

    void AddChangedRect(CQMRect* rect);
    void ClearChangedRects();
    const CRectList* GetChangedRects() const { return m_pChangedRects.get(); }

    // Translucent fills and gradients.
    void FillRectAlpha(CQMRect rect, std::uint16_t colour565, int opacity);
    void FillRectAlphaRamp(CQMRect rect, std::uint16_t colour565, int opacityLeft, int opacityRight);
    void FillGradient(CQMRect rect, COLORREF colourA, COLORREF colourB, int direction, CGradientSource* source);
    void ReplaceColor(std::uint16_t oldColour, std::uint16_t newColour);
    void FlipVertical(CQMRect rect);

    // The alpha plane as a shape and as opacity (dibalpha.cpp, dibalphashape.cpp).
    void SetAlphaForColor(std::uint16_t colour565, std::uint8_t value);
    void SetAlphaExceptColor(std::uint16_t colour565, std::uint8_t value);
    // Composes the image onto a solid colour through its alpha; the plane stays.
    virtual void FlattenAlpha(COLORREF colour);
    // Pixels and alpha bytes, surface coordinates.
    void CopyRectWithAlpha(int x, int y, CDIBDC* source, int sx, int sy, int w, int h);
    // The plane is scratch for the line's coverage; level 0..255.
    virtual void DrawSmoothLine(COLORREF colour, int level, int x1, int y1, int x2, int y2);
    void DrawSmoothLineAlpha(int x1, int y1, int x2, int y2);
    // Surface coordinates; the rectangle must lie within the plane.
    void FillAlphaRect(CQMRect rect, std::uint8_t value);
    // The four corner areas outside quarter circles of the radius.
    void SetCornerAlpha(std::uint8_t value, int x, int y, int w, int h, int radius);
    // Fills the colour; the alpha becomes an anti-aliased rounded rectangle of percent opacity.
    void FillRoundRectAlpha(COLORREF colour, int x, int y, int w, int h, int radius, int percent);
    // 3 x 3 box blur; the outermost rows and columns become 0.
    void BlurAlpha();
    // The mean alpha under pixel (i, j) of this image reduced to newWidth x newHeight.
    std::uint8_t SampleAlphaArea(int i, int j, int newWidth, int newHeight);
    // level: opacity in sixteenths, used by the premultiplied software path only.
    virtual void DrawAlphaImage(CAlphaDIBDC* source, int x, int y, int sx, int sy, int w, int h, int level);
    virtual void CrossFadeAlphaImages(CAlphaDIBDC* a, CDIBDC* b, int x, int y, int ax, int ay, int bx, int by, int w,
                                      int h, int percent);

    // Rounded rectangles (dibround.cpp). Modes 0, 1 (inset), 2 and 0x20 (outer rings) of the
    // corner list; others leave it as it was.
    static void BuildCornerPoints(std::vector<CQMPoint>& list, int radius, bool onePerRow, int mode);
    // One-pixel runs in surface coordinates.
    void DrawHorizontalRun(std::uint16_t colour565, int x1, int x2, int y);
    void DrawVerticalRun(std::uint16_t colour565, int x, int y1, int y2);
    virtual void DrawRoundRect(COLORREF colour, int x, int y, int w, int h, int radius);
    // flags bit 0: the inset corner shape.
    void FillRoundRect(COLORREF colour, int x, int y, int w, int h, int radius, int flags) override;
    // The corner areas between the rectangle's edges and the arcs.
    virtual void FillOutsideCorners(COLORREF colour, int x, int y, int w, int h, int radius, int flags);
    // Opacities 0..255 ramp from the top row to the bottom row; m_flags 0x800 dithers.
    void FillRoundRect(CQMRect rect, std::uint16_t colour565, int opacityTop, int opacityBottom, int radiusTop,
                       int radiusBottom);

    // Light added along the rounded ends and the middle of a band (dibshade.cpp); levels 0..255.
    // flip mirrors the rows so that the end faces down; a soft side is anti-aliased.
    virtual void ShadeRoundEnd(int y, int rows, int radius, int level0, int level1, int inset, bool flip,
                               bool softLeft, bool softRight);
    // Rows y + n .. y + n + rows - 1 of a band whose rounded top (radius) and bottom overlap.
    virtual void ShadeRoundEnds(int y, int n, int inset, int radius, int rows, int level0, int level1);
    virtual void ShadeStraightBand(int y, int rows, int level0, int level1, int inset);
    // One band of a drop shadow: the rounded ends and the straight middle. cornerFlags bit 2
    // top-left, 4 top-right, 1 bottom-left, 8 bottom-right: soft corners.
    void DrawShadowBand(int y, int rows, int topRadius, int bottomRadius, int level0, int level1, int inset,
                        int cornerFlags);
    // A drop shadow of up to two such bands (dibshadedrop.cpp): mode 0 one band over the whole
    // height, mode 1 an upper band of half the height and a lower one; negative arguments take the
    // theme's shadow metrics. extra is not used.
    void DrawDropShadow(int spread, int cornerFlags, int top, int level, int extra, int endPercent, int radius,
                        int bottomLevel, int mode);
    // The shadow of a rounded frame face: none for style bit 3 or an image of two rows or columns;
    // style bit 21 leaves out the upper band.
    void DrawDropShadowForStyle(int spread, int cornerFlags, int top, std::uint32_t style, int extra);
    // A border band of colour and alpha ramps from innerColour to outerColour (dibshadeborder.cpp),
    // rounded at the corners of cornerMask (bits as above, -1 all four); a negative band reverses
    // the ramps. fill first paints the whole image innerColour and its alpha at least 200.
    void ShadeBorder(int band, int radius, COLORREF outerColour, COLORREF innerColour, int cornerMask, int alphaMax,
                     int alphaMin, bool fill);
    // A vertical gradient blended over the rectangle at percent opacity (dibshadehighlight.cpp),
    // through the middle colour when midPercent is positive; the corners outside the radius keep
    // their pixels.
    void DrawHighlight(CQMRect rect, COLORREF colourTop, COLORREF colourBottom, COLORREF midColour, int percent,
                       int midPercent, int radius);

    // Colour arithmetic (dibcolor.cpp). Offsets -255..255 in 8-bit steps, saturating and floored.
    virtual void AddColorRect(int r, int g, int b, CQMRect rect);
    // Null spans: the whole image.
    virtual void AddColorSpans(int r, int g, int b, const CSpanList* spans);
    virtual void AddColorRoundRect(int r, int g, int b, int radius, CQMRect rect);
    void BltAdd(int x, int y, CDIBDC* source, int sx, int sy, int w, int h, bool saturate, int percent);
    void BltAddCrossFade(int x, int y, CDIBDC* a, CDIBDC* b, int ax, int ay, int bx, int by, int w, int h, int percent);
    // mask: w x h bytes.
    void AddMask(int x, int y, const std::uint8_t* mask, int w, int h);
    void TintToColor(COLORREF colour);
    void Darken(int level);
    virtual void DrawBevelEdge();
    void FillSpansAt(COLORREF colour, int dx, int dy, const CSpanList& spans);
    void Clear(std::uint16_t colour565);
    void DrawImageBlend(CDIBDC* image, int x, int y, int percent);
    // The drawable part of a rectangle in surface coordinates; sx, sy move along with its left and top.
    bool ClipToDrawable(int& x, int& y, int& w, int& h, int& sx, int& sy);
    // Clips to this image, to both sources and to the drawable rectangle; both source positions
    // move with every cut. Records the rectangle when asked to.
    bool ClipToSources(int& x, int& y, int& w, int& h, CDIBDC* a, int& ax, int& ay, CDIBDC* b, int& bx, int& by);

    // Clips a destination rectangle and its source position to dib and to the source surface.
    static bool ClipToImage(const CDIBDC* dib, int& x, int& y, int& w, int& h, int& sx, int& sy, const CDIBDC* source);
    static void Fill16(std::uint32_t value, std::uint16_t* dest, int count);
    // Corner outline from (0, r) to (r, 0); with onePerRow only the widest point of each row.
    static void BuildQuarterCircle(std::vector<CQMPoint>& points, int r, bool onePerRow);
    static void InsetCornerPoints(std::vector<CQMPoint>& points);

    std::int32_t m_width = 0;
    std::int32_t m_stride = 0;
    std::int32_t m_height = 0;
    std::uint16_t* m_pBits = nullptr;
    std::uint8_t* m_pAlpha = nullptr;
    std::int32_t m_posX = 0;
    std::int32_t m_posY = 0;
    std::int32_t m_tag = 0;

    // flag: drawing records the rectangles it changes
    static constexpr std::uint32_t kRecordChanges = 0x20000;

private:

    void AllocPixels();
    void AllocAlpha();
    // Alpha writes in surface coordinates: an address outside the plane is reported and skipped.
    void SetAlphaAt(int x, int y, std::uint8_t value);
    void FillAlphaRow(int x1, int x2, int y, std::uint8_t value);
    void CopyAlphaFrom(CDIBDC* image, int x, int y, int w, int h, int sx, int sy);
    template <class Blend>
    void ForEachPixel(const CQMRect& r, Blend blend);

    std::unique_ptr<std::uint16_t[]> m_pHeapBits;     // system memory
    std::unique_ptr<std::uint16_t[]> m_pSectionBits;  // pixels GDI draws into
    std::unique_ptr<CRectList> m_pChangedRects;
    std::unique_ptr<std::uint8_t[]> m_pAlphaBuffer;
};
