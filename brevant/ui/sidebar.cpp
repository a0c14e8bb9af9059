/*
 * Shows a bar of buttons by copying from two kept pictures: the lit one under the highlight
 * rectangle, the normal one everywhere else. A touch or Select changes the selected index at once,
 * while the highlight either jumps to the new column or glides there as OnIdle steps the motion.
 * Each step repaints just the columns between the old and new places. The pictures are made by the
 * first Draw that has an area to show, so later changes to a button's text or icon do not reach
 * them.
 */
#include "brevant/ui/sidebar.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kFullLevel = 16;
constexpr int kFrameBand = 3;
constexpr int kFrameAlphaMin = 50;
// The gradient of the frame runs on below the highlight, so its last row is not yet colour 25.
constexpr int kFrameGradientOverrun = 8;

COLORREF Colour(int i) { return CTheme::CurrentColour(i); }

}  // namespace

CSideBar::CSideBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, int commandId)
    : CQMWindow(parent, rect, kKindPlain),
      m_pOwner(owner),
      m_nCommandId(commandId),
      m_highlight(0, 0, rect.width, rect.height) {
    m_nFontSize = CTheme::CurrentMetric(41);
}

CSideBar::~CSideBar() = default;

CQM3DButton* CSideBar::AddButton(const CQMString& text, const CQMString& iconName) {
    // The rectangle is a placeholder. A column's width depends on how many buttons there are in
    // the end, so DrawButtons sets the real one.
    auto button = std::make_unique<CQM3DButton>(this, CQMRect(0, 0, 1, 1), -1);
    button->SetShape(0, 0, 0);
    CQMString upper(text);
    upper.MakeUpper();
    button->SetText(upper, 0, 0);
    button->SetIcon(iconName, kIconLayout);
    button->SetFontSize(CTheme::CurrentMetric(41));
    m_buttons.push_back(std::move(button));
    // The pointer stays good while the vector grows, because the vector moves its unique_ptrs and
    // not the buttons.
    return m_buttons.back().get();
}

CQM3DButton* CSideBar::AddButtonWithValue(const CQMString& text, const CQMString& iconName, int value) {
    // Taken before AddButton raises the count: the third button gets index 2.
    const int index = GetButtonCount();
    CQM3DButton* button = AddButton(text, iconName);
    if (index < kMaxValues) m_values[static_cast<std::size_t>(index)] = value;
    return button;
}

CQM3DButton* CSideBar::GetButton(int index) const {
    return index >= 0 && index < GetButtonCount() ? m_buttons[static_cast<std::size_t>(index)].get() : nullptr;
}

// The check is against the table, not the number of buttons, so a button added without a value
// reads 0 as well.
int CSideBar::ValueAt(int index) const {
    return index >= 0 && index < kMaxValues ? m_values[static_cast<std::size_t>(index)] : 0;
}

int CSideBar::GetSelectedValue() const { return ValueAt(m_nSelected); }

// The first match wins. Since buttons without a value read 0, looking for 0 can find one of those.
int CSideBar::FindValue(int value) const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (ValueAt(i) == value) return i;
    return -1;
}

CQMRect CSideBar::GetButtonRect(int index) const {
    const int n = GetButtonCount();
    // Returns early so that CreateXSection is not asked to split the bar into zero columns.
    if (n == 0) return {0, 0, 0, 0};
    return GetClientRect().CreateXSection(index, n, 0);
}

void CSideBar::StartGlide(const CQMRect& to) {
    // Starts from where the highlight is now, so a touch in mid-glide carries on from there
    // without a jump.
    m_pMotion = std::make_unique<CNavRectMove>(m_highlight, to, kGlideMs);
}

