/*
 * Runs a slider whose thumb stands for a value between a minimum and a maximum, with optional
 * buttons at its ends. Track and thumb are button faces copied once in the constructor, and Draw
 * only places them. Drawing and pen handling both take the thumb's place from ThumbStart, so what
 * is seen is what can be grabbed. A drag begins on the thumb, sends commands as the value changes
 * and one more at release; a value set meanwhile waits in m_nPending. A value of -1 means none,
 * and no thumb is shown.
 */
#include "brevant/ui/spineditwnd.h"

#include <algorithm>
#include <utility>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/throughimage.h"
#include "platform/windowmessage.h"

namespace {

constexpr std::uint32_t kReferenceKeepsColour = 0x4;

// The normal face of a shaded button of that size and look, kept as a copy.
std::unique_ptr<CDIBDC> ButtonFace(int width, int height, COLORREF colour, std::uint32_t style, int radius, int edge,
                                   int bevel) {
    // Too small a control gives a null face, which DrawFaceAt skips.
    if (width < 1 || height < 1) return nullptr;
    CQM3DButton model(nullptr, {0, 0, width, height}, CQMWindow::kNoCommand);
    model.SetFaceColor(colour);
    model.SetShape(radius, edge, bevel);
    if (style) model.SetStyle(style, 1);
    CDIBDC* face = model.GetUpFace();
    // The model button ends with this function, so the caller gets a copy instead of a pointer
    // into it.
    return face ? face->Clone(-1) : nullptr;
}

// A face at a place of the image, through its alpha when it has one, at an opacity.
void DrawFaceAt(CDIBDC* target, CDIBDC* face, int x, int y, int percent) {
    if (!face) return;
    if (auto* alpha = static_cast<CAlphaDIBDC*>(face->GetAlphaDIB())) {
        // DrawInto takes levels up to 16: 50 percent becomes 8.
        alpha->DrawInto(target, x, y, 0, 0, face->m_width, face->m_height, percent * 16 / 100);
        return;
    }
    // A blend places by the image's own coordinates, a whole copy (100 percent) by the origin.
    const CQMPoint origin = percent >= 100 ? CQMPoint{0, 0} : target->GetOrigin();
    target->BltBlend(face, 0, 0, x + origin.x, y + origin.y, face->m_width, face->m_height, percent);
}

int ThemeMetricIfUnset(int value, int metric) { return value == -1 ? CTheme::CurrentMetric(metric) : value; }

}  // namespace

CSpinEditWnd::CSpinEditWnd(CQMWindow* parent, const CQMRect& rect, int command, int minimum, int maximum, int radius,
                           int edge, int bevel, int mode, std::uint32_t styleFlags, CQMButton* reference)
    : CEditWnd(parent, rect, styleFlags, (styleFlags & kVertical) ? 1 : 0),
      m_nMode(mode),
      m_nCommand(command),
      m_nMinimum(minimum),
      m_nMaximum(std::max(maximum, minimum)) {
    const int r = std::max(ThemeMetricIfUnset(radius, 3), 3);
    const int e = ThemeMetricIfUnset(edge, 0);
    const int b = ThemeMetricIfUnset(bevel, 1);
    // Must come before the lengths are worked out and the end buttons made, as these read the
    // bevel width and corner radius back.
    SetShape(r, e, b);
    const COLORREF parentFace = parent ? parent->GetFaceColor() : m_faceColor;
    m_pTrack = ButtonFace(m_width, m_height, parentFace, CQM3DButton::kShape1, r, 0, b);
    COLORREF thumbColour = m_faceColor;
    std::uint32_t thumbStyle = 0;
    if (mode == kPlain || mode == k3DButtons) {
        thumbColour = CTheme::CurrentColour(4);
        thumbStyle = CQM3DButton::kShape1;
    } else if (reference && !(reference->GetFlags() & kReferenceKeepsColour)) {
        // In the remaining modes the thumb takes the reference button's colour, unless that
        // button's flag forbids it; then, or without a reference, it keeps the control's own.
        thumbColour = reference->GetFaceColor();
    }
    if (mode == k3DButtons || mode == kPushButtons) MakeEndButtons();
    // Leaves the bevel plus two pixels free on either side: 30 across with a bevel of 1 gives a
    // thumb of 24, which Draw places at 3.
    const int along = ThumbLength() - 4, across = Across() - 2 * b - 4;
    m_pThumb = IsVertical() ? ButtonFace(across, along, thumbColour, thumbStyle, std::max(r - 2, 0), e, 0)
                            : ButtonFace(along, across, thumbColour, thumbStyle, std::max(r - 2, 0), e, 0);
}

