/*
 * Shows one picture of an album full screen and moves to its neighbours by buttons or dragging.
 * Three slots hold the previous, current and next picture, and m_nOffset is the current one's
 * horizontal distance from rest. Turn rotates the slots and shifts the offset by one width so that
 * nothing jumps, then a settle motion brings it back to 0. Motions advance in OnIdle, which
 * requests images and paints late arrivals while none is running.
 */
#include "brevant/pages/photos/pictureviewer.h"

#include <cstdlib>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/pictureslot.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {

const char16_t* const kIconNames[CPictureViewer::kButtons] = {u"MAIN\\96PT\\MISC\\G", u"MAIN\\96PT\\TRANSPORT\\LEFT",
                                                             u"MAIN\\96PT\\TRANSPORT\\RIGHT"};

// The icon scaled by area into the 72 x 52 box, keeping its shape: tall icons fill the height,
// wide ones the width.
std::unique_ptr<CDIBDC> LoadButtonIcon(const char16_t* name) {
    CIcon* icon = g_pIconCache ? g_pIconCache->GetIcon(CQMString(name), 0) : nullptr;
    if (!icon || !icon->WaitForImage() || !icon->GetImage()) return nullptr;
    CDIBDC* image = icon->GetImage();
    const int w = image->m_width, h = image->m_height;
    if (w < 1 || h < 1) return nullptr;
    // The limit of 139 is the box's shape, 72 / 52, times 100 and rounded up. A 200 x 100 icon
    // gives 200 and becomes 72 x 36; a 100 x 100 one gives 100 and becomes 52 x 52. A flat 1000 x
    // 10 icon would get height 0, hence the minimum of 1 below.
    int width = CPictureViewer::kIconBoxWidth, height = h * CPictureViewer::kIconBoxWidth / w;
    if (w * 100 / h < 139) {
        height = CPictureViewer::kIconBoxHeight;
        width = w * CPictureViewer::kIconBoxHeight / h;
    }
    std::unique_ptr<CDIBDC> copy = ScaleIconImage(image, std::max(1, width), std::max(1, height), true);
    if (copy) copy->MoveToVideoMemory();
    return copy;
}

std::unique_ptr<CDIBDC> DimCopy(CDIBDC* icon) {
    if (!icon) return nullptr;
    std::unique_ptr<CDIBDC> copy = icon->Clone(-1);
    if (auto* alpha = static_cast<CAlphaDIBDC*>(copy->GetAlphaDIB())) alpha->FadeAlpha(CPictureViewer::kDimAlphaPercent);
    copy->MoveToVideoMemory();
    return copy;
}

}  // namespace

CPictureViewer::CPictureViewer(CQMWindow* parent, const CQMRect& rect, CPhotoAlbum* album, CPhotoList* list, int index)
    : CPopupWnd(parent, rect, u""), m_pAlbum(album), m_pList(list), m_nIndex(index) {
    m_pCurrent = std::make_unique<CPictureSlot>(this, m_pAlbum->GetItem(index));
    m_pNext = std::make_unique<CPictureSlot>(this, m_pAlbum->GetItem(index + 1));
    m_pPrevious = std::make_unique<CPictureSlot>(this, index > 0 ? m_pAlbum->GetItem(index - 1) : nullptr);
    for (int i = 0; i < kButtons; ++i) {
        m_icons[static_cast<std::size_t>(i)] = LoadButtonIcon(kIconNames[i]);
        const CQMRect place = ButtonRect(i, m_height);
        m_buttonSurfaces[static_cast<std::size_t>(i)] =
            std::make_unique<CDIBDC>(kButtonWidth, kButtonHeight, place.x, place.y, 2, 0);
    }
    m_pDimLeft = DimCopy(m_icons[kPrevious].get());
    m_pDimRight = DimCopy(m_icons[kNext].get());
}

// The slots go first: they free the pictures while the album is surely there.
CPictureViewer::~CPictureViewer() {
    m_pPrevious.reset();
    m_pNext.reset();
    m_pCurrent.reset();
}

CQMRect CPictureViewer::ButtonRect(int button, int viewerHeight) {
    return {10 + 90 * button, viewerHeight - 70, kButtonWidth, kButtonHeight};
}

CDIBDC* CPictureViewer::GetDimIcon(int button) const {
    if (button == kPrevious) return m_pDimLeft.get();
    return button == kNext ? m_pDimRight.get() : nullptr;
}

CDIBDC* CPictureViewer::ShownIcon(int button) const {
    if (button == kPrevious && !HasPicture(-1)) return m_pDimLeft.get();
    if (button == kNext && !HasPicture(1)) return m_pDimRight.get();
    return GetIcon(button);
}

bool CPictureViewer::HasPicture(int direction) const {
    if (direction < 0) return m_nIndex > 0;
    return m_nIndex < m_pAlbum->GetItemCount() - 1;
}

void CPictureViewer::ArmRepaint() {
    m_bRepaintArmed = 1;
    m_repaintTimer.Start();
}

// Touch.

int CPictureViewer::OnPenDown(int x, int y, int) {
    for (int i = 0; i < kButtons; ++i) {
        // Pen positions are screen coordinates, while button places are relative to the viewer.
        if (!ButtonRect(i, m_height).IsPointInside(x - ToScreenX(0), y - ToScreenY(0))) continue;
        CQMButton::PlayClickSound();
        if (i == kClose) {
            if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
        } else {
            Step(i == kPrevious ? -1 : 1);
        }
        return 1;
    }
    // Dropping the motion freezes a running settle at the offset it has reached. State 1 is a
    // press, 2 a drag past kDragStart and 0 no touch on the picture, so moves after a button press
    // are ignored.
    m_pMotion.reset();
    m_nDragState = 1;
    m_nPenDownX = x;
    return 1;
}

