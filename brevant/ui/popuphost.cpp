#include "brevant/ui/popuphost.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

// The content grows and fades in (or shrinks and fades out) over the page behind, which the
// snapshot item fades down (or back up).
constexpr std::uint32_t kOpeningItem = CAnimation::kNoHardwareScaling | CAnimation::kBlendOverLower | 0x40;
constexpr std::uint32_t kClosingItem = CAnimation::kBlendOverLower | 0x40;

std::uint16_t DimColour() { return g_pTheme ? g_pTheme->Colour565(2) : 0; }

}  // namespace

CPopupHost::CPopupHost(CWindowHost* mainWnd, CPopupWnd* content, const CQMRect& finalRect, const CQMRect& startRect,
                       int ownsContent)
    : m_startRect(startRect),
      m_pMainWnd(mainWnd),
      m_pContent(content),
      m_finalRect(finalRect),
      m_bOwnsContent(ownsContent) {
    if (m_pContent) m_pContent->SetHost(this);
}

CPopupHost::~CPopupHost() {
    if (m_pContent && m_pContent->GetHost() == this) m_pContent->SetHost(nullptr);
}

std::unique_ptr<CDIBDC> CPopupHost::RenderContent() const {
    const CQMRect place = m_pContent->GetScreenRect();
    auto image = std::make_unique<CDIBDC>(place.width + 2, place.height + 2, place.x, place.y, 0, 0);
    m_pContent->Paint(image.get(), 1);
    return image;
}

void CPopupHost::Zoom(CDIBDC* image, bool opening) {
    const CQMRect screen{0, 0, m_pMainWnd->GetWidth(), m_pMainWnd->GetHeight()};
    const CQMRect place = m_pContent->GetScreenRect();
    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    CAnimation* item = opening ? set.AddAnimation(image, m_startRect, place, 1, 0, 0, place.width, place.height, 0, 100)
                               : set.AddAnimation(image, place, m_startRect, 1, 0, 0, place.width, place.height, 100, 0);
    item->m_dwFlags = opening ? kOpeningItem : kClosingItem;
    CAnimation* back = opening ? set.AddMove(m_pBackground.get(), screen, screen, 0, 0, 0, 100, kDimmedPercent)
                               : set.AddMove(m_pBackground.get(), screen, screen, 0, 0, 0, kDimmedPercent, 100);
    back->m_dwFlags = CAnimation::kAlwaysRedraw;
    image->MoveToVideoMemory();
    set.Run();
}

void CPopupHost::AnimateOpen() {
    if (!m_pContent || m_pContent->PlayOpenEffect()) return;
    std::unique_ptr<CDIBDC> image = RenderContent();
    // The popup is not in the tree yet: the snapshot shows the page without it.
    m_pBackground = std::make_unique<CDIBDC>(m_pMainWnd->GetWidth(), m_pMainWnd->GetHeight(), 0, 0, 0, 0);
    m_pMainWnd->Paint(m_pBackground.get(), 1);
    Zoom(image.get(), true);
}

void CPopupHost::AnimateClose(int animate) {
    if (!m_pContent) return;
    if (!m_pContent->PlayCloseEffect() && animate) {
        m_pContent->Show(1, 0);
        std::unique_ptr<CDIBDC> image = RenderContent();
        if (!m_pBackground) {
            m_pBackground = std::make_unique<CDIBDC>(m_pMainWnd->GetWidth(), m_pMainWnd->GetHeight(), 0, 0, 0, 0);
            m_pMainWnd->Paint(m_pBackground.get(), 1);
        }
        Zoom(image.get(), false);
    }
    if (m_bOwnsContent) {
        delete m_pContent;
        m_pContent = nullptr;
    }
}

void CPopupHost::Paint(CQMDC* dc) {
    dc->SetOriginFromWindow(m_pMainWnd);
    if (m_pBackground && m_pContent) {
        const CQMRect screen{0, 0, m_pMainWnd->GetWidth(), m_pMainWnd->GetHeight()};
        const CQMRect place = m_pContent->GetScreenRect();
        CRectList around;
        around.AddRect(&screen);
        around.Subtract(&place);
        for (int i = 0; i < around.count; ++i) {
            const CQMRect r = around.RectAtIndex(i);
            if (r.width <= 0 || r.height <= 0 || !dc->IsVisible(r)) continue;
            if (CDIBDC* own = dc->GetDIB()) {
                own->FillRectAlpha(r, DimColour(), kDimOpacity);
                continue;
            }
            CDIBDC piece(r.width, r.height, r.x, r.y, 0, 0);
            piece.BltFrom(0, 0, m_pBackground.get(), r.x, r.y, r.width, r.height, 0);
            piece.FillRectAlpha({0, 0, r.width, r.height}, DimColour(), kDimOpacity);
            dc->BltFrom(r.x, r.y, &piece, 0, 0, r.width, r.height, 0);
        }
    }
    if (m_pContent) m_pContent->Paint(dc, 1);
}