CSpinEditWnd::~CSpinEditWnd() = default;

// Geometry.

int CSpinEditWnd::ButtonLength() const { return std::max(Across() - 2 * (GetBevelWidth() + 2), 0); }

int CSpinEditWnd::ThumbLength() const {
    // A quarter of the length inside the bevels, up to the limit: 98 inside gives 24 if the limit
    // allows it.
    return std::max(std::min((Length() - 2 * GetBevelWidth()) / 4, kMaxThumbLength), 0);
}

int CSpinEditWnd::TrackLength() const {
    // This is how far the thumb's start can travel, not the visible length. A length of 200 with
    // bevel 1 and a thumb of 40 leaves 154, and end buttons of 24 bring that down to 102. It can
    // fall to zero or below in a short control, so callers test it before dividing.
    int length = Length() - 2 * (GetBevelWidth() + 2) - ThumbLength();
    if (HasEndButtons()) length -= (ButtonLength() + 2) * 2;
    return length;
}

int CSpinEditWnd::ThumbStart() const {
    int start = (HasEndButtons() ? ButtonLength() + 2 : 0) + GetBevelWidth() + 2;
    // A slider without a range, or without room to move, holds its thumb at the start.
    const int range = m_nMaximum - m_nMinimum, track = TrackLength();
    // For a range of 0 to 100, value 25, track 154 and bevel 1 without end buttons: 3 + 25 * 154 /
    // 100 = 41.
    if (range > 0 && track > 0 && m_nValue >= m_nMinimum) start += (m_nValue - m_nMinimum) * track / range;
    return start;
}

void CSpinEditWnd::MakeEndButtons() {
    CQMRect inner = GetClientRect();
    const int inset = GetBevelWidth() + 2;
    inner.Inset(inset, inset);
    // The same margin is taken off inside ButtonLength, so the end buttons come out square.
    const int side = ButtonLength();
    auto make = [this](const CQMRect& r) -> CQM3DButton* {
        CQM3DButton* button = m_nMode == kPushButtons ? new CQMPushButton(this, r, kNoCommand)
                                                      : new CQM3DButton(this, r, kNoCommand);
        StyleEndButton(button);
        // As children the buttons get their pen events through the CQMWindow handlers, which the
        // pen methods below call first.
        AddChild(button);
        return button;
    };
    if (IsVertical()) {
        m_pPlus = make({inner.x, inner.y, inner.width, side});
        m_pMinus = make({inner.x, inner.y + inner.height - side, inner.width, side});
    } else {
        m_pMinus = make({inner.x, inner.y, side, inner.height});
        m_pPlus = make({inner.x + inner.width - side, inner.y, side, inner.height});
    }
}

void CSpinEditWnd::StyleEndButton(CQM3DButton* button) {
    button->SetFaceColor(CTheme::CurrentColour(4));
    button->SetStyle(CQM3DButton::kShape1, 1);
    button->SetShape(std::max(GetCornerRadius() - 2, 0), 4, 0);
}

void CSpinEditWnd::SetIcons(const CQMString& low, const CQMString& high) {
    // An empty name, or no icon cache, leaves null, and DrawIcons then skips that end.
    m_pLowIcon = !low.IsEmpty() && g_pIconCache ? g_pIconCache->GetIcon(low, 0) : nullptr;
    m_pHighIcon = !high.IsEmpty() && g_pIconCache ? g_pIconCache->GetIcon(high, 0) : nullptr;
}

// Values.

