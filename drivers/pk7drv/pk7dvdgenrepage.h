#pragma once
#include <vector>

#include "drivers/pk7drv/pk7listwnd.h"

class CDVDPlayer;

// One screen of a disc player's genres; a touched genre lists its movies in their place, which
// the right key plays and the left key leaves for the genres again.
class CPK7DVDGenrePage : public CPK7ListWnd {
public:
    // The genre names stay the creator's.
    CPK7DVDGenrePage(const CQMRect& rect, CPK7BaseWindow* page, CDVDPlayer* player, const std::vector<CQMString>& genres,
                     int firstGenre, const CQMString& title);
    ~CPK7DVDGenrePage() override;

    bool OnKeyDown(int code) override;
    void Select(int index) override;

    bool ListsGenres() const { return m_bGenreMode; }
    int Genre() const { return m_nGenre; }

private:
    void LoadGenres();
    void LoadMovies(int genre);

    CPK7BaseWindow* m_pPage;
    int m_nBarMode;
    CDVDPlayer* m_pPlayer;
    const std::vector<CQMString>& m_genres;
    int m_nFirstGenre;
    CQMString m_title;
    bool m_bGenreMode = true;
    int m_nGenre = 0;
    // The listed movies' ids, row by row.
    std::vector<int> m_movieIds;
};
