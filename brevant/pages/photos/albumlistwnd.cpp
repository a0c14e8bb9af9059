/*
 * Shows a tree of photo albums as a flat list of rows, each parent ahead of its children, and
 * opens or closes branches by animating the height and opacity of rows. SetRoot creates the rows
 * for the whole tree at once, so a closed branch is a run of rows with height 0, not missing rows.
 * Selecting a row leads to Expand, which schedules the heights first and the opacities after them,
 * because the fading looks at the heights the rows are heading for. OnIdle then steps the motions,
 * fits the layout and scroll position to the new heights and redraws.
 */
#include "brevant/pages/photos/albumlistwnd.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/photos/albumrow.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kTopInsetMetric = 38;

// Levels from the ancestor down to the album; -1 when the album is not in the ancestor's tree.
int LevelsBelow(const CPhotoAlbum* album, const CPhotoAlbum* ancestor) {
    int levels = 0;
    for (const CPhotoAlbum* a = album; a; a = a->GetParent(), ++levels)
        if (a == ancestor) return levels;
    return -1;
}

bool IsShownKind(const CAlbumRow* row) { return row->kind != CAlbumRow::kNested; }

CIcon* ExpanderIcon(const char16_t* name) {
    return g_pIconCache ? g_pIconCache->GetIcon(CQMString(name), 0) : nullptr;
}

}  // namespace

// The row metrics and colours are set before SetRoot, which builds and lays out the rows. Without
// a parent the base class's colours stay.
CAlbumListWnd::CAlbumListWnd(CQMWindow* parent, const CQMRect& rect, CPhotoAlbum* root, int commandId)
    : CTextListWnd(parent, rect, commandId),
      m_pCollapsedIcon(ExpanderIcon(u"MAIN\\96PT\\TRANSPORT\\RIGHT")),
      m_pExpandedIcon(ExpanderIcon(u"MAIN\\96PT\\TRANSPORT\\DOWN")) {
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    SetListStyle(kListStyle, 1);
    SetHeaderHeight(CTheme::CurrentMetric(kTopInsetMetric));
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    SetRoot(root);
}

// The motions point at rows: they go first.
CAlbumListWnd::~CAlbumListWnd() {
    m_motions.clear();
    RemoveAll(0);
}

void CAlbumListWnd::SetRoot(CPhotoAlbum* root) {
    // Motions and m_pSelectedRow hold plain pointers to rows, so both are dropped before the rows
    // are removed. A null root leaves an empty list.
    m_motions.clear();
    m_pSelectedRow = nullptr;
    RemoveAll(0);
    m_pRoot = root;
    if (m_pRoot) SetText(m_pRoot->GetName(), 0, 0);
    BuildRows();
    Layout();
}

CAlbumRow* CAlbumListWnd::GetRow(int index) const { return static_cast<CAlbumRow*>(GetItemAt(index)); }

// Building.

void CAlbumListWnd::BuildRows() {
    if (!m_pRoot) return;
    // A root with items of its own gets a row, and its albums follow as top level rows. A root
    // with none gets no row, and OnRowTapped then finds no row to go up to from a top level album.
    if (m_pRoot->GetItemCount() >= 1) {
        AddAlbumRows(m_pRoot, 1, 1);
        return;
    }
    for (int i = 0; i < m_pRoot->GetAlbumCount(); ++i) AddAlbumRows(m_pRoot->GetAlbum(i), 1, 0);
}

// Only the root's own row and the albums right below it start shown.
void CAlbumListWnd::AddAlbumRows(CPhotoAlbum* album, int shown, int rootFlag) {
    auto* row = new CAlbumRow(GetCount(), album);
    AddItem(row);
    if (album->GetAlbumCount() > 0 && !rootFlag) row->expander = CAlbumRow::kCollapsed;
    if (shown) {
        row->height = kRowHeight;
        row->kind = rootFlag ? CAlbumRow::kRoot : CAlbumRow::kTopLevel;
    }
    // rootFlag is passed on as shown: the root's children are shown, and their own children get 0
    // for both flags and stay nested. The root's row never gets an expander.
    for (int i = 0; i < album->GetAlbumCount(); ++i) AddAlbumRows(album->GetAlbum(i), rootFlag, 0);
}

