// A disc player's genres and the movies of one, browsed and played from a keypad.
#include "drivers/korbixdrv/ukodvdgenrepage.h"

#include "common/localstring.h"
#include "drivers/devicepages/discgenres.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/audio/dvdplayer.h"

namespace {

constexpr std::uint32_t kPlayBlink = 0xFF0000;
constexpr std::uint32_t kPlayColour = 0x320000;
constexpr int kSelectedSpan = 2;

CUKOQMPage* PageOf(CUKOQM* keypad) { return keypad ? keypad->Page() : nullptr; }

}  // namespace

CUKODVDGenrePage::CUKODVDGenrePage(CUKOQM* keypad, const CQMRect& rect, CDVDPlayer* player, const std::vector<CQMString>& genres,
                                   int firstGenre, const CQMString& title)
    : CUKOListWnd(keypad, rect, -1), m_pPlayer(player), m_genres(genres), m_nFirstGenre(firstGenre), m_title(title) {
    SetSelectedRowSpan(kSelectedSpan);
    AddRowAction({kPlayAction, LoadLocalString("Play", "Media", 0), kPlayColour});
    LoadGenres();
}

CUKODVDGenrePage::~CUKODVDGenrePage() {
    if (CUKOQMPage* page = PageOf(Keypad())) page->ShowBackButton(false, nullptr);
}

void CUKODVDGenrePage::LoadGenres() {
    for (int i = m_nFirstGenre; i >= 0 && i < static_cast<int>(m_genres.size()) && i < m_nFirstGenre + kGenresPerScreen; ++i)
        AddItem(std::make_unique<CUKOListItem>(m_genres[static_cast<std::size_t>(i)]));
}

void CUKODVDGenrePage::Select(int index) {
    if (index < 0 || index >= Count()) return;
    if (!m_bGenreMode) {
        CUKOListWnd::Select(index);
        m_selectionTimer.Restart();
        return;
    }
    m_nGenre = index + m_nFirstGenre;
    CUKOQMPage* page = PageOf(Keypad());
    if (page) page->SetTitleText(m_genres[static_cast<std::size_t>(m_nGenre)]);
    Clear();
    if (page) page->ShowBackButton(true, this);
    m_bGenreMode = false;
    m_movieIds.clear();
    for (const GenreMovie& movie : GenreMovies(m_pPlayer, m_nGenre)) {
        m_movieIds.push_back(movie.id);
        AddItem(std::make_unique<CUKOListItem>(movie.title));
    }
    Deselect();
    Redraw();
}

void CUKODVDGenrePage::Tick() {
    if (!m_bGenreMode && Selected() >= 0 && m_selectionTimer.Elapsed() > kSelectionMs) {
        Deselect();
        Redraw();
    }
    CUKOListWnd::Tick();
}

void CUKODVDGenrePage::OnAction(const CUKORowAction& action) {
    if (action.id != kPlayAction) return;
    FlashSelection(kPlayBlink);
    const int row = Selected();
    if (m_pPlayer && row >= 0 && row < static_cast<int>(m_movieIds.size()))
        m_pPlayer->ExecuteCommand(kPlayGenreMovie, m_nGenre << 16 | m_movieIds[static_cast<std::size_t>(row)]);
}

bool CUKODVDGenrePage::OnCommand(int id, bool pressed) {
    if (id != CUKOQMPage::kBackCommand || !pressed || m_bGenreMode) return false;
    CUKOQMPage* page = PageOf(Keypad());
    if (page) page->ShowBackButton(false, nullptr);
    Clear();
    m_movieIds.clear();
    LoadGenres();
    Redraw();
    m_bGenreMode = true;
    // The screen's own title again, not the genre's.
    if (page) page->SetTitleText(m_title);
    return true;
}

int CUKODVDGenrePage::OnKey(int key) {
    if (key != kUp && key != kDown) return CUKOListWnd::OnKey(key);
    if (m_bGenreMode) return 0;
    Deselect();
    const int top = Top();
    CUKOListWnd::OnKey(key);
    if (Top() == top) Redraw();
    return 1;
}
