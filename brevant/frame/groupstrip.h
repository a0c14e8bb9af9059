#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmwindow.h"

class CAlphaDIBDC;
class CGroupButton;
class CMainTab;
class CMainTabPage;

// The strip across the bottom of a main tab's page: one button per named group of the tab and a
// lit highlight that glides to the selected group. Groups with many items get a double width.
class CGroupStrip : public CQMWindow {
public:
    static constexpr int kHeight = 60;
    static constexpr std::uint32_t kGlideMs = 250;

    CGroupStrip(CMainTabPage* page, const CQMRect& rect, CMainTab* tab, int selectedGroup);
    ~CGroupStrip() override;

    // The highlight glides to the group's button and the page shows the group; an index without
    // a button is ignored.
    void SelectGroup(int index);
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CGroupButton* GetButton(int index) const;
    const CQMRect& GetHighlightRect() const { return m_highlight; }
    bool IsGliding() const { return m_pMotion != nullptr; }

    // The strip's gradient, made once.
    CDIBDC* GetBackground();
    // Null while the highlight is smaller than 7 x 7.
    CAlphaDIBDC* GetHighlightImage();
    // The strip's picture of a screen rectangle, put on the screen at once.
    void PaintOnScreen(const CQMRect& screenRect);

    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;
    int OnIdle(int busy) override;

private:
    // The column of the button: its left and width, the strip's height.
    CQMRect ColumnOf(const CQMWindow* button) const;

    CMainTabPage* m_pPage;
    std::unique_ptr<CDIBDC> m_pBackground;
    std::unique_ptr<CAlphaDIBDC> m_pHighlightImage;
    CQMRect m_highlight{0, 0, 0, 0};
    std::vector<CGroupButton*> m_buttons;  // children of the strip
    std::unique_ptr<CNavRectMove> m_pMotion;
};
