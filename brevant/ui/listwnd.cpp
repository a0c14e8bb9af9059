#include "brevant/ui/listwnd.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/themesound.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {
constexpr int kSideStripMetric = 26;
constexpr int kHighlightRadiusMetric = 42;
constexpr int kAutoCorners = 0x7FFF;
}  // namespace

CListWnd::CListWnd(CQMWindow* parent, const CQMRect& rect, int commandId, int mode)
    : CQMWindow(parent, rect, kKindList),
      m_nMode(mode),
      m_nCommandId(commandId),
      m_nItemHeight(m_nFontSize * 12 / 10),
      m_nSelectedHeight(m_nItemHeight),
      m_nHighlightRadius(CTheme::CurrentMetric(kHighlightRadiusMetric)),
      m_nTextOffset(m_nItemHeight / 10),
      m_nItemFontSize(m_nFontSize),
      m_nEmptyFontSize(m_nFontSize) {
    SetTextHeight(m_nItemHeight);
}

CListWnd::~CListWnd() {
    m_items.RemoveAll();
    RemoveScrollBar();
}

// The inline edit.

void CListWnd::SetInlineEdit(CQMWindow* edit, int commitCommand) {
    if (m_pInlineEdit) CommitInlineEdit();
    m_pInlineEdit = edit;
    m_nCommitCommand = commitCommand;
    m_bEditDone = 0;
    if (edit && edit->GetParent() != this) {
        edit->SetParent(this);
        AddChild(edit);
    }
}

int CListWnd::CommitInlineEdit() {
    CQMWindow* edit = m_pInlineEdit;
    if (!edit) return 0;
    m_strCommitted = edit->GetText();
    if (m_pParent) m_pParent->SendCommand(m_nCommitCommand);
    m_pInlineEdit = nullptr;
    RemoveChild(edit);
    delete edit;
    Redraw();
    return 1;
}

// Items and selection.

void CListWnd::AddItem(CListItem* item) {
    item->index = m_items.GetCount();
    m_items.AddTail(item);
    m_bLayoutDirty = 1;
}

CListItem* CListWnd::GetItemAt(int index) const {
    if (index < 0 || index >= m_items.GetCount()) return nullptr;
    return static_cast<CListItem*>(m_items.GetAt(index));
}

void* CListWnd::GetItemData(int index) const {
    CListItem* item = GetItemAt(index);
    return item ? item->data : nullptr;
}

void CListWnd::SetListStyle(std::uint32_t bits, int on) {
    m_dwListStyle = on ? m_dwListStyle | bits : m_dwListStyle & ~bits;
}

void CListWnd::ClampBand(int* top, int* bottom) const {
    const int edge = GetEdgeWidth();
    const int low = edge;
    const int high = std::max(low, m_height - edge - 1);
    *top = std::clamp(*top, low, high);
    *bottom = std::clamp(*bottom, low, high);
}

void CListWnd::SelectItem(CListItem* item, int redraw) {
    if (item == m_pSelected) return;
    const CQMRect old = GetItemRect(m_pSelected);
    const bool hadOld = m_pSelected != nullptr;
    m_pSelected = item;
    Layout();
    if (!redraw) return;
    const CQMRect now = GetItemRect(item);
    int top = 0;
    int bottom = m_height;
    if (!hadOld) {
        top = now.y;
    } else if (item) {
        top = std::max(0, std::min(old.y, now.y));
        bottom = std::min(m_height, std::max(old.y + old.height, now.y + now.height));
    }
    ClampBand(&top, &bottom);
    RedrawBand(top, bottom);
}

static void Renumber(CQMArray& items) {
    int index = 0;
    for (CQMArrayItem* p = items.Head(); p; p = p->next) static_cast<CListItem*>(p)->index = index++;
}

void CListWnd::RemoveItem(CListItem* item) {
    if (!item || m_items.IndexOf(item) < 0) return;
    if (item == m_pSelected) m_pSelected = nullptr;
    m_items.RemoveItem(item);
    m_bLayoutDirty = 1;
    Renumber(m_items);
    CQMDC dc(this);
    Paint(&dc, 1);
}

