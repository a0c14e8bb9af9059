#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/rregion.h"

class CAlphaDIBDC;
class CNavRectMove;
class COverlay;
class CQMPushButton;

// The strip that carries the tabs of a tab-strip panel: a rounded, shaded body holding a row (or,
// on sides 2 and 3, a column) of push buttons, with a lit highlight that glides to the selected
// button. The body and its buttons are rendered twice, plainly and brighter; a paint shows the
// bright rendering only under the highlight, so a glide never redraws a button. The renderings
// are made at the first paint and kept until RemoveAllButtons: buttons changed later show only
// then.
class CScrollStrip : public CRRegionWnd {
public:
    // strip flags
    static constexpr std::uint32_t kInnerTopShadow = 0x1;
    static constexpr std::uint32_t kNoInnerShadow = 0x10;
    static constexpr std::uint32_t kDefaultFlags = 0x60;
    static constexpr std::uint32_t kGlideMs = 250;
    static constexpr COLORREF kButtonFace = 0x643232;
    static constexpr std::uint32_t kButtonFlags = 0x8007;
    static constexpr COLORREF kLitBoost = 0x1E1E1E;
    static constexpr int kTitleBand = 32;
    static constexpr std::uint32_t kRenderingFlags = 0x800;

    // A radius of -1 takes theme metric 9.
    CScrollStrip(CQMWindow* parent, const CQMRect& rect, int firstCommandId, const CQMString& title,
                 int sideColumnWidth, int radius);
    ~CScrollStrip() override;

    // The look of a tab: flat-edged, no selection face, the strip's font size.
    static void StyleButton(CQMPushButton* button);
    // The button becomes a child of the strip and one of its tabs.
    void AddButton(CQMPushButton* button);
    void RemoveAllButtons();
    // The second argument is not read. An index outside the buttons is ignored.
    void SelectButton(CQMPushButton* button, int reserved, int animate);
    void SelectIndex(int index, int reserved, int animate);
    // 0 also when no button has the command.
    int IndexOfCommand(int commandId) const;
    void FinishGlide();
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CQMPushButton* GetButton(int index) const;
    const CQMRect& GetHighlightRect() const { return m_highlight; }
    bool IsGliding() const { return m_pMotion != nullptr; }

    int GetFirstCommandId() const { return m_nFirstCommandId; }
    int GetMargin() const { return m_nMargin; }
    void SetMargin(int margin) { m_nMargin = margin; }
    int GetSideColumnWidth() const { return m_nSideColumnWidth; }
    std::uint32_t GetStripFlags() const { return m_dwStripFlags; }
    void SetStripFlags(std::uint32_t flags) { m_dwStripFlags = flags; }
    // Drawn last by every paint; while one is set a glide invalidates instead of painting.
    void SetOverlay(COverlay* overlay) { m_pOverlay = overlay; }

    using CRRegionWnd::GetContentRect;
    // The client rectangle less the side column, inset by the margin at the sides and the top.
    void GetContentRect(CQMRect* out) const;

    void Paint(CQMDC* dc, int erase) override;
    int PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) override;
    int CoversWithOverlay(CQMWindow* window) override;
    void DrawOverlay(CQMDC* dc) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

    virtual void RenderBody(CDIBDC* image, int lit);
    virtual void DrawButtonsInto(CDIBDC* image);
    virtual CDIBDC* GetNormalRendering();
    virtual CDIBDC* GetLitRendering();
    // Where the tabs go: below a top band of theme metric 24 (and 32 more with a title), inset by
    // metric 24 at the sides and by the margin, less the bottom 2 pixels.
    virtual void GetButtonArea(CQMRect* out) const;

protected:
    bool IsColumn() const { return GetSide() == 2 || GetSide() == 3; }
    // The highlight's place on the button: grown by the margin sideways, the strip's full height
    // in a row.
    CQMRect HighlightFor(const CQMPushButton* button) const;
    CQMRect SideColumn() const;
    CQMRect VisibleSideColumn(CQMDC* dc) const;
    // A rendering of the strip's size at its place, made anew when the strip changed its size.
    CDIBDC* Rendering(std::unique_ptr<CDIBDC>& slot, int lit);
    // The shadow along the top edge, width x (height - margin) / 2; null without theme shadows.
    std::unique_ptr<CAlphaDIBDC> MakeInnerShadow(int width) const;
    // The part of the side-column shadow in the column.
    void DrawSideShadow(CQMDC* dc);
    void RepaintGlide(const CQMRect& area);

    int m_nMargin = 0;
    int m_nSideColumnWidth;
    std::uint32_t m_dwStripFlags = kDefaultFlags;
    int m_nFirstCommandId;
    std::vector<CQMPushButton*> m_buttons;  // children of the strip
    std::unique_ptr<CNavRectMove> m_pMotion;
    CQMRect m_highlight{0, 0, 0, 0};
    std::unique_ptr<CDIBDC> m_pNormal;
    std::unique_ptr<CDIBDC> m_pLit;
    std::unique_ptr<CAlphaDIBDC> m_pShadow;
    COverlay* m_pOverlay = nullptr;
};
