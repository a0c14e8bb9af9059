#include "brevant/ui/textlabel.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/widetext.h"

namespace {

constexpr int kFormatCentre = 2;
constexpr int kFormatRight = 4;
constexpr int kFormatMiddle = 16;

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

CTextLabel::CTextLabel(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindLabel) {
    if (parent) m_faceColor = parent->GetFaceColor();
    m_nEdgeWidth = 0;
    m_nBevelWidth = 0;
}

CTextLabel::CTextLabel(CQMWindow* parent, const CQMRect& rect, const CQMString& text) : CTextLabel(parent, rect) {
    SetText(text, 0, 0);
}

CTextLabel::CTextLabel(CQMWindow* parent, const CQMRect& rect, Title) : CTextLabel(parent, rect) {
    m_nFontSize = CTheme::CurrentMetric(4);
}

void CTextLabel::SetText(const CQMString& text, int flag, int redraw) {
    CQMString shown(text);
    if (TestStyle(kStyleLineBreaks)) {
        int lines = m_nFontSize > 0 ? std::max(1, m_height / m_nFontSize) : 1;
        shown = WrapTextEx(m_nFontSize, text, m_width, kWrapBackLimit, &lines);
        if (shown.Compare(m_strText) == 0) return;
    }
    // A label of a downloaded layout (reserved1 from its definition) repaints through the main window.
    if (TestStyle(kStyleDefault) && redraw && m_nReserved1) {
        CQMWindow::SetText(shown, flag, 0);
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        return;
    }
    CQMWindow::SetText(shown, flag, redraw);
}

void CTextLabel::SetStyle(std::uint32_t mask, int on) {
    CQMWindow::SetStyle(mask, on);
    if (on && (mask & kStyleLineBreaks)) SetText(CQMString(m_strText), 0, 0);
}

void CTextLabel::Paint(CQMDC* dc, int erase) {
    // A parent that paints the label's background itself spares the label its own erase.
    if (erase && m_pParent && m_bShown && IsVisibleIn(dc)) {
        dc->SetScreenOrigin(ToScreenX(0), ToScreenY(0));
        if (m_pParent->PaintChildBackground(dc, this, 0, 0, m_width, m_height)) erase = 0;
    }
    CQMWindow::Paint(dc, erase);
}

void CTextLabel::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    m_strDrawn = m_strText;
    if (m_strText.IsEmpty()) return;
    dc->SelectFont(m_nFontSize);
    dc->SetColor(IsEnabled() ? m_textColor : BlendColor(m_backColor, m_textColor, kDisabledBlend));
    dc->DrawText(m_strText, CQMRect(0, 0, m_width, m_height), m_nTextFormat);
}

void CTextLabel::AddTextRect(CRectList& list) {
    if (!g_pFontServer) return;
    const CTextExtent extent = g_pFontServer->GetTextExtent(m_nFontSize, m_strText);
    int dx = 0;
    if (m_nTextFormat & kFormatCentre)
        dx = m_width / 2 - extent.width / 2;
    else if (m_nTextFormat & kFormatRight)
        dx = m_width - extent.width;
    const int dy = (m_nTextFormat & kFormatMiddle) ? m_height / 2 - extent.height / 2 : 0;
    CQMRect rect(ToScreenX(0) + dx, ToScreenY(0) + dy, extent.width, extent.height);
    list.AddRectRef(&rect);
}

int CTextLabel::CountLines(const CQMString& text) {
    const std::u16string chars = WideText(text);
    int lines = 1;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (IsLineEnd(chars[i]) && (i == 0 || !IsLineEnd(chars[i - 1]))) ++lines;
    return lines;
}

void CTextLabel::FitText() { m_strText = FitTextToWidth(m_nFontSize, m_strText, m_width); }
