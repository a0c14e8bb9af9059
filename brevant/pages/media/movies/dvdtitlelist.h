#pragma once
#include <cstdint>

#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

// The titles of one genre of a disc changer or movie server as text rows, each with a Play
// button; the playing title's row is coloured by the play state.
class CDvdTitleList : public CTextListWnd, public CMessageSink {
public:
    static constexpr int kPlayCommand = 1000;
    static constexpr int kNoTitle = -1;

    CDvdTitleList(CQMWindow* parent, const CQMRect& rect, int unit);
    ~CDvdTitleList() override;

    void LoadGenre(int genreIndex);
    int GetGenreIndex() const { return m_nGenreIndex; }
    int GetPlayingTitle() const { return m_nPlayingTitle; }
    int GetPlayState() const { return m_nPlayState; }

    CQMWindow* SendCommand(int id) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    void OnMessage(CQMMSG* record) override;

protected:
    // The Play button acts on the list's own row.
    void SendRowButtonCommand(int id) override { SendCommand(id); }

private:
    void ShowTitles(CQMMSG* record);
    void ShowState(CQMMSG* record);
    CListItem* RowOfTitle(int titleId) const;

    int m_nUnit;
    int m_nGenreIndex = 0;
    int m_nPlayingTitle = 0;
    int m_nPlayState = -1;
};
