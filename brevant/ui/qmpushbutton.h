#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qm3dbutton.h"

class CNavLinear;

// The selectable button of pages, keyboards and radio groups: a shaded button with a latched
// selection shown as its selected face, cross-faded over 250 ms when it changes and mixed with
// the press highlight while both run. Taps toggle the selection unless the selection mode says.
class CQMPushButton : public CQM3DButton {
public:
    // selection modes
    static constexpr std::uint32_t kTapNeverSelects = 0x1;
    static constexpr std::uint32_t kTapNeverDeselects = 0x2;
    // button flag: no press flash, and the normal text colour while pressed
    static constexpr std::uint32_t kNoPressFlash = 0x20;
    static constexpr int kSelectedLevel = 32;
    static constexpr std::uint32_t kSelectionMs = 250;
    // Black text reads as this, never as pure black.
    static constexpr std::uint16_t kNearBlack565 = 0x0821;

    CQMPushButton(CQMWindow* parent, const CQMRect& rect, int commandId);
    ~CQMPushButton() override;

    int IsSelected() const;
    int GetSelectionLevel() const { return m_nSelection; }
    void SetSelected(int on, int ignored, int animate);
    void Select(int on);
    void AnimateSelection(int on);
    void FinishSelection();
    void SetInputLock(int value) { m_nInputLock = value; }
    void SetSelectionMode(std::uint32_t mode) { m_dwSelectionMode = mode; }
    std::uint32_t GetSelectionMode() const { return m_dwSelectionMode; }
    void SetSelectionColor(COLORREF colour) { m_selectionColor = colour; }

    void ApplyColor(COLORREF colour) override;
    void SetText(const CQMString& text, int ignored, int redraw) override;
    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void StartPressHighlight() override;
    COLORREF GetPressedTextColor() const override;
    void Click() override;
    COLORREF GetSelectionColor() const override { return m_selectionColor; }
    void ApplyControlDef(const CControlDef& def) override;

protected:
    // Flips the selection unless the selection mode forbids this direction.
    void ToggleByTap();
    // The faces mixed while the selection or the highlight moves (qmpushbuttondraw.cpp).
    void DrawAnimated(CQMDC* dc);
    bool IsBlocked();

    int m_nInputLock = 0;
    std::uint32_t m_dwSelectionMode = 0;
    std::unique_ptr<CNavLinear> m_pSelectionMotion;
    int m_nSelection = 0;
    COLORREF m_selectionColor;
};
