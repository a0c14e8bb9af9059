#include "brevant/ui/entryfieldwnd.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/fontserver.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/throughimage.h"
#include "brevant/ui/windowhost.h"

CEntryFieldWnd* g_pActiveEntry = nullptr;

namespace {

std::u16string WideChars(const CQMString& text) {
    CQMString wide(text);
    wide.ToWide();
    const char16_t* chars = static_cast<const char16_t*>(wide);
    return chars ? std::u16string(chars) : std::u16string();
}

// Whether the text begins (or ends) with the ASCII word, compared without case.
bool HasAffix(const std::u16string& text, const std::u16string& word, bool atEnd) {
    if (text.size() < word.size()) return false;
    const std::size_t from = atEnd ? text.size() - word.size() : 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[from + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

CEntryFieldWnd::CEntryFieldWnd(CQMWindow* parent, const CQMRect& rect, const CQMString& text, int doneCommand,
                               int changeCommand, int)
    : CQMWindow(parent, rect, kKindList),
      m_strSaved(text),
      m_nDoneCommand(doneCommand),
      m_nChangeCommand(changeCommand),
      m_pPreviousFocus(GetFocusWnd()),
      m_activeTextColor(CTheme::CurrentColour(3)) {
    m_strText = text;
    m_nFontSize = CTheme::CurrentMetric(4);
    m_textColor = CTheme::CurrentColour(3);
    m_nEdgeWidth = 2;
}

CEntryFieldWnd::~CEntryFieldWnd() {
    if (g_pActiveEntry != this) return;
    g_pActiveEntry = nullptr;
    SetFocusWnd(m_pPreviousFocus);
}

// Text.

std::u16string CEntryFieldWnd::Chars() const { return WideChars(m_strText); }

std::u16string CEntryFieldWnd::DisplayChars() const {
    std::u16string chars = Chars();
    if (m_bMasked) chars.assign(chars.size(), u'*');
    return chars;
}

CQMString CEntryFieldWnd::GetDisplayText() const { return CQMString(DisplayChars().c_str()); }

// Typed text is kept as it is: the base setter would turn a typed "\n" into a line break.
void CEntryFieldWnd::SetChars(const std::u16string& chars) {
    m_strText = CQMString(chars.c_str());
    m_bTextChanged = 1;
}

int CEntryFieldWnd::TextWidth(const std::u16string& chars, int n) const {
    if (!g_pFontServer || n <= 0) return 0;
    return g_pFontServer->GetTextExtent(DrawingFontSize(), chars.c_str(), n).width;
}

int CEntryFieldWnd::CaretX(int index) const {
    const int e = GetEdgeWidth();
    if (index <= 0) return 2 * e;
    const std::u16string shown = DisplayChars();
    return 2 * e + TextWidth(shown, std::min(index, static_cast<int>(shown.size())));
}

int CEntryFieldWnd::IndexAtX(int x) const {
    const std::u16string shown = DisplayChars() + u' ';
    const int target = x - GetEdgeWidth();
    int best = 0, bestDistance = std::abs(target);
    for (int i = 1; i < static_cast<int>(shown.size()); ++i) {
        const int distance = std::abs(TextWidth(shown, i) - target);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return std::min(best, static_cast<int>(shown.size()) - 1);  // never past the last character
}

void CEntryFieldWnd::CompleteWebAddress() {
    std::u16string chars = Chars();
    if (chars.empty()) return;
    if (!HasAffix(chars, u"http://", false)) chars.insert(0, u"http://");
    if (!HasAffix(chars, u".com", true)) chars += u".com";
    SetChars(chars);
}

// Editing.

void CEntryFieldWnd::Notify(int command) {
    if (m_pParent) m_pParent->SendCommand(command);
}

void CEntryFieldWnd::BeginEditing() {
    m_strSaved = m_strText;
    m_bActive = true;
    m_bModified = false;
    m_bCancelled = false;
    if (g_pActiveEntry && g_pActiveEntry != this) {
        CEntryFieldWnd* other = g_pActiveEntry;
        other->Deactivate(other->m_nDoneCommand);
        other->Invalidate();
    }
    g_pActiveEntry = this;
    // The program's one window always holds the keyboard focus here; keys reach the focus window.
    m_pPreviousFocus = GetFocusWnd();
    SetFocusWnd(this);
}

void CEntryFieldWnd::Activate() {
    if (m_bActive) return;
    BeginEditing();
    m_nAnchor = 0;
    m_nCaret = Length();
    Invalidate();
}

void CEntryFieldWnd::Deactivate(int command) {
    m_bIBeamShown = false;
    m_bActive = false;
    Notify(command);
    if (g_pActiveEntry == this) g_pActiveEntry = nullptr;
    SetFocusWnd(m_pPreviousFocus);
}

bool CEntryFieldWnd::DeleteSelection() {
    if (m_nAnchor == m_nCaret) return false;
    std::u16string chars = Chars();
    const int length = static_cast<int>(chars.size());
    const int left = std::clamp(std::min(m_nAnchor, m_nCaret), 0, length);
    const int right = std::clamp(std::max(m_nAnchor, m_nCaret), 0, length);
    chars.erase(static_cast<std::size_t>(left), static_cast<std::size_t>(right - left));
    SetChars(chars);
    m_nCaret = m_nAnchor = left;
    return true;
}

void CEntryFieldWnd::OnKeyDown(int key) {
    const int length = Length();
    const int left = std::min(m_nAnchor, m_nCaret), right = std::max(m_nAnchor, m_nCaret);
    switch (key) {
        case kKeyLeft:
            if (left != right) m_nCaret = left;
            m_nCaret = m_nAnchor = std::max(m_nCaret - 1, 0);
            break;
        case kKeyRight:
            if (left != right) m_nCaret = right;
            m_nCaret = m_nAnchor = std::min(m_nCaret + 1, length);
            break;
        case kKeyDelete:
            if (m_nCaret >= 0 && m_nCaret < length) {
                std::u16string chars = Chars();
                chars.erase(static_cast<std::size_t>(m_nCaret), 1);
                SetChars(chars);
                m_bModified = true;
                Notify(m_nChangeCommand);
            }
            break;
        default:
            return;
    }
    Invalidate();
}

void CEntryFieldWnd::OnChar(int c) {
    switch (c) {
        case kCharTab:
        case kCharShift:
            return;
        case kCharEnter:
            if (m_dwOptions & kIgnoreNextEnter) {
                m_dwOptions &= ~kIgnoreNextEnter;
                return;
            }
            Deactivate(m_nDoneCommand);
            if (!m_bModified) Notify(m_nDoneCommand);
            Invalidate();
            return;
        case kCharLineFeed:
            if (!(m_dwOptions & kCompleteWebAddress)) return;
            CompleteWebAddress();
            Invalidate();
            Deactivate(m_nDoneCommand);
            return;
        case kCharEscape:
            SetChars(WideChars(m_strSaved));
            m_bModified = false;
            m_bCancelled = true;
            Invalidate();
            Deactivate(m_nDoneCommand);
            return;
        default:
            break;
    }
    // A deleted selection counts as an edit even when nothing more happens.
    if (DeleteSelection()) m_bModified = true;
    if (c == 0) return;
    std::u16string chars = Chars();
    m_nCaret = std::clamp(m_nCaret, 0, static_cast<int>(chars.size()));
    if (c == kCharBackspace) {
        if (m_nCaret == 0) {
            Invalidate();
            Notify(m_nChangeCommand);
            return;
        }
        chars.erase(static_cast<std::size_t>(m_nCaret - 1), 1);
        --m_nCaret;
    } else {
        chars.insert(static_cast<std::size_t>(m_nCaret), 1, static_cast<char16_t>(c));
        ++m_nCaret;
    }
    SetChars(chars);
    m_nAnchor = m_nCaret;
    Invalidate();
    Notify(m_nChangeCommand);
    m_bModified = true;
}

// Touch.

int CEntryFieldWnd::OnPenDown(int x, int y, int) {
    if (!HitTest(x, y) || !IsEnabled()) return 0;
    m_nCaret = m_nAnchor = IndexAtX(x - ToScreenX(0));
    m_bDragging = true;
    if (!m_bActive) {
        if (m_nOwnCommand != kNoCommand) Notify(m_nOwnCommand);
        BeginEditing();  // the caret stays where the pen put it
    }
    Invalidate();
    return 1;
}

int CEntryFieldWnd::OnPenMove(int x, int y, int) {
    const int cx = x - ToScreenX(0), cy = y - ToScreenY(0);
    if (m_bDragging) {
        const int caret = IndexAtX(cx);
        if (caret == m_nCaret) return 1;
        m_nCaret = caret;
        Invalidate();
    }
    const bool inside = ContainsPoint(cx, cy);
    if (inside == m_bIBeamShown) return 0;
    m_bIBeamShown = inside;
    return 1;
}

int CEntryFieldWnd::OnPenUp(int x, int y, int) {
    m_bDragging = false;
    if (!HitTest(x, y)) return 0;
    m_nCaret = IndexAtX(x - ToScreenX(0));
    Invalidate();
    return 1;
}

// Drawing.

void CEntryFieldWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    DrawThroughImage(dc, m_width, m_height, [this](CDIBDC* image) { DrawContent(image); });
}

void CEntryFieldWnd::DrawContent(CDIBDC* dc) {
    const int e = GetEdgeWidth();
    CQMWindow* backdrop = GetBackdrop();
    if (!backdrop || !backdrop->PaintChildBackground(dc, this, 0, 0, m_width, m_height))
        dc->FillRect(m_backColor, 1, 1, m_width - 2, m_height - 2);
    const COLORREF colour = m_bActive ? m_activeTextColor : m_textColor;
    dc->SelectFont(DrawingFontSize());
    dc->SetColor(colour);
    const std::u16string shown = DisplayChars();
    CQMRect rect(2 * e, e, m_width - 3 * e + 1, m_height - 2 * e + 1);
    // While editing, a text wider than the field shows its end, the caret with it.
    int shift = 0;
    if (m_bActive) shift = std::max(TextWidth(shown, static_cast<int>(shown.size())) + 2 * e - m_width, 0);
    rect.x -= shift;
    rect.width += shift;  // the text keeps its whole width, or its end would be cut
    dc->PushClip(e, e, m_width - 2 * e, m_height - 2 * e);
    if (m_bActive) {
        const int a = CaretX(m_nAnchor) - shift, c = CaretX(m_nCaret) - shift;
        if (a != c) dc->FillRect(CTheme::CurrentColour(17), std::min(a, c), e, std::abs(c - a), m_height - 2 * e);
        dc->FillRect(colour, c, 0, 1, m_height);
    }
    dc->DrawText(GetDisplayText(), rect, 17);
    dc->PopClip();
}
