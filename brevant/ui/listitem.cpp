#include "brevant/ui/listitem.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kPressedColour = 15;
constexpr int kSeparatorColour = 4;
constexpr int kFaceFontMetric = 7;
constexpr int kFaceEdge = 6;
// The face's icon at the window's opacity, in its 0x4000 variant.
constexpr std::uint32_t kFaceFlags = CQMButton::kIconAtOpacity | CQMButton::kIconTinted;
constexpr int kRoundTop = 4;
constexpr int kRoundBottom = 8;
}  // namespace

namespace {
// The face shows the button's pressed state.
class CRowButtonFace : public CQM3DButton {
public:
    using CQM3DButton::CQM3DButton;
    void SetPressedLook(int on) { m_bPressed = on; }
};
}  // namespace

CListRowButton::CListRowButton() = default;
CListRowButton::~CListRowButton() = default;

void CListRowButton::Draw(CQMDC* dc, const CQMRect& place, int radius) {
    if (place.width < 1 || place.height < 1) return;
    CDIBDC* image = dc->GetDIB();
    if (!image) {
        // The rounded fill and the face's blends work on an image of the screen's part.
        CDIBDC area(place.width, place.height);
        dc->CopyAreaToImage(&area, place.x, place.y, 0, 0, place.width, place.height);
        Draw(&area, CQMRect(0, 0, place.width, place.height), radius);
        dc->BltFrom(place.x, place.y, &area, 0, 0, place.width, place.height, 0);
        return;
    }
    if (!face) {
        face = std::make_unique<CRowButtonFace>(nullptr, CQMRect(0, 0, place.width, place.height), -1);
        face->SetFlags(face->GetFlags() | kFaceFlags);
        face->SetCornerRadius(0);
        face->SetBevelWidth(0);
        face->SetEdgeWidth(kFaceEdge);
        face->SetFontSize(CTheme::CurrentMetric(kFaceFontMetric));
        face->SetText(text, 0, 0);
        if (!iconName.IsEmpty()) face->SetIcon(iconName, iconOption);
    }
    if (pressed) {
        const COLORREF colour = CTheme::CurrentColour(kPressedColour);
        const int end = std::clamp(radius, 0, std::min(place.width / 2, place.height / 2));
        if (!(cornerFlags & (kRoundTop | kRoundBottom)) || end < 1) {
            dc->FillRect(colour, place);
        } else {
            // The part beside the rounded end is plain; the end rounds at the flagged corners.
            dc->FillRect(colour, place.x, place.y, place.width - end, place.height);
            image->FillRoundRect(CQMRect(place.x + place.width - 2 * end, place.y, 2 * end, place.height),
                                 ToRGB565(colour), 255, 255, cornerFlags & kRoundTop ? end : 0,
                                 cornerFlags & kRoundBottom ? end : 0);
        }
    }
    static_cast<CRowButtonFace*>(face.get())->SetPressedLook(pressed);
    const CQMPoint origin = dc->GetScreenOrigin();
    dc->SetScreenOrigin(origin.x + place.x, origin.y + place.y);
    face->Draw(dc);
    dc->SetScreenOrigin(origin.x, origin.y);
    const COLORREF line = CTheme::CurrentColour(kSeparatorColour);
    const int bottom = place.y + place.height - 1;
    if (separators & 1) dc->DrawLine(line, place.x, place.y, place.x, bottom, 1);
    if (separators & 2) dc->DrawLine(line, place.x + place.width - 1, place.y, place.x + place.width - 1, bottom, 1);
}

CListItemAnim::CListItemAnim(int itemIndex, int from, int to, std::uint32_t duration)
    : itemIndex(itemIndex), ramp(std::make_unique<CNavLinear>(from, to, duration)) {}

CListItemAnim::~CListItemAnim() = default;
