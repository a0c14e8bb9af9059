#include "brevant/pages/media/movies/movielibrarypage.h"

#include <algorithm>

#include "brevant/frame/topbar.h"
#include "brevant/pages/media/movies/discreplies.h"
#include "brevant/pages/media/movies/discunit.h"
#include "brevant/pages/media/movies/dvdalbum.h"
#include "brevant/pages/media/movies/dvdtitlelist.h"
#include "brevant/pages/media/movies/moviepopup.h"
#include "brevant/pages/media/kit/playstatecolour.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "platform/clock.h"

namespace {

constexpr int kTopInsetMetric = 38;
constexpr int kGapMetric = 39;
constexpr int kRadiusMetric = 9;
constexpr int kCoverFaceColour = 23;
constexpr std::uint32_t kGenreListStyle = 0x73f;
constexpr std::uint32_t kCoverListStyle = 0x614;
constexpr COLORREF kOtherStateColour = 0xff;
// A scroll into view lasts a third of a second; this bounds the wait should it never settle.
constexpr int kMaxScrollWaitMs = 2000;

void StyleFramedList(CQMWindow* list) {
    list->SetEdgeWidth(1);
    list->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
}

}  // namespace

CMovieLibraryPage::CMovieLibraryPage(CQMWindow* parent, const CQMRect& rect, int unit, int size, int mode)
    : CQMWindow(parent, rect, kKindPlain),
      m_nUnit(unit),
      m_nCoverWidth(30 * (size + 2)),
      m_nCoverHeight(40 * (size + 2)) {
    if (parent) SetBackColor(parent->GetFaceColor());
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SubscribeDiscUnit(this, m_nUnit);

    CQMRect r = GetClientRect();
    const CQMRect genreRect(r.x, r.y, r.width / 4, r.height);
    const int dropped = std::min(r.width, r.width / 4 + CTheme::CurrentMetric(kGapMetric));
    r = CQMRect(r.x + dropped, r.y, r.width - dropped, r.height);

    m_pGenreList = new CTextListWnd(this, genreRect, kGenreCommand);
    m_pGenreList->SetHeaderHeight(CTheme::CurrentMetric(kTopInsetMetric));
    StyleFramedList(m_pGenreList);
    m_pGenreList->SetListStyle(kGenreListStyle, 1);
    m_pGenreList->SetText(CQMString("Genres", "Media"), 0, 0);
    const int fontSize = m_pGenreList->GetFontSize();
    m_pGenreList->SetTextHeight(2 * fontSize);
    m_pGenreList->SetRowHeight(2 * fontSize);
    m_pGenreList->SetEmptyText(CQMString("No Genres", "Media"), fontSize);
    AddChild(m_pGenreList);

    if (mode == kTextMode) {
        m_pTitleList = new CDvdTitleList(this, r, m_nUnit);
        AddChild(m_pTitleList);
    } else {
        m_pCoverList = new CPhotoList(this, r, kCoverCommand, m_nCoverWidth, m_nCoverHeight);
        m_pCoverList->SetFaceColor(CTheme::CurrentColour(kCoverFaceColour));
        m_pCoverList->SetText(CQMString("Movies", "Media"), 0, 0);
        m_pCoverList->SetEmptyText(CQMString("No Titles Found", "Media"), m_pCoverList->GetFontSize());
        m_pCoverList->SetListStyle(kCoverListStyle, 1);
        m_pCoverList->SetHeaderHeight(CTheme::CurrentMetric(kTopInsetMetric));
        StyleFramedList(m_pCoverList);
        AddChild(m_pCoverList);
    }
    RequestDiscGenres(this, m_nUnit);
}

CMovieLibraryPage::~CMovieLibraryPage() {
    CloseCoverPopup();
    if (m_pCoverList) {
        RemoveChild(m_pCoverList);
        delete m_pCoverList;
        m_pCoverList = nullptr;
    }
    UnsubscribeDiscUnit(this, m_nUnit);
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    m_pAlbum.reset();
}

bool CMovieLibraryPage::IsInputBlocked() { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(nullptr); }

CQMRect CMovieLibraryPage::PopupRect(const CQMRect& cover, int screenWidth, int screenHeight, int topBarHeight) {
    int x = cover.x + cover.width / 2 - kPopupWidth / 2;
    int y = cover.y + cover.height / 2 - kPopupHeight / 2;
    x = std::min(x, screenWidth - kPopupMargin - kPopupWidth);
    x = std::max(x, kPopupMargin);
    y = std::min(y, screenHeight - kPopupMargin - kPopupHeight);
    y = std::max(y, topBarHeight);
    return {x, y, kPopupWidth, kPopupHeight};
}

void CMovieLibraryPage::PlayTitle(int titleId) {
    SendDiscSelect(this, m_nUnit, m_pGenreList->GetSelectedIndex(), titleId);
}

// Commands.

