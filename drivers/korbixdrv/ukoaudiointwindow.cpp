/*
 * Pages through a source's genre lists and layouts in one run of indices, genres first. The
 * constructor gathers the layout, player and genres, fixes the page counts and builds page 0; from
 * then on OnKey picks an index and ShowPage swaps the children for that page. The children work
 * with the client and genre names held here, so they must not outlive this window's members.
 */
#include "drivers/korbixdrv/ukoaudiointwindow.h"

#include "common/localstring.h"
#include "drivers/devicepages/discgenres.h"
#include "drivers/devicepages/pageindex.h"
#include "drivers/korbixdrv/ukoaudiocontrol.h"
#include "drivers/korbixdrv/ukodvdgenrepage.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/system/system.h"

namespace {

constexpr int kGenresPerPage = CUKODVDGenrePage::kGenresPerScreen;

}  // namespace

CUKOAudioIntWindow::CUKOAudioIntWindow(CUKOQM* keypad, const CQMRect& rect, CUKOQMPage* page, CAudioInterface* audioInterface,
                                       const CQMString& title)
    : CUKOWindow(keypad, rect),
      m_pPage(page),
      m_title(title),
      m_client(std::make_unique<CUKOServerClient>()),
      m_nSourceDeviceID(audioInterface ? audioInterface->IntAttribute() : CUKOQM::kNone) {
    m_pLayout = audioInterface ? audioInterface->LayoutByFormat(kKeypadLayoutFormat) : nullptr;
    CSystem* system = CSystem::Instance();
    m_pPlayer = system ? system->DVDPlayerByID(m_nSourceDeviceID) : nullptr;
    m_genres = LoadDiscGenres(m_pPlayer);
    // Rounds up: with four genres to a page, 9 genres give (9 + 3) / 4 = 3 pages, and none give 3
    // / 4 = 0, so the layouts then start at index 0.
    m_nGenrePages = (static_cast<int>(m_genres.size()) + kGenresPerPage - 1) / kGenresPerPage;
    m_nPages = m_nGenrePages + (m_pLayout ? m_pLayout->NPages() : 0);
    if (m_nPages > 1 && m_pPage) m_pPage->SetPageCount(m_nPages);
    ShowPage(0);
}

// The children first: they use the client and the genre names.
CUKOAudioIntWindow::~CUKOAudioIntWindow() {
    // C++ destroys the members before the base class, so children left to the base would outlive
    // m_client and m_genres.
    DeleteChildren();
    if (m_pPage) m_pPage->RemovePageIndicator();
}

void CUKOAudioIntWindow::ShowPage(int index) {
    m_nCurrent = index;
    // With 3 genre pages and 2 layout pages, index 4 fails the first test and becomes layout page
    // 1.
    if (index >= 0 && index < m_nGenrePages) ShowGenrePage(index);
    else if (index >= m_nGenrePages && index < m_nPages) ShowLayoutPage(index - m_nGenrePages);
}

void CUKOAudioIntWindow::ShowGenrePage(int genrePage) {
    DeleteChildren();
    CQMString title = LoadLocalString("Genres", "Media", 0);
    if (m_nGenrePages > 1) {
        CQMString word = title;
        title.Format(u"%s %d/%d", static_cast<const char16_t*>(word), genrePage + 1, m_nGenrePages);
    }
    if (m_pPage) m_pPage->SetTitleText(title);
    AddChild(std::make_unique<CUKODVDGenrePage>(Keypad(), Rect(), m_pPlayer, m_genres, genrePage * kGenresPerPage, title));
}

void CUKOAudioIntWindow::ShowLayoutPage(int layoutPage) {
    DeleteChildren();
    const CWndLayout* layout = m_pLayout ? m_pLayout->Page(layoutPage) : nullptr;
    for (int i = 0; layout && i < layout->NControls(); ++i)
        if (std::unique_ptr<CUKOWindow> control = CreateUKOAudioControl(Keypad(), m_client.get(), Rect(), m_nSourceDeviceID, layout->Control(i)))
            AddChild(std::move(control));
    if (m_pPage) m_pPage->SetTitleText(m_title);
}

int CUKOAudioIntWindow::OnKey(int key) {
    if (int taken = CUKOWindow::OnKey(key)) return taken;
    // Paging needs the indicator; without one the key is reported as not taken.
    if (!m_pPage || !m_pPage->PageIndicator()) return 0;
    int next = m_nCurrent;
    if (key == kPreviousPageKey) next = WrappedIndex(m_nCurrent - 1, m_nPages);
    else if (key == kNextPageKey) next = WrappedIndex(m_nCurrent + 1, m_nPages);
    else if (key == kFirstPageKey) next = 0;
    else return 0;
    if (next != m_nCurrent) {
        if (CUKOPageIndicator* indicator = m_pPage ? m_pPage->PageIndicator() : nullptr) indicator->SetCurrent(next, false);
        ShowPage(next);
        if (Keypad()) Keypad()->SetRedraw();
    }
    // Also taken when the page stays the same, as with key 2 on page 0.
    return 1;
}
