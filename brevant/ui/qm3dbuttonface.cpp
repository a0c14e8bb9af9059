// The shaded button's faces and its drawing.
#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {


// Lines are separated by runs of CR and LF.
int CountLines(const CQMString& text) {
    CQMString wide(text);
    const char16_t* p = static_cast<const char16_t*>(wide);
    int lines = 1;
    for (bool inBreak = false; p && *p; ++p) {
        const bool isBreak = *p == u'\r' || *p == u'\n';
        if (!isBreak && inBreak) ++lines;
        inBreak = isBreak;
    }
    return lines;
}

}  // namespace

std::unique_ptr<CDIBRef>* CQM3DButton::FaceSlot(int state) {
    switch (state) {
        case kNormal:
            return &m_pNormalFace;
        case kPressed:
            return &m_pPressedFace;
        case kSelected:
            return &m_pSelectedFace;
        default:
            return nullptr;
    }
}

void CQM3DButton::DropFaces() {
    m_pNormalFace.reset();
    m_pPressedFace.reset();
    m_pSelectedFace.reset();
}

void CQM3DButton::SetUpFaceFrom(CDIBDC* image) {
    if (!m_pNormalFace && image) m_pNormalFace = std::make_unique<CDIBRef>(image->Clone(-1));
}

void CQM3DButton::SetDownFaceFrom(CDIBDC* image) {
    if (!m_pPressedFace && image) m_pPressedFace = std::make_unique<CDIBRef>(image->Clone(-1));
}

CDIBDC* CQM3DButton::FaceOf(int state) {
    std::unique_ptr<CDIBRef>* slot = FaceSlot(state);
    if (!slot) return nullptr;
    if (!*slot) RenderFace(state);
    return *slot ? (*slot)->GetImage() : nullptr;
}

CDIBDC* CQM3DButton::GetUpFace() { return FaceOf(kNormal); }
CDIBDC* CQM3DButton::GetDownFace() { return FaceOf(kPressed); }
CDIBDC* CQM3DButton::GetSelectedFace() { return FaceOf(kSelected); }

CQMPoint CQM3DButton::FaceOffset() const {
    if ((m_dwFaceStyle & kSharedFace) && m_pParent) return {m_x, m_y};
    return {0, 0};
}

void CQM3DButton::RenderFace(int state) {
    std::unique_ptr<CDIBRef>* slot = FaceSlot(state);
    if (!slot) {
        QMAssert("qm3dbutton", 953, 1);
        return;
    }
    slot->reset();
    const bool shared = (m_dwFaceStyle & kSharedFace) && m_pParent;
    const CQMWindow* source = shared ? m_pParent : this;
    const COLORREF base = state == kPressed ? GetPressedFaceColor() : source->GetFaceColor();
    int gradient = m_dwFlags & kNoGradient ? 0 : CTheme::CurrentMetric(33);
    int radius = source->GetCornerRadius(), bevel = source->GetBevelWidth(), edge = source->GetEdgeWidth();
    int shape = 0;
    std::uint32_t flags = 0;
    COLORREF top = base, bottom = base;
    if (m_dwFaceStyle & kFlat) {
        shape = 4;
        top = bottom = state == kPressed ? BlendColorPercent(kFlatColour, GetPressedFaceColor(), 50) : kFlatColour;
        bevel = edge = gradient = 0;
        flags = static_cast<std::uint32_t>(m_nOutlineShape);
        if (m_nOutlineShape == -1) flags = radius = 0;
        if (shared) {
            flags = static_cast<std::uint32_t>(m_pParent->GetReserved1());
            radius = flags ? m_pParent->GetCornerRadius() : 0;
        }
    } else if (gradient != 0) {
        ShiftColorBrightness(base, gradient, top, bottom);
    }
    if (state == kSelected) {
        const COLORREF selection = GetSelectionColor();
        top = BlendColorPercent(top, selection, CTheme::CurrentMetric(21) * 100 / 255);
        bottom = BlendColorPercent(bottom, selection, CTheme::CurrentMetric(22) * 100 / 255);
    }
    int colourA = static_cast<int>(top), colourB = static_cast<int>(bottom);
    const std::uint32_t shapeBits = m_dwFaceStyle & (kShape1 | kShape2 | kShape3);
    if (shapeBits) {
        shape = m_dwFaceStyle & kShape3 ? 3 : m_dwFaceStyle & kShape2 ? 2 : 1;
        flags = (m_dwFaceStyle & kShapeFlags) | (state == kPressed ? 0x100 : 0) | (state == kSelected ? 0x200 : 0);
        if (shape == 3) {
            // One gradient runs over the whole parent.
            colourA = m_pParent ? m_y : 0;
            colourB = m_pParent ? m_pParent->GetHeight() : m_height;
        }
    }
    if (m_dwFlags & kFaceImageFlag) flags |= 0x200000;
    if ((m_dwFaceStyle & kNoNormalFace) && state == kNormal) {
        *slot = std::make_unique<CDIBRef>();
        return;
    }
    if (!g_pImageService) return;
    CDIBCacheEntry* entry = g_pImageService->GetImage(shape, source->GetWidth(), source->GetHeight(), radius, bevel, edge,
                                                      colourA, colourB, flags, 0);
    if (entry) *slot = std::make_unique<CDIBRef>(entry);
}

template <class Copy>
void CQM3DButton::ForFaceRows(CDIBDC* face, Copy copy) {
    const CQMPoint offset = FaceOffset();
    if ((m_dwFlags & kSplitFace) && face->m_height != m_height) {
        const int upper = m_height / 2;
        copy(0, offset.x, offset.y, upper);
        copy(upper, offset.x, face->m_height - (m_height - upper), m_height - upper);
        return;
    }
    copy(0, offset.x, offset.y, m_height);
}

