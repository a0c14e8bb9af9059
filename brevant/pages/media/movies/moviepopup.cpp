/*
 * Shows a cover scaled to the popup and turns a tap on it into a play request for the library
 * page. PrepareImage builds the picture from the best image the cover has, Draw copies it to the
 * screen, and idle time or an arriving image has it built again. A tap runs PlayTitle, then Flash,
 * then ClosePopup, and that last call must stay last because it deletes the object.
 */
#include "brevant/pages/media/movies/moviepopup.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/movies/movielibrarypage.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {

constexpr int kBoxHeight = 80;
constexpr int kBoxInset = 10;
constexpr std::uint16_t kBoxColour = 6;
constexpr int kBoxOpacity = 150;
constexpr int kBoxRadius = 26;
constexpr int kCentredText = 0x12;
constexpr int kCaptionSize = 40;

}  // namespace

CMoviePopup::CMoviePopup(CQMWindow* parent, const CQMRect& rect, const CQMString& title, CMovieLibraryPage* page,
                         CPhotoItem* cover)
    : CPopupWnd(parent, rect, title), m_pPage(page), m_pCover(cover) {
    if (m_pCover) m_pCover->RequestImage(CPhotoItem::kLevelFull, this);
    PrepareImage();
}

CMoviePopup::~CMoviePopup() {
    // The cover may outlive the popup, so the request made in the constructor must not leave it
    // holding a dead observer.
    if (m_pCover) m_pCover->RemoveSink(this);
}

void CMoviePopup::PrepareImage() {
    m_pImage.reset();
    if (!m_pCover || m_width < 1 || m_height < 1) return;
    CDIBDC* source = m_pCover->GetImage(CPhotoItem::kLevelFull);
    if (!source) source = m_pCover->GetImage(CPhotoItem::kLevelThumb);
    if (!source) return;
    m_pImage = source->CreateSmoothScaledCopy(m_width, m_height, 0);
    // The constructor's call stops here with a bare picture; the caption waits for the first idle
    // call or image. At 240 by 320 the box is 220 wide and starts at y = 320 / 2 - 80 / 2 = 120.
    if (!m_pImage || !m_bLaidOut) return;
    m_pImage->FillRoundRect(CQMRect(kBoxInset, m_height / 2 - kBoxHeight / 2, m_width - 2 * kBoxInset, kBoxHeight),
                            kBoxColour, kBoxOpacity, kBoxOpacity, kBoxRadius, kBoxRadius);
    m_pImage->SelectFont(kCaptionSize);
    m_pImage->SetColor(RGB(255, 255, 255));
    m_pImage->DrawText(CQMString("Play Movie", "Media"),
                       CQMRect(kBoxInset, m_height / 2 - kBoxHeight / 2, m_width - 2 * kBoxInset, kBoxHeight),
                       kCentredText);
}

void CMoviePopup::Draw(CQMDC* dc) {
    CDIBDC* shown = m_pFlash ? m_pFlash.get() : m_pImage.get();
    if (shown) dc->BltFrom(0, 0, shown, 0, 0, shown->m_width, shown->m_height, 0);
}

int CMoviePopup::OnIdle(int busy) {
    if (!m_bLaidOut) {
        m_bLaidOut = 1;
        PrepareImage();
        PaintNow(0);
    }
    return CPopupWnd::OnIdle(busy);
}

void CMoviePopup::OnImageReady(int) {
    m_bLaidOut = 1;
    PrepareImage();
    PaintNow(0);
}

int CMoviePopup::OnPenDown(int x, int y, int) {
    if (!HitTest(x, y)) {
        if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
        return 1;
    }
    CQMButton::PlayClickSound();
    // The request goes out before the flash, which holds this call for about kFlashMs.
    if (m_pPage && m_pCover) m_pPage->PlayTitle(m_pCover->GetIndex());
    Flash();
    // Closing deletes the popup: nothing of it is touched after.
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    return 1;
}

// The picture brightens at once and fades back to itself, the blue more than the rest.
void CMoviePopup::Flash() {
    if (!m_pImage) return;
    CNavLinear flash(255, 0, kFlashMs);
    int value = 255;
    while (!flash.IsDone()) {
        if (!flash.Step(&value)) {
            platform::Sleep(1);
            continue;
        }
        // Each step brightens a fresh clone, so the steps do not add up and m_pImage stays
        // unchanged. The first value, 255, adds 127 to red and green and 255 to blue.
        m_pFlash = m_pImage->Clone(0);
        m_pFlash->AddColorSpans(value / 2, value / 2, value, nullptr);
        PaintNow(0);
    }
    m_pFlash.reset();
}