void CSpinEditWnd::SetValue(int value, int redraw, int animate, int duration) {
    const int stored = Stored(std::clamp(value, m_nMinimum, m_nMaximum));
    // The thumb belongs to the pen during a drag. Only the latest value set is remembered, and
    // OnPenUp or Enable applies it.
    if (m_bDragging) {
        m_nPending = stored;
        return;
    }
    // At least 1 before the cast, since a negative duration would turn into a huge unsigned one.
    MoveValue(stored, redraw, animate, static_cast<std::uint32_t>(std::max(duration, 1)));
}

int CSpinEditWnd::GetValue() const {
    const int stored = CEditWnd::GetValue();
    // -1 is handed on untouched, so callers can still tell that there is no value.
    return stored == -1 ? -1 : Stored(stored);
}

void CSpinEditWnd::SetText(const CQMString& text, int ignored, int redraw) {
    // Cleared before the base call, which may redraw: new text in a vertical slider has to be
    // wrapped afresh.
    m_bTextWrapped = false;
    CEditWnd::SetText(text, ignored, redraw);
}

void CSpinEditWnd::Enable(int on, int redraw) {
    if (on != IsEnabled() && redraw) {
        if (m_bDragging && m_nPending != -1) {
            MoveValue(m_nPending, 1, 1, kEnableMs);
            // Forgotten once applied, or the release would apply it a second time.
            m_nPending = -1;
        }
        Invalidate();
    }
    CEditWnd::Enable(on, redraw);
}

// Touch.

int CSpinEditWnd::OnPenDown(int x, int y, int keyState) {
    if (HasEndButtons() && CQMWindow::OnPenDown(x, y, keyState)) return 1;
    if (!HitTest(x, y) || !IsEnabled()) return 0;
    // Measured along the slider from its own edge, as ThumbStart is, so the two can be compared
    // directly.
    const int at = IsVertical() ? y - ToScreenY(0) : x - ToScreenX(0);
    const int start = ThumbStart();
    // A press beside the thumb is taken but neither moves it nor starts a drag.
    if (m_nValue != -1 && at >= start && at <= start + ThumbLength()) {
        m_nDragStart = at;
        m_nDragStartValue = m_nValue;
        m_bDragging = true;
        Invalidate();
    }
    return 1;
}

int CSpinEditWnd::OnPenMove(int x, int y, int keyState) {
    if (HasEndButtons() && CQMWindow::OnPenMove(x, y, keyState)) return 1;
    if (!m_bDragging) return 0;
    // A move without the pen touching means the release went unnoticed, so it is handled as one.
    if (!(static_cast<std::uint64_t>(keyState) & platform::kPenTouching)) return OnPenUp(x, y, keyState);
    const int track = TrackLength();
    if (track <= 0) return 1;
    const int at = IsVertical() ? y - ToScreenY(0) : x - ToScreenX(0);
    // Reckoned from the start of the drag and not from the last move, so rounding does not add up.
    // With a range of 100 and a track of 154, a move of 77 pixels changes the value by 50. The
    // wide type keeps the product from overflowing.
    const int moved = static_cast<int>(static_cast<long long>(m_nMaximum - m_nMinimum) * (at - m_nDragStart) / track);
    const int value = std::clamp(m_nDragStartValue + moved, m_nMinimum, m_nMaximum);
    // Moves too small to change the value send no command.
    if (value != m_nValue) {
        m_nValue = value;
        // With the style flag set, commands during the drag differ from the one at release, so the
        // owner can tell them apart.
        SendCommand(TestStyleFlag(kDragCommandPlus2) ? m_nCommand + 2 : m_nCommand);
        Invalidate();
    }
    return 1;
}

int CSpinEditWnd::OnPenUp(int x, int y, int keyState) {
    // The end buttons hear of the release even during a drag, but their answer counts only when
    // there was none.
    int taken = HasEndButtons() ? CQMWindow::OnPenUp(x, y, keyState) : 0;
    if (!m_bDragging) return taken;
    // A value set during the drag wins over the dragged one, and the spring-back value below wins
    // over both.
    if (m_nPending != -1) {
        MoveValue(m_nPending, 0, 0, 1);
        m_nPending = -1;
    }
    if (m_bSpringBack) m_nValue = std::clamp(m_nSpringBack, m_nMinimum, m_nMaximum);
    Invalidate();
    // The drag is over before the owner hears of it, so that a value it sets in answer counts.
    m_bDragging = false;
    SendCommand(m_nCommand);
    return 1;
}

