#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CDvdAlbum;
class CDvdTitleList;
class CPhotoList;
class CTextListWnd;

// The layout control of a disc changer or movie server: its genres on the left and the chosen
// genre's titles on the right, as covers or as text rows. A tapped cover opens the cover's popup,
// which plays the title; the playing title is marked by its play state.
class CMovieLibraryPage : public CQMWindow, public CMessageSink {
public:
    static constexpr int kTextMode = 0;
    static constexpr int kCoverMode = 1;
    static constexpr int kCoverCommand = 1001;
    static constexpr int kGenreCommand = 1002;
    static constexpr int kPopupWidth = 240;
    static constexpr int kPopupHeight = 320;
    static constexpr int kPopupMargin = 10;
    enum : std::int16_t { kMsgNotice = 4015, kMsgGenres = 4701, kMsgTitles = 4691, kMsgState = 4693 };

    CMovieLibraryPage(CQMWindow* parent, const CQMRect& rect, int unit, int size, int mode);
    ~CMovieLibraryPage() override;

    void PlayTitle(int titleId);
    // The popup's place for a cover's screen rectangle: centred on it, inside the screen by the
    // margin at the sides and the bottom and below the top bar.
    static CQMRect PopupRect(const CQMRect& cover, int screenWidth, int screenHeight, int topBarHeight);

    int GetCoverWidth() const { return m_nCoverWidth; }
    int GetCoverHeight() const { return m_nCoverHeight; }
    int GetPlayingTitle() const { return m_nPlayingTitle; }
    int GetPlayState() const { return m_nPlayState; }
    CTextListWnd* GetGenreList() const { return m_pGenreList; }
    CPhotoList* GetCoverList() const { return m_pCoverList; }
    CDvdTitleList* GetTitleList() const { return m_pTitleList; }
    CDvdAlbum* GetAlbum() const { return m_pAlbum.get(); }

    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

private:
    void ShowGenres(CQMMSG* record);
    void ShowTitles(CQMMSG* record);
    void ShowState(CQMMSG* record);
    void OpenCoverPopup();
    // A popup of ours shows a cover of the album: it goes before the album does.
    void CloseCoverPopup();
    void RefreshCovers();
    static bool IsInputBlocked();

    int m_nUnit;
    int m_nPlayingTitle = 0;
    int m_nPlayState = 0;
    int m_nCoverWidth;
    int m_nCoverHeight;
    CDvdTitleList* m_pTitleList = nullptr;
    CTextListWnd* m_pGenreList = nullptr;
    CPhotoList* m_pCoverList = nullptr;
    std::unique_ptr<CDvdAlbum> m_pAlbum;
};
