#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

class CAudioZoneData;
class CEditWnd;
class CLBAudioItem;
class CLetterIndexWnd;
class CNavLinear;
class CQMMSG;

// The base of the long media lists (artists, albums, genres, playlists, tracks): a derived list
// asks the controller for its size (4064 -> 4065) and makes that many placeholder rows, which
// fetch their own entries as they are drawn. The box paces those row requests (at most 51 in
// flight, the rest queued), shows "Searching..." and "No Items", a progress box while the
// controller searches, jumps far without animating through the rows between, and paints up to
// three columns per row with the secondary ones fading with the list. Painting is in
// audiolbdraw.cpp, the row walks of the replies in audiolbrows.cpp.
class CAudioListBox : public CTextListWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgListRequest = 4064;
    static constexpr std::int16_t kMsgListReply = 4065;
    static constexpr std::int16_t kMsgProgress = 4010;
    static constexpr int kMaxInFlight = 51;
    // Entry ids are 16-bit: no list can address more rows.
    static constexpr int kMaxRows = 65535;
    static constexpr int kLetterGroups = 27;
    static constexpr int kNoCommand = 32767;
    static constexpr int kColumnsOnTwoLines = 0x01;
    static constexpr std::uint32_t kTapFlashMs = 500;
    static constexpr int kProgressNarrow = 350;
    // Source capability bit: the list repaints when it is cleared for a new request.
    static constexpr int kRepaintOnRefresh = 0x40000;

    CAudioListBox(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int listOption, int commandId,
                  int doneCommand, int secondCommand, const CQMString& caption);
    ~CAudioListBox() override;

    // The controller's side.
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    // A new request: a new sink id, so late answers to the old one are dropped, and no rows.
    void Refresh() override;
    virtual void OnListReply(CQMMSG* record);

    // What the rows use.
    void QueueRequest(CLBAudioItem* row, CQMMSG* record);
    void DropQueuedRequests();
    // A row's content is complete (counted: its request is answered) or changed.
    virtual void ItemUpdated(CLBAudioItem* row, int counted);
    virtual int WantsArt() const { return 0; }
    CAudioZoneData* GetZone() const { return m_pZone; }
    int GetSourceID() const;
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int count);
    void SetColumnOptions(int options) { m_nColumnOptions = options; }
    // The width a column's text is fitted to.
    int GetColumnWidth(int column) const;
    // The side of a row's square cover art.
    int GetArtSize() const { return m_nItemHeight - 4; }
    int GetInFlight() const { return m_nInFlight; }
    int GetQueuedCount() const { return static_cast<int>(m_queue.size()); }
    int IsComplete() const { return m_bComplete; }
    // The selected row once its answer is in; a row still waiting has no ids to act on.
    CLBAudioItem* GetLoadedSelection() const;
    int ReplyReceived() const { return m_bReplyReceived; }
    CEditWnd* GetProgressBox() const { return m_pProgress; }
    void SetIndexBar(CLetterIndexWnd* bar) { m_pIndexBar = bar; }
    CLetterIndexWnd* GetIndexBar() const { return m_pIndexBar; }
    void SetTapFeedback(int on) { m_bTapFeedback = on; }
    int GetFadeLevel() const { return m_nFadeLevel; }
    // Runs the secondary columns' level to the value over duration ms.
    void FadeTo(int level, std::uint32_t duration);
    void SelectFirst();

    // The list window's side.
    void Draw(CQMDC* dc) override;
    void ScrollTo(CQMDC* dc, int position) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int arg) override;
    void DrawBackground(CQMDC* dc, int top, int bottom) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    void RemoveAll(int redraw) override;

protected:
    // Rows of a letter-count reply (27 groups, "-" first): false for a short or refused record.
    bool AddLetterRows(CQMMSG* record, int kind, int a, int b);
    // Rows of a count reply: false for a short or refused record.
    bool AddCountedRows(CQMMSG* record, int kind, int a, int b);
    // The visible rows ask for their entries at once, so the first screen fills without a paint.
    void RequestVisibleRows();
    // After a reply made the rows: laid out from the top, the jump control told, the list marked
    // complete and painted at once when nothing blocks it.
    void FinishRows();
    // The list marked complete and painted at once when nothing blocks it.
    void MarkComplete();
    // Back at a scroll position kept from before the reply, when the rows reach that far.
    void RestoreScrollPos(int position);
    void SendListRequest(int view, int a, int b);
    void TellIndexBar();
    int DoneCommand() const { return m_nDoneCommand; }
    void SendDone();

private:
    void ShowProgress(CQMMSG* record);
    void RemoveProgress();
    void SendFirstQueued();
    // The rows rendered into one image of the list and copied at once.
    void PaintOffscreen();
    void DrawStateText(CQMDC* dc);
    void DrawColumns(CQMDC* dc, CLBAudioItem* row, const CQMRect& text, int selected);

    struct Pending {
        std::unique_ptr<CQMMSG> record;
        CLBAudioItem* row;
    };

    CAudioZoneData* m_pZone;
    int m_bTapFeedback = 1;
    int m_nDoneCommand;
    int m_nSecondCommand;
    int m_nColumns = 1;
    int m_nColumnOptions = 0;
    int m_nInFlight = 0;
    int m_bComplete = 0;
    int m_bReplyReceived = 0;
    std::deque<Pending> m_queue;
    CEditWnd* m_pProgress = nullptr;
    CLetterIndexWnd* m_pIndexBar = nullptr;
    int m_nFadeLevel = 100;
    std::unique_ptr<CNavLinear> m_pFadeMotion;
};
