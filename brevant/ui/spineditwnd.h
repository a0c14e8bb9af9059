#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/editwnd.h"

class CDIBDC;
class CIcon;
class CQMButton;
class CQM3DButton;

// The slider: a track with a thumb that the pen drags over a value range, optionally with minus
// and plus buttons at its ends and an icon at either end. Vertical sliders have their maximum at
// the top. The owner hears of every change through the command; a value the owner sets while
// the user drags waits for the drag's end.
class CSpinEditWnd : public CEditWnd {
public:
    // style flags
    static constexpr std::uint32_t kVertical = 0x2;
    static constexpr std::uint32_t kDragCommandPlus2 = 0x1000;
    // modes
    static constexpr int kPlain = 1;
    static constexpr int k3DButtons = 2;
    static constexpr int kPushButtons = 3;
    static constexpr int kMaxThumbLength = 80;
    static constexpr std::uint32_t kEnableMs = 250;

    // radius, edge and bevel of -1 come from the theme (metrics 3, 0 and 1).
    CSpinEditWnd(CQMWindow* parent, const CQMRect& rect, int command, int minimum, int maximum, int radius, int edge,
                 int bevel, int mode, std::uint32_t styleFlags, CQMButton* reference);
    ~CSpinEditWnd() override;

    void SetText(const CQMString& text, int ignored, int redraw) override;
    void Enable(int on, int redraw) override;
    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    // The value in minimum..maximum; duration: the whole glide in ms.
    void SetValue(int value, int redraw, int animate, int duration) override;
    int GetValue() const override;

    // Icons at the low and high end; an empty name gives none.
    void SetIcons(const CQMString& low, const CQMString& high);
    CQM3DButton* GetMinusButton() const { return m_pMinus; }
    CQM3DButton* GetPlusButton() const { return m_pPlus; }
    // The value clamps into the new range.
    void SetRange(int minimum, int maximum);
    // The value a released drag returns to (and sends); none by default.
    void SetSpringBack(int value) {
        m_nSpringBack = value;
        m_bSpringBack = true;
    }
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    bool IsDragging() const { return m_bDragging; }

    // Geometry along the track, in client pixels.
    int ThumbLength() const;
    int TrackLength() const;
    int ThumbStart() const;

private:
    bool HasEndButtons() const { return m_pMinus != nullptr; }
    bool IsVertical() const { return m_nOrientation == 1; }
    int Length() const { return IsVertical() ? m_height : m_width; }
    int Across() const { return IsVertical() ? m_width : m_height; }
    int ButtonLength() const;
    // The stored value: a vertical slider keeps the mirror image of its value.
    int Stored(int value) const { return IsVertical() ? m_nMaximum + m_nMinimum - value : value; }
    void MakeEndButtons();
    void StyleEndButton(CQM3DButton* button);
    void DrawText(CQMDC* dc);
    void DrawIcons(CQMDC* dc);

    CQM3DButton* m_pMinus = nullptr;  // children
    CQM3DButton* m_pPlus = nullptr;
    int m_nMode;
    int m_nDragStart = 0;
    int m_nDragStartValue = 0;
    bool m_bDragging = false;
    std::unique_ptr<CDIBDC> m_pTrack;
    std::unique_ptr<CDIBDC> m_pThumb;
    int m_nPending = -1;
    int m_nCommand;
    int m_nMinimum;
    int m_nMaximum;
    CIcon* m_pLowIcon = nullptr;  // the icon cache's
    CIcon* m_pHighIcon = nullptr;
    bool m_bTextWrapped = false;
    int m_nSpringBack = 0;
    bool m_bSpringBack = false;
};
