#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "common/qmtypes.h"
#include "platform/canvas.h"

class CColorMap;
class CDIBDC;
class CSpanList;
class CQMString;

// A device context: the software rasteriser over a window's or a surface's pixels.
using HDC = platform::Canvas*;

struct CQMPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// What a drawing context needs to know of the window it paints.
class CDrawWindow {
public:
    virtual ~CDrawWindow() = default;
    virtual int ToScreenX(int x) const = 0;
    virtual int ToScreenY(int y) const = 0;
    // The part of the window to paint, in screen coordinates; false when the whole window is.
    virtual bool GetClipRect(CQMRect& out) const = 0;
};

// The main window's handle; the main window sets it. Its device context draws on its pixels
// (platform::SetWindowSurface).
extern platform::WindowHandle g_hMainWnd;

// RGB565 of a 0x00BBGGRR colour, by truncation.
constexpr std::uint16_t ToRGB565(COLORREF c) {
    return static_cast<std::uint16_t>(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) | (GetBValue(c) >> 3));
}

// The drawing context every window paints through. Callers give window coordinates; the origin
// turns them into screen coordinates. Drawing goes to the attached surface or the display's
// primary surface when there is one, else through the main window's device context.
class CQMDC {
public:
    CQMDC();
    explicit CQMDC(const CDrawWindow* window);
    CQMDC(const CDrawWindow* window, HDC hdc);
    virtual ~CQMDC();
    CQMDC(const CQMDC&) = delete;
    CQMDC& operator=(const CQMDC&) = delete;

    virtual platform::Surface* GetSurface();
    virtual CQMPoint GetOrigin() { return m_origin; }
    virtual CQMPoint GetScreenOrigin() { return m_origin; }
    virtual void SetScreenOrigin(int x, int y) { m_origin = {x, y}; }
    virtual CDIBDC* GetDIB() { return nullptr; }
    virtual void FillRectListExceptColorMap(COLORREF colour, const CRectList& list, CColorMap* map, int dx, int dy);
    virtual void FillRectListExceptImage(COLORREF colour, const CRectList& list, CDIBDC* image, int dx, int dy);
    virtual void FillRectList(COLORREF colour, const CRectList& list);
    virtual void FillRect(COLORREF colour, int x, int y, int width, int height);
    virtual void FillRect(COLORREF colour, const CQMRect& r) { FillRect(colour, r.x, r.y, r.width, r.height); }
    virtual HDC GetHDC();
    virtual void SetColor(COLORREF colour) { m_textColor = colour; }
    virtual void DrawLine(COLORREF colour, int x1, int y1, int x2, int y2, int width);
    // The display side of these belongs to the image transfer code; the off-screen surface draws
    // them itself.
    virtual void DrawColorMap(CColorMap* map, int x, int y, int sx, int sy, int width, int height, int opacity);
    virtual void BltFrom(int x, int y, CDIBDC* image, int sx, int sy, int width, int height, int flags);
    virtual void BltSpans(CDIBDC* image, int x, int y, int sx, int sy, const CSpanList& spans);
    // The rounded fill over the screen's own background (flags as the image's FillRoundRect).
    virtual void FillRoundRect(COLORREF colour, int x, int y, int width, int height, int radius, int flags);
    virtual void DrawImage(CDIBDC* image, int x, int y);
    virtual bool IsVisible(CQMRect rect);
    virtual void PushClip(const CQMRect* rect);
    virtual void PopClip();
    virtual void OnClipChanged(const CQMRect*) {}
    // The font of the nearest size the font server has (textdc.cpp).
    virtual void SelectFont(int size);
    // Flags: 2 centre, 4 right, 16 centre vertically, 0x800 cut with "..." to the width.
    virtual void DrawText(const CQMString& text, const CQMRect& rect, int flags);

