#include "brevant/ui/scrollpanel.h"

#include "brevant/graphics/dibserv.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/flatbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/transition.h"
#include "brevant/ui/windowhost.h"

namespace {

CQMRect PlaceOf(const CDIBDC& image) { return {image.m_posX, image.m_posY, image.m_width, image.m_height}; }

}  // namespace

CScrollPanel::CScrollPanel(CQMWindow* parent, const CQMRect& rect) : CScrollPanel(parent, rect, kNoOrientation) {}

CScrollPanel::CScrollPanel(CQMWindow* parent, const CQMRect& rect, int orientation)
    : CQMWindow(parent, rect, kKindPlain), m_nOrientation(orientation) {}

CScrollPanel::~CScrollPanel() = default;

// Background.

CDIBDC* CScrollPanel::GetBackgroundImage() {
    const int width = m_width - m_nRightMargin - m_nLeftMargin;
    if (width < 1) {
        m_pBackground.reset();
        return nullptr;
    }
    CDIBDC* image = m_pBackground ? m_pBackground->GetImage() : nullptr;
    if (image && (image->m_width != width || image->m_height != m_height)) {
        m_pBackground.reset();
        image = nullptr;
    }
    if (!image && g_pImageService) {
        const int style = m_nOrientation == kHorizontal ? 2 : 1;
        CDIBCacheEntry* entry = g_pImageService->GetImage(style, width, m_height, 0, 0, 0, 0, 0, kBackgroundOption, 0);
        if (!entry) return nullptr;
        m_pBackground = std::make_unique<CDIBRef>(entry);
        image = m_pBackground->GetImage();
    }
    return image;
}

void CScrollPanel::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (!m_bDrawBackground) return;
    if (CDIBDC* image = GetBackgroundImage()) dc->BltFrom(m_nLeftMargin, 0, image, 0, 0, image->m_width, image->m_height, 0);
}

int CScrollPanel::PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) {
    CDIBDC* image = GetBackgroundImage();
    if (!image) return 0;
    const int sx = child->ToScreenX(0) - ToScreenX(0) - m_nLeftMargin + x;
    const int sy = child->ToScreenY(0) - ToScreenY(0) + y;
    dc->BltFrom(x, y, image, sx, sy, width, height, 0);
    return 1;
}

void CScrollPanel::SetLeftEdge(CQMWindow* window) {
    m_nLeftMargin = window->ToScreenX(window->GetWidth() + 1) - ToScreenX(0);
}

void CScrollPanel::SetRightEdge(CQMWindow* window) { m_nRightMargin = ToScreenX(m_width + 1) - window->ToScreenX(0); }

void CScrollPanel::GetParentRemainder(CQMRect* out) {
    CQMWindow* page = GetPage();
    if (!page) {
        *out = g_pMainWnd ? g_pMainWnd->GetScreenRect() : CQMRect();
        return;
    }
    *out = page->GetClientRect();
    if (m_nOrientation == kVertical) out->BreakOffRight(m_width, 0);
    if (m_nOrientation == kHorizontal) out->BreakOffBottom(m_height, 0);
}

// Slides.

void CScrollPanel::AnimateSwap(CDIBDC* oldImage, CDIBDC* newImage, int forward, const CQMRect& rect,
                               CQMWindow* hook) {
    if (!oldImage || !newImage) return;
    oldImage->MoveToVideoMemory();
    newImage->MoveToVideoMemory();
    CAnimationSet set(rect, nullptr, nullptr, rect, 0);
    set.m_pHookWindow = hook;
    int distance = m_nOrientation == kVertical ? oldImage->GetRowPixels() : oldImage->m_height;
    if (!forward) distance = -distance;
    const int dx = m_nOrientation == kVertical ? distance : 0;
    const int dy = m_nOrientation == kVertical ? 0 : distance;
    const CQMRect oldPlace = PlaceOf(*oldImage);
    CAnimation* leaving = set.AddMoveBy(oldImage, oldPlace, dx / 2, dy / 2, 0, 0, 0);
    leaving->m_dwFlags |= CAnimation::kAlwaysRedraw | CAnimation::kSharedWorkB;
    leaving->SetEndValue(0);
    const CQMRect newPlace = PlaceOf(*newImage);
    CQMRect start(newPlace);
    start.Translate(-dx, -dy);
    CAnimation* arriving = set.AddMove(newImage, start, newPlace, 1, 0, 0, 0, 100);
    arriving->m_dwFlags |= CAnimation::kBlendOverLower | CAnimation::kSharedWorkB;
    set.Run();
}

