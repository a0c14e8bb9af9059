#pragma once
#include "brevant/pages/media/kit/audiolb.h"

class CDIBDC;

// The albums of the current source: all of them by initial, those of an artist, or those of a
// genre; with cover art in the rows when asked.
class CAlbumList : public CAudioListBox {
public:
    enum Mode { kByArtist = 0, kAll = 1, kByGenre = 2 };
    static constexpr int kArtRowHeight = 100;

    CAlbumList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int doneCommand,
               int furtherCommand, int buttonMode, int showsArt);

    void RequestAll();
    void RequestByArtist(int artist);
    void RequestByGenre(int genre);
    CDIBDC* GetSelectedArt() const;
    int GetMode() const { return m_nMode; }

    int WantsArt() const override { return m_bShowsArt; }
    void Refresh() override;
    void OnListReply(CQMMSG* record) override;

private:
    void Request(int mode, int filter);

    int m_nMode = kAll;
    int m_nFilter = 0;
    int m_bShowsArt;
};
