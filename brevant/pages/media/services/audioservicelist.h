#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/textlistwnd.h"

class CAudioServiceItem;
class CAudioServiceWnd;
class CBusySpinner;
struct CAudioServiceRow;

// The rows of one audio service level: tall rows with their pictures on the left when the level
// has any, headings as bands, the current row expanded with its row buttons (Go, add, play,
// keypad), and a spinner with "Working..." while the page waits for a listing. Row pictures are
// decoded in the idle pass, only for visible rows and never while the list moves.
class CAudioServiceList : public CTextListWnd {
public:
    static constexpr int kListCommand = 1104;
    static constexpr int kGoCommand = 1000;
    static constexpr int kPlayCommand = 1001;
    static constexpr int kAddCommand = 1002;
    static constexpr int kKeypadCommand = 1003;
    static constexpr int kRowHeight = 48;
    static constexpr int kTallRowHeight = 64;
    static constexpr int kMaxLines = 10;
    static constexpr int kSpacing = 10;
    static constexpr int kRowButtonWidth = 48;
    static constexpr int kImageStrip = 74;
    static constexpr int kSpinnerSize = 40;
    static constexpr std::uint32_t kFlashMs = 500;

    CAudioServiceList(CAudioServiceWnd* page, const CQMRect& rect);
    ~CAudioServiceList() override;

    CAudioServiceWnd* GetServiceWnd() const { return m_pPage; }
    CAudioServiceItem* GetRow(int index) const;
    CAudioServiceItem* GetCurrentRow() const;
    // Replaces the rows by a listing's (without a repaint); every row 64 high when any has a
    // picture, else 48.
    void ShowRows(const std::vector<CAudioServiceRow>& rows);
    void StartBusy();
    void StopBusy();
    CBusySpinner* GetSpinner() const { return m_pSpinner.get(); }
    // The row's confirmation flash, from full back to nothing.
    void Flash(CAudioServiceItem* row);

    int IsItemSelectable(CListItem* item) override;
    void SelectItem(CListItem* item, int redraw) override;
    int GetItemHeight(int top, CListItem* item) const override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    void Draw(CQMDC* dc) override;
    int OnIdle(int busy) override;
    void OnKeyDown(int key) override;
    void SetReady(int on) override;

private:
    void AddRowButtons();
    void DrawHeading(CQMDC* dc, CAudioServiceItem* row, const CQMRect& text, int top, int h);
    // The current row in its box: backdrop, wrapped text, flash, row buttons and frame.
    void DrawCurrent(CQMDC* dc, CAudioServiceItem* row, CQMRect text, const CQMRect& box, bool withImage);
    void DrawFlash(CQMDC* dc, const CQMRect& box, int level);
    // Decodes the data of visible rows; true when a row got its picture.
    bool DecodeVisibleImages();
    int TextMargin() const;

    CAudioServiceWnd* m_pPage;
    std::unique_ptr<CBusySpinner> m_pSpinner;
};
