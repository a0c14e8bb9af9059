// The main tab's groups, its current item and what its group strip asks of it.
#include <algorithm>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/frame/tabviewvt.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"

// Walks the items in order, so of several items that share a key the lowest index wins.
// SetCurrentKey checks nothing; a key that no item has shows up here as -1.
int CMainTab::GetCurrentIndex() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItem(i)->GetKey() == m_nCurrentKey) return i;
    return -1;
}

int CMainTab::GetHighlightIndex() const {
    // Tested before the flag and the key, so a lone item is highlighted even when neither would
    // pick it.
    if (GetItemCount() == 1) return 0;
    if (!(m_dwFlags & kHighlightCurrent)) return -1;
    return GetCurrentIndex();
}

void CMainTab::AddGroup(const CQMString& name, int first, int count) {
    // The count is read before the append, so the first group gets index 0. Its id and flags stay
    // 0, which makes CreateTabView pick the row.
    AddGroup(CMainTabGroup{name, first, count, GetGroupCount()});
}

// The list holds a heap copy, which DeleteGroups frees; the caller keeps its own group.
void CMainTab::AddGroup(const CMainTabGroup& group) { m_groups.AddTail(new CMainTabGroup(group)); }

const CMainTabGroup* CMainTab::GetGroup(int index) const {
    // CMainTabPage passes -1 for "no group" and relies on the null.
    if (index < 0 || index >= m_groups.GetCount()) return nullptr;
    return static_cast<CMainTabGroup*>(m_groups.GetAt(m_groups.FindIndex(index)));
}

void CMainTab::DeleteGroups() {
    while (!m_groups.IsEmpty()) delete static_cast<CMainTabGroup*>(m_groups.RemoveHead());
}

CQMString CMainTab::GetAllItemsName() const {
    switch (m_nType) {
        case 5001: return LoadLocalString("All Security", "Security", 0);
        case 5002: return LoadLocalString("All Climate", "HVAC", 0);
        case 5005: return LoadLocalString("All Lighting", "Lighting", 0);
        case 5006: return LoadLocalString("All Media", "Media", 0);
        case 5007: return LoadLocalString("All Messaging", "Messaging", 0);
        case 5009: return LoadLocalString("All Video", "Video", 0);
        case kTypeMainMenu: return LoadLocalString("Main Menu", "", 0);
        default: return CQMString("");
    }
}

CPageWnd* CMainTab::CreateTabView(CQMWindow* parent, const CQMRect& rect, const CMainTabGroup* group) {
    // A group's flags replace the tab's and are not merged with them: a tab with 0x10 and a group
    // with 0 gives the horizontal view.
    const unsigned flags = group ? static_cast<unsigned>(group->flags) : m_dwFlags;
    if (flags & kVerticalView) return new CTabViewVt(parent, rect, this, group);
    return new CTabViewHz(parent, rect, this, group);
}

void CMainTab::DrawItemDot(CDIBDC* image, int index, const CQMRect& rect) {
    // The dot is the largest centred circle: a 20 x 12 rectangle gives side 12, offset (4, 0) and
    // radius 6.
    const int side = std::min(rect.width, rect.height);
    if (!image || side < 1) return;
    const COLORREF colour = CTheme::CurrentColour(index == GetHighlightIndex() ? 24 : 3);
    image->FillRoundRect(colour, rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side,
                         side / 2, 0);
}
