#include "brevant/ui/animationset.h"

#include <algorithm>

#include "brevant/core/gcudisplay.h"
#include "brevant/core/perftimer.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/livevideownd.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

CQMDC* g_pAnimationDC = nullptr;

namespace {

constexpr int kNormalAcceleration = 30000;
constexpr int kFastAcceleration = 55000;

// The display's surface the frames go to: the back one when the pages flip and it can be locked.
std::shared_ptr<platform::Surface> FrameSurface(bool flipPages) {
    if (!CAnimation::DisplayActive()) return nullptr;
    if (flipPages) {
        const std::shared_ptr<platform::Surface>& back = g_pDisplay->GetBackBuffer();
        platform::Surface::Bits bits;
        if (back && back->Lock(bits) == platform::DisplayResult::Ok) {
            back->Unlock();
            return back;
        }
    }
    return g_pDisplay->GetPrimary();
}

}  // namespace

CAnimationSet::CAnimationSet(const CQMRect& area, CDIBDC* backgroundImage, CColorMap* backgroundMap,
                             const CQMRect& area2, std::uint32_t flags)
    : m_dwFlags(flags),
      m_area(area),
      m_background(g_pTheme ? g_pTheme->Colour(2) : 0),
      m_pBackgroundImage(backgroundImage),
      m_pBackgroundMap(backgroundMap),
      m_area2(area2) {
    m_wBackground565 = ToRGB565(m_background);
    if (flags & kVideoWorkImage) GetWorkImage();
    // The live video's overlays would show through the frames: it stops while the set lives.
    if (CLiveVideoWnd* video = CLiveVideoWnd::GetLive()) video->StopCapture();
}

CAnimationSet::~CAnimationSet() {
    CLiveVideoWnd* video = CLiveVideoWnd::GetLive();
    if (video && video->IsShown()) video->Refresh();
}

void CAnimationSet::SetBackground(COLORREF colour) {
    m_background = colour;
    m_wBackground565 = ToRGB565(colour);
}

CAnimation* CAnimationSet::AddMove(CDIBDC* image, const CQMRect& fromRect, const CQMRect& toRect, int layer, int sx,
                                   int sy, int startValue, int endValue) {
    const int sw = image ? image->m_width : fromRect.width;
    const int sh = image ? image->m_height : fromRect.height;
    return AddAnimation(image, fromRect, toRect, layer, sx, sy, sw, sh, startValue, endValue);
}

CAnimation* CAnimationSet::AddAnimation(CDIBDC* image, const CQMRect& fromRect, const CQMRect& toRect, int layer,
                                        int sx, int sy, int sw, int sh, int startValue, int endValue) {
    auto* item = new CAnimation(this, image, fromRect, toRect, layer, {sx, sy, sw, sh}, startValue, endValue);
    Add(item);
    return item;
}

CAnimation* CAnimationSet::AddMoveBy(CDIBDC* image, const CQMRect& rect, int dx, int dy, int layer, int sx, int sy) {
    CQMRect to(rect);
    to.Translate(dx, dy);
    return AddMove(image, rect, to, layer, sx, sy, 100, 100);
}

void CAnimationSet::Add(CAnimation* item) {
    if (!item) return;
    const auto at = std::upper_bound(m_animations.begin(), m_animations.end(), item->GetLayer(),
                                     [](int layer, const auto& other) { return layer < other->GetLayer(); });
    m_animations.emplace(at, item);
}

CDIBDC* CAnimationSet::GetWorkImage() {
    if (!m_pWorkImage) m_pWorkImage = std::make_unique<CDIBDC>(m_area.width, m_area.height, 0, 0, 2, 0);
    return m_pWorkImage.get();
}

void CAnimationSet::DrawBackground(CQMDC* dc, const CRectList& pieces) const {
    if (m_pBackgroundMap)
        dc->FillRectListExceptColorMap(m_background, pieces, m_pBackgroundMap, -m_area.x, -m_area.y);
    else if (m_pBackgroundImage)
        dc->FillRectListExceptImage(m_background, pieces, m_pBackgroundImage, -m_pBackgroundImage->m_posX,
                                    -m_pBackgroundImage->m_posY);
    else
        dc->FillRectList(m_background, pieces);
}

int CAnimationSet::Acceleration() const { return m_nMode == kModeFast ? kFastAcceleration : kNormalAcceleration; }

void CAnimationSet::MarkVisibleAreas() {
    for (std::size_t i = 0; i < m_animations.size(); ++i) {
        CAnimation& item = *m_animations[i];
        if (item.GetCurrentValue() <= 0) continue;
        CRectList& dirty = item.GetDirty();
        CAnimation::AddArea(&dirty, item.GetCurrentRect());
        for (std::size_t j = i + 1; j < m_animations.size(); ++j)
            if (m_animations[j]->GetLayer() > item.GetLayer()) dirty.Subtract(&m_animations[j]->GetCurrentRect());
    }
}

