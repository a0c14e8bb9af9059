#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/qmstring.h"

class CIcon;
class CNavLinear;
class CPressGlow;
class CThemeSound;

// The base of every button: turns pen events into commands for its owner, plays the theme's
// click sounds, repeats its command while held, blinks, flashes a press highlight, can ask to be
// held until a glow has run around it, and lays out an optional icon beside its text by a
// one-byte layout code. Its own look is a plain 3-D frame.
class CQMButton : public CQMWindow {
public:
    // flags
    static constexpr std::uint32_t kIconAtOpacity = 0x1;
    static constexpr std::uint32_t kQuietRelease = 0x2;  // also keeps the 3-D button's normal face
    static constexpr std::uint32_t kNoHighlight = 0x4;
    static constexpr std::uint32_t kHoldToActivate = 0x80;
    static constexpr std::uint32_t kGlowTimingMask = 0x380;
    static constexpr std::uint32_t kGlowQuick = 0x180;
    static constexpr std::uint32_t kGlowDelayed = 0x280;
    static constexpr std::uint32_t kIconTinted = 0x4000;
    static constexpr std::uint32_t kActOnPress = 0x8000;
    static constexpr std::uint32_t kIconFaded = 0x10000;
    static constexpr std::uint32_t kIconErasesShape = 0x20000;
    // set by the flat bar buttons; no button operation reads it
    static constexpr std::uint32_t kFlatButton = 0x40;
    static constexpr int kHighlightFull = 16;
    static constexpr int kRepeatTickMs = 10;
    // outline shapes (button strips)
    static constexpr int kSquareRight = 2;
    static constexpr int kSquareLeft = 3;

    CQMButton(CQMWindow* parent, const CQMRect& rect, int commandId);
    ~CQMButton() override;

    // The window that receives the button's commands (the parent unless set).
    void SetOwner(CQMWindow* owner) { m_pOwner = owner; }
    CQMWindow* GetOwner() const { return m_pOwner; }
    // The flat look of bar buttons: no frame, grey back, flag kFlatButton.
    void MakeFlat();
    int GetCommandId() const { return m_nCommandId; }
    void SetCommandId(int id) { m_nCommandId = id; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    void SetFlags(std::uint32_t flags) { m_dwFlags = flags; }
    // kNoCommand for none.
    void SetCommands(int pressId, int releaseId);
    void SetAutoRepeat(int on) { m_bAutoRepeat = on; }
    void SetRepeatRate(int startMs, int fastestMs, int speedUpDelayMs, int speedUpTimeMs);
    // An empty name gives no sound.
    void SetPressSound(const CQMString& name);
    void SetReleaseSound(const CQMString& name);
    static void PlayClickSound();
    void SetBlinking(int on);
    int IsBlinking() const { return m_bBlinking; }
    void StopAnimation();
    int IsPressed() const { return m_bPressed; }
    int GetUserValue() const { return m_nUserValue; }
    void SetUserValue(int value) { m_nUserValue = value; }
    int GetHighlightLevel() const { return m_nHighlight; }
    // Transport symbols 1..27 (22 excepted) name icons; any other number clears the icon.
    void SetSymbol(int n);
    // 22 sets the named icon; any other n is a transport symbol.
    void SetSymbolOrIcon(int n, const CQMString& name);
    // An icon the cache dropped since is fetched anew.
    CIcon* GetIcon();
    const CQMString& GetIconName() const { return m_strIconName; }
    void ClearIcon();
    void WaitForIcon();
    int GetLayoutCode() const { return m_nLayoutCode; }
    void SetIconOffset(int xPercent, int yPercent);
    int GetOutlineShape() const { return m_nOutlineShape; }
    void SetOutlineShape(int shape) { m_nOutlineShape = shape; }
    CPressGlow* GetPressGlow() const { return m_pPressGlow.get(); }

    // The hint shown above the button while its hold-to-activate glow runs.
    CQMString m_strGlowText;

    CQMRect GetInnerRect() const override;
    void NotifyChildren() override;
    int HitTest(int x, int y) const override;
    void Draw(CQMDC* dc) override;
    int DeferPaint() override;
    int DrawCached(CQMDC* dc, COLORREF colour) override;
    int OnPenMove(int x, int y, int keyState) override;
    CQMWindow* FindWindowAt(int x, int y) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnCommand(int id, int fromChild) override;
    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;
    int OnIdle(int busy) override;

    virtual void StartPressHighlight();
    virtual void FadeHighlight();
    virtual COLORREF GetButtonFaceColor() const { return GetFaceColor(); }
    // The layout rectangles (qmbuttonlayout.cpp).
    virtual CQMRect GetFrameInnerRect() const;
    virtual CQMRect GetIconRect() const;
    virtual COLORREF GetPressedTextColor() const;
    virtual COLORREF GetGreyedTextColor() const;
    // Ends a press without command or sound.
    virtual void ReleaseQuietly();
    // Sends the click command as a completed press would.
    virtual void Click();
    // A layout code below 0 keeps the current one.
    virtual void SetIcon(const CQMString& name, int layoutCode);

protected:
    void PlaySound(CThemeSound* sound);
    // Replaces the running highlight motion.
    void StartHighlightMotion(int from, int to, std::uint32_t duration);
    void DeleteHighlightMotion();
    int HighlightStep();
    // The auto-repeat step: how many repeats are due now, 0 for none.
    int RepeatCount();
    void ReleaseGlow();
    void DeleteGlow();
    // The frame and icon rectangles of the layout code: text and icon together.
    void LayoutContent(CQMRect* iconRect, CQMRect* textRect) const;

    CQMWindow* m_pOwner;
    std::uint32_t m_dwFlags = 0;
    int m_bPressed = 0;
    int m_bPenInside = 0;
    int m_nPressCommand = kNoCommand;
    int m_nReleaseCommand = kNoCommand;
    int m_nCommandId;
    int m_bBlinking = 0;
    int m_bAutoRepeat = 0;
    std::uint32_t m_dwLastRepeatTick;
    std::uint32_t m_dwRepeatStartTick;
    std::uint16_t m_wStartInterval = 500;
    std::uint16_t m_wFastestInterval = 500;
    std::uint16_t m_wSpeedUpDelay = 500;
    std::uint16_t m_wSpeedUpTime = 0;
    std::uint16_t m_wCurrentInterval = 500;
    CThemeSound* m_pPressSound = nullptr;    // the theme's
    CThemeSound* m_pReleaseSound = nullptr;  // the theme's
    std::uint32_t m_dwLastReleaseTick;
    std::uint32_t m_dwLastPressTick;
    int m_nUserValue = 0;
    CIcon* m_pIcon = nullptr;  // owned only with m_bIconOwned; else the icon cache's
    int m_bIconOwned = 0;
    CQMString m_strIconName;
    std::int16_t m_nIconOffsetX = 0;
    std::int16_t m_nIconOffsetY = 0;
    std::uint8_t m_nLayoutCode = 1;
    int m_nOutlineShape = -1;
    std::unique_ptr<CPressGlow> m_pPressGlow;
    int m_nHighlight = 0;
    std::unique_ptr<CNavLinear> m_pHighlightMotion;
};
