#include <algorithm>
#include <cstdlib>

#include "brevant/core/gcudisplay.h"
#include "brevant/ui/fadescrollbar.h"
#include "brevant/ui/listwnd.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/skinscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/themesound.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "platform/clock.h"
#include "platform/programwindow.h"

namespace {
constexpr int kDragThreshold = 10;
constexpr int kFarDrag = 30;
constexpr std::uint32_t kLongPressMs = 400;
constexpr std::uint32_t kSecondTapMs = 500;
constexpr std::uint32_t kReleaseChooseMs = 10;
constexpr std::uint32_t kEnsureVisibleMs = 300;
constexpr std::uint32_t kGlideMs = 500;
constexpr std::uint32_t kDirtyRowsMs = 250;
constexpr std::uint32_t kReleaseImagesMs = 1000;
constexpr int kHighlightColour = 15;

std::uint32_t Since(std::uint32_t tick) { return platform::TickCount() - tick; }
int DisplayReady() { return g_pDisplay ? g_pDisplay->IsReady() : 1; }
int IsBlocked(CQMWindow* window) { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(window); }
void BarReady(CQMScrollBar* bar, int ready) {
    if (bar) bar->SetReady(ready);
}
}  // namespace

// Limits.

int CListWnd::RowAreaHeight() const {
    return m_height - 2 * GetEdgeWidth() - m_nTitleBand - m_nHeaderHeight - GetEffectiveTitleBand();
}

int CListWnd::MaxDragPos() const {
    return m_nContentHeight - (m_height - m_nTitleBand - m_nHeaderHeight - GetEffectiveTitleBand());
}

int CListWnd::MaxFlingPos() const { return GetEffectiveTitleBand() - m_height + m_nContentHeight + m_nTitleBand; }

int CListWnd::CanScroll() const {
    if (m_pScrollBar) return 1;
    return TestListStyle(kNoScrollBar) && RowAreaHeight() < m_nContentHeight;
}

void CListWnd::SetScrollPos(int position) { m_nScrollPos = std::clamp(position, 0, std::max(0, MaxDragPos())); }

void CListWnd::SetReady(int on) {
    if (on) {
        m_nFlingSpeed = 0;
        m_bReleasePending = 0;
    } else {
        m_dwMotionEnd = platform::TickCount();
        m_bReleasePending = 1;
    }
}

void CListWnd::StopDrag() {
    if (!m_bTracking || (m_nDragMode != 1 && m_nDragMode != 2)) return;
    SetReady(0);
    m_dwFlingStart = platform::TickCount();
    m_nFlingStartPos = m_nScrollPos;
    BarReady(m_pScrollBar, 0);
    m_bTracking = 0;
}

// Moves to p with repaint when the list is on the screen; else only the position follows.
static void MoveTo(CListWnd* list, int p) {
    if (!IsBlocked(list) && list->IsShown()) {
        CQMDC dc(list);
        list->ScrollTo(&dc, p);
        if (list->GetScrollBar()) list->GetScrollBar()->SetPosition(p, 1);
    } else {
        list->SetScrollPos(p);
        if (list->GetScrollBar()) list->GetScrollBar()->SetPosition(p, 0);
    }
}

// Pen.

int CListWnd::ChooseRow(CListItem* row, int keyState) {
    const std::uint32_t now = platform::TickCount();
    if (!row) {
        m_dwLastTap = now;
        return 0;
    }
    if (TestListStyle(kChooseOnRelease) || !IsItemSelectable(row)) row = m_pSelected;
    if (row == m_pSelected) {
        if (m_bTapArmed && now - m_dwLastTap < kSecondTapMs) {
            if (m_pParent && m_nSecondTapCommand) m_pParent->SendCommand(m_nSecondTapCommand);
            m_bTapArmed = 0;
        } else {
            m_bTapArmed = 1;
            m_dwLastTap = now;
        }
        return 1;
    }
    m_bTapArmed = 1;
    m_dwLastTap = now;
    EnsureVisible(row->index, 1);
    SelectItem(row, 1);
    if (m_pScrollBar) m_pScrollBar->SetRange(RowAreaHeight(), m_nContentHeight);
    if (keyState & 0xC) {
        CListItem* selected = m_pSelected;
        m_pSelected = nullptr;
        SendListCommand();
        m_pSelected = selected;
    } else {
        m_bChoosePending = 1;
    }
    return 1;
}

