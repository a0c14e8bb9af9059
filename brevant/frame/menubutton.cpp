#include "brevant/frame/menubutton.h"

#include "brevant/frame/topbar.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/shadedarrow.h"
#include "brevant/ui/theme.h"

namespace {

constexpr std::uint32_t kBarButtonStyle = 0x100;
constexpr std::uint32_t kIconButtonStyles = 0x40 | 0x80;
constexpr int kTextIndent = 100;

}  // namespace

CMenuButton::CMenuButton(CQMWindow* parent, CQMWindow* target, const CQMRect& rect, int commandId, int value)
    : CFlat3DButton(parent, target, rect, commandId), m_nValue(value) {
    SetStyle(kBarButtonStyle, 1);
    if (value == kValueIcon) SetStyle(kIconButtonStyles, 1);
    m_dwFlags |= kActOnPress;
}

CQMRect CMenuButton::GetIconSquare() const {
    const int side = CTopBar::Height() * 75 / 100;
    return GetCenteredRect(side, side);
}

CQMRect CMenuButton::GetInnerRect() const { return {kTextIndent, 0, m_width - kTextIndent, m_height}; }

void CMenuButton::DrawContent(CQMDC* dc, int state) {
    if (m_nValue == kValuePrevious || m_nValue == kValueNext) {
        DrawShadedArrow(dc, GetCenteredRect(kArrowSize, kArrowSize), m_nValue, state == kPressed ? 1 : 0);
        return;
    }
    CIcon* icon = GetIcon();
    if (icon && icon->WaitForImage())
        icon->Draw(this, dc, CTheme::CurrentColour(2), GetIconSquare(), 0, std::nullopt, kIconOpacity);
    DrawText(dc, state);
}