void CSideBar::Select(int index, int animate) {
    // The index starts as 0 before anything was chosen, so the flag is needed to let a first
    // Select(0) through.
    if (index == m_nSelected && m_bSelectionMade) return;
    m_bSelectionMade = 1;
    const CQMRect target = GetButtonRect(index);
    m_pMotion.reset();
    if (animate)
        StartGlide(target);
    else
        m_highlight = target;
    m_nSelected = index;
    // Keeps the first Draw from putting the highlight straight on the selected column, which would
    // upset a glide begun before it.
    m_bPlaced = 1;
}

int CSideBar::OnPenDown(int x, int y, int) {
    if (!HitTest(x, y) || !IsEnabled()) return 0;
    CQMPoint p;
    ScreenToClient(&p, x, y);
    int hit = -1;
    for (int i = 0; i < GetButtonCount() && hit < 0; ++i)
        if (GetButtonRect(i).IsPointInside(p.x, p.y)) hit = i;
    // A press on the selected button, or on no button, is still taken but sends nothing.
    if (hit >= 0 && hit != m_nSelected) {
        // Set before the command goes out, so that an owner asking for the selected index or value
        // in answer gets the new one.
        m_nSelected = hit;
        m_pMotion.reset();
        CQMButton::PlayClickSound();
        StartGlide(GetButtonRect(hit));
        m_bSelectionMade = 1;
        if (m_pOwner) m_pOwner->SendCommand(m_nCommandId);
    }
    return 1;
}

void CSideBar::RepaintSpan(int left, int right) {
    // Both end columns count: 10 to 19 makes 10 columns.
    const int width = right - left + 1;
    if (width <= 0 || m_height <= 0) return;
    CDIBDC span(width, m_height, ToScreenX(left), ToScreenY(0), 0, 0);
    Paint(&span, 0);
    if (CQMDC* dc = g_pAnimationDC) {
        const CQMPoint origin = dc->GetScreenOrigin();
        dc->SetOriginFromWindow(this);
        dc->DrawImage(&span, left, 0);
        // The animation DC is shared, so its origin goes back to what it was.
        dc->SetScreenOrigin(origin.x, origin.y);
        return;
    }
    CQMDC dc(this);
    dc.DrawImage(&span, left, 0);
}

int CSideBar::OnIdle(int busy) {
    if (!m_pMotion) return busy;
    // Copied first because Step overwrites the highlight; the repaint has to cover the place it
    // left as well as the new one.
    const CQMRect old = m_highlight;
    if (m_pMotion->Step(&m_highlight)) {
        RepaintSpan(std::min(old.x, m_highlight.x), std::max(old.Right(), m_highlight.Right()));
        busy = 1;
    }
    // Tested after the repaint, so the last position is on the screen before the motion is
    // dropped.
    if (m_pMotion->IsDone()) m_pMotion.reset();
    return busy;
}

// Pictures.

std::unique_ptr<CDIBDC> CSideBar::MakeBackground() {
    auto image = std::make_unique<CDIBDC>(m_width, m_height, ToScreenX(0), ToScreenY(0), 0, 0);
    image->SetOriginFromWindow(this);
    CQMWindow* backdrop = GetBackdrop();
    // The plain fill stands in when there is no backdrop or it reports that it painted nothing.
    if (!backdrop || !backdrop->PaintChildBackground(image.get(), this, 0, 0, m_width, m_height))
        image->FillRect(m_backColor, 0, 0, m_width, m_height);
    return image;
}

void CSideBar::DrawButtons(CDIBDC* picture) {
    if (!picture) return;
    picture->SelectFont(m_nFontSize);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CQM3DButton* button = m_buttons[static_cast<std::size_t>(i)].get();
        CQMRect r = GetButtonRect(i);
        r.Inset(0, 2);
        // Must come before the origin is taken from the button below, and before the hook, which
        // may rely on the button's place.
        button->SetRect(r);
        if (DrawButtonHook(picture, button, i, r)) continue;
        picture->SetOriginFromWindow(button);
        button->SetTextColor(Colour(1));
        // The picture is kept, so an icon still loading now would be absent from it at every later
        // draw.
        button->WaitForIcon();
        button->DrawCached(picture, button->GetFaceColor());
        button->DrawText(picture, CQM3DButton::kNormal);
    }
    picture->SetOriginFromWindow(this);
}