int CListWnd::OnPenDown(int sx, int sy, int keyState) {
    if (!IsShown()) return 0;
    if (m_pInlineEdit) {
        if (!m_pInlineEdit->HitTest(sx, sy)) {
            CommitInlineEdit();
            return 1;
        }
        return CQMWindow::OnPenDown(sx, sy, keyState);
    }
    const int x = sx - ToScreenX(0);
    const int y = sy - ToScreenY(0);
    if (x < 0 || x > m_width || y < 0 || y > m_height) return 0;
    m_pScrollAnim.reset();
    const bool flinging = m_nFlingSpeed != 0;
    if (!IsEnabled()) return 0;
    BarReady(m_pScrollBar, 1);
    if (CanScroll()) SetReady(1);
    if (m_pSelected && m_pSelected->rowButtonsShown) {
        CQMRect r = GetItemRect(m_pSelected);
        if (m_pSelected->HasParts() && r.y < y && y < r.y + r.height - 1) {
            CQMDC dc(this);
            if (m_pSelected->PressParts(&dc, r, m_nItemFontSize, x)) return 1;
        }
        r.width -= GetRowButtonInset(m_pSelected);
        for (int i = 0; i < static_cast<int>(m_rowButtons.size()); ++i) {
            if (!(m_pSelected->rowButtonMask & (1u << i))) continue;
            const CQMRect place = PlaceRowButton(i, r, m_pSelected->rowButtonMask);
            if (place.IsPointInside(x, y)) {
                PressRowButton(m_rowButtons[i].get());
                return 1;
            }
        }
    }
    m_nDragMode = flinging ? 2 : 0;
    m_nAxisStart = m_nMode == 1 ? y : x;
    m_bTracking = 1;
    m_nPenX = x;
    m_nPenY = y;
    m_nFlingSpeed = 0;
    m_dwPenDownTick = platform::TickCount();
    m_dwPenDownTime = platform::CurrentMessageTime();
    m_velocity.Reset();
    m_dwFlingStart = m_dwPenDownTick;
    if (flinging) return 1;
    CListItem* before = m_pSelected;
    const int taken = ChooseRow(ItemAtPoint(x, y), keyState);
    if (m_bExpandedRows && taken && before != m_pSelected) {
        const int mode = m_nDragMode;
        OnPenDown(sx, sy, 0);
        m_nDragMode = mode;
        if (m_pSelected && m_pSelected->HasParts()) m_bTracking = 0;
    }
    return taken;
}

int CListWnd::OnPenMove(int sx, int sy, int keyState) {
    if (m_pInlineEdit) return CQMWindow::OnPenMove(sx, sy, keyState);
    if (!m_bTracking) return 0;
    if (keyState == 0) {
        m_bTracking = 0;
        return 0;
    }
    const int x = sx - ToScreenX(0);
    const int y = sy - ToScreenY(0);
    if (m_nDragMode == 3) {
        for (int i = GetFirstVisibleIndex(); i <= GetLastVisibleIndex(); ++i) {
            CListItem* row = GetItemAt(i);
            if (!row || !IsItemSelectable(row)) continue;
            CQMRect r = GetItemRect(row);
            if (r.height > 1) r.Inset(0, 2);
            if (!r.IsPointInside(x, y)) continue;
            if (row == m_pSelected) return 1;
            SelectItem(row, 1);
            if (g_pTheme)
                if (CThemeSound* click = g_pTheme->GetSound(CQMString("click1.wav"))) click->Play(0);
            SendListCommand();
            return 1;
        }
        return 1;
    }
    if (!CanScroll()) return 0;
    const int along = m_nMode == 1 ? y : x;
    const int dy = m_nPenY - along;
    const int d = m_nAxisStart - along;
    m_velocity.AddSample(-d, &m_dwPenDownTick);
    if (std::abs(dy) <= 1) return 0;
    if (m_nDragMode == 0) {
        if (std::abs(dy) < kDragThreshold) return 1;
        m_nDragMode = 1;
    }
    if (std::abs(d) > kFarDrag) m_nDragMode = 2;
    int p = m_nScrollPos + dy;
    if (!m_pScrollBar) {
        p = std::min(std::max(0, p), MaxDragPos());
    } else {
        m_pScrollBar->SetPosition(p, 1);
        p = m_pScrollBar->GetPosition();
    }
    m_pScrollAnim.reset();
    CQMDC dc(this);
    ScrollTo(&dc, p);
    m_nPenY = along;
    return 1;
}