CAlbumRow* CAlbumListWnd::RowOf(const CPhotoAlbum* album) const {
    for (int i = 0; album && i < GetCount(); ++i)
        if (GetRow(i)->GetAlbum() == album) return GetRow(i);
    return nullptr;
}

// Motions.

int CAlbumListWnd::Animate(CAlbumRow* row, int field, int target, std::uint32_t delay) {
    // A row has at most one motion for each field, the latest. The old one goes even when the
    // value already equals the target: a row still at height 0 with a delayed growth pending stays
    // closed when it is sent to 0.
    std::erase_if(m_motions, [&](const auto& m) { return m->GetRow() == row && m->GetField() == field; });
    const int value = field == CRowMotion::kHeight ? row->height : row->opacity;
    if (value == target) return 0;
    m_motions.push_back(std::make_unique<CRowMotion>(field, row, target, std::min(delay, kMaxDelayMs)));
    return 1;
}

int CAlbumListWnd::AnimateHeight(CAlbumRow* row, int target, std::uint32_t delay) {
    if (!Animate(row, CRowMotion::kHeight, target, delay)) return 0;
    // Asks OnIdle to keep the selected row in view while heights change.
    m_bFollow = 1;
    return 1;
}

int CAlbumListWnd::AnimateOpacity(CAlbumRow* row, int target, std::uint32_t delay) {
    return Animate(row, CRowMotion::kOpacity, target, delay);
}

// The height the row will end at, or its present height when no height motion is pending.
int CAlbumListWnd::GetTargetHeight(const CAlbumRow* row) const {
    for (const auto& m : m_motions)
        if (m->GetRow() == row && m->GetField() == CRowMotion::kHeight) return m->GetTarget();
    return row->height;
}

// Opening and closing branches.

void CAlbumListWnd::SelectItem(CListItem* item, int redraw) {
    CTextListWnd::SelectItem(item, redraw);
    if (item) Expand(static_cast<CAlbumRow*>(item));
}

void CAlbumListWnd::ShowChildren(CPhotoAlbum* album) {
    std::uint32_t n = 0;
    for (int i = 0; album && i < album->GetAlbumCount(); ++i)
        if (CAlbumRow* row = RowOf(album->GetAlbum(i)))
            if (AnimateHeight(row, kRowHeight, kGrowStaggerMs * n)) ++n;
}

// Closes the rows two or more levels below the album and leaves its direct children alone. The
// kept album and everything under it are spared.
void CAlbumListWnd::CollapseBelow(const CPhotoAlbum* album, const CPhotoAlbum* kept) {
    std::uint32_t n = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CAlbumRow* row = GetRow(i);
        if (LevelsBelow(row->GetAlbum(), album) < 2) continue;
        if (kept && LevelsBelow(row->GetAlbum(), kept) >= 0) continue;
        if (AnimateHeight(row, 0, kGrowStaggerMs * n)) ++n;
    }
}

void CAlbumListWnd::Expand(CAlbumRow* row) {
    m_pSelectedRow = row;
    CPhotoAlbum* album = row->GetAlbum();
    ShowChildren(album);
    if (!album->GetParent()) {
        if (IsShownKind(row)) CollapseBelow(album, nullptr);
    } else {
        // Each ancestor keeps only the branch that leads down to the album.
        const CPhotoAlbum* kept = album;
        // For root > A > B, opening B closes the other branches under A, then those under the
        // root. Whatever was open below B is spared by both passes.
        for (const CPhotoAlbum* a = album->GetParent(); a; kept = a, a = a->GetParent()) CollapseBelow(a, kept);
    }
    FadeRows(row, album);
    UpdateExpanders();
}