std::vector<CAnimation*> CAnimationSet::UpdateAll(int progress) {
    std::vector<CAnimation*> changed;
    for (const auto& item : m_animations)
        if (item->Update(progress)) changed.push_back(item.get());
    return changed;
}

void CAnimationSet::DrawFrame(CQMDC* screen, const std::vector<CAnimation*>& changed, int progress) {
    CQMDC* target = m_pOffscreen ? m_pOffscreen.get() : screen;
    if (m_dwFlags & (kFlipPages | kOffscreen)) target->FillRect(m_background, m_area);
    if (CAnimation::DisplayActive()) m_bFlipPending = 1;
    // Pictures that move in or out of the area are cut at its edge: the windows around it keep
    // their faces.
    const CQMPoint origin = screen->GetOrigin();
    const CQMRect clip = CQMRect(m_area).Translate(-origin.x, -origin.y);
    screen->PushClip(&clip);
    CRectList dirty;
    for (CAnimation* item : changed) item->Draw(target, &dirty, progress);
    for (const auto& item : m_animations) {
        CRectList& own = item->GetDirty();
        for (int i = 0; i < own.count; ++i) CAnimation::AddArea(&dirty, own.RectAtIndex(i));
        own.RemoveAll();
    }
    if (!(m_dwFlags & (kFlipPages | kOffscreen))) {
        // What no visible item covers shows the background.
        CRectList uncovered;
        uncovered.Copy(dirty);
        for (const auto& item : m_animations)
            if (item->GetCurrentValue() > 0) uncovered.Subtract(&item->GetCurrentRect());
        DrawBackground(target, uncovered);
    }
    if (m_pOffscreen) {
        for (int i = 0; i < dirty.count; ++i) {
            const CQMRect r = dirty.RectAtIndex(i).IntersectWith(m_area);
            if (!r.IsEmpty())
                screen->BltFrom(r.x, r.y, m_pOffscreen.get(), r.x - m_area.x, r.y - m_area.y, r.width, r.height, 0);
        }
    }
    screen->PopClip();
    if ((m_dwFlags & kFlipPages) && CAnimation::DisplayActive()) g_pDisplay->Flip(0);
}

void CAnimationSet::Play(CQMDC* screen) {
    if (m_pHookWindow) m_pHookWindow->OnAnimationStart();
    if (m_dwFlags & kOffscreen) {
        m_pOffscreen = std::make_unique<CDIBDC>(m_area.width, m_area.height, m_area.x, m_area.y, 0, 0);
        if (g_pMainWnd) m_pOffscreen->SetOriginFromWindow(g_pMainWnd);
        else m_pOffscreen->SetScreenOrigin(0, 0);
    }
    CNavAccelMove motion(0, 1000, Acceleration(), Acceleration(), 0);
    // The motion truncates its last steps to 1000 a few milliseconds early; the run still lasts
    // the motion's whole time.
    CPerfTimer run;
    run.Start();
    for (;;) {
        if (m_pHookWindow && m_pHookWindow->OnIdle(0) && g_pMainWnd) {
            g_pMainWnd->UpdateScreen(screen);
            m_bFlipPending = 0;
        }
        if (m_bFlipPending) {
            g_pDisplay->WaitForSync(nullptr, nullptr);
            m_bFlipPending = 0;
        }
        int progress = 0;
        if (motion.Step(&progress)) {
            const std::vector<CAnimation*> changed = UpdateAll(progress);
            if (!changed.empty()) DrawFrame(screen, changed, progress);
        }
        if (motion.IsDone() && run.ElapsedMs() >= static_cast<std::uint32_t>(motion.GetDuration())) break;
    }
    m_pOffscreen.reset();
    if (m_pHookWindow) m_pHookWindow->OnAnimationEnd();
}

void CAnimationSet::Run() {
    MarkVisibleAreas();
    std::unique_ptr<CQMDC> screen = g_pMainWnd ? std::make_unique<CQMDC>(g_pMainWnd) : std::make_unique<CQMDC>();
    if (std::shared_ptr<platform::Surface> surface = FrameSurface((m_dwFlags & kFlipPages) != 0))
        screen->AttachSurface(std::move(surface));
    g_pAnimationDC = screen.get();
    if (m_nMode == kModeJump) {
        const std::vector<CAnimation*> changed = UpdateAll(1000);
        if (!changed.empty()) DrawFrame(screen.get(), changed, 1000);
    } else {
        Play(screen.get());
    }
    if (m_pBackgroundMap) m_pBackgroundMap->ReleaseStripImage();
    g_pAnimationDC = nullptr;
}