std::uint32_t CListWnd::PressHeldMs() const { return platform::CurrentMessageTime() - m_dwPenDownTime; }

int CListWnd::OnPenUp(int sx, int sy, int keyState) {
    const int x = sx - ToScreenX(0);
    const int y = sy - ToScreenY(0);
    if (m_bTracking) {
        if (TestListStyle(kChooseOnRelease) && m_nDragMode <= 1 && PressHeldMs() > kReleaseChooseMs) {
            CListItem* row = ItemAtPoint(x, y);
            if (row != m_pSelected) {
                BarReady(m_pScrollBar, 0);
                m_bTracking = 0;
                if (row && IsItemSelectable(row)) {
                    SelectItem(row, 1);
                    SendListCommand();
                }
                return 1;
            }
            if (m_pSelected) OnReselect();
        }
        if (m_bTracking && (m_nDragMode == 1 || m_nDragMode == 2)) {
            m_nFlingSpeed = m_velocity.GetVelocity((m_nMode == 1 ? y : x) - m_nAxisStart, &m_dwPenDownTick);
            if (m_nFlingSpeed == 0) SetReady(0);
            m_dwFlingStart = platform::TickCount();
            m_nFlingStartPos = m_nScrollPos;
        }
    }
    if (m_nFlingSpeed == 0) {
        BarReady(m_pScrollBar, 0);
        if (CanScroll()) SetReady(0);
    }
    if (m_pInlineEdit) return CQMWindow::OnPenUp(sx, sy, keyState);
    if (m_pHeldButton) KillTimer();
    m_pHeldButton = nullptr;
    m_bTracking = 0;
    if (!m_pSelected) return 0;
    CQMRect r = GetItemRect(m_pSelected);
    r.width -= GetRowButtonInset(m_pSelected);
    if (m_pSelected->HasParts()) {
        CQMDC dc(this);
        const int id = m_pSelected->ReleaseParts(&dc, r, m_nItemFontSize, x);
        if (id && m_pParent) m_pParent->SendCommand(id);
    }
    if (m_pSelected->rowButtonsShown) return ReleaseRowButtons(x, y);
    return 0;
}

// Scrolls.

int CListWnd::EnsureVisible(int index, int animated) {
    if (m_bLayoutDirty) UpdateScrollBar(nullptr, 0);
    CQMRect r = GetItemRectAt(index);
    if (!m_pSelected) r.height = m_nSelectedHeight;
    const int edge = GetEdgeWidth();
    const int topLimit = m_nTitleBand + std::max(edge, m_nHeaderHeight);
    const int bottomLimit = m_height - m_nTitleBand - edge;
    int delta = 0;
    if (r.y < topLimit)
        delta = r.y - topLimit;
    else if (r.y + r.height - 1 > bottomLimit)
        delta = r.y + r.height - 1 - bottomLimit;
    else
        return 0;
    const int target = m_nScrollPos + delta;
    m_pScrollAnim.reset();
    if (!animated) {
        m_nScrollPos = target;
        if (m_pScrollBar) m_pScrollBar->SetPosition(target, 0);
    } else {
        m_pScrollAnim = std::make_unique<CNavEased>(m_nScrollPos, target, kEnsureVisibleMs);
    }
    return 0;
}

void CListWnd::ReplaceScrollAnim(int target, std::uint32_t duration) {
    const int elapsed = m_pScrollAnim ? m_pScrollAnim->MicrosSinceChange() : -1;
    m_pScrollAnim = std::make_unique<CNavEased>(m_nScrollPos, target, duration);
    if (elapsed >= 0) m_pScrollAnim->SetElapsed(elapsed);
    BarReady(m_pScrollBar, 1);
    SetReady(1);
}

