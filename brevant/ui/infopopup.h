#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "brevant/ui/popupwnd.h"

class CAlphaDIBDC;
class CNavDelayedLinear;

// The transient level indicator over a page: a translucent rounded panel with a level bar
// (optionally with the number) or a row of segments, cross-faded over a snapshot of the screen
// under it. It blocks only the windows it overlaps and hands pen events and idle passes to the
// control that opened it first.
class CInfoPopup : public CPopupWnd {
public:
    static constexpr int kKindBar = 0;
    static constexpr int kKindBarAlt = 1;
    static constexpr int kKindSegments = 2;
    // flags
    static constexpr std::uint32_t kShowNumber = 0x4;
    static constexpr std::uint32_t kTextFrame = 0x8;
    static constexpr std::uint32_t kCloseWhenFaded = 0x10;
    static constexpr std::uint32_t kFadeOutPending = 0x20;
    // fades, ms
    static constexpr std::uint32_t kFadeInMs = 100;
    static constexpr std::uint32_t kFadeOutMs = 250;
    static constexpr std::uint32_t kLateFadeDelayMs = 500;
    static constexpr std::uint32_t kLateFadeMs = 500;
    // geometry of the bar and the segments
    static constexpr int kBarHeight = 32;
    static constexpr int kBarMargin = 8;
    static constexpr int kSegmentPitch = 8;
    static constexpr int kSegmentWidth = 6;

    CInfoPopup(CQMWindow* parent, const CQMRect& rect, CQMWindow* owner, int kind, int value, std::uint32_t flags,
               const CQMString& text, std::optional<COLORREF> firstColour, std::optional<COLORREF> secondColour);
    ~CInfoPopup() override;

    int IsSelfOrDescendant(const CQMWindow* window) const override;
    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void OnBackdropChanged(CQMDC* dc, const CQMRect& rect) override;
    bool PlayCloseEffect() override;
    bool BlocksWindow(CQMWindow* window) override;

    virtual void FadeTo(int target, std::uint32_t delay);
    // A fade of its own length, in place of the one running.
    void FadeOver(int target, std::uint32_t delay, std::uint32_t duration);
    bool IsFading() const { return m_pFade != nullptr; }
    void StartFadeOut();
    bool IsFadedOut() const;
    void SetValue(int value);
    int GetValue() const { return m_nValue; }
    // The screen under the popup shows again at once.
    void EraseNow();
    int GetOpacity() const { return m_nOpacity; }

    // The unlit segments' row of a kind-2 popup, in window coordinates, and how many it holds.
    CQMRect SegmentRow(int* count) const;

private:
    void BuildBackdrop();
    // The translucent panel (and the text frame) over a copy of the snapshot, blended onto the
    // composed backdrop.
    void ComposeBackdrop();
    void DrawContent(CDIBDC* image);
    void DrawTextFrame(CDIBDC* image);
    bool Blocked();

    CQMWindow* m_pOwner;
    std::unique_ptr<CNavDelayedLinear> m_pFade;
    std::unique_ptr<CDIBDC> m_pSnapshot;
    std::unique_ptr<CDIBDC> m_pBackdrop;
    std::unique_ptr<CAlphaDIBDC> m_pBar;
    int m_nKind;
    int m_nValue;
};