void CSideBar::MakePictures() {
    // The normal picture comes first, because the lit one copies its top and bottom rows from it.
    if (!m_pNormal) {
        m_pNormal = MakeBackground();
        DrawButtons(m_pNormal.get());
    }
    if (m_pLit) return;
    m_pLit = std::make_unique<CDIBDC>(m_width, m_height, ToScreenX(0), ToScreenY(0), 0, 0);
    m_pLit->FillGradient({0, 0, m_width, m_height}, Colour(24), Colour(25), 1, nullptr);
    m_pLit->BltFrom(0, 0, m_pNormal.get(), 0, 0, m_width, 1, 0);
    m_pLit->BltFrom(0, m_height - 1, m_pNormal.get(), 0, m_height - 1, m_width, 1, 0);
    if (m_height > 2) {
        // A new background is needed here: the normal picture already holds the buttons, and
        // blending it in would leave a faint second copy of them.
        std::unique_ptr<CDIBDC> background = MakeBackground();
        m_pLit->BltBlend(background.get(), 0, 1, 0, 1, m_width, m_height - 2, kBackgroundPercent);
    }
    DrawButtons(m_pLit.get());
}

CAlphaDIBDC* CSideBar::GetHighlightFrame() {
    const int w = m_highlight.width, h = m_highlight.height;
    if (w <= 0 || h <= 0) return nullptr;
    // A glide between columns of equal width changes only the place, so the frame is made once for
    // it.
    if (m_pFrame && m_pFrame->m_width == w && m_pFrame->m_height == h) return m_pFrame.get();
    CAlphaDIBDC shade(w, h, 0, 0, 0);
    // A band wider than half the highlight would cross itself.
    const int band = std::min({kFrameBand, w / 2, h / 2});
    if (band > 1) shade.ShadeBorder(band, 0, Colour(17), Colour(17), -1, 255, kFrameAlphaMin, false);
    shade.FillGradient({0, 0, w, h + kFrameGradientOverrun}, Colour(24), Colour(25), 1, nullptr);
    m_pFrame = std::make_unique<CAlphaDIBDC>(w, h, 0, 0, CAlphaDIBDC::kBlackMatte);
    m_pFrame->CopyRectWithAlpha(0, 0, &shade, 0, 0, w, h);
    return m_pFrame.get();
}

void CSideBar::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (!dc || !m_bShown || m_width <= 0 || m_height <= 0) return;
    if (!m_bPlaced) {
        m_highlight = GetButtonRect(m_nSelected);
        m_bPlaced = 1;
    }
    MakePictures();
    const CQMRect client = GetClientRect();
    const CQMRect bounds = dc->GetVisibleRect(client);
    dc->PushClip(&bounds);
    const CQMRect lit = m_highlight.IntersectWith(client);
    // The client area less the highlight, cut into rectangles, so that normal pixels are never
    // drawn where lit ones follow.
    CRectList outside;
    outside.AddRect(&client);
    if (!lit.IsEmpty()) outside.Subtract(&lit);
    for (int i = 0; i < outside.count; ++i)
        dc->BltFrom(outside.x[i], outside.y[i], m_pNormal.get(), outside.x[i], outside.y[i], outside.width[i],
                    outside.height[i], 0);
    if (!lit.IsEmpty()) {
        dc->BltFrom(lit.x, lit.y, m_pLit.get(), lit.x, lit.y, lit.width, lit.height, 0);
        // The last offsets pick the matching part of the frame when the highlight is clipped: at x
        // -3 it shows from its column 3 on.
        if (CAlphaDIBDC* frame = GetHighlightFrame())
            frame->DrawInto(dc, lit.x, lit.y, lit.x - m_highlight.x, lit.y - m_highlight.y, lit.width, lit.height,
                            kFullLevel);
    }
    dc->PopClip();
}
