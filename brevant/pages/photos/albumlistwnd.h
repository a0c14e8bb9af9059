#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/textlistwnd.h"

class CAlbumRow;
class CIcon;
class CPhotoAlbum;
class CRowMotion;

// The album tree of the photo library as an outline: top-level albums as rows, nested albums as
// rows that grow in and fade as the user opens a branch and shrink away as other branches close.
// A chosen row goes to the parent as the list's command, its album as the selected datum; a tap
// on the chosen row steps back up one level.
class CAlbumListWnd : public CTextListWnd {
public:
    static constexpr int kRowHeight = 40;
    static constexpr std::uint32_t kListStyle = 0x2001b;
    static constexpr std::uint32_t kGrowStaggerMs = 50;
    static constexpr std::uint32_t kFadeStaggerMs = 20;
    static constexpr std::uint32_t kMaxDelayMs = 1000;
    static constexpr int kDimmed = 50;
    static constexpr int kMinDrawnOpacity = 8;
    static constexpr int kExpanderSize = 24;

    CAlbumListWnd(CQMWindow* parent, const CQMRect& rect, CPhotoAlbum* root, int commandId);
    ~CAlbumListWnd() override;

    // A new tree: motions and rows go, the rows are built anew and nothing is chosen.
    void SetRoot(CPhotoAlbum* root);
    void OnRowTapped(CAlbumRow* row);

    CAlbumRow* GetRow(int index) const;
    CAlbumRow* GetSelectedRow() const { return m_pSelectedRow; }
    int GetTargetHeight(const CAlbumRow* row) const;
    int GetFollow() const { return m_bFollow; }
    int GetMotionCount() const { return static_cast<int>(m_motions.size()); }

    void SelectItem(CListItem* item, int redraw) override;
    void OnReselect() override;
    int IsItemHittable(CListItem* item) override;
    int Layout() override;
    int OnIdle(int arg) override;
    void SetReady(int on) override;
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override;
    void DrawItems(CQMDC* dc) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    void DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) override;

private:
    void BuildRows();
    void AddAlbumRows(CPhotoAlbum* album, int shown, int rootFlag);
    CAlbumRow* RowOf(const CPhotoAlbum* album) const;
    // Both answer 1 when a motion started: the row was not at the target yet.
    int Animate(CAlbumRow* row, int field, int target, std::uint32_t delay);
    int AnimateHeight(CAlbumRow* row, int target, std::uint32_t delay);
    int AnimateOpacity(CAlbumRow* row, int target, std::uint32_t delay);
    void Expand(CAlbumRow* row);
    void ShowChildren(CPhotoAlbum* album);
    // The rows two or more levels below the album shrink away, except those of the branch kept.
    void CollapseBelow(const CPhotoAlbum* album, const CPhotoAlbum* kept);
    void FadeRows(CAlbumRow* row, CPhotoAlbum* album);
    void UpdateExpanders();
    void ClampScroll();

    CPhotoAlbum* m_pRoot = nullptr;
    std::vector<std::unique_ptr<CRowMotion>> m_motions;
    CAlbumRow* m_pSelectedRow = nullptr;
    CIcon* m_pCollapsedIcon = nullptr;
    CIcon* m_pExpandedIcon = nullptr;
    int m_bFollow = 1;
};
