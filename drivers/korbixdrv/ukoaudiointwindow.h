#pragma once
#include <memory>
#include <vector>

#include "drivers/korbixdrv/ukowindow.h"

class CAudioInterface;
class CDVDPlayer;
class CFormatLayout;
class CUKOQMPage;
class CUKOServerClient;

// The media page's content for a source the controller keeps as layouts: a disc player's genre
// pages, four genres each, then every page of the keypads' layout format, one at a time; the
// page's indicator shows which, and keys 0 and 1 step through them round the ends, key 2 goes
// back to the first.
class CUKOAudioIntWindow : public CUKOWindow {
public:
    enum Key { kPreviousPageKey = 0, kNextPageKey = 1, kFirstPageKey = 2 };

    CUKOAudioIntWindow(CUKOQM* keypad, const CQMRect& rect, CUKOQMPage* page, CAudioInterface* audioInterface, const CQMString& title);
    ~CUKOAudioIntWindow() override;

    // Builds that page; an index outside the pages builds nothing.
    void ShowPage(int index);
    int OnKey(int key) override;

    int PageCount() const { return m_nPages; }
    int GenrePageCount() const { return m_nGenrePages; }
    int CurrentPage() const { return m_nCurrent; }

private:
    void ShowGenrePage(int genrePage);
    void ShowLayoutPage(int layoutPage);

    CUKOQMPage* m_pPage;
    CQMString m_title;
    std::unique_ptr<CUKOServerClient> m_client;
    int m_nSourceDeviceID;
    CFormatLayout* m_pLayout = nullptr;
    CDVDPlayer* m_pPlayer = nullptr;
    std::vector<CQMString> m_genres;
    int m_nGenrePages = 0;
    int m_nPages = 0;
    int m_nCurrent = 0;
};
