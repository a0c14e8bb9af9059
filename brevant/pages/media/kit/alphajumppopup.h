#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/popupwnd.h"

class CDIBDC;
class CListWnd;
class CNavLinear;
class CQM3DButton;

// The full-width strip of 27 letter cells ("#", "A" to "Z") that the A-Z button opens. A band
// marks the rows in view; the user drags it along the letters and, when the finger lifts, the list
// jumps so that the chosen row is centred. Positions map to rows through the rows under each
// initial, so a letter with many rows gets more positions inside its cell. Everything is rendered
// once when it opens; a drag only copies parts of the two prepared strips.
class CAlphaJumpPopup : public CPopupWnd {
public:
    static constexpr int kCells = 27;
    static constexpr int kBand = 40;
    static constexpr int kMaxFontSize = 40;
    static constexpr std::uint32_t kFadeInMs = 250;
    static constexpr std::uint32_t kFadeOutMs = 128;

    CAlphaJumpPopup(CQMWindow* mainWnd, const CQMRect& rect, CQM3DButton* button, CListWnd* list,
                    const std::int32_t* counts, int centre, int visible);
    ~CAlphaJumpPopup() override;

    int RowToX(int row) const;
    // Moves the centre row and the band to the position.
    void XToRow(int x);
    int GetCentreRow() const { return m_nCentre; }
    int GetFirstX() const { return m_nFirstX; }
    int GetLastX() const { return m_nLastX; }
    int GetCellWidth() const { return m_nCell; }
    int GetMargin() const { return m_nMargin; }
    int GetFontSize() const { return m_nLetterFont; }
    int WasTouched() const { return m_bTouched; }
    int GetBandOpacity() const { return m_nBandOpacity; }

    CQMRect GetClientRect() const override { return CQMWindow::GetClientRect(); }
    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    bool PlayOpenEffect() override;
    bool PlayCloseEffect() override;

private:
    std::unique_ptr<CDIBDC> RenderLetters(bool lit) const;
    void RepaintSpan(int from, int to);
    // The strip between the A-Z button and its place, over the screen behind it.
    void Transition(bool opening);

    const std::int32_t* m_pCounts;
    int m_nVisible;
    int m_nCentre;
    CListWnd* m_pList;
    CQM3DButton* m_pButton;
    std::unique_ptr<CDIBDC> m_pTopBand;
    std::unique_ptr<CDIBDC> m_pBottomBand;
    std::unique_ptr<CDIBDC> m_pTopTint;
    std::unique_ptr<CDIBDC> m_pBottomTint;
    std::unique_ptr<CDIBDC> m_pLetters;
    std::unique_ptr<CDIBDC> m_pLettersLit;
    std::unique_ptr<CDIBDC> m_pBehind;
    int m_nBandOpacity = 0;
    std::unique_ptr<CNavLinear> m_pRamp;
    int m_nFirstX = 0;
    int m_nLastX = 0;
    int m_bTouched = 0;
    int m_nCell;
    int m_nMargin;
    int m_nLetterFont = 0;
};