void CListWnd::ScrollToItemCentred(int index) {
    m_nFlingSpeed = 0;
    const int count = GetCount();
    if (count == 0 || m_height > m_nContentHeight) return;
    CListItem* row = GetItemAt(std::clamp(index, 0, count - 1));
    const int high = 2 * m_nTitleBand - m_height + m_nContentHeight;
    const int target = std::max(0, std::min((row->top + row->bottom) / 2 - m_height / 2, high));
    ReplaceScrollAnim(target, kGlideMs);
}

void CListWnd::ScrollToItemAndWait(int index) {
    m_nFlingSpeed = 0;
    const int count = GetCount();
    if (count == 0 || m_height > m_nContentHeight) return;
    CListItem* row = GetItemAt(std::clamp(index, 0, count - 1));
    const int etb = GetEffectiveTitleBand();
    const int high = m_nContentHeight - (m_height - m_nTitleBand - etb);
    const int target = std::max(0, std::min((row->top + row->bottom) / 2 - etb, high));
    ReplaceScrollAnim(target, kGlideMs);
    // The glide steps only while the display is ready; a display that never gets ready must not
    // hold the panel here, so after the glide's time and a second more the row is put in place.
    const std::uint32_t start = platform::TickCount();
    while (m_pScrollAnim) {
        if (Since(start) > kGlideMs + 1000) {
            m_pScrollAnim.reset();
            MoveTo(this, target);
            BarReady(m_pScrollBar, 0);
            SetReady(0);
            break;
        }
        if (OnIdle(0) == 0) platform::Sleep(1);
    }
}

void CListWnd::PageUp() {
    if (m_height > m_nContentHeight) return;
    m_nFlingSpeed = 0;
    const int page = m_height - m_nTitleBand - GetEffectiveTitleBand();
    ReplaceScrollAnim(std::clamp(m_nScrollPos - page + m_nItemHeight, 0, std::max(0, m_nContentHeight - page)), kGlideMs);
}

void CListWnd::PageDown() {
    if (m_height > m_nContentHeight) return;
    m_nFlingSpeed = 0;
    const int page = m_height - m_nTitleBand - GetEffectiveTitleBand();
    ReplaceScrollAnim(std::clamp(m_nScrollPos + page - m_nItemHeight, 0, std::max(0, m_nContentHeight - page)), kGlideMs);
}

// The scroll bar.

void CListWnd::UpdateScrollBar(CQMDC* dc, int redraw) {
    const int total = Layout();
    m_bLayoutDirty = 0;
    const int visible = RowAreaHeight();
    const bool had = m_pScrollBar != nullptr;
    if (visible < total) {
        if (!had && !TestListStyle(kNoScrollBar)) {
            CreateScrollBar(nullptr, 0);
            if (m_pScrollBar && !redraw && g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pScrollBar);
        }
        if (m_pScrollBar) {
            m_pScrollBar->SetRange(visible, total);
            m_pScrollBar->SetLineStep(m_nItemHeight);
            m_pScrollBar->SetPosition(m_nScrollPos, 0);
        }
        if (!had && m_pScrollBar) {
            m_nScrollPos = 0;
            UpdateGeometry();
            m_bLayoutDirty = 0;
        }
        return;
    }
    RemoveScrollBar();
    m_nScrollPos = TestListStyle(kCentred) ? total / 2 - visible / 2 : 0;
    if (had && redraw && dc) {
        dc->SetOriginFromWindow(this);
        Draw(dc);
    }
}

CQMScrollBar* CListWnd::CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) {
    if (TestListStyle(kSkinBar)) {
        auto* bar = new CSkinScrollBar(parent, this, rect, TestListStyle(kSkinBarOption) ? 0x10 : 0);
        if (TestListStyle(kBarInFrame)) {
            bar->SetFaceColor(GetFaceColor());
            bar->SetFrame(3, GetCornerRadius(), CTheme::CurrentMetric(26));
        }
        return bar;
    }
    if (TestListStyle(kFadeBar)) {
        auto* bar = new CFadeScrollBar(parent, this, rect, m_dwListStyle & kFadeBar);
        bar->SetRange(RowAreaHeight(), m_nContentHeight);
        return bar;
    }
    return CQMWindow::CreateScrollBarWindow(parent, rect);
}

