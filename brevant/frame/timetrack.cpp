/*
 * Draws the labels of a time line's label column. A box track renders its gradient, frame and name
 * into an image at its first draw and copies that image from then on, so the face colour of the
 * first draw stays in it. The other kinds lay their name over a cut-out of the parent's image,
 * which exists once the parent has been drawn; parents therefore have to be drawn before their
 * children. Without that image a track draws straight onto the target.
 */
#include "brevant/frame/timetrack.h"

#include "brevant/frame/timeview.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kCentred = 18;
constexpr int kChipRadius = 8;
}  // namespace

// The parent is kept as a bare pointer and has to outlive this track. The colour travels as the
// entry's integer value, and GetValueColour casts it back.
CTimeTrack::CTimeTrack(const CQMString& name, COLORREF valueColour, const CQMRect& rect, int kind, int fontSize,
                       COLORREF textColour, CTimeTrack* parent)
    : m_entry(name, static_cast<int>(valueColour)),
      m_pParent(parent),
      m_rect(rect),
      m_nFontSize(fontSize < 1 ? CTimeView::LabelFont() : fontSize),
      m_textColour(textColour),
      m_nKind(kind) {}

// Defined here because the header knows CDIBDC by declaration alone, and deleting the box image
// needs the full type.
CTimeTrack::~CTimeTrack() = default;

void CTimeTrack::DrawName(CQMDC* dc, const CQMRect& rect) const {
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColour);
    dc->DrawText(m_entry.GetText(), rect, kCentred);
}

void CTimeTrack::BuildBox(COLORREF face) {
    const COLORREF value = GetValueColour();
    // Zero stands for no tint, so black cannot serve as a tint.
    const COLORREF top = value ? BlendColorPercent(value, face, 75) : CTheme::CurrentColour(21);
    const COLORREF bottom = value ? BlendColorPercent(value, face, 50) : CTheme::CurrentColour(22);
    m_pBox = std::make_unique<CDIBDC>(m_rect.width, m_rect.height);
    m_pBox->FillGradient({0, 0, m_rect.width, m_rect.height}, top, bottom, 1, nullptr);
    m_pBox->DrawFrame(value ? bottom : CTheme::CurrentColour(4), 0, 0, m_rect.width, m_rect.height);
    DrawName(m_pBox.get(), {0, 0, m_rect.width, m_rect.height});
}

void CTimeTrack::Draw(CQMDC* dc, int scrollOffset, COLORREF face) {
    if (m_rect.IsEmpty()) return;
    const int x = m_rect.x;
    const int y = m_rect.y - scrollOffset;
    if (m_nKind == kBox) {
        if (!m_pBox) BuildBox(face);
        dc->BltFrom(x, y, m_pBox.get(), 0, 0, m_rect.width, m_rect.height, 0);
        return;
    }
    const COLORREF value = GetValueColour();
    CDIBDC* parentBox = m_pParent ? m_pParent->GetBoxImage() : nullptr;
    if (parentBox) {
        // The parent's box under the track, with the name over it.
        const CQMRect& p = m_pParent->GetRect();
        CDIBDC piece(m_rect.width, m_rect.height);
        // Both rectangles are unscrolled, so their difference is the place in the parent's image:
        // a track at (10, 120) in a parent at (0, 100) copies from (10, 20).
        piece.BltFrom(0, 0, parentBox, m_rect.x - p.x, m_rect.y - p.y, m_rect.width, m_rect.height, 0);
        if (m_nKind == kChip && value) {
            piece.FillRoundRect(ScaleColor(0.5, value), 0, 0, m_rect.width, m_rect.height, kChipRadius, 0);
            piece.DrawRoundRect(value, 0, 0, m_rect.width, m_rect.height, kChipRadius);
        }
        DrawName(&piece, {0, 0, m_rect.width, m_rect.height});
        dc->BltFrom(x, y, &piece, 0, 0, m_rect.width, m_rect.height, 0);
        return;
    }
    if (m_nKind == kChip && value) {
        dc->FillRoundRect(ScaleColor(0.5, value), x, y, m_rect.width, m_rect.height, kChipRadius, 0);
        if (CDIBDC* image = dc->GetDIB()) image->DrawRoundRect(value, x, y, m_rect.width, m_rect.height, kChipRadius);
    }
    DrawName(dc, {x, y, m_rect.width, m_rect.height});
}
