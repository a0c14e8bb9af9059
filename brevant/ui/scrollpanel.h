#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CDIBRef;
class CFlat3DButton;
class CFlatButton;

// A container that paints a shaded background from the image service behind its children (the
// top bar keeps its tab buttons in one), slides between two pictures of its content and makes
// its tab buttons. Margins keep the background clear of windows at its ends.
class CScrollPanel : public CQMWindow {
public:
    static constexpr int kVertical = 0;
    static constexpr int kHorizontal = 1;
    static constexpr int kNoOrientation = 2;
    // tab button flags
    static constexpr int kTabShape1 = 0x2;
    static constexpr int kTabShape2 = 0x8;
    static constexpr std::uint32_t kBackgroundOption = 0xC0;

    CScrollPanel(CQMWindow* parent, const CQMRect& rect);
    CScrollPanel(CQMWindow* parent, const CQMRect& rect, int orientation);
    ~CScrollPanel() override;

    CQMWindow* GetBackdrop() override { return this; }
    void Draw(CQMDC* dc) override;
    int PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) override;
    // The shaded image between the margins; null when they leave no width or none can be made.
    virtual CDIBDC* GetBackgroundImage();

    // The background starts one pixel past the window on the left, or ends one pixel before the
    // window on the right.
    void SetLeftEdge(CQMWindow* window);
    void SetRightEdge(CQMWindow* window);
    void ResetEdges() { m_nLeftMargin = m_nRightMargin = 0; }
    int GetLeftMargin() const { return m_nLeftMargin; }
    int GetRightMargin() const { return m_nRightMargin; }
    void SetDrawBackground(int on) { m_bDrawBackground = on; }
    // What the page holding the panel has left beside it (the main window's screen without a page).
    void GetParentRemainder(CQMRect* out);

    // A blocking slide from the old picture to the new one over rect: the old lags behind at half
    // the distance. The hook window's idle pass runs at every frame.
    void AnimateSwap(CDIBDC* oldImage, CDIBDC* newImage, int forward, const CQMRect& rect, CQMWindow* hook);
    // A blocking zoom between the picture of a view and of the view that replaces it: opening
    // grows the new picture out of itemRect while the rest of the old one is pushed aside; closing
    // shrinks the old picture into itemRect while the rest of the new one comes back. The caller
    // keeps both pictures.
    static void StretchUncover(CDIBDC* fromImage, CDIBDC* toImage, int closing, const CQMRect& area,
                               const CQMRect& itemRect, CQMWindow* hook);
    // Where a piece of a picture around the item goes out of the way: up or down by its height
    // when it lies straight above or below the item, else sideways by its width, away from it.
    static CQMRect PushedAside(const CQMRect& piece, const CQMRect& item);

    // Tab buttons: the panel is their parent, target gets their commands.
    CFlat3DButton* AddFlat3DButton(const CQMRect& rect, int flags, const CQMString& text, const CQMString& iconName,
                                   int iconOption, CQMWindow* target);
    CFlatButton* AddFlatButton(const CQMRect& rect, int flags, const CQMString& text, const CQMString& iconName,
                               int iconOption, CQMWindow* target);

private:
    template <class Button>
    Button* AddTab(const CQMRect& rect, int flags, const CQMString& text, const CQMString& iconName, int iconOption,
                   CQMWindow* target);

    int m_nOrientation;
    std::unique_ptr<CDIBRef> m_pBackground;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_bDrawBackground = 1;
};