// The idle pass.

void CListWnd::StepFling() {
    if (IsBlocked(this)) {
        BarReady(m_pScrollBar, 0);
        SetReady(0);
        m_nFlingSpeed = 0;
        return;
    }
    const int v = m_nFlingSpeed;
    const int total = std::abs(v) * 100 / 25;
    const int t = std::min(static_cast<int>(Since(m_dwFlingStart)), total);
    std::int64_t q = static_cast<std::int64_t>(t) * t * 25 / 200000;
    if (v > 0) q = -q;
    const auto end = [this] {
        m_nFlingSpeed = 0;
        SetReady(0);
        BarReady(m_pScrollBar, 0);
    };
    if (t >= total) end();
    int p = m_nFlingStartPos - static_cast<int>(static_cast<std::int64_t>(t) * v / 1000 + q);
    if (p == m_nScrollPos) return;
    if (std::abs(p - m_nScrollPos) >= m_height) QMAssert("listwnd", 1217, 1);
    if (!CanScroll()) {
        end();
        return;
    }
    if (p < 0) {
        end();
        p = 0;
    } else if (p > MaxFlingPos()) {
        end();
        p = MaxFlingPos();
    }
    MoveTo(this, p);
}

void CListWnd::StepItemAnims(int ready) {
    bool changed = false;
    for (auto it = m_anims.begin(); it != m_anims.end();) {
        CListItemAnim& anim = **it;
        int value = 0;
        if (anim.ramp->Step(&value)) {
            if (CListItem* item = GetItemAt(anim.itemIndex)) {
                item->state = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
                AddDirtyRect({0, item->top, m_width, item->bottom - item->top + 1});
                changed = true;
            }
        }
        it = anim.ramp->IsDone() ? m_anims.erase(it) : it + 1;
    }
    if (!changed) return;
    if (TestListStyle(kTransparent)) {
        PrepareBackgroundImages();
        m_bReleasePending = 1;
    } else if (ready) {
        RepaintDirtyRows();
    }
}

int CListWnd::OnIdle(int arg) {
    const int ready = DisplayReady();
    if (m_pScrollAnim && ready) {
        int value = m_nScrollPos;
        if (m_pScrollAnim->Step(&value) && value != m_nScrollPos) MoveTo(this, value);
        if (m_pScrollAnim->IsDone()) {
            BarReady(m_pScrollBar, 0);
            m_pScrollAnim.reset();
            SetReady(0);
        }
    }
    if (m_bTracking && m_nDragMode == 0 && !TestListStyle(kNoLongPress) && TestListStyle(kLongPress) &&
        Since(m_dwPenDownTick) > kLongPressMs) {
        if (g_pTheme)
            if (CThemeSound* click = g_pTheme->GetSound(CQMString("click1.wav"))) click->Play(0);
        m_nDragMode = 3;
        if (m_pSelected) {
            CQMRect r = GetItemRect(m_pSelected);
            CQMDC dc(this);
            dc.FillRect(CTheme::CurrentColour(kHighlightColour), r.x, r.y, r.width, r.height - 2);
            platform::Sleep(50);
            RedrawBand(r.y, r.y + r.height - 1);
        }
    }
    if (m_bEditDone && m_pInlineEdit) {
        CommitInlineEdit();
        if (IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        m_bEditDone = 0;
        return 0;
    }
    StepItemAnims(ready);
    if (m_nFlingSpeed == 0 || m_bTracking || !ready) {
        if (m_bChoosePending && !m_bTracking) {
            m_bChoosePending = 0;
            SendListCommand();
            return -1;
        }
        if (m_dirtyRows.count > 0 && ready) {
            if (m_bLayoutDirty) {
                if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
                m_dirtyRows.RemoveAll();
            } else if (Since(m_dwFirstDirty) > kDirtyRowsMs) {
                RepaintDirtyRows();
            }
        }
        if (m_bReleasePending && Since(m_dwMotionEnd) > kReleaseImagesMs) FreeBackgroundImages();
        return CQMWindow::OnIdle(arg);
    }
    StepFling();
    return 0;
}
