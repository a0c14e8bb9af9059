// Text on the drawing contexts: through the font server's bitmap font of the selected size or,
// before the font file is there, its system font.
#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "common/qmstring.h"
#include "common/stringlib.h"

namespace {

constexpr int kEllipsisFlag = 0x800;

// CorrectRTL changes the string it is given, so it works on a copy and the caller's text stays as
// it was. Without a dictionary the copy comes back unchanged.
CQMString ForDisplay(const CQMString& text) {
    CQMString shown(text);
    if (const CStringLib* dictionary = CStringLib::Instance()) dictionary->CorrectRTL(shown);
    return shown;
}

// The text cut to the width with "..." when it is wider.
CQMString WithEllipsis(CQMString text, int size, int width) {
    if (g_pFontServer->GetTextExtent(size, text).width <= width) return text;
    const int dots = g_pFontServer->GetTextExtent(size, CQMString("...")).width;
    text.ConvertTowchar_t();
    // The width of the dots comes off first: with 50 pixels and dots of 30, the kept part gets 20.
    const int keep = g_pFontServer->GetFitLength(size, static_cast<const char16_t*>(text), text.GetLength(),
                                                 width - dots, 0, 0);
    CQMString cut;
    cut.Format(u"%s...", static_cast<const char16_t*>(text.Left(keep)));
    return cut;
}

}  // namespace

// Without bitmap fonts the size asked for is kept, so that the system font draws at it.
void CQMDC::SelectFont(int size) {
    if (size == m_fontSize || !g_pFontServer) return;
    const int nearest = g_pFontServer->GetNearestSize(size);
    // The nearest size is stored, not the one asked for, because DrawText looks up its bitmap font
    // by m_fontSize.
    m_fontSize = nearest ? nearest : size;
}

void CQMDC::DrawText(const CQMString& text, const CQMRect& rect, int flags) {
    if (!g_pFontServer) return;
    CQMString shown = ForDisplay(text);
    // Cutting comes after the right-to-left correction, so it is the end of the corrected string
    // that gives way to the dots.
    if (flags & kEllipsisFlag) shown = WithEllipsis(shown, m_fontSize, rect.width);
    CQMRect moved(rect);
    moved.Translate(m_origin.x, m_origin.y);
    if (const CBitmapFont* font = g_pFontServer->GetFont(m_fontSize))
        font->DrawTextOnDC(this, shown, moved, flags, m_textColor);
    else
        g_pFontServer->DrawSystemText(this, m_fontSize, shown, moved, flags, m_textColor);
}

std::unique_ptr<platform::Canvas> CQMDC::OpenSurfaceCanvas() {
    // A context without a surface of its own draws on the display's primary one; with neither, the
    // caller gets null and must check for it.
    if (m_pSurface) return platform::SurfaceCanvas::Open(m_pSurface);
    if (g_pDisplay && g_pDisplay->GetPrimary()) return platform::SurfaceCanvas::Open(g_pDisplay->GetPrimary());
    return nullptr;
}

void CDIBDC::SelectFont(int size) {
    // Without m_hDC the size is stored as asked, not moved to the nearest one in the font.
    if (m_hDC)
        CQMDC::SelectFont(size);
    else
        m_fontSize = size;
}

void CDIBDC::DrawText(const CQMString& text, const CQMRect& rect, int flags) {
    CQMRect moved(rect);
    moved.Translate(m_origin.x, m_origin.y);
    // Returning here also keeps the text out of the changed rectangles.
    if (moved.Bottom() < 0 || moved.x >= m_width || moved.y > m_height || moved.Right() < 0) return;
    if (m_flags & kRecordChanges) AddChangedRect(new CQMRect(moved));
    // The unmoved rect is passed on because CQMDC::DrawText adds the origin itself; moved would be
    // shifted twice.
    CQMDC::DrawText(text, rect, flags);
}

void CDIBDC::DrawFontText(const CQMString& text, const CQMRect& rect, int flags, int opacity, int alphaFlag) {
    if (!g_pFontServer) return;
    const CQMString shown = ForDisplay(text);
    CQMRect moved(rect);
    moved.Translate(m_origin.x, m_origin.y);
    if (const CBitmapFont* font = g_pFontServer->GetFont(m_fontSize))
        font->DrawText(this, shown, moved, flags, m_textColor, opacity, alphaFlag);
    else
        g_pFontServer->DrawSystemText(this, m_fontSize, shown, moved, flags, m_textColor);
}
