#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/pagehost.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CDIBDC;
class CIcon;
class CMainTab;
class CNavDelayedLinear;
class CPageWnd;
class CTabView;

// One entry of a main tab: its name, icon and display level, the page the tab makes for it on
// demand, its cached tile picture and reflection, and the regions through which page, tab and
// view agree on what must be drawn again. Page, pictures and level motion are the item's; the
// icon is the icon cache's. Listeners hear when its picture changes.
// The mirror image of the bottom rows of an image, faded into the face colour from 255 - percent
// x 105 / 100 at its top to 255 at its bottom.
std::unique_ptr<CDIBDC> MakeReflection(CDIBDC* source, int rows, int percent);
// The fade of a reflection over the rectangle, from opacity top at its first row to 255 at its
// last, laid over rows firstRow .. firstRow + rows - 1 of it only.
void FadeReflection(CDIBDC* reflection, const CQMRect& rect, int top, int firstRow, int rows);

class CTabItem : public CSinkServer, public CPageHost {
public:
    // flags
    static constexpr int kArrows = 0x4;  // previous and next arrows in the page bar
    // The tab's drawing flag for the reflection strip under a tile.
    static constexpr int kDrawReflection = 0x10000;

    CTabItem(CMainTab* tab, int index, int widthShare);
    ~CTabItem() override;

    CMainTab* GetTab() const { return m_pTab; }
    int GetIndex() const { return m_nIndex; }
    int GetWidthShare() const { return m_nWidthShare; }
    void SetWidthShare(int share) { m_nWidthShare = share; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    const CQMString& GetName() const { return m_strName; }
    void SetName(const CQMString& name) { m_strName = name; }
    // Compared with the tab's current key.
    int GetKey() const { return m_nKey; }
    void SetKey(int key) { m_nKey = key; }
    int GetSubkey() const { return m_nSubkey; }
    void SetSubkey(int subkey) { m_nSubkey = subkey; }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }
    void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* data) { m_pUserData = data; }
    int GetLevel() const { return m_nLevel; }
    // At once, without motion; -1 shows no level.
    void SetLevel(int level) { m_nLevel = level; }
    CIcon* GetIcon() const { return m_pIcon; }
    // The icon cache's icon of that name; an empty name leaves none, the same name keeps it.
    void SetIcon(const CQMString& name, unsigned options);

    CPageWnd* GetPage() const { return m_pPage; }
    void DeletePage();
    void SetPage(CPageWnd* page);

    CDIBDC* GetImage() const { return m_pImage.get(); }
    CDIBDC* GetReflection() const { return m_pReflection.get(); }
    void SetImage(std::unique_ptr<CDIBDC> image);
    void SetReflection(std::unique_ptr<CDIBDC> reflection);
    int IsImageValid() const { return m_bImageValid; }
    int IsReflectionValid() const { return m_bReflectionValid; }
    void SetImageValid(int valid) { m_bImageValid = valid; }
    void SetReflectionValid(int valid) { m_bReflectionValid = valid; }
    // The picture and reflection go; the page stays.
    void FreeImages();

    // The level moves to the target over the duration, after the delay.
    void AnimateLevel(int target, int durationMs, int delayMs);
    bool IsLevelMoving() const { return m_pLevelMotion != nullptr; }
    // One idle step of the level motion: only the level's part of a valid picture is drawn
    // again. True when something changed.
    bool StepLevel(CTabView* view);
    // The whole picture must be drawn again.
    void InvalidateAll();
    // The part below the label band must be drawn again.
    void InvalidateBody();
    void ClearRegions();
    int GetChangedCount() const { return m_changed.count; }
    CQMRect GetChangedRect(int index) const { return m_changed.RectAtIndex(index); }
    CRectList& GetPageRegion() { return m_pageRegion; }
    CRectList& GetTabRegion() { return m_tabRegion; }

    // The page's buffer changed there: that part goes into the tile and its reflection.
    void UpdateTile(const CQMRect& rect, CDIBDC* buffer) override;

    // Tile pictures (tabitemimages.cpp). The picture, up to date: made when missing (from the
    // page's buffer when it keeps one, else drawn by the tab), else the page's and the tab's
    // changed parts drawn again.
    CDIBDC* GetTileImage(CTabView* view, int width, int height, CMainTab* tab, int flags);
    // The mirror image under the tile, rows high, faded into the face colour; none without a
    // valid picture. Made again when the tile's width or the rows change.
    CDIBDC* GetReflection(CTabView* view, int rows, CMainTab* tab);
    // A part of the page's buffer (page coordinates) copied into the picture under the label
    // band and into the reflection's rows.
    void CopyPageImage(const CQMRect& rect, CDIBDC* source);

private:
    CQMRect ImageRect() const;
    // The reflection's strip under rect, drawn again from the tab.
    void RebuildReflection(CTabView* view, const CQMRect& rect);

    CMainTab* m_pTab;
    CPageWnd* m_pPage = nullptr;
    std::unique_ptr<CDIBDC> m_pImage;
    std::unique_ptr<CDIBDC> m_pReflection;
    CIcon* m_pIcon = nullptr;
    int m_nIndex;
    int m_nKey = 0;
    int m_nSubkey = 0;
    int m_nLevel = 0;
    int m_nFlags = 0;
    CQMString m_strName;
    CQMString m_strIconName;
    int m_bImageValid = 0;
    int m_bReflectionValid = 0;
    CRectList m_changed;
    CRectList m_pageRegion;
    CRectList m_tabRegion;
    int m_nWidth = 100;
    int m_nWidthShare;
    std::unique_ptr<CNavDelayedLinear> m_pLevelMotion;
    void* m_pUserData = nullptr;
};
