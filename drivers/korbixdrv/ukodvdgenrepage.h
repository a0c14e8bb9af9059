#pragma once
#include <vector>

#include "drivers/korbixdrv/ukolistwnd.h"
#include "varkel/runtime/qmtimer.h"

class CDVDPlayer;

// One screen of a disc player's genres on a keypad; a touched genre lists its movies in their
// place, whose Play row action plays the selected one, and the page's back button brings the
// genres again.
class CUKODVDGenrePage : public CUKOListWnd {
public:
    static constexpr int kPlayAction = 1000;
    static constexpr int kGenresPerScreen = 4;
    static constexpr std::uint32_t kSelectionMs = 2999;

    CUKODVDGenrePage(CUKOQM* keypad, const CQMRect& rect, CDVDPlayer* player, const std::vector<CQMString>& genres, int firstGenre,
                     const CQMString& title);
    ~CUKODVDGenrePage() override;

    void Tick() override;
    int OnKey(int key) override;
    bool OnCommand(int id, bool pressed) override;
    void Select(int index) override;
    void OnAction(const CUKORowAction& action) override;

    bool ListsGenres() const { return m_bGenreMode; }
    int Genre() const { return m_nGenre; }

private:
    void LoadGenres();

    CDVDPlayer* m_pPlayer;
    std::vector<CQMString> m_genres;
    int m_nFirstGenre;
    CQMString m_title;
    bool m_bGenreMode = true;
    int m_nGenre = 0;
    // The listed movies' ids, row by row.
    std::vector<int> m_movieIds;
    CQMTimer m_selectionTimer;
};