void CListWnd::RemoveItemAt(int index) {
    CListItem* item = GetItemAt(index);
    if (!item) return;
    if (item == m_pSelected) m_pSelected = nullptr;
    m_items.RemoveItem(item);
    Renumber(m_items);
}

void CListWnd::RemoveAll(int redraw) {
    m_pBackdropItem = nullptr;
    m_items.RemoveAll();
    m_bLayoutDirty = 1;
    m_nScrollPos = 0;
    m_pSelected = nullptr;
    RemoveScrollBar();
    if (redraw && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

void CListWnd::SwapItems(int i, int j) {
    CListItem* a = GetItemAt(i);
    CListItem* b = GetItemAt(j);
    if (i == j || !a || !b) return;
    std::swap(a->index, b->index);
    m_items.Swap(a, b);
    std::swap(a->top, b->top);
    std::swap(a->bottom, b->bottom);
    AnimateItemState(a, a->state, 0);
    AnimateItemState(b, b->state, 0);
    if (a == m_pSelected || b == m_pSelected) Layout();
}

void CListWnd::AnimateItemState(CListItem* item, int wanted, std::uint32_t duration) {
    if (!item) return;
    std::erase_if(m_anims, [item](const auto& anim) { return anim->itemIndex == item->index; });
    if (item->state != wanted) m_anims.push_back(std::make_unique<CListItemAnim>(item->index, item->state, wanted, duration));
}

void CListWnd::SetEmptyText(const CQMString& text, int fontSize) {
    m_strEmpty = text;
    m_nEmptyFontSize = fontSize;
}

void CListWnd::SetTextHeight(int h) {
    m_nItemHeight = h;
    const int ascent = static_cast<int>(-1.1 * m_nFontSize);
    m_nTextOffset = h / 2 - ascent / 2;
}

void CListWnd::SetRowHeight(int h) {
    m_nSelectedHeight = h;
    if (m_bExpandedRows) SetTextHeight(h);
}

void CListWnd::SetExpandedRowMode(int on) {
    m_bExpandedRows = on;
    SetTextHeight(m_nSelectedHeight);
}

// Geometry.

int CListWnd::GetItemHeight(int, CListItem* item) const {
    return item == m_pSelected ? m_nSelectedHeight : m_nItemHeight;
}

int CListWnd::GetEffectiveTitleBand() const {
    if (!TestListStyle(kTitleBand)) return m_nTitleBand;
    return std::max(m_nTitleBand + m_nFontSize / 2, m_nFontSize);
}

void CListWnd::MarginsFor(int* left, int* right, bool bandMargins) const {
    *left = *right = 0;
    if (!TestListStyle(kFramed)) return;
    const int t = CTheme::CurrentMetric(kSideStripMetric);
    if (bandMargins && TestListStyle(kRadiusInBands)) {
        *left = *right = t;
        return;
    }
    *left = GetCornerRadius() + t;
    *right = *left;
    if (TestListStyle(kNoLeftCorners)) *left = t;
    if (m_pScrollBar && TestListStyle(kBarInFrame)) *right = 2 * t;
}

void CListWnd::GetSideMargins(int* left, int* right) const { MarginsFor(left, right, true); }

CQMRect CListWnd::GetItemRect(const CListItem* item) const {
    if (!item) return {0, 0, 0, 0};
    const int offset = m_nHeaderHeight - m_nScrollPos + m_nTopBand + GetEffectiveTitleBand() + 1;
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    return {left, item->top + offset, GetContentWidth() - left - right, item->bottom - item->top + 1};
}

CQMRect CListWnd::GetItemRectAt(int index) const {
    CListItem* item = GetItemAt(index);
    if (item) return GetItemRect(item);
    const int edge = GetEdgeWidth();
    return {edge, 0, GetContentWidth() - 2 * edge + 1, 1};
}

int CListWnd::GetFirstVisibleIndex() const {
    const int edge = GetEdgeWidth();
    for (CQMArrayItem* p = m_items.Head(); p; p = p->next) {
        const CQMRect r = GetItemRect(static_cast<CListItem*>(p));
        if (r.y + r.height - 1 > edge) return static_cast<CListItem*>(p)->index;
    }
    return 0;
}

int CListWnd::GetLastVisibleIndex() const {
    const int limit = m_height - GetEdgeWidth();
    for (CQMArrayItem* p = m_items.Tail(); p; p = p->prev)
        if (GetItemRect(static_cast<CListItem*>(p)).y < limit) return static_cast<CListItem*>(p)->index;
    return 0;
}

void CListWnd::GetIndexRangeInBand(int top, int bottom, int* first, int* last) const {
    CQMArrayItem* p = m_items.Head();
    for (; p; p = p->next) {
        const CQMRect r = GetItemRect(static_cast<CListItem*>(p));
        if (r.y + r.height - 1 > top) break;
    }
    if (!p) return;
    *first = static_cast<CListItem*>(p)->index;
    for (; p; p = p->next) {
        if (GetItemRect(static_cast<CListItem*>(p)).y > bottom) {
            *last = std::max(0, static_cast<CListItem*>(p)->index - 1);
            return;
        }
    }
    *last = GetCount() - 1;
}

int CListWnd::GetContentTop() const {
    if (!m_items.Head()) return m_height / 2;
    return GetItemRect(static_cast<CListItem*>(m_items.Head())).y;
}

int CListWnd::GetContentBottom() const {
    if (!m_items.Tail()) return m_height / 2;
    const CQMRect r = GetItemRect(static_cast<CListItem*>(m_items.Tail()));
    return r.y + r.height - 1;
}

int CListWnd::Layout() {
    int y = 0;
    for (CQMArrayItem* p = m_items.Head(); p; p = p->next) {
        auto* item = static_cast<CListItem*>(p);
        const int h = GetItemHeight(y, item);
        item->top = y;
        item->bottom = y + h;
        y += h;
    }
    if (!m_pSelected && m_items.GetCount() > 0) y += m_nSelectedHeight - m_nItemHeight;
    m_nContentHeight = m_nTopBand + y;
    return m_nContentHeight;
}

CListItem* CListWnd::ItemAtPoint(int x, int y) {
    if (x < 0 || x > m_width || y < 0 || y > m_height) return nullptr;
    for (CQMArrayItem* p = m_items.Head(); p; p = p->next) {
        auto* item = static_cast<CListItem*>(p);
        if (GetItemRect(item).IsPointInside(x, y)) return IsItemHittable(item) ? item : nullptr;
    }
    return nullptr;
}

int CListWnd::IsItemVisible(const CListItem* item) const {
    const CQMRect r = GetItemRect(item);
    return r.y + r.height - 1 >= 0 && r.y <= m_height;
}

// Row buttons.

CListRowButton* CListWnd::AddRowButton(const CQMString& iconName, int iconOption, const CQMString& text,
                                       int commandId, int repeat, int layout, int position, int cornerFlags) {
    auto def = std::make_unique<CListRowButton>();
    const int defined = static_cast<int>(m_rowButtons.size());
    if (cornerFlags == kAutoCorners) cornerFlags = defined == 0 ? 12 : 0;
    if (layout == 1) {
        const int parts = std::max(position + 1, defined + 1);
        const int part = m_nSelectedHeight / parts;
        const int y = position * part;
        def->rect = {-m_nRowButtonWidth, y, m_nRowButtonWidth, position == parts - 1 ? m_nSelectedHeight - y : part};
    } else {
        def->rect = {-(defined + 1) * m_nRowButtonWidth, m_nRowButtonMargin, m_nRowButtonWidth,
                     m_nSelectedHeight - 2 * m_nRowButtonMargin};
    }
    def->iconName = iconName;
    def->iconOption = iconOption;
    def->text = text;
    def->commandId = commandId;
    def->repeat = repeat;
    def->cornerFlags = cornerFlags;
    if (m_rowButtons.empty() && g_pTheme) m_pRowButtonSound = g_pTheme->GetSound(CQMString("bleep10.wav"));
    m_rowButtons.push_back(std::move(def));
    return m_rowButtons.back().get();
}

CQMRect CListWnd::PlaceRowButton(int i, const CQMRect& row, std::uint32_t mask) const {
    int shift = 0;
    for (int k = 0; k < i; ++k)
        if (!(mask & (1u << k))) shift += m_rowButtons[k]->rect.width;
    const CQMRect& r = m_rowButtons[i]->rect;
    return {row.x + row.width - 1 + r.x + shift, row.y + r.y, r.width, std::min(r.height, row.height)};
}

CQMRect CListWnd::GetRowButtonsBounds() const {
    const CQMRect row = GetItemRectAt(0);
    CQMRect bounds{0, 0, 0, 0};
    for (int i = 0; i < static_cast<int>(m_rowButtons.size()); ++i) {
        const CQMRect r = PlaceRowButton(i, row, 0xFF);
        if (bounds.width == 0) {
            bounds = r;
            continue;
        }
        const int x0 = std::min(bounds.x, r.x);
        const int y0 = std::min(bounds.y, r.y);
        const int x1 = std::max(bounds.x + bounds.width, r.x + r.width);
        const int y1 = std::max(bounds.y + bounds.height, r.y + r.height);
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    return bounds;
}

void CListWnd::PressRowButton(CListRowButton* button) {
    button->pressed = 1;
    if (m_pRowButtonSound) m_pRowButtonSound->Play(0);
    CQMDC dc(this);
    DrawRowButtons(&dc, m_pSelected, GetItemRect(m_pSelected), 1);
    if (button->repeat) {
        m_pHeldButton = button;
        m_dwHeldTick = platform::TickCount();
        SetTimer(100);
    }
    if (button->pressCommandId != kNoCommand) SendRowButtonCommand(button->pressCommandId);
}

int CListWnd::ReleaseRowButtons(int x, int y) {
    int inside = 0;
    const CQMRect row = GetItemRect(m_pSelected);
    for (int i = 0; i < static_cast<int>(m_rowButtons.size()); ++i) {
        CListRowButton* button = m_rowButtons[i].get();
        if (!button->pressed) continue;
        button->pressed = 0;
        // The whole row again: the pressed fill goes with what lies under the face.
        RedrawBand(row.y, row.y + row.height - 1);
        if (button->releaseCommandId != kNoCommand) SendRowButtonCommand(button->releaseCommandId);
        if (PlaceRowButton(i, row, m_pSelected->rowButtonMask).IsPointInside(x, y)) inside = 1;
    }
    return inside;
}

void CListWnd::OnTimer() {
    if (!m_pHeldButton) {
        KillTimer();
        return;
    }
    if (platform::TickCount() - m_dwHeldTick > 499) SendRowButtonCommand(m_pHeldButton->commandId);
}

// Commands and keys.

CQMWindow* CListWnd::SendCommand(int id) {
    if (id == kEditDoneCommand) {
        m_bEditDone = 1;
        return nullptr;
    }
    return CQMWindow::SendCommand(id);
}

void CListWnd::OnKeyUp(int key) {
    if (key == 0x21 || key == 0x22) {
        const int count = GetCount();
        if (count == 0) return;
        const int edge = GetEdgeWidth();
        const int cur = GetSelectedIndex();
        const int page = std::max(1, (m_height - 2 * edge - m_nSelectedHeight) / std::max(1, m_nItemHeight));
        int first = GetFirstVisibleIndex();
        if (GetItemRectAt(first).y < edge) ++first;
        int last = GetLastVisibleIndex();
        const CQMRect lr = GetItemRectAt(last);
        if (lr.y + lr.height - 1 > m_height - edge) --last;
        int next = key == 0x21 ? (cur == first ? cur - page : first) : (cur == last ? cur + page : last);
        next = std::clamp(next, 0, count - 1);
        SelectIndex(next, 1);
        if (next < first || next > last) EnsureVisible(next, 1);
        return;
    }
    if (m_rowButtons.empty()) return;
    SendCommand(key == 'P' ? m_rowButtons.back()->commandId : m_rowButtons.front()->commandId);
}

void CListWnd::SetRect(const CQMRect& rect) {
    m_bLayoutDirty = 1;
    if (!m_pScrollBar) {
        CQMWindow::SetRect(rect);
        return;
    }
    const int w = m_pScrollBar->GetWidth();
    const int taller = TestListStyle(kFadeBar) ? 1 : 0;
    CQMWindow::SetRect({rect.x, rect.y, rect.width - w, rect.height});
    m_pScrollBar->SetRect({rect.x + rect.width - w, rect.y - taller, w, rect.height + taller});
}
