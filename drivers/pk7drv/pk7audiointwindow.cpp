// A layout source's pages and a disc player's genres in the media page's source area.
#include "drivers/pk7drv/pk7audiointwindow.h"

#include "common/localstring.h"
#include "drivers/devicepages/discgenres.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7dvdgenrepage.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7pagelistwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/system/system.h"

// Layout and genre pages share one run of indexes, and m_nPages counts both. With 3 layout pages
// and 2 genre pages, 0 to 2 are layouts and 3 to 4 genres. LayoutPageCount finds the split by
// subtraction, so m_nPages and m_nGenrePages must change together.
CPK7AudioIntWindow::CPK7AudioIntWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioInterface* audioInterface, const CQMString& title)
    : CPK7Window(page, rect),
      m_title(title),
      m_client(std::make_unique<CPK7ServerClient>()),
      m_nSourceDeviceID(audioInterface ? audioInterface->IntAttribute() : CPK7Device::kNone) {
    m_pLayout = audioInterface ? audioInterface->LayoutByFormat(CPK7Device::kRemoteLayoutFormat) : nullptr;
    m_nPages = m_pLayout ? m_pLayout->NPagesWithContent() : 0;
    CSystem* system = CSystem::Instance();
    m_pPlayer = system ? system->DVDPlayerByID(m_nSourceDeviceID) : nullptr;
    if (m_pPlayer) {
        m_genres = LoadDiscGenres(m_pPlayer);
        const int rows = CPK7ListWnd::RowsFor(Area().height);
        // Rounds up: 17 genres at 8 rows give (17 + 7) / 8 = 3 pages, and no genres give 0.
        m_nGenrePages = (static_cast<int>(m_genres.size()) + rows - 1) / rows;
        m_nPages += m_nGenrePages;
    }
    SetPageBarMode(CPK7BaseWindow::kTitleBar);
    // A lone page takes the whole client area. The changed height cannot upset the genre paging
    // worked out above, as genre page 0 starts at row 0 whatever the row count.
    if (m_nPages <= 1) {
        page->SetBarMode(CPK7BaseWindow::kPlainBar);
        SetRect(page->ClientRect());
    }
    ShowPage(0);
}

// The children first: they use the client and the genre names.
CPK7AudioIntWindow::~CPK7AudioIntWindow() {
    // The bar mode belongs to the page, which stays, so it is put back here.
    Owner()->SetBarMode(CPK7BaseWindow::kTitleBar);
    // Left to the base class, the children would go after this class's members had already been
    // destroyed.
    DeleteChildren();
}

CQMRect CPK7AudioIntWindow::Area() const { return Owner()->ClipToClient(Rect()); }

// fewMode counts below two pages only: 1 page takes it, 2 take kTwoPages, 5 take kPageArrows.
void CPK7AudioIntWindow::SetPageBarMode(int fewMode) {
    Owner()->SetBarMode(m_nPages < 2 ? fewMode : m_nPages == 2 ? CPK7BaseWindow::kTwoPages : CPK7BaseWindow::kPageArrows);
}

CQMString CPK7AudioIntWindow::GenreWord() const { return LoadLocalString("Genres", "Media", 0); }

// Clears whatever fills the area, be it controls, page list or popup, and builds the page anew, so
// it is also the way back from a list or popup. The list pointer is reset because its window has
// just been deleted. Nothing is repainted here; callers follow with RedrawPage.
void CPK7AudioIntWindow::ShowPage(int index) {
    DeleteChildren();
    m_pPageList = nullptr;
    m_bPopupShown = false;
    CPK7BaseWindow* page = Owner();
    SetPageBarMode(CPK7BaseWindow::kPlainBar);
    m_nCurrent = index;
    // The word for all pages appears from three pages on, the same limit OnCommand sets for the
    // page list.
    page->SetTitle(m_nPages > 2 ? LoadLocalString("All", "Menu Pages", 1) : LoadLocalString("Page", "Menu", 1), false);
    // A source with no pages stops here when the constructor asks for page 0.
    if (index < 0 || index >= m_nPages) return;
    if (index < LayoutPageCount()) {
        if (!m_pLayout || index >= m_pLayout->NPagesWithContent()) return;
        CreateControls(m_pLayout->PageWithContent(index));
        page->SetTitleText(m_title);
        return;
    }
    const CQMRect area = Area();
    // With 3 layout pages, index 4 is genre page 1: it is titled as number 2 and, at 8 rows,
    // starts at genre 8.
    const int genrePage = index - LayoutPageCount();
    CQMString title = GenreWord();
    if (m_nGenrePages > 1) {
        // A translation has to keep both integer places, the current page first.
        CQMString format = LoadLocalString("Genres %d/%d", "Media", 0);
        title.Format(static_cast<const char16_t*>(format), genrePage + 1, m_nGenrePages);
    }
    title.MakeUpper();
    page->SetTitle(title, false);
    AddChild(std::make_unique<CPK7DVDGenrePage>(area, page, m_pPlayer, m_genres, genrePage * CPK7ListWnd::RowsFor(area.height), title));
}