void CScrollPanel::StretchUncover(CDIBDC* fromImage, CDIBDC* toImage, int closing, const CQMRect& area,
                                  const CQMRect& itemRect, CQMWindow* hook) {
    if (!fromImage || !toImage || itemRect.width < 1 || itemRect.height < 1) return;
    fromImage->MoveToVideoMemory();
    toImage->MoveToVideoMemory();
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    set.m_pHookWindow = hook;
    const CQMRect fromPlace = PlaceOf(*fromImage);
    const CQMRect toPlace = PlaceOf(*toImage);
    // The item's part of the picture that is not moving as a whole.
    CDIBDC* under = closing ? toImage : fromImage;
    CDIBDC item(itemRect.width, itemRect.height, itemRect.x, itemRect.y, 2, 0);
    item.BltFrom(0, 0, under, itemRect.x - under->m_posX, itemRect.y - under->m_posY, itemRect.width,
                 itemRect.height, 0);

    // What leaves lies over what arrives, which then fills the rows it gives up: opening, the
    // pushed pieces over the growing view; closing, the shrinking view over the returning pieces.
    if (!closing) set.Add(new CStretchAnimation(&set, &item, toImage, itemRect, toPlace, nullptr, nullptr));
    CRectList pieces;
    pieces.AddRect(&toPlace);
    pieces.Subtract(&itemRect);
    for (int i = 0; i < pieces.count; ++i) {
        const CQMRect piece = pieces.RectAtIndex(i);
        const CQMRect moved = PushedAside(piece, itemRect);
        CDIBDC* image = closing ? toImage : fromImage;
        const int sx = piece.x - image->m_posX, sy = piece.y - image->m_posY;
        if (closing)
            set.AddAnimation(image, moved, piece, 0, sx, sy, piece.width, piece.height, 100, 100);
        else
            set.AddAnimation(image, piece, moved, 0, sx, sy, piece.width, piece.height, 100, 100);
    }
    if (closing) set.Add(new CStretchAnimation(&set, fromImage, &item, fromPlace, itemRect, nullptr, nullptr));
    set.Run();
}

CQMRect CScrollPanel::PushedAside(const CQMRect& piece, const CQMRect& item) {
    CQMRect moved(piece);
    if (piece.x == item.x)
        moved.Translate(0, piece.y < item.y ? -piece.height : piece.height);
    else
        moved.Translate(piece.x < item.x ? -piece.width : piece.width, 0);
    return moved;
}

// Tab buttons.

template <class Button>
Button* CScrollPanel::AddTab(const CQMRect& rect, int flags, const CQMString& text, const CQMString& iconName,
                             int iconOption, CQMWindow* target) {
    auto* button = new Button(this, target, rect, kNoCommand);
    std::uint32_t style = m_nOrientation == kNoOrientation ? CQM3DButton::kShape1
                          : m_nOrientation == kHorizontal ? CQM3DButton::kShape2
                                                          : CQM3DButton::kShape3;
    if (flags & kTabShape1) style |= 0x40;
    if (flags & kTabShape2) style |= 0x80;
    button->SetStyle(style, 1);
    AddChild(button);
    button->SetIcon(iconName, iconOption);
    button->SetText(text, 0, 0);
    button->SetFontSize(CTheme::CurrentMetric(41));
    return button;
}

CFlat3DButton* CScrollPanel::AddFlat3DButton(const CQMRect& rect, int flags, const CQMString& text,
                                             const CQMString& iconName, int iconOption, CQMWindow* target) {
    return AddTab<CFlat3DButton>(rect, flags, text, iconName, iconOption, target);
}

CFlatButton* CScrollPanel::AddFlatButton(const CQMRect& rect, int flags, const CQMString& text,
                                         const CQMString& iconName, int iconOption, CQMWindow* target) {
    return AddTab<CFlatButton>(rect, flags, text, iconName, iconOption, target);
}
