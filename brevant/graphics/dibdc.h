#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/graphics/qmdc.h"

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
    CDIBDC* GetDIB() override { return this; }
    void FillRectList(COLORREF colour, const CRectList& list) override;
    void FillRect(COLORREF colour, int x, int y, int width, int height) override;
    using CQMDC::FillRect;
    HDC GetHDC() override;
    void DrawLine(COLORREF colour, int x1, int y1, int x2, int y2, int width) override;
    void DrawColorMap(CColorMap* map, int x, int y, int sx, int sy, int width, int height, int opacity) override;
    void BltFrom(int x, int y, CDIBDC* image, int sx, int sy, int width, int height, int flags) override;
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

    std::uint16_t* LockBits();
    std::uint16_t* GetPixelAddress(int x, int y);
    void ReleaseDCAndUnlock();
    int GetWidth() const { return m_stride; }
    int GetRowPixels() const { return m_stride; }

    // The 8-bit alpha plane, m_stride x m_height bytes, or null until FillAlpha makes it (dibalpha.cpp).
    std::uint8_t* GetAlphaPlane() { return m_pAlpha.get(); }
    virtual std::uint8_t* GetAlphaAddress(int x, int y);
    void FillAlpha(std::uint8_t value);

    void AddChangedRect(CQMRect* rect);
    void ClearChangedRects();
    const CRectList* GetChangedRects() const { return m_pChangedRects.get(); }

    // Translucent fills and gradients.
    void FillRectAlpha(CQMRect rect, std::uint16_t colour565, int opacity);
    void FillRectAlphaRamp(CQMRect rect, std::uint16_t colour565, int opacityLeft, int opacityRight);
    void FillGradient(CQMRect rect, COLORREF colourA, COLORREF colourB, int direction, CGradientSource* source);
    void ReplaceColor(std::uint16_t oldColour, std::uint16_t newColour);
    void FlipVertical(CQMRect rect);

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
    std::int32_t m_posX = 0;
    std::int32_t m_posY = 0;
    std::int32_t m_tag = 0;

private:
    static constexpr std::uint32_t kRecordChanges = 0x20000;

    void AllocPixels();
    // The drawable part of a rectangle in surface coordinates; sx, sy move along with its left and top.
    bool ClipToDrawable(int& x, int& y, int& w, int& h, int& sx, int& sy);
    template <class Blend>
    void ForEachPixel(const CQMRect& r, Blend blend);

    std::unique_ptr<std::uint16_t[]> m_pHeapBits;     // system memory
    std::unique_ptr<std::uint16_t[]> m_pSectionBits;  // pixels GDI draws into
    std::unique_ptr<CRectList> m_pChangedRects;
    std::unique_ptr<std::uint8_t[]> m_pAlpha;
};
