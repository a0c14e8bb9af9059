#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/videowndlistener.h"
#include "brevant/ui/pagewnd.h"

class CCameraContentWnd;
class CCameraSnapshot;
class CCameraTabItem;
class CSideBar;
class CTabItem;
class CVideoWnd;

// The page a camera tile opens: the camera's live picture in a video window beside a column of
// its controls (full screen, resolution, presets, step control, sound), a "Live" / "DVR" side
// bar for a camera with a recorder, or the camera's controller layout for a layout entry. It
// also runs the tile's thumbnail stream while the camera tab shows the tile.
class CCameraPage : public CPageWnd, public CVideoWndListener {
public:
    static constexpr int kPageType = 5009;
    static constexpr int kColumnWidth = 175;
    static constexpr int kRowHeight = 60;
    static constexpr int kSideBarWidth = 200;
    static constexpr int kLayoutId = 8;
    static constexpr int kCommandMode = 4000;
    static constexpr int kCommandGoTo = 3101;
    static constexpr int kCommandSave = 3102;
    static constexpr int kCommandDone = 3103;
    static constexpr int kPanelHeight = 324;
    static constexpr int kPanelBand = 54;
    static constexpr int kPadHeight = 200;

    CCameraPage(CQMWindow* parent, const CQMRect& rect, CCameraTabItem* entry);
    ~CCameraPage() override;

    CCameraTabItem* GetEntry() const { return m_pEntry; }
    int IsLayoutPage() const;
    CVideoWnd* GetVideoWindow() const { return m_pVideo; }
    CQMWindow* GetContent() const { return m_pContent; }
    CQMWindow* GetColumn() const { return m_pColumn; }
    CQMWindow* GetPresetPanel() const { return m_pPresetPanel; }
    CSideBar* GetSideBar() const { return m_pSideBar; }
    int GetSelection() const { return m_nSelection; }
    const CQMRect& GetVideoRect() const { return m_videoRect; }
    const CQMRect& GetColumnRect() const { return m_columnRect; }
    int GetSizeClass() const;
    CCameraSnapshot* GetThumbnailStream() const { return m_pThumbnail.get(); }

    void ComputeLayout();
    // The side bar in the top bar for a camera with a recorder; the rest of the rectangle.
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override;
    void SideBarDestroyed() { m_pSideBar = nullptr; }
    // The last picture of the video window, kept for the tile.
    void TakeSnapshot();
    // The preset panel closes in the next idle pass: the button that asked is inside it.
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;

    // The tile's stream: on for a tile (size: the tile's width), off without one; keep hands
    // the stream's picture to the video window first.
    void SetThumbnailStream(CTabItem* tile, int size, int keep);
    void EnableThumbnailStream(int on);
    int DrawThumbnail(CQMDC* dc, const CQMRect& rect);

private:
    void BuildContent();
    void BuildColumn(int sizeClass);
    void SwitchMode();
    void TogglePresetPanel(int command);
    CQMWindow* MakePresetPanel(int command);
    void SlideColumn(CDIBDC* oldImage, CDIBDC* newImage);
    void DeleteDetachedColumn();

    CCameraTabItem* m_pEntry;
    int m_nVideoWidth = 0;
    int m_nVideoHeight = 0;
    int m_nOverlap = 0;
    CQMRect m_videoRect;
    CQMRect m_columnRect;
    int m_nSavedVolume = -1;
    std::unique_ptr<CDIBDC> m_pSnapshot;
    CVideoWnd* m_pVideo = nullptr;
    std::unique_ptr<CCameraSnapshot> m_pThumbnail;
    CQMWindow* m_pContent = nullptr;
    CQMWindow* m_pColumn = nullptr;
    CQMWindow* m_pPresetPanel = nullptr;
    CSideBar* m_pSideBar = nullptr;
    int m_nSelection = 0;
    int m_bClosePanel = 0;
};
