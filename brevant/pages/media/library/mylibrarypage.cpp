#include "brevant/pages/media/library/mylibrarypage.h"

#include <cstdint>

#include "brevant/pages/media/library/albumspage.h"
#include "brevant/pages/media/library/artistspage.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/library/genrespage.h"
#include "brevant/pages/media/library/librarymenu.h"
#include "brevant/pages/media/library/libraryviews.h"
#include "brevant/pages/media/library/playlistspage.h"
#include "brevant/pages/media/library/trackspage.h"
#include "brevant/ui/menulistwnd.h"
#include "common/localstring.h"
#include "common/qmmsg.h"

CMyLibraryPage::CMyLibraryPage(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CLibraryPage(parent, zone, rect, nullptr) {
    GetHeader()->SetLevel(0, kNoLevel, LoadLocalString("My Library", "Media", 0), CQMString(kMyLibraryIcon), nullptr,
                          nullptr, nullptr, 1);
    GetHeader()->TrimTo(1);
    m_pMenu = std::make_unique<CMenuListWnd>(this, GetContentRect(), kMenuCommand);
    m_pMenu->SetColors(GetFaceColor(), GetFaceColor());
    m_pMenu->SetTextHeight(kRowHeight);
    m_pMenu->SetRowHeight(kRowHeight);
    m_pMenu->SetListStyle(kListStyle, 1);
    for (const CLibraryView& view : kLibraryViews)
        if (zone && zone->HasLibraryView(view.bit))
            m_pMenu->AddEntry(LoadLocalString(view.key, "Media", 0), CQMString(view.icon),
                              reinterpret_cast<void*>(static_cast<std::intptr_t>(view.bit)));
    AddChild(m_pMenu.get());
}

CMyLibraryPage::~CMyLibraryPage() {
    if (!m_pViewPage) RemoveChild(m_pMenu.get());
}

CLibraryPage* CMyLibraryPage::CreateViewPage(int view) {
    switch (view) {
        case CLibraryMenu::kArtists: return new CArtistsPage(this, GetZone(), GetClientRect(), this);
        case CLibraryMenu::kAlbums: return new CAlbumsPage(this, GetZone(), GetClientRect(), this);
        case CLibraryMenu::kTracks: return new CTracksPage(this, GetZone(), GetClientRect(), this);
        case CLibraryMenu::kPlaylists: return new CPlaylistsPage(this, GetZone(), GetClientRect(), this);
        case CLibraryMenu::kGenres: return new CGenresPage(this, GetZone(), GetClientRect(), this);
        default: return nullptr;
    }
}

void CMyLibraryPage::Layout() {
    CLibraryPage::Layout();
    if (m_pMenu) m_pMenu->SetRect(GetContentRect());
    FollowHeader(m_pViewPage);
}

CQMWindow* CMyLibraryPage::SendCommand(int id) {
    if (m_pViewPage) {
        if (id == kHeaderCommand && GetHeader()->GetTargetLevel() == kNoLevel) {
            ShowMenu();
        } else if (!m_bForwarding) {
            // What the view page passes up again is a command it does not handle.
            m_bForwarding = true;
            m_pViewPage->SendCommand(id);
            m_bForwarding = false;
        }
        return this;
    }
    if (id == kMenuCommand && m_pMenu->GetSelectedItem())
        ShowView(static_cast<int>(reinterpret_cast<std::intptr_t>(m_pMenu->GetSelectedData())));
    return this;
}

void CMyLibraryPage::ShowView(int view) {
    CLibraryPage* page = CreateViewPage(view);
    if (!page) return;
    std::unique_ptr<CDIBDC> snapshot = TakeSnapshot();
    RemoveChild(m_pMenu.get());
    m_pViewPage = page;
    if (!IsShown()) page->Show(0, 1);
    // Under the shared header and divider, which paint over it.
    AddChildFirst(page);
    FollowHeader(page);
    SlideFrom(std::move(snapshot), kDeeper);
}

void CMyLibraryPage::ShowMenu() {
    GetHeader()->TrimTo(1);
    std::unique_ptr<CDIBDC> snapshot = TakeSnapshot();
    RemoveChild(m_pViewPage);
    delete m_pViewPage;
    m_pViewPage = nullptr;
    AddChild(m_pMenu.get());
    m_pMenu->SelectItem(nullptr, 0);
    SlideFrom(std::move(snapshot), kBack);
    SetHeaderHeight(false);
}
