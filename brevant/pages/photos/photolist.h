#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/textlistwnd.h"
#include "common/qmrect.h"

class CBusySpinner;
class CPhotoAlbum;
class CPhotoCell;
class CPhotoItem;
class CPhotoRow;

// An album's pictures as a scrolling grid of thumbnails. Only rows on or near the screen ask for
// their thumbnails, each fades in as it arrives, only changed cells are painted again, and the
// decoded pictures of rows far from the user are freed while the list scrolls, so that a large
// album stays within the panel's memory. A tapped thumbnail goes to the parent as the command.
class CPhotoList : public CTextListWnd {
public:
    static constexpr int kGap = 20;
    static constexpr int kMaxPending = 10;
    static constexpr std::int64_t kTrimAbove = 4000000;
    static constexpr std::int64_t kTrimTo = 6000000;
    static constexpr std::uint32_t kListStyle = 0x1b;
    static constexpr int kSpinnerSize = 80;

    CPhotoList(CQMWindow* parent, const CQMRect& rect, int commandId, int thumbWidth, int thumbHeight);
    ~CPhotoList() override;

    void SetSource(CPhotoAlbum* album, int shown);
    CPhotoAlbum* GetAlbum() const { return m_pAlbum; }
    void SelectIndex(int index, int scroll);
    int GetSelectedIndex() const override;
    CPhotoItem* GetSelectedPicture() const { return m_pSelectedItem; }
    CQMRect GetSelectedCellRect() const;
    CQMRect GetSelectedPictureRect();
    void ShowBusySpinner();
    void HideBusySpinner();
    CBusySpinner* GetBusySpinner() const { return m_pSpinner.get(); }
    std::int64_t GetMemoryUsage() const;
    int GetColumns() const { return m_nColumns; }

    // Cell geometry, in the list's window coordinates.
    CQMRect GetRowRect(const CPhotoRow* row) const;
    CQMRect GetCellRect(const CPhotoRow* row, int column) const;
    void AddDirtyCell(const CPhotoCell* cell);
    // The root album has its fill of requests in flight.
    bool IsSaturated() const;

    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void SetReady(int on) override;
    void ScrollTo(CQMDC* dc, int position) override;
    int OnIdle(int arg) override;
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override;
    void DrawEmptyText(CQMDC* dc) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

private:
    CPhotoRow* RowAt(int index) const;
    CQMRect EmptyTextRect(CQMDC* dc) const;
    void AddDirty(CQMRect rect);
    // Paints the changed cells through small images; true when anything was painted.
    bool PaintDirty();
    void ServeRowsNearView();
    void TrimMemory();
    void DrawCell(CQMDC* dc, const CPhotoCell* cell, const CQMRect& rect);

    CPhotoItem* m_pSelectedItem = nullptr;
    int m_nSelectedRow = -1;
    int m_nSelectedColumn = -1;
    CRectList m_dirty;
    CPhotoAlbum* m_pAlbum = nullptr;
    int m_nColumns;
    std::unique_ptr<CBusySpinner> m_pSpinner;
    // The row under the finger at the last press: memory is freed farthest from it.
    int m_nPressedRow = -1;
};
