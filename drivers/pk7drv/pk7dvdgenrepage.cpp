// A disc player's genres and the movies of one, browsed and played from the remote.
#include "drivers/pk7drv/pk7dvdgenrepage.h"

#include "common/localstring.h"
#include "drivers/devicepages/discgenres.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "varkel/audio/dvdplayer.h"

namespace {

constexpr int kDefaultFont = 24;
constexpr std::uint32_t kPlayBlink = 0xFF0000;

}  // namespace

// The page's bar mode is remembered because showing movies changes it, and the left key has to put
// it back. The genre vector is held by reference and must outlive this window.
CPK7DVDGenrePage::CPK7DVDGenrePage(const CQMRect& rect, CPK7BaseWindow* page, CDVDPlayer* player, const std::vector<CQMString>& genres,
                                   int firstGenre, const CQMString& title)
    : CPK7ListWnd(page, rect, kDefaultFont, 0, nullptr),
      m_pPage(page),
      m_nBarMode(page->BarMode()),
      m_pPlayer(player),
      m_genres(genres),
      m_nFirstGenre(firstGenre),
      m_title(title) {
    LoadGenres();
}

// Takes the key labels away again, so the page must still exist when this window goes.
CPK7DVDGenrePage::~CPK7DVDGenrePage() { m_pPage->SetSoftKeys(CQMString(), CQMString(), true); }

void CPK7DVDGenrePage::LoadGenres() {
    // Loads only as many genres as fit, from m_nFirstGenre on: with 8 rows and a first genre of 8,
    // those from 8 to 15. A start outside the list shows no rows.
    const int rows = RowsFor(Rect().height);
    for (int i = m_nFirstGenre; i >= 0 && i < static_cast<int>(m_genres.size()) && i < m_nFirstGenre + rows; ++i)
        AddItem(std::make_unique<CPK7ListItem>(m_genres[static_cast<std::size_t>(i)], 0, CQMString()));
}

void CPK7DVDGenrePage::LoadMovies(int genre) {
    m_movieIds.clear();
    for (const GenreMovie& movie : GenreMovies(m_pPlayer, genre)) {
        // The id and its row are added together, so a row number is also the index into
        // m_movieIds.
        m_movieIds.push_back(movie.id);
        AddItem(std::make_unique<CPK7ListItem>(movie.title, 0, CQMString()));
    }
}

// Among movies this only marks the row and offers the play key; among genres it opens the touched
// one.
void CPK7DVDGenrePage::Select(int index) {
    if (!m_bGenreMode) {
        m_pPage->SetSoftKeys(CQMString(), LoadLocalString("Play", "Media", 1), true);
        CPK7ListWnd::Select(index);
        return;
    }
    if (index < 0 || index >= Count()) return;
    // Rows count from this screen's first genre: row 2 on a screen starting at 8 is genre 10. The
    // names and the player need that full index.
    m_nGenre = index + m_nFirstGenre;
    m_pPage->SetTitleText(m_genres[static_cast<std::size_t>(m_nGenre)]);
    Clear();
    m_pPage->SetBarMode(CPK7BaseWindow::kSoftKeys);
    m_bGenreMode = false;
    LoadMovies(m_nGenre);
    RedrawPage();
}

bool CPK7DVDGenrePage::OnKeyDown(int code) {
    // Among genres no key is taken, and false tells the caller so.
    if (m_bGenreMode) return false;
    if (code == CPK7Device::kLeft) {
        m_pPage->FlashSoftKey(CPK7HighlightWindow::kLeftPart);
        m_bGenreMode = true;
        Clear();
        m_movieIds.clear();
        LoadGenres();
        RedrawPage();
        m_pPage->SetSoftKeys(CQMString(), CQMString(), false);
        m_pPage->SetBarMode(m_nBarMode);
        // The screen's own title again, not the genre's.
        m_pPage->SetTitle(m_title, false);
        return true;
    }
    if (code == CPK7Device::kRight) {
        m_pPage->FlashSoftKey(CPK7HighlightWindow::kRightPart);
        FlashSelection(kPlayBlink);
        const int row = Selected();
        // With no movie selected nothing is played, though the key still counts as handled. The
        // genre goes in the upper 16 bits and the id below: genre 3 and movie 7 give 196615.
        if (m_pPlayer && row >= 0 && row < static_cast<int>(m_movieIds.size()))
            m_pPlayer->ExecuteCommand(kPlayGenreMovie, m_nGenre << 16 | m_movieIds[static_cast<std::size_t>(row)]);
        m_pPage->RedrawBottomBar();
        return true;
    }
    return false;
}
