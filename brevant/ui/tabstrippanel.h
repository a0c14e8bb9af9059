#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CQMObList;
class CRRegionWnd;
class CScrollStrip;

// The container of every tabbed view: a strip of tab buttons across the top (or, with layout
// flag kLeftStrip, down the left side), a 2-pixel gap and a rounded content panel filling the
// rest. A tab's command goes through the strip, which moves its highlight, to the panel's parent
// chain.
class CTabStripPanel : public CQMWindow {
public:
    static constexpr int kFirstTabCommand = 5000;
    static constexpr int kGap = 2;
    static constexpr std::uint32_t kLeftStrip = 0x1;
    static constexpr int kMaxStripHeight = 70;

    // A negative radius takes theme metric 9; a strip size of 0 or less the theme's strip size
    // grown by extra.
    CTabStripPanel(CQMWindow* parent, const CQMRect& rect, int radius, int stripSize, int makeStrip,
                   int sideColumnWidth, int extra, std::uint32_t layoutFlags);
    ~CTabStripPanel() override;

    virtual CScrollStrip* CreateStrip(const CQMRect& rect, int firstCommandId, int sideColumnWidth);

    // One tab per CChoiceItem of entries, which the panel empties and deletes; the first tab is
    // selected at once when asked. A font size of 0 or less and a null colour keep the defaults.
    void SetTabs(CQMObList* entries, int selectFirst, int fontSize, const COLORREF* textColour);
    // The strip band at the theme's strip size scaled by percent, over the gap and the content.
    void ScaleStrip(int percent);
    // The height owners give their strips: the top bar's, at most 70.
    static int StripHeight();

    CScrollStrip* GetStrip() const { return m_pStrip; }
    // Null when the strip left no room.
    CRRegionWnd* GetContentPanel() const { return m_pContent; }

    // The content panel's snapshot and transitions; a null window runs them with the strip.
    std::unique_ptr<CDIBDC> SnapshotContent(int mode);
    void AnimateContent(CDIBDC* a, CDIBDC* b, int mode, CQMWindow* window);
    void AnimateContent(CDIBDC* a, CDIBDC* b, const CQMRect& area, int mode, CQMWindow* window);
    void StepContent(CQMWindow* a, CQMWindow* b, int mode, CQMWindow* window);

protected:
    CQMWindow* HookOr(CQMWindow* window);

    CRRegionWnd* m_pContent = nullptr;  // a child
    CScrollStrip* m_pStrip = nullptr;   // a child
};
