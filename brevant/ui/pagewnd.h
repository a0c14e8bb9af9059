#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/qmoblist.h"

class CDIBDC;
class CPageHost;
class CTileFrame;

// The base of the full-screen pages under the top bar. It reports its page type to the
// controller when shown, does no idle work for its subtree while neither active nor buffered,
// and can keep an off-screen buffer of itself into which invalidated children are repainted, so
// that a tab tile shows a live miniature without the page being repainted on the screen.
class CPageWnd : public CQMWindow {
public:
    static constexpr std::int16_t kMsgPageState = 130;
    static constexpr int kPageTypeBase = 5000;
    static constexpr int kNoPageType = 0x7FFF;
    // DrawScaled flag: the label band is at the bottom of the tile
    static constexpr int kBandAtBottom = 0x10000;

    CPageWnd(CQMWindow* parent, const CQMRect& rect, CPageHost* pageHost);
    ~CPageWnd() override;

    CQMWindow* GetPage() override { return this; }
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    int InvalidateChild(CQMWindow* child) override;

    int GetPageTypeId() const { return m_nPageTypeId; }
    CPageHost* GetPageHost() const { return m_pPageHost; }
    // Message 130 {page type - 5000, value}.
    void SendPageState(int value);

    // The buffer is made at the page's screen position; making it shows the page.
    void SetBuffered(int on);
    int IsBuffered() const { return m_pBuffer != nullptr; }
    // The buffer, painted first when it does not hold the page yet; null without one.
    CDIBDC* GetBuffer();

    virtual void SetActive(int flag);
    int IsActive() const { return m_bActive; }
    // Tab pages answer the tab view they show.
    virtual CQMWindow* GetTabView() { return nullptr; }
    // The window whose miniature stands for the page.
    virtual CQMWindow* GetThumbnailWindow() { return this; }
    // The page's miniature, 1/scale of its size, centred in the context's (width x height) less
    // the tile's label band.
    virtual void DrawScaled(CQMDC* dc, CTileFrame* tile, int scale, int height, int flags);
    // The same for the rectangles of the list (page coordinates), then the miniature's frame.
    virtual void DrawScaledRects(CQMDC* dc, CTileFrame* tile, int stripHeight, int height, int scale,
                                 const CRectList& rects, int flags);
    virtual void OnRectHint(CQMWindow*, CQMRect) {}
    // Pages with a header build it in the bar window here and answer what is left of the rectangle.
    virtual CQMRect AdjustRect(CQMWindow*, const CQMRect& rect) { return rect; }
    // Takes the page's own items off the top bar's tab panel.
    virtual void DetachBar(CQMWindow*) {}
    virtual CQMWindow* GetAnchorWindow(int, int) { return nullptr; }
    // The screen rectangle of the anchor window; null without one.
    virtual std::unique_ptr<CQMRect> GetAnchorRect(int a, int b);
    // What the page keeps at its right and bottom edges (a side bar) beside its content: the menu
    // opening out of the page moves it away.
    virtual int GetRightReserve() { return 0; }
    virtual int GetBottomReserve() { return 0; }
    // The item menu opens over the page; the screen was just taken.
    virtual void OnItemMenu() {}

protected:
    CPageHost* m_pPageHost;
    int m_nPageTypeId = kNoPageType;
    int m_bActive = 0;
    CQMObList m_controls;  // for the page classes; the windows are the tree's
    int m_bBufferValid = 0;
    std::unique_ptr<CDIBDC> m_pBuffer;
};
