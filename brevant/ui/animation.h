#pragma once
#include <cstdint>
#include <memory>

#include "common/qmrect.h"

class CAnimationSet;
class CDIBDC;
class CQMDC;

// One moving picture of an animation set: a part of an image that goes from one screen rectangle
// to another, and from one opacity (percent) to another, as the set's progress runs 0..1000.
// Without an image the item paints the set's background colour. Creators set m_dwFlags directly.
class CAnimation {
public:
    static constexpr std::uint32_t kOwnsImage = 0x2;
    static constexpr std::uint32_t kAlwaysRedraw = 0x4;
    static constexpr std::uint32_t kBlendOverLower = 0x8;
    static constexpr std::uint32_t kKeepPrevious = 0x10;
    static constexpr std::uint32_t kNoHardwareScaling = 0x20;
    static constexpr std::uint32_t kAlwaysChanged = 0x80;
    static constexpr std::uint32_t kTwoHalves = 0x200;
    static constexpr std::uint32_t kSharedWorkA = 0x400;
    static constexpr std::uint32_t kSharedWorkB = 0x800;
    static constexpr std::uint32_t kOverBackground = 0x1000;
    static constexpr std::uint32_t kClipToArea = 0x2000;
    static constexpr std::uint32_t kHardwareStretch = 0x8000;

    CAnimation(CAnimationSet* set, CDIBDC* image, const CQMRect& fromRect, const CQMRect& toRect, int layer,
               const CQMRect& source, int startValue, int endValue);
    virtual ~CAnimation();
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    // Computes the rectangle, value and source at progress; non-zero when the item must be drawn.
    virtual int Update(int progress);
    // Draws the item at its computed place and adds the screen areas it touched to dirty.
    virtual void Draw(CQMDC* dc, CRectList* dirty, int progress);

    void SetStartValue(int v);
    void SetEndValue(int v);
    void SetSourceFrom(const CQMRect& rect);
    void SetSourceTo(const CQMRect& rect);

    int GetLayer() const { return m_nLayer; }
    int GetCurrentValue() const { return m_nCurrentValue; }
    const CQMRect& GetCurrentRect() const { return m_currentRect; }
    CDIBDC* GetImage() const { return m_pImage; }
    const CQMRect& GetCurrentSource() const { return m_currentSource; }
    // Areas to refresh at the next frame.
    CRectList& GetDirty() { return *m_pDirty; }
    // The display controller is there to draw with.
    static bool DisplayActive();
    // Adds the area to a region without overlap, so that subtracting from it later is exact.
    static void AddArea(CRectList* region, CQMRect rect);
    // The item's picture at its computed place and opacity into an image, through its origin.
    void DrawPicture(CDIBDC* target) const;

    std::uint32_t m_dwFlags = 0;
    // The opacity at progress 500 with kTwoHalves.
    int m_nMidValue;

protected:
    // True when the computed state is the drawn one and nothing forces a redraw.
    bool IsUnchanged() const;
    // The computed state becomes the drawn one.
    void TakeCurrent();
    // The rectangles the item touched this frame go to dirty: the previous and the new one, or
    // only the previous one when the item vanished.
    void AddTouched(CRectList* dirty, bool vanished) const;
    // A work image of at least w x h, made or grown on demand; the set's shared one with flag.
    CDIBDC* WorkImage(std::unique_ptr<CDIBDC>& own, std::uint32_t sharedFlag, int w, int h);
    // Cuts rect to bounds and source to image, each cut taking the other's part in proportion.
    static void CutInProportion(const CDIBDC* image, const CQMRect& bounds, CQMRect& source, CQMRect& rect);

    CAnimationSet* m_pSet;
    CDIBDC* m_pImage;
    CQMRect m_fromRect;
    CQMRect m_toRect;
    int m_nStartValue;
    int m_nEndValue;
    int m_nLayer;
    CQMRect m_sourceFrom;
    CQMRect m_sourceTo;
    CQMRect m_previousRect;
    CQMRect m_currentRect;
    CQMRect m_previousSource;
    CQMRect m_currentSource;
    int m_nDrawnValue;
    int m_nCurrentValue;
    CQMRect m_rectDelta;
    CQMRect m_sourceDelta;
    int m_nValueDelta;
    std::unique_ptr<CDIBDC> m_pWorkImageA;
    std::unique_ptr<CDIBDC> m_pWorkImageB;
    std::uint16_t m_wBackground;
    std::unique_ptr<CRectList> m_pDirty;

private:
    // The opacity at progress.
    int ValueAt(int progress) const;
    // The screen pieces of rect that no higher visible item covers.
    void VisiblePieces(const CQMRect& rect, CRectList& pieces) const;
    void DrawCopy(CQMDC* dc);
    void DrawScaled(CQMDC* dc);
    // What lies beneath the item over rect into target, at target's (0, 0).
    void DrawBeneath(CDIBDC* target, const CQMRect& rect) const;
    // The visible pieces of rect from image, whose (sx, sy) lies at the rectangle's corner.
    void CopyPieces(CQMDC* dc, CDIBDC* image, const CQMRect& rect, int sx, int sy) const;
    // The visible pieces of rect in the set's background colour.
    void FillPieces(CQMDC* dc, const CQMRect& rect) const;
};