void CQM3DButton::BltFace(CQMDC* dc, CDIBDC* face) {
    if (!face) return;
    if (m_dwFaceStyle & kFlat) {
        CDIBDC* target = dc->GetDIB();
        if (!target) return;
        ForFaceRows(face, [&](int y, int sx, int sy, int rows) {
            target->BltAdd(0, y, face, sx, sy, m_width, rows, true, 100);
        });
        return;
    }
    const CQMPoint offset = FaceOffset();
    auto* alpha = static_cast<CAlphaDIBDC*>(face->GetAlphaDIB());
    if (!alpha) {
        dc->BltFrom(0, 0, face, offset.x, offset.y, m_width, m_height, 0);
        return;
    }
    const int level = m_nOpacity * 16 / 100;
    if (level >= 16)
        alpha->DrawInto(dc, 0, 0, offset.x, offset.y, m_width, m_height, 16);
    else if (CDIBDC* target = dc->GetDIB())
        target->DrawAlphaImage(alpha, 0, 0, offset.x, offset.y, m_width, m_height, level);
}

void CQM3DButton::DrawFace(CQMDC* dc, int state) {
    if (m_nOpacity < 1) return;
    if (m_dwFaceStyle & kFlat) {
        DrawCached(dc, m_backColor);
        DrawText(dc, state);
        return;
    }
    auto tooSmall = [&] {
        const int frame = 2 * (GetEdgeWidth() + GetBevelWidth());
        return m_width < frame || m_height < frame;
    };
    if (tooSmall()) {
        ClampShape();
        if (tooSmall()) {
            dc->FillRect(m_faceColor, 0, 0, m_width, m_height);
            return;
        }
    }
    CDIBDC* face = state == kPressed && !(m_dwFlags & kQuietRelease) ? GetDownFace()
                   : state == kSelected                               ? GetSelectedFace()
                                                                      : GetUpFace();
    BltFace(dc, face);
}

void CQM3DButton::DrawBlendedFace(CQMDC* dc) {
    const int percent = m_nHighlight * 100 / kHighlightFull;
    CDIBDC* normal = GetUpFace();
    CDIBDC* pressed = GetDownFace();
    CDIBDC* target = dc->GetDIB();
    if (m_dwFaceStyle & kFlat) {
        if (!target) return;
        for (const auto& [layer, part] : {std::pair{normal, 100 - percent}, std::pair{pressed, percent}}) {
            // Named copies: a lambda may not capture the bindings themselves on every compiler.
            CDIBDC* face = layer;
            const int share = part;
            if (!face) continue;
            ForFaceRows(face, [&](int y, int sx, int sy, int rows) {
                target->BltAdd(0, y, face, sx, sy, m_width, rows, true, share);
            });
        }
        return;
    }
    const CQMPoint offset = FaceOffset();
    if (normal && pressed && target && !normal->GetAlphaDIB() && !pressed->GetAlphaDIB()) {
        target->BltCrossFade(pressed, normal, offset.x, offset.y, offset.x, offset.y, 0, 0, m_width, m_height, percent);
        return;
    }
    // Faces with alpha: each is laid over what is there, then the two pictures are mixed.
    if (m_width < 1 || m_height < 1) return;
    CDIBDC under(m_width, m_height);
    dc->CopyAreaToImage(&under, 0, 0, 0, 0, m_width, m_height);
    std::unique_ptr<CDIBDC> mixed = under.Clone(-1);
    BltFace(mixed.get(), normal);
    BltFace(&under, pressed);
    mixed->BltBlend(&under, 0, 0, 0, 0, m_width, m_height, percent);
    dc->BltFrom(0, 0, mixed.get(), 0, 0, m_width, m_height, 0);
}

void CQM3DButton::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_nHighlight < 1) {
        const int state = !IsEnabled() ? kDisabled : m_bPressed && !m_bBlinking ? kPressed : kNormal;
        DrawFace(dc, state);
        DrawContent(dc, state);
        return;
    }
    DrawBlendedFace(dc);
    DrawContent(dc, kNormal);
}

void CQM3DButton::DrawContent(CQMDC* dc, int state) {
    if (m_nOpacity < 1) return;
    CIcon* icon = GetIcon();
    if (icon && icon->WaitForImage()) {
        int flags = state == kDisabled ? CIcon::kDrawDisabled : 0;
        if (m_dwFlags & kIconErasesShape) flags |= CIcon::kDrawEraseShape;
        icon->Draw(this, dc, m_faceColor, GetIconRect(), flags, std::nullopt, m_nOpacity);
    }
    DrawText(dc, state);
}

void CQM3DButton::DrawText(CQMDC* dc, int state) {
    if (m_pIcon && (m_nLayoutCode == 1 || m_nLayoutCode == 0x33)) return;  // icon-only layouts
    if (m_strText.IsEmpty()) return;
    dc->SetColor(state == kPressed ? GetPressedTextColor() : state == kDisabled ? GetGreyedTextColor() : m_textColor);
    dc->SelectFont(m_nFontSize);
    const CQMRect rect = GetInnerRect();
    const int wrapLines = m_dwFaceStyle & kWrap2 ? 2 : m_dwFaceStyle & kWrap3 ? 3 : m_dwFaceStyle & kWrap4 ? 4 : 0;
    if (wrapLines) {
        int lines = wrapLines;
        m_strText = WrapText(m_nFontSize, m_strText, rect.width, 12, &lines);
    }
    if (CountLines(m_strText) < 2 && m_bTextChanged) {
        m_strText = FitTextToWidth(m_nFontSize, m_strText, rect.width);
        m_bTextChanged = 0;
    }
    dc->DrawText(m_strText, rect, m_nTextFormat);
}
