#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "brevant/graphics/pointlist.h"
#include "brevant/ui/overlay.h"
#include "common/qmstring.h"

class CNavLinear;
class CQMButton;

// The hold-to-activate effect: a glowing dot runs around the held button while a hint fades in
// above it, and the button's command fires only when the run completes. Drawn as an overlay of
// the main window; the button owns it.
class CPressGlow : public COverlay {
public:
    // phases
    static constexpr int kRunning = 0;
    static constexpr int kCompleted = 1;
    static constexpr int kReleased = 2;
    static constexpr int kFired = 3;
    static constexpr int kMargin = 20;  // the glow rectangle around the button
    static constexpr int kDotSize = 30;
    static constexpr int kFullGlow = 31;

    CPressGlow(CQMButton* owner, const CQMString& hintText);
    ~CPressGlow() override;
    CPressGlow(const CPressGlow&) = delete;
    CPressGlow& operator=(const CPressGlow&) = delete;

    // The idle step: -1 once the command went out, 1 when something changed, else redrawn.
    int Step(int redrawn);
    // The pen was lifted or left.
    void Release();
    void Stop();
    bool IsIdle() const { return !m_pGlowMotion && !m_pHintMotion; }
    void Draw(CQMDC* dc) override;

    int GetPhase() const { return m_nPhase; }
    const CQMRect& GetHintRect() const { return m_hintRect; }
    const CQMRect& GetGlowRect() const { return m_glowRect; }
    int GetHintOpacity() const { return m_nHintOpacity; }
    int GetGlowLevel() const { return m_nGlowLevel; }
    int GetPathLength() const { return m_path.count; }
    const std::vector<std::uint8_t>& GetGlowMap() const { return m_glowMap; }

private:
    void BuildDotPattern();
    void BuildPath();
    void PlaceHint();
    int StepHint();
    // 1 when the map changed.
    int StepGlow();
    void StampDots(int level, bool finished);
    void StampDot(int cx, int cy, int intensity);
    void InvalidateHint();
    void InvalidateGlow();

    CQMButton* m_pOwner;
    CQMString m_strHint;
    CPointList m_path;  // glow map coordinates
    std::vector<std::uint8_t> m_glowMap;
    int m_nPhase = kRunning;
    CQMRect m_hintRect;
    CQMRect m_glowRect;
    int m_nGlowLevel = 0;
    std::unique_ptr<CNavLinear> m_pGlowMotion;
    std::vector<std::uint8_t> m_dotPattern;
    int m_nHintOpacity = 0;
    std::unique_ptr<CNavLinear> m_pHintMotion;
};
