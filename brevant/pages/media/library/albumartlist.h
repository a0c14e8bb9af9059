#pragma once
#include <cstdint>

#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

class CAlbumArtItem;
class CAudioZoneData;
class CEditWnd;
class CLetterIndexWnd;

// All albums of a source that has art for every album, one per row with its cover thumbnail
// and two lines of text. The albums ask for their entries and covers only while their rows are
// on screen, with at most ten requests unanswered, so a large library scrolls without a flood
// of covers; a progress box shows while the controller still prepares the library.
class CAlbumArtList : public CTextListWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgListRequest = 4064;
    static constexpr std::int16_t kMsgListReply = 4065;
    static constexpr std::int16_t kMsgProgress = 4010;
    static constexpr int kRowHeight = 54;
    static constexpr int kMaxUnanswered = 10;
    static constexpr int kLetterGroups = 27;
    static constexpr int kAllAlbums = 2;
    // Entry ids are 16-bit: no list can address more albums.
    static constexpr int kMaxAlbums = 65535;

    // One album per row: the tile layout of several albums a row is not used by any page.
    CAlbumArtList(CQMWindow* parent, const CQMRect& rect, int tapCommand, CAudioZoneData* zone);
    ~CAlbumArtList() override;

    void RequestAll();
    // The first album of the selected row, none without a selection.
    CAlbumArtItem* GetSelectedAlbum() const;
    void SetIndexBar(CLetterIndexWnd* bar) { m_pIndexBar = bar; }
    int GetSourceID() const;

    // What the albums use.
    int CanRequest() const { return m_nUnanswered < kMaxUnanswered; }
    void CountRequest() { ++m_nUnanswered; }
    void CountAnswer();
    int GetUnanswered() const { return m_nUnanswered; }
    int GetPendingLists() const { return m_nPendingLists; }
    int IsFilled() const { return m_bFilled; }
    CEditWnd* GetProgressBox() const { return m_pProgress; }

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    int OnIdle(int arg) override;
    void ScrollTo(CQMDC* dc, int position) override;
    void OnShow(int show, int force) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

private:
    void ShowProgress(CQMMSG* record);
    void RemoveProgress();
    void OnListReply(CQMMSG* record);
    void RequestVisibleAlbums();
    void TellIndexBar();

    CAudioZoneData* m_pZone;
    std::int32_t m_counts[kLetterGroups] = {};
    int m_nUnanswered = 0;
    int m_nPendingLists = 0;
    int m_bFilled = 0;
    CLetterIndexWnd* m_pIndexBar = nullptr;
    CEditWnd* m_pProgress = nullptr;
};
