#pragma once
#include "brevant/pages/media/kit/audiolb.h"

// The playlists of the current source. With a further command its rows carry the add and play
// buttons and the first row starts selected; without one it is a plain picking list. A page
// that must know the playlists before it goes on waits for the reply (WaitLoaded).
class CPlaylistList : public CAudioListBox {
public:
    static constexpr std::uint32_t kWaitMs = 5000;
    static constexpr int kWaitStepMs = 50;

    CPlaylistList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int doneCommand,
                  int furtherCommand);

    void RequestAll();
    // The row to select when the reply comes; 0 or less selects none of its own accord.
    void SetPreselect(int index) { m_nPreselect = index; }
    // Pumps the link for the list's sink until the reply made the rows or the wait ran out.
    bool WaitLoaded();

    void Refresh() override;
    void OnListReply(CQMMSG* record) override;

private:
    void SelectAfterReply();

    int m_nPreselect = -1;
    int m_nFurtherCommand;
};