void CAlbumListWnd::FadeRows(CAlbumRow* row, CPhotoAlbum* album) {
    if (album->GetAlbumCount() == 0) {
        // A nested album without children changes no opacities. A top level one brings the
        // outline's rows back to full and closes the rest.
        if (!IsShownKind(row)) return;
        for (int i = 0; i < GetCount(); ++i) AnimateOpacity(GetRow(i), IsShownKind(GetRow(i)) ? 100 : kDimmed, 0);
        CollapseBelow(m_pRoot, nullptr);
        return;
    }
    std::uint32_t n = 0;
    if (AnimateOpacity(row, 100, 0)) ++n;
    for (int i = 0; i < album->GetAlbumCount(); ++i)
        if (CAlbumRow* child = RowOf(album->GetAlbum(i)))
            if (AnimateOpacity(child, 100, kFadeStaggerMs * n)) ++n;
    for (int i = 0; i < GetCount(); ++i) {
        CAlbumRow* other = GetRow(i);
        if (other == row || other->GetAlbum()->GetParent() == album) continue;
        // The target height is used because the row may not have begun to shrink yet; a row on its
        // way to 0 fades out fully instead of staying dimmed.
        AnimateOpacity(other, GetTargetHeight(other) == 0 ? 0 : kDimmed, 0);
    }
}

void CAlbumListWnd::UpdateExpanders() {
    const CPhotoAlbum* selected = m_pSelectedRow ? m_pSelectedRow->GetAlbum() : nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CAlbumRow* row = GetRow(i);
        if (row->expander == CAlbumRow::kNoExpander) continue;
        // Open means the selected row itself or an ancestor of it; with nothing selected every
        // expander goes back to collapsed.
        const bool open = selected && (row == m_pSelectedRow || LevelsBelow(selected, row->GetAlbum()) > 0);
        row->expander = open ? CAlbumRow::kExpanded : CAlbumRow::kCollapsed;
    }
}

void CAlbumListWnd::OnReselect() { OnRowTapped(static_cast<CAlbumRow*>(GetSelectedItem())); }

// A new row is selected and opened. The row that is already open closes instead, handing over to
// its parent's row, or to the first outline when the parent has none.
void CAlbumListWnd::OnRowTapped(CAlbumRow* row) {
    if (!row) return;
    if (row != m_pSelectedRow) {
        SelectItem(row, 1);
        return;
    }
    CPhotoAlbum* parent = row->GetAlbum()->GetParent();
    if (CAlbumRow* up = RowOf(parent)) {
        Expand(up);
        // Expand spares all that lies under the parent, so the branch just left must be closed
        // here. Expand moves only m_pSelectedRow; the base list's selection stays on the tapped
        // row, and tapping that row again reopens it.
        CollapseBelow(parent, nullptr);
        return;
    }
    // Back to the outline as it was built.
    for (int i = 0; i < GetCount(); ++i) {
        CAlbumRow* r = GetRow(i);
        const bool shown = IsShownKind(r);
        AnimateOpacity(r, shown ? 100 : 0, 0);
        AnimateHeight(r, shown ? kRowHeight : 0, 0);
    }
    m_pSelectedRow = nullptr;
    CTextListWnd::SelectItem(nullptr, 1);
    UpdateExpanders();
}

int CAlbumListWnd::IsItemHittable(CListItem* item) { return static_cast<CAlbumRow*>(item)->height > 0; }

// Layout and the idle pass.

int CAlbumListWnd::Layout() {
    int y = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CAlbumRow* row = GetRow(i);
        row->top = y;
        row->bottom = y + row->height;
        y += row->height;
    }
    m_nContentHeight = y;
    m_bLayoutDirty = 0;
    return m_nContentHeight;
}

