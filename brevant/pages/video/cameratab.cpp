/*
 * Fills the camera tab from the server's list and draws its tiles. ReadList makes one entry and
 * one tab item per camera, and the item's user data points back to the entry. A page is created
 * when its tile is first drawn or prepared; that page owns the thumbnail stream, so drawing,
 * starting and pausing thumbnails all go through it.
 */
#include "brevant/pages/video/cameratab.h"

#include <algorithm>

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabview.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/video/camerapage.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"

namespace {

constexpr int kFrameColour = 4;
constexpr int kTileFill = 2;
constexpr int kTextCentred = 0x12;

}  // namespace

CCameraTab::CCameraTab(CQMQuery* list) : CMainTab(kType) {
    CQMMSG* reply = nullptr;
    // Without a list or a reply the tab simply stays empty.
    if (list && list->WaitReply(&reply) && reply) ReadList(*reply);
}

// The pages must go here and not in the base destructor: they and their streams still use the
// entries when they are destroyed, and m_entries is gone by the time the base destructor runs.
CCameraTab::~CCameraTab() { CMainTab::ReleasePages(nullptr); }

void CCameraTab::ReadList(CQMMSG& reply) {
    reply.ResetRead();
    std::int32_t flags = 0, current = 0, count = 0;
    if (!reply.GetInt(&flags) || !reply.GetInt(&current) || !reply.GetInt(&count)) return;
    SetFlags(static_cast<unsigned>(flags));
    SetCurrentKey(current);
    // Two cameras still give 3 tiles per row and seven give 4. In a main window 800 wide, 720 are
    // shared out, which makes tiles of 240 or 180.
    m_nTilesPerRow = std::clamp(static_cast<int>(count), 3, 4);
    const int mainWidth = g_pMainWnd ? g_pMainWnd->GetWidth() : 800;
    m_nTileWidth = std::max(mainWidth * 90 / 100 / m_nTilesPerRow, 1);
    // The tile is as wide as tw and as high as the label band over a 4:3 picture of that width.
    const int share = m_nTileWidth * 100 / std::max(GetTileIconInset() + m_nTileWidth * 75 / 100, 1);
    // All four values are read before the item is added, so a reply that ends early leaves the
    // complete cameras in place and no half-filled one.
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<CCameraTabItem>();
        std::int32_t id = 0, entryFlags = 0, options = 0;
        if (!reply.GetInt(&id) || !reply.GetString(entry->name) || !reply.GetInt(&entryFlags) || !reply.GetInt(&options))
            return;
        entry->cameraId = id;
        entry->flags = entryFlags;
        entry->options = options;
        entry->item = AddItem(entry->name, share);
        entry->item->SetKey(id);
        entry->item->SetFlags(entryFlags);
        // This plain pointer stays good when m_entries grows, because the vector moves the
        // unique_ptr and not the entry.
        entry->item->SetUserData(entry.get());
        m_entries.push_back(std::move(entry));
    }
}

CCameraTabItem* CCameraTab::GetEntry(int index) const {
    return index >= 0 && index < GetCameraCount() ? m_entries[static_cast<std::size_t>(index)].get() : nullptr;
}

CCameraPage* CCameraTab::GetCameraPage(const CTabItem* item) {
    return item ? dynamic_cast<CCameraPage*>(item->GetPage()) : nullptr;
}

int CCameraTab::GetTileHeight() { return GetLabelHeight() + m_nTileWidth * 75 / 100; }

CQMRect CCameraTab::GetPictureRect(const CQMRect& tile) const {
    CQMRect rect = tile;
    rect.height -= kPictureMargin;
    // The picture stands at the bottom of the space left by the margin. At a width of 240 it wants
    // 180; if only 170 are left it becomes 240 x 170, wider than 4:3.
    const int height = std::min(rect.width * 3 / 4, rect.height);
    return {rect.x, rect.y + rect.height - height, rect.width, height};
}

// Layout entries and items without an entry are left to the base class. For the others the label
// comes first, then the page's thumbnail, or a framed waiting text when the page has no picture to
// draw.
int CCameraTab::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    auto* entry = static_cast<CCameraTabItem*>(item->GetUserData());
    if (!entry || entry->IsLayoutPage()) return CMainTab::DrawItem(view, dc, item, flags);
    const CQMRect tile{0, 0, item->GetWidth(), view ? view->GetTileHeight() : GetTileHeight()};
    CDIBDC* image = dc->GetDIB();
    if (flags & CTabItem::kDrawReflection)
        dc->FillRect(CTheme::CurrentColour(kTileFill), tile);
    else if (view && image)
        view->DrawBackground(image, 0);
    DrawItemLabel(dc, item, tile);
    // The thumbnail belongs to the page, so the page must exist first. The item is asked again
    // below, as creation may have failed.
    if (!item->GetPage()) GetPage(item->GetIndex(), view ? view->GetPageMode() : 0);
    const CQMRect picture = GetPictureRect(tile);
    if (CCameraPage* page = GetCameraPage(item); page && page->DrawThumbnail(dc, picture)) return 1;
    dc->FillRect(0, picture);
    dc->SelectFont(CTheme::CurrentMetric(4));
    dc->SetColor(CTheme::CurrentColour(1));
    dc->DrawText(CQMString("Connecting to Video Source...", "Video"), picture, kTextCentred);
    const COLORREF colour = CTheme::CurrentColour(kFrameColour);
    CRoundRect frame(picture.width, picture.height, 0, 1, colour, colour, colour, ~0u, 0);
    frame.Draw(dc, picture.x, picture.y);
    return 1;
}

int CCameraTab::PreparePages(CTabView* view, int first, int last, int a, int b, int tileSized, int bind) {
    // The base class makes the pages, so it has to run before the loop looks for them. The range
    // is cut to the existing items, and a page whose stream already exists ignores the call.
    const int made = CMainTab::PreparePages(view, first, last, a, b, tileSized, bind);
    for (int i = std::max(first, 0); i <= last && i < GetItemCount(); ++i) {
        CTabItem* item = GetItem(i);
        auto* entry = static_cast<CCameraTabItem*>(item->GetUserData());
        if (CCameraPage* page = GetCameraPage(item); page && entry && !entry->IsLayoutPage())
            page->SetThumbnailStream(item, item->GetWidth(), 0);
    }
    return made;
}

// This pauses or resumes the streams without destroying them, so their pictures can still be
// drawn. Items without a camera page are passed over.
void CCameraTab::EnableThumbnails(int on) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (CCameraPage* page = GetCameraPage(GetItem(i))) page->EnableThumbnailStream(on);
}

void CCameraTab::OnViewDeactivated() { EnableThumbnails(0); }

void CCameraTab::OnViewRefreshed() { EnableThumbnails(1); }

// The page starts hidden, since it may be made just to feed its tile. An item without an entry
// gets no page.
CPageWnd* CCameraTab::CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    auto* entry = static_cast<CCameraTabItem*>(item->GetUserData());
    if (!entry) return nullptr;
    auto* page = new CCameraPage(parent, rect, entry);
    page->Show(0, 0);
    return page;
}

void RegisterCameraTab() {
    // The camera list is the query the constructor reads; the other two arguments are not needed.
    RegisterTabClass(CCameraTab::kKind, [](int, CQMQuery* list, CQMQuery*) { return new CCameraTab(list); });
}
