#pragma once
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7popupcontainer.h"
#include "drivers/pk7drv/pk7window.h"

class CAudioInterface;
class CDVDPlayer;
class CFormatLayout;
class CPageListWnd;
class CPK7ServerClient;
class CWndLayout;

// The source area of the media page for a source the controller keeps as layouts: its pages of
// the remote's layout format one after another, then the genre pages of a disc player, with
// page arrows, a list of the pages and room for a listen-mode popup.
class CPK7AudioIntWindow : public CPK7Window, public CPK7PopupContainer {
public:
    enum Command { kPreviousPage = 5000, kNextPage = 5001, kPageList = 5004 };

    CPK7AudioIntWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioInterface* audioInterface, const CQMString& title);
    ~CPK7AudioIntWindow() override;

    // Builds that page; an index outside the pages builds nothing.
    void ShowPage(int index);
    int LayoutPageCount() const { return m_nPages - m_nGenrePages; }
    void CreateControls(const CWndLayout* layout);
    CPK7Window* ShowPopup(const CQMString& title) override;

    bool OnCommand(int id, int pressed) override;
    bool OnKeyDown(int code) override;
    void Refresh() override;

    int PageCount() const { return m_nPages; }
    int GenrePageCount() const { return m_nGenrePages; }
    int CurrentPage() const { return m_nCurrent; }
    // The page list moved its selection.
    void SetCurrentPage(int index) { m_nCurrent = index; }
    bool ShowsPageList() const { return m_pPageList != nullptr; }
    bool ShowsPopup() const { return m_bPopupShown; }

private:
    // 0 for fewer than two pages, else the arrows for two or more.
    void SetPageBarMode(int fewMode);
    CQMRect Area() const;
    CQMString GenreWord() const;
    void ShowPageList();

    CQMString m_title;
    std::unique_ptr<CPK7ServerClient> m_client;
    int m_nSourceDeviceID;
    CFormatLayout* m_pLayout = nullptr;
    CDVDPlayer* m_pPlayer = nullptr;
    std::vector<CQMString> m_genres;
    int m_nGenrePages = 0;
    int m_nPages = 1;
    int m_nCurrent = 0;
    CPageListWnd* m_pPageList = nullptr;
    bool m_bPopupShown = false;
};
