// The rows a list reply makes: one placeholder per entry, asked for only when seen.
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/lettercounts.h"
#include "brevant/pages/media/kit/letterindexwnd.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"

bool CAudioListBox::AddLetterRows(CQMMSG* record, int kind, int a, int b) {
    std::int32_t counts[lettercounts::kInts] = {};
    if (!lettercounts::Read(record, counts, "audiolb", kMaxRows)) return false;
    int index = 0;
    for (int group = 0; group < kLetterGroups; ++group)
        for (int i = 0; i < counts[group]; ++i, ++index)
            AddItem(new CLBAudioItem(this, kind, a, b, index, lettercounts::Initial(group)));
    if (m_pIndexBar) m_pIndexBar->SetCounts(counts);
    return true;
}

bool CAudioListBox::AddCountedRows(CQMMSG* record, int kind, int a, int b) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return false;
    if (count < 0 || count > kMaxRows) {
        QMAssert("audiolb", __LINE__, 1);
        return false;
    }
    for (int index = 0; index < count; ++index) AddItem(new CLBAudioItem(this, kind, a, b, index, 0));
    return true;
}

void CAudioListBox::RequestVisibleRows() {
    if (GetCount() == 0) return;
    Layout();
    m_bLayoutDirty = 0;
    const int last = GetLastVisibleIndex();
    int length = 0;
    // Along the rows' links: finding each row by its index walks from the head every time.
    for (CQMArrayItem* p = GetItemAt(GetFirstVisibleIndex()); p && static_cast<CListItem*>(p)->index <= last; p = p->next)
        static_cast<CLBAudioItem*>(p)->GetColumnText(0, &length);
}

void CAudioListBox::FinishRows() {
    m_nScrollPos = 0;
    m_bLayoutDirty = 1;
    TellIndexBar();
    MarkComplete();
}

void CAudioListBox::MarkComplete() {
    m_bComplete = 1;
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) Redraw();
}

void CAudioListBox::RestoreScrollPos(int position) {
    UpdateScrollBar(nullptr, 0);
    if (!m_pScrollBar) return;
    SetScrollPos(position);
    m_pScrollBar->SetPosition(m_nScrollPos, 0);
    if (IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pScrollBar);
}