// Passes this window as the popup container, so a listen-mode control can call ShowPopup. Types
// the factory does not know are skipped.
void CPK7AudioIntWindow::CreateControls(const CWndLayout* layout) {
    const CQMRect area = Area();
    for (int i = 0; layout && i < layout->NControls(); ++i)
        if (std::unique_ptr<CPK7Window> control = CreateAudioControl(Owner(), m_client.get(), this, area, m_nSourceDeviceID, layout->Control(i)))
            AddChild(std::move(control));
}

// Row i of the list stands for page i, so a layout page that is missing still adds an empty name
// to keep the rows in step.
void CPK7AudioIntWindow::ShowPageList() {
    DeleteChildren();
    std::vector<CQMString> names;
    for (int i = 0; i < m_nPages; ++i) {
        if (i < LayoutPageCount()) {
            const CWndLayout* layout = m_pLayout->PageWithContent(i);
            names.push_back(layout ? layout->Name() : CQMString());
            continue;
        }
        CQMString word = GenreWord();
        CQMString name = word;
        if (m_nGenrePages > 1) name.Format(u"%s %d", static_cast<const char16_t*>(word), i - LayoutPageCount() + 1);
        names.push_back(name);
    }
    Owner()->SetTitle(m_title, false);
    m_pPageList = AddChild(std::make_unique<CPageListWnd>(Owner(), Rect(), this, names, m_nCurrent));
    RedrawPage();
}

// The children see the command first. Releases, and any command with fewer than two pages, are
// left unhandled. Previous and next wrap round: from page 0 of 4, previous goes to 3.
bool CPK7AudioIntWindow::OnCommand(int id, int pressed) {
    if (CPK7Window::OnCommand(id, pressed)) return true;
    if (!pressed || m_nPages < 2) return false;
    const int before = m_nCurrent;
    CPK7BaseWindow* page = Owner();
    if (id == kPreviousPage) {
        page->FlashSoftKey(CPK7HighlightWindow::kLeftPart);
        m_nCurrent = m_nCurrent <= 0 ? m_nPages - 1 : m_nCurrent - 1;
    } else if (id == kNextPage) {
        page->FlashSoftKey(CPK7HighlightWindow::kRightPart);
        m_nCurrent = m_nCurrent >= m_nPages - 1 ? 0 : m_nCurrent + 1;
    } else if (id == kPageList && m_nPages >= 3) {
        page->FlashSoftKey(CPK7HighlightWindow::kMiddlePart);
        // The first press opens the list. With the list showing, a press falls through and opens
        // the page the list has stored through SetCurrentPage.
        if (!m_pPageList) {
            ShowPageList();
            return true;
        }
    } else {
        return false;
    }
    // An open list has to be replaced even when the page number is unchanged.
    if (m_nCurrent != before || m_pPageList) {
        ShowPage(m_nCurrent);
        RedrawPage();
    }
    return true;
}

bool CPK7AudioIntWindow::OnKeyDown(int code) {
    if (CPK7Window::OnKeyDown(code)) return true;
    // While a popup shows, keys its windows leave are swallowed, and left leads back to the page
    // beneath.
    if (m_bPopupShown) {
        if (code == CPK7Device::kLeft) {
            ShowPage(m_nCurrent);
            RedrawPage();
        }
        return true;
    }
    if (code == CPK7Device::kLeft) return OnCommand(kPreviousPage, 1);
    if (code == CPK7Device::kSelect) return OnCommand(kPageList, 1);
    // The right key stays for the windows after this one.
    if (code == CPK7Device::kRight) OnCommand(kNextPage, 1);
    return false;
}

void CPK7AudioIntWindow::Refresh() {
    ShowPage(m_nCurrent);
    RedrawPage();
}

CPK7Window* CPK7AudioIntWindow::ShowPopup(const CQMString& title) {
    // title may belong to a child deleted below, as the mode window's caption does, so it is
    // copied first and not read again. A control that calls this from inside the area no longer
    // exists on return.
    CQMString upper = title;
    upper.MakeUpper();
    CPK7BaseWindow* page = Owner();
    page->SetBarMode(CPK7BaseWindow::kSoftKeys);
    page->SetRightSoftKey(upper, false);
    DeleteChildren();
    m_pPageList = nullptr;
    CPK7Window* popup = AddPopupWindow(this, page, Rect(), upper);
    RedrawPage();
    m_bPopupShown = true;
    return popup;
}
