#include "brevant/pages/media/library/librarymenu.h"

#include <algorithm>

#include "brevant/pages/media/library/albumspage.h"
#include "brevant/pages/media/library/artistspage.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/services/audioservicewnd.h"
#include "brevant/pages/media/library/genrespage.h"
#include "brevant/pages/media/library/libraryviews.h"
#include "brevant/pages/media/kit/menupagebase.h"
#include "brevant/pages/media/library/mylibrarypage.h"
#include "brevant/pages/media/nowplaying/playlistpage.h"
#include "brevant/pages/media/library/playlistspage.h"
#include "brevant/pages/media/library/trackspage.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"
#include "common/qmoblist.h"

namespace {

constexpr int kInsetMetric = 40;
constexpr int kThemeNoSideInset = 0x1000;
constexpr int kIconOption = 54;
constexpr int kBrowseIconOption = 37;
constexpr int kSlideUp = 2;
constexpr int kSlideDown = 3;

}  // namespace

CLibraryMenu::CLibraryMenu(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone) {
    if (zone && zone->GetBrowseList()) m_browseViews.CopyFrom(*zone->GetBrowseList());
    const COLORREF face = parent ? parent->GetFaceColor() : CTheme::CurrentColour(2);
    SetColors(face, face);
    AddEntry(LoadLocalString("Now Playing", "Media TS", 0), CQMString("MAIN\\96PT\\MEDIALIB\\NOWPLAYING"),
             kNowPlaying, nullptr);
    if (m_browseViews.GetCount() > 0) {
        AddEntry(LoadLocalString("My Library", "Media", 0), CQMString(kMyLibraryIcon), kMyLibrary, nullptr);
    } else {
        for (const CLibraryView& view : kLibraryViews)
            if (zone && zone->HasLibraryView(view.bit))
                AddEntry(LoadLocalString(view.key, "Media", 0), CQMString(view.icon), view.bit, nullptr);
    }
    // The controller's own names and icons, as it gave them.
    for (int i = 0; i < m_browseViews.GetCount(); ++i) {
        CAudioBrowseEntry* view = m_browseViews.GetEntry(i);
        AddEntry(view->name, view->iconName, kBrowseView, view);
    }
    const int m = std::max(0, CTheme::CurrentMetric(kInsetMetric));
    const int side = g_pTheme && (g_pTheme->GetFlags() & kThemeNoSideInset) ? 0 : m;
    const CQMRect area(side, m, std::max(0, rect.width - 2 * side), std::max(0, rect.height - 2 * m));
    m_pPanel = new CTabStripPanel(this, area, -1, kStripSize, 1, 0, 0, CTabStripPanel::kLeftStrip);
    AddChild(m_pPanel);
    FillStrip();
    SelectEntry(kFirstEntryCommand, 0);
}

CLibraryMenu::~CLibraryMenu() {
    CQMWindow* content = m_pPanel ? m_pPanel->GetContentPanel() : nullptr;
    for (auto& entry : m_entries) {
        if (!entry->page) continue;
        if (content) content->RemoveChild(entry->page);
        delete entry->page;
    }
}

void CLibraryMenu::AddEntry(const CQMString& name, const CQMString& icon, int kind, CAudioBrowseEntry* browseView) {
    auto entry = std::make_unique<CLibraryMenuItem>();
    entry->name = name;
    entry->icon = icon;
    entry->kind = kind;
    entry->browseView = browseView;
    m_entries.push_back(std::move(entry));
}

void CLibraryMenu::FillStrip() {
    CQMObList tabs;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CLibraryMenuItem& entry = *m_entries[i];
        tabs.AddTail(new CChoiceItem(entry.name, kFirstEntryCommand + i, entry.icon,
                                     entry.browseView ? kBrowseIconOption : kIconOption, 0, 0));
    }
    m_pPanel->SetTabs(&tabs, 1, 0, nullptr);
}

const CLibraryMenuItem* CLibraryMenu::GetEntry(int index) const {
    return index >= 0 && index < GetEntryCount() ? m_entries[index].get() : nullptr;
}

CQMWindow* CLibraryMenu::SendCommand(int id) {
    SelectEntry(id, 1);
    return this;
}

void CLibraryMenu::SelectEntry(int command, int animate) {
    const int index = command - kFirstEntryCommand;
    if (index < 0 || index >= kMaxEntries) {
        CQMWindow::SendCommand(command);
        return;
    }
    if (animate && m_pCurrentPage && g_pMainWnd) g_pMainWnd->SetBarMode(0);
    if (index == m_nCurrentIndex && m_pCurrentPage) {
        m_pCurrentPage->OnReselect();
        return;
    }
    CMenuPageBase* page = GetPage(index);
    CRRegionWnd* content = m_pPanel->GetContentPanel();
    if (page && content) {
        CMenuPageBase* previous = m_pCurrentPage;
        content->AddChild(page);
        m_pCurrentPage = page;
        page->Show(IsShown(), 1);
        if (previous) {
            if (animate) {
                m_pPanel->StepContent(previous, page, index < m_nCurrentIndex ? kSlideDown : kSlideUp, nullptr);
                const CQMRect area = content->GetScreenRect();
                if (g_pMainWnd) g_pMainWnd->InvalidateRect({area.x, area.y + area.height - 1, area.width, 1}, 0);
            }
            // The page stays its entry's for later; the transition may have moved it.
            content->RemoveChild(previous);
            previous->Show(0, 1);
            previous->SetRect({previous->GetLeft(), page->GetTop(), previous->GetWidth(), previous->GetHeight()});
        }
    }
    m_nCurrentIndex = index;
}

CMenuPageBase* CLibraryMenu::GetPage(int index) {
    if (index < 0 || index >= GetEntryCount()) return nullptr;
    CLibraryMenuItem& entry = *m_entries[index];
    if (!entry.page) entry.page = CreatePage(entry);
    return entry.page;
}

CMenuPageBase* CLibraryMenu::CreatePage(const CLibraryMenuItem& entry) {
    CRRegionWnd* content = m_pPanel ? m_pPanel->GetContentPanel() : nullptr;
    if (!content) return nullptr;
    CQMRect rect = content->GetClientRect();
    rect.Inset(1, 1);
    switch (entry.kind) {
        case kMyLibrary: return new CMyLibraryPage(content, rect, m_pZone);
        case kArtists: return new CArtistsPage(content, m_pZone, rect, nullptr);
        case kAlbums: return new CAlbumsPage(content, m_pZone, rect, nullptr);
        case kBrowseView:
            if (!entry.browseView) return nullptr;
            return new CAudioServiceWnd(content, rect, entry.browseView->id, CQMString(""), entry.browseView->thirdText);
        case kTracks: return new CTracksPage(content, m_pZone, rect, nullptr);
        case kPlaylists: return new CPlaylistsPage(content, m_pZone, rect, nullptr);
        case kGenres: return new CGenresPage(content, m_pZone, rect, nullptr);
        case kNowPlaying: return new CPlaylistPage(content, m_pZone, rect, content->GetFaceColor());
        default: return nullptr;
    }
}