int CPictureViewer::OnPenMove(int x, int, int) {
    if (m_nDragState == 0) return 0;
    m_pMotion.reset();
    if (m_nDragState == 1 && std::abs(x - m_nPenDownX) > kDragStart) m_nDragState = 2;
    // The picture follows the finger, also before the drag counts as one.
    m_pMotion = std::make_unique<CNavEased>(m_nOffset, x - m_nPenDownX, kFollowProfile);
    return 1;
}

int CPictureViewer::OnPenUp(int x, int, int) {
    if (m_nDragState == 1) Settle(0);
    if (m_nDragState == 2) {
        // A positive offset uncovers the previous picture, a negative one the next. Once the ease
        // has ended, more than half the width must be uncovered; while it still runs, say from 120
        // to 180, the travel of 60 is enough to want the previous picture.
        const int direction = m_nOffset >= 0 ? -1 : 1;
        bool flip = false;
        if (!m_pMotion || m_pMotion->IsDone()) {
            flip = std::abs(m_nOffset) > m_width / 2;
        } else {
            // A flick: the finger was still moving outwards.
            const int travel = m_pMotion->GetTo() - m_pMotion->GetFrom();
            flip = direction < 0 ? travel > 0 : travel < 0;
        }
        flip = flip && HasPicture(direction) && std::abs(x - m_nPenDownX) >= kMinFlip;
        // Read before the motion is dropped, so that the settle starts at the speed the picture
        // already had.
        const int speed = m_pMotion ? m_pMotion->GetSpeed() : 0;
        m_pMotion.reset();
        if (flip) Turn(direction);
        Settle(speed);
    }
    m_nDragState = 0;
    return 1;
}

void CPictureViewer::Settle(int speed) {
    auto settle = std::make_unique<CNavAccelMove>(m_nOffset, 0, kSettleAcceleration, kSettleSpeed, 0);
    settle->SetStartSpeed(speed);
    m_pMotion = std::move(settle);
}

// Callers check HasPicture first. Two slots change places and keep their images; only the leaving
// slot takes a new item, which frees its old full picture. With a width of 800 and an offset of
// 120, turning back gives -680: the incoming picture is now the current one, still at the same
// place on screen.
void CPictureViewer::Turn(int direction) {
    if (direction > 0) {
        std::unique_ptr<CPictureSlot> leaving = std::move(m_pPrevious);
        m_pPrevious = std::move(m_pCurrent);
        m_pCurrent = std::move(m_pNext);
        m_pNext = std::move(leaving);
        ++m_nIndex;
        if (m_pNext) m_pNext->SetItem(m_pAlbum->GetItem(m_nIndex + 1));
        m_nOffset += m_width;
    } else {
        std::unique_ptr<CPictureSlot> leaving = std::move(m_pNext);
        m_pNext = std::move(m_pCurrent);
        m_pCurrent = std::move(m_pPrevious);
        m_pPrevious = std::move(leaving);
        --m_nIndex;
        if (m_pPrevious) m_pPrevious->SetItem(m_nIndex > 0 ? m_pAlbum->GetItem(m_nIndex - 1) : nullptr);
        m_nOffset -= m_width;
    }
}

void CPictureViewer::Step(int direction) {
    if (!HasPicture(direction)) return;
    // A settle still bringing a picture in from this side ends first, so the steps add up.
    const bool displaced = direction < 0 ? m_nOffset < 0 : m_nOffset > 0;
    // With a width of 800 and an offset of 300, another step forward without this wait would start
    // at 1100, more than one picture away. The loop ends when StepMotion drops the finished
    // motion; the sleep avoids spinning until kStepMs has passed.
    while (displaced && m_pMotion) {
        OnIdle(0);
        if (m_pMotion) platform::Sleep(1);
    }
    Turn(direction);
    Settle(0);
}

// The idle pass.

void CPictureViewer::RequestImages() {
    // Each slot observes its own request: an arrival calls ArmRepaint, which starts the delay
    // afresh, so images arriving close together share one repaint.
    for (CPictureSlot* slot : {m_pPrevious.get(), m_pCurrent.get(), m_pNext.get()})
        if (slot && slot->GetItem()) slot->GetItem()->RequestImage(CPhotoItem::kLevelFull, slot);
}

void CPictureViewer::StepMotion() {
    // Needs a motion, which OnIdle checks. Calls closer together than kStepMs do nothing; the
    // first one runs at once because the timer has not started.
    if (m_frameTimer.started && m_frameTimer.ElapsedMs() < kStepMs) return;
    m_frameTimer.Start();
    const int old = m_nOffset;
    int value = m_nOffset;
    if (m_pMotion->Step(&value) && value != old) {
        m_nOffset = value;
        ScrollStep(old, value);
    }
    if (m_pMotion->IsDone()) m_pMotion.reset();
}

int CPictureViewer::OnIdle(int busy) {
    if (!m_pMotion) {
        RequestImages();
    } else {
        const int before = m_nOffset;
        StepMotion();
        if (m_nOffset != before) busy = 1;
        // An armed repaint is dropped while a motion runs, so the full Draw below happens only at
        // rest.
        m_bRepaintArmed = 0;
    }
    if (m_bRepaintArmed && m_repaintTimer.ElapsedMs() > kRepaintDelayMs) {
        m_bRepaintArmed = 0;
        CQMDC dc(this);
        Draw(&dc);
        busy = 1;
    }
    return CPopupWnd::OnIdle(busy);
}

bool CPictureViewer::PlayCloseEffect() {
    PlayTransition(0);
    return true;
}