void CSpinEditWnd::SetRange(int minimum, int maximum) {
    m_nMinimum = minimum;
    // A reversed range shrinks to its minimum: 10 to 5 becomes 10 to 10.
    m_nMaximum = std::max(minimum, maximum);
    // An existing value is pulled into the new range without a command; -1 stays, so no thumb
    // appears.
    if (m_nValue != -1) m_nValue = std::clamp(m_nValue, m_nMinimum, m_nMaximum);
    Invalidate();
}

// Drawing.

void CSpinEditWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_nOpacity <= 0) return;
    DrawThroughImage(dc, m_width, m_height, [this](CDIBDC* image) {
        DrawFaceAt(image, m_pTrack.get(), 0, 0, 100);
        // Without a value or when disabled, the slider shows its track, text and icons but no
        // thumb.
        if (m_nValue != -1 && IsEnabled()) {
            const int start = ThumbStart(), across = GetBevelWidth() + 2;
            const int percent = std::min(m_nOpacity, 100);
            if (IsVertical())
                DrawFaceAt(image, m_pThumb.get(), across, start, percent);
            else
                DrawFaceAt(image, m_pThumb.get(), start, across, percent);
        }
        DrawText(image);
        DrawIcons(image);
    });
}

void CSpinEditWnd::DrawText(CQMDC* dc) {
    if (m_strText.IsEmpty()) return;
    const int fontSize = DrawingFontSize();
    // Wrapping rewrites m_strText itself, so it is done once for each text and not at every
    // drawing.
    if (IsVertical() && !m_bTextWrapped) {
        int lines = 10;
        m_strText = WrapText(fontSize, m_strText, m_width, 12, &lines);
        m_bTextWrapped = true;
    }
    dc->SetColor(m_nMode == kPlain || m_nMode == k3DButtons
                     ? BlendColorPercent(RGB(255, 255, 255), CTheme::CurrentColour(4), 50)
                     : m_textColor);
    dc->SelectFont(fontSize);
    CQMRect rect = GetClientRect();
    // Along the slider the text also keeps clear of the end buttons; across it, only of the bevel
    // and margin.
    const int inset = GetBevelWidth() + 2 + (HasEndButtons() ? ButtonLength() + 2 : 0);
    if (IsVertical())
        rect.Inset(GetBevelWidth() + 2, inset);
    else
        rect.Inset(inset, GetBevelWidth() + 2);
    // The first tab splits the text in two, both drawn in the same rectangle but with different
    // flags. For "Low\tHigh" the tab is at 3, giving Left(3) and the 4 characters from index 4.
    const int tab = m_strText.Find('\t');
    if (tab < 0) {
        dc->DrawText(m_strText, rect, 18);
        return;
    }
    dc->DrawText(m_strText.Left(tab), rect, 17);
    dc->DrawText(m_strText.Mid(tab + 1, m_strText.GetLength() - tab - 1), rect, 20);
}

void CSpinEditWnd::DrawIcons(CQMDC* dc) {
    // Kept below half the height: 30 allows up to 14, and a height under 4 leaves no room for
    // icons.
    const int size = std::min(DrawingFontSize(), m_height / 2 - 1);
    if (size < 1) return;
    const int top = m_height / 2 - size / 2;
    const int flags = IsEnabled() ? 0 : CIcon::kDrawDisabled;
    // Each icon is centred half the height in from its end. For 200 by 30 and size 14 they start
    // at x 8 and 178, both 8 from the edge.
    const std::pair<CIcon*, int> ends[] = {{m_pLowIcon, m_height / 2 - size / 2},
                                           {m_pHighIcon, m_width - m_height / 2 - size / 2}};
    for (const auto& [icon, x] : ends)
        if (icon && icon->WaitForImage())
            icon->Draw(this, dc, m_faceColor, {x, top, size, size}, flags, std::nullopt, m_nOpacity);
}