// A short outline sits in the middle of the list.
void CAlbumListWnd::ClampScroll() {
    const int highest = m_nContentHeight - m_height + 2 * m_nHeaderHeight;
    const int lowest = m_nContentHeight < m_height ? (m_nContentHeight - m_height) / 2 : 0;
    // The lower bound wins when the two cross. Content 200 in a list 400 high with a header of 20
    // gives bounds of -160 and -100, so the position is -100, half the spare room.
    m_nScrollPos = std::max(lowest, std::min(m_nScrollPos, highest));
}

int CAlbumListWnd::OnIdle(int arg) {
    bool changed = false;
    for (const auto& motion : m_motions)
        if (motion->Step()) changed = true;
    // Finished motions go only after the stepping, so their last change still counts as a change.
    std::erase_if(m_motions, [](const auto& m) { return m->IsDone(); });
    if (changed) {
        // Laid out again with the bar fitted to the rows, then clamped.
        UpdateScrollBar(nullptr, 1);
        ClampScroll();
        // A drag or fling by the user ends the following until another height motion is scheduled.
        // The bar gets its position last, after clamping and following have settled it.
        if (m_nDragMode != 0 || m_nFlingSpeed != 0) m_bFollow = 0;
        if (m_bFollow && GetSelectedItem()) EnsureVisible(GetSelectedItem()->index, 0);
        if (m_pScrollBar) m_pScrollBar->SetPosition(m_nScrollPos, 0);
        Redraw();
        arg = 1;
    }
    return CTextListWnd::OnIdle(arg);
}

void CAlbumListWnd::SetReady(int on) {
    if (on && g_pMainWnd) g_pMainWnd->SetBarMode(0);
    CTextListWnd::SetReady(on);
}

CQMScrollBar* CAlbumListWnd::CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) {
    CQMScrollBar* bar = CTextListWnd::CreateScrollBarWindow(parent, rect);
    if (bar) bar->SetBackColor(GetFaceColor());
    return bar;
}

// Drawing.

void CAlbumListWnd::DrawItems(CQMDC* dc) {
    if (m_pCollapsedIcon) m_pCollapsedIcon->WaitForImage();
    if (m_pExpandedIcon) m_pExpandedIcon->WaitForImage();
    if (GetCount() == 0) {
        DrawEmptyText(dc);
        return;
    }
    SelectRowFont(dc);
    PushRowClip(dc);
    for (int i = GetFirstVisibleIndex(); i < GetCount(); ++i) {
        CAlbumRow* row = GetRow(i);
        const CQMRect r = GetItemRect(row);
        // Rows run downwards, so the first one starting below the window ends the loop. DrawItem
        // gets an inclusive bottom: a row at 100 with height 40 ends at 139.
        if (r.y >= m_height) break;
        if (row->height > 0) DrawItem(dc, row, r.y, r.y + r.height - 1);
    }
    dc->PopClip();
}

void CAlbumListWnd::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    auto* row = static_cast<CAlbumRow*>(item);
    if (row->height == 0 || row->opacity < kMinDrawnOpacity) return;
    const COLORREF text = m_textColor;
    // The base class paints with m_textColor, so it is swapped for this row and put back
    // afterwards. Opacity 30 blends in 70 percent of the background.
    if (row->opacity < 100) m_textColor = BlendColorPercent(text, GetBackColor(), 100 - row->opacity);
    CTextListWnd::DrawItem(dc, item, top, bottom);
    m_textColor = text;
}

void CAlbumListWnd::DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) {
    auto* row = static_cast<CAlbumRow*>(item);
    if (row->expander == CAlbumRow::kNoExpander) return;
    CIcon* icon = row->expander == CAlbumRow::kExpanded ? m_pExpandedIcon : m_pCollapsedIcon;
    const CQMRect place(text.x + text.width - kExpanderSize, text.y + (text.height - kExpanderSize) / 2, kExpanderSize,
                        kExpanderSize);
    // The text gives up the icon's width even when the icon could not be had, so a long name ends
    // at the same place either way.
    text.width -= kExpanderSize;
    if (icon) icon->Draw(this, dc, 0, place, 0, std::nullopt, 100);
}