CQMWindow* CMovieLibraryPage::SendCommand(int id) {
    if (id == kGenreCommand) {
        const int genre = m_pGenreList->GetSelectedIndex();
        // Without a genre there are no titles to ask for; the play state still counts.
        if (genre >= 0 && m_pTitleList) {
            m_pTitleList->LoadGenre(genre);
            return nullptr;
        }
        if (genre >= 0) SendDiscCommand(this, m_nUnit, genre);
        RequestDiscInfo(this, m_nUnit);
    } else if (id == kCoverCommand) {
        OpenCoverPopup();
    }
    return nullptr;
}

void CMovieLibraryPage::OpenCoverPopup() {
    if (!m_pCoverList || !m_pAlbum || !g_pMainWnd) return;
    CPhotoItem* cover = m_pCoverList->GetSelectedPicture();
    const int position = m_pAlbum->IndexOf(cover);
    if (!cover || position < 0) return;
    g_pMainWnd->SetBarMode(0);
    m_pCoverList->EnsureVisible(position / std::max(1, m_pCoverList->GetColumns()), 1);
    for (int waited = 0; m_pCoverList->IsAnimating() && waited < kMaxScrollWaitMs; ++waited) {
        platform::Sleep(1);
        m_pCoverList->OnIdle(0);
    }
    CQMRect place = m_pCoverList->GetSelectedCellRect();
    place.x += m_pCoverList->ToScreenX(0);
    place.y += m_pCoverList->ToScreenY(0);
    const CQMRect rect = PopupRect(place, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight(), CTopBar::Height());
    auto* popup = new CMoviePopup(g_pMainWnd, rect, cover->GetName(), this, cover);
    g_pMainWnd->OpenPopup(popup, rect, place, 1);
}

void CMovieLibraryPage::CloseCoverPopup() {
    if (!g_pMainWnd) return;
    auto* popup = dynamic_cast<CMoviePopup*>(g_pMainWnd->GetPopupContent());
    if (popup && popup->GetLibraryPage() == this) g_pMainWnd->ClosePopup(0);
}

// Messages.

void CMovieLibraryPage::OnMessage(CQMMSG* record) {
    if (!record) return;
    const std::int16_t id = record->MessageID();
    if (id != kMsgNotice && id != kMsgGenres && id != kMsgTitles && id != kMsgState) return;
    if (!IsDiscUnitRecord(record, m_nUnit)) return;
    switch (id) {
    case kMsgNotice: RequestDiscGenres(this, m_nUnit); break;
    case kMsgGenres: ShowGenres(record); break;
    case kMsgTitles: ShowTitles(record); break;
    default: ShowState(record); break;
    }
    record->ResetRead();
}

void CMovieLibraryPage::ShowGenres(CQMMSG* record) {
    m_pGenreList->RemoveAll(0);
    for (const CQMString& name : ReadDiscGenres(record)) m_pGenreList->AddTextItem(name, nullptr);
    m_pGenreList->UpdateScrollBar(nullptr, m_pGenreList->IsOnScreen());
    m_pGenreList->InvalidateIfOnScreen();
    m_pGenreList->SelectIndex(0, 1);
    SendCommand(kGenreCommand);
}

void CMovieLibraryPage::ShowTitles(CQMMSG* record) {
    if (!m_pCoverList) return;
    const bool shown = IsOnScreen() && !IsInputBlocked();
    CloseCoverPopup();
    m_pCoverList->SetSource(nullptr, shown);
    auto album = std::make_unique<CDvdAlbum>(m_pGenreList->GetSelectedIndex(), m_nCoverWidth, m_nCoverHeight);
    album->SetUnitID(m_nUnit);
    for (const CDiscTitle& title : ReadDiscTitles(record)) album->AddCover(title.id, title.name);
    m_pAlbum = std::move(album);
    m_pCoverList->SetSource(m_pAlbum.get(), shown);
    RefreshCovers();
}

void CMovieLibraryPage::ShowState(CQMMSG* record) {
    if (!m_pCoverList || !m_pAlbum) return;
    CDiscState state;
    if (!ReadDiscState(record, &state)) return;
    m_nPlayState = state.playState;
    if (state.playing.empty()) return;
    m_nPlayingTitle = state.playing.front();
    const COLORREF colour = PlayStateColour(m_nPlayState, kOtherStateColour);
    for (int i = 0; i < m_pAlbum->GetItemCount(); ++i) {
        CPhotoItem* cover = m_pAlbum->GetItem(i);
        const bool playing = cover->GetIndex() == m_nPlayingTitle;
        cover->SetHighlight(playing);
        if (playing) cover->SetHighlightColour(colour);
    }
    RefreshCovers();
}

void CMovieLibraryPage::RefreshCovers() {
    if (IsInputBlocked()) {
        m_bPendingRedraw = 1;
        return;
    }
    m_pCoverList->InvalidateIfOnScreen();
}
