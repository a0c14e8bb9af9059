#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "brevant/ui/animation.h"
#include "common/qmtypes.h"

class CColorMap;
class CDIBDC;
class CQMDC;
class CQMWindow;

// The drawing context the running animation set draws into; null while none runs.
extern CQMDC* g_pAnimationDC;

// Moves over one screen area played together in one blocking run of about a third of a second:
// each frame redraws only the items that changed, straight to the screen or through an
// off-screen image. Creators set m_pHookWindow and m_nMode directly.
class CAnimationSet {
public:
    static constexpr std::uint32_t kFlipPages = 0x2;
    static constexpr std::uint32_t kOffscreen = 0x4;
    static constexpr std::uint32_t kVideoWorkImage = 0x8;
    static constexpr int kModeNormal = 0;
    static constexpr int kModeFast = 1;
    static constexpr int kModeJump = 2;

    CAnimationSet(const CQMRect& area, CDIBDC* backgroundImage, CColorMap* backgroundMap, const CQMRect& area2,
                  std::uint32_t flags);
    virtual ~CAnimationSet();
    CAnimationSet(const CAnimationSet&) = delete;
    CAnimationSet& operator=(const CAnimationSet&) = delete;

    CAnimation* AddMove(CDIBDC* image, const CQMRect& fromRect, const CQMRect& toRect, int layer, int sx, int sy,
                        int startValue, int endValue);
    CAnimation* AddAnimation(CDIBDC* image, const CQMRect& fromRect, const CQMRect& toRect, int layer, int sx, int sy,
                             int sw, int sh, int startValue, int endValue);
    CAnimation* AddMoveBy(CDIBDC* image, const CQMRect& rect, int dx, int dy, int layer, int sx, int sy);
    // Takes an item made elsewhere; items keep layer order, lower first.
    void Add(CAnimation* item);
    CDIBDC* GetWorkImage();
    void Run();
    // What shows where no item is, in place of the theme's background colour.
    void SetBackground(COLORREF colour);

    std::uint32_t GetFlags() const { return m_dwFlags; }
    const CQMRect& GetArea() const { return m_area; }
    std::uint16_t GetBackground565() const { return m_wBackground565; }
    COLORREF GetBackground() const { return m_background; }
    const std::vector<std::unique_ptr<CAnimation>>& GetAnimations() const { return m_animations; }
    // Paints what lies under the items over the screen pieces: the background map, else the
    // background image, else the background colour.
    void DrawBackground(CQMDC* dc, const CRectList& pieces) const;

    CQMWindow* m_pHookWindow = nullptr;
    int m_nMode = kModeNormal;

private:
    // The pace of the motion, per second (squared), by mode.
    int Acceleration() const;
    // Every visible item must refresh what it covers and no higher item does.
    void MarkVisibleAreas();
    // Updates every item; the changed ones in layer order.
    std::vector<CAnimation*> UpdateAll(int progress);
    void DrawFrame(CQMDC* screen, const std::vector<CAnimation*>& changed, int progress);
    // The loop of a normal or fast run.
    void Play(CQMDC* screen);

    std::uint32_t m_dwFlags;
    CQMRect m_area;
    std::vector<std::unique_ptr<CAnimation>> m_animations;
    std::uint16_t m_wBackground565;
    COLORREF m_background;
    CDIBDC* m_pBackgroundImage;
    CColorMap* m_pBackgroundMap;
    CQMRect m_area2;
    int m_bFlipPending = 0;
    std::unique_ptr<CDIBDC> m_pWorkImage;
    std::unique_ptr<CDIBDC> m_pOffscreen;
};