    void AttachSurface(std::shared_ptr<platform::Surface> surface);
    void SetClipRect(const CQMRect* rect);
    // The part of the screen being painted, in screen pixels; null when the whole is.
    const CQMRect* GetClipRect() const { return m_pClip.get(); }
    void SetFlags(std::uint32_t value) { m_flags = (value & ~kKeptFlag) | (m_flags & kKeptFlag); }
    std::uint32_t GetFlags() const { return m_flags; }
    void SetOrigin(int x, int y) { m_origin = {x, y}; }
    void SetOriginFromWindow(const CDrawWindow* window) { SetScreenOrigin(window->ToScreenX(0), window->ToScreenY(0)); }
    void PushOrigin(const CDrawWindow* window);
    void PopOrigin();
    void PushClip(int x, int y, int width, int height);
    void PushClipLTRB(int left, int top, int right, int bottom);
    void DrawFrame(COLORREF colour, int x, int y, int width, int height);
    void DrawFrame(COLORREF colour, const CQMRect& r) { DrawFrame(colour, r.x, r.y, r.width, r.height); }
    // Heap rectangle for the caller to delete, or null without a clip.
    CQMRect* GetLocalClip();
    // Clips a screen-coordinate rectangle (and its source position) to the screen and the active clip.
    void ClipToScreen(int* x, int* y, int* sourceX, int* sourceY, int* width, int* height);
    CQMRect GetVisibleRect(const CQMRect& rect);
    int GetFontSize() const { return m_fontSize; }
    COLORREF GetColor() const { return m_textColor; }
    // A canvas over the display surface this context draws on; null when it draws through GetHDC.
    std::unique_ptr<platform::Canvas> OpenSurfaceCanvas();

    // Bevelled frames and boxes (draw3d.cpp); right and bottom are inside.
    void Draw3DFrame(CQMRect rect, int thickness, COLORREF colour, int raised);
    void Draw3DBox(COLORREF face, COLORREF edge, int raised, int left, int top, int right, int bottom, int depth,
                   float strength);
    void Draw3DBox(COLORREF face, COLORREF edge, int raised, int left, int top, int right, int bottom, int depth);
    int Draw3DBox(COLORREF colour, int raised, int left, int top, int right, int bottom, int depth);

    // Moving pixels between this context and images (qmdctransfer.cpp).
    // The area at (x, y) of the image's row length and height goes to the image's (0, 0).
    void CopyAreaTo(CDIBDC* image, int x, int y);
    void CopyAreaToImage(CDIBDC* image, int x, int y, int ix, int iy, int width, int height);
    // On an attached surface the pixels come from that surface and source gives only its origin;
    // a temporary image of at least the area's size keeps overlapping moves right.
    void CopyRectFrom(int x, int y, CQMDC* source, int sx, int sy, int width, int height, CDIBDC* temp);
    void ScrollRect(int x, int y, int width, int height, int dx, int dy);
    // 1 when done or nothing to do, 0 without surfaces or when a blit failed.
    int StretchBltSurface(CDIBDC* image, CQMRect dst, CQMRect src);
    // (dx, dy) are screen coordinates; alpha 0..255 weighs the whole image.
    int AlphaBltFrom(CDIBDC* image, int sx, int sy, int dx, int dy, int width, int height, int alpha);

    // The size of the screen the main window covers.
    static CQMRect ScreenRect();

protected:
    static constexpr std::uint32_t kKeptFlag = 0x400000;

    // "ERROR Line = %d RES = %08X" and its kin.
    static void TraceFailure(const char16_t* format, int line, platform::DisplayResult result);
    // m_pSurface, else the display's primary surface.
    platform::Surface* TargetSurface();
    const CQMRect* ActiveClip() const { return m_clipStack.empty() ? nullptr : m_clipStack.back().get(); }
    void FillList(COLORREF colour, const CRectList& list, int assertLine);
    // Each entry's part that the source covers is drawn by draw, the rest filled with colour.
    template <class Draw>
    void FillListAround(COLORREF colour, const CRectList& list, int dx, int dy, int sourceWidth, int sourceHeight,
                        int assertLine, Draw draw);

    HDC m_hDC = nullptr;
    std::unique_ptr<platform::Canvas> m_pFetchedDC;  // a DC this context fetched and releases
    platform::WindowHandle m_hWnd = nullptr;
    COLORREF m_textColor = 0;
    CQMPoint m_origin;
    std::vector<std::unique_ptr<CQMRect>> m_clipStack;  // newest at the back
    std::unique_ptr<CQMRect> m_pClip;
    std::vector<CQMPoint> m_originStack;
    std::shared_ptr<platform::Surface> m_pSurface;
    std::uint32_t m_flags = 0;
    int m_fontSize = 0;
};
