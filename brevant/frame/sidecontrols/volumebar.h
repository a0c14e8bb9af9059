#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"

class CInfoPopup;
class CQM3DButton;
class CQMPushButton;

// The small volume control beside a page's content: down and up buttons (optionally a mute
// button), an accelerating repeat while one is held, a level popup over the top bar while the
// level changes, and the panel's volume keys. It tells its owner (the parent) of every change the
// user made by the owner's change command; the owner reports levels back with SetLevel.
class CVolumeBar : public CQMWindow {
public:
    static constexpr int kFlagMute = 0x1;
    static constexpr int kFlagSeparateButtons = 0x2;
    static constexpr int kCmdUpPressed = 8500;
    static constexpr int kCmdUpReleased = 8501;
    static constexpr int kCmdDownPressed = 8502;
    static constexpr int kCmdDownReleased = 8503;
    static constexpr int kCmdMute = 8504;
    static constexpr int kCmdPassOn = 8585;
    static constexpr int kCmdPopupClosed = 100000;
    static constexpr int kKeyVolumeUp = 1000;
    static constexpr int kKeyVolumeDown = 1001;
    static constexpr int kKeyStep = 5;
    static constexpr std::uint32_t kRepeatDelayMs = 100;
    static constexpr std::uint32_t kHoldGapMs = 500;
    static constexpr int kPopupKind = 2;
    static constexpr std::uint32_t kPopupFlags = 20;
    static constexpr std::uint32_t kPopupFadeDelayMs = 500;

    CVolumeBar(CQMWindow* parent, const CQMRect& rect, int changeCommand, int flags);
    ~CVolumeBar() override;

    // While a button is held the level is only kept, and applied at the release.
    void SetLevel(int level, int muted, int animate);
    int GetLevel() const { return m_nLevel; }
    int IsMuted() const;
    int GetHeldCommand() const { return m_nHeldCommand; }
    CQMPushButton* GetMuteButton() const { return m_pMuteButton; }
    CQM3DButton* GetUpButton() const { return m_pUpButton; }
    CQM3DButton* GetDownButton() const { return m_pDownButton; }
    CInfoPopup* GetLevelPopup() const { return m_pPopup; }

    // How far the level has moved after t ms of holding.
    static int Ramp(std::uint32_t t);

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnShow(int show, int force) override;

protected:
    // After every button step, before the owner is told.
    virtual void OnLevelChanged() {}
    void TellOwner() { CQMWindow::SendCommand(m_nChangeCommand); }

    CQMPushButton* m_pMuteButton = nullptr;

private:
    void BuildStrip(int flags);
    void BuildSeparateButtons(int flags);
    void Press(int command);
    void Release();
    // 1 when the pass moved the level.
    int RepeatStep();
    void ShowLevelPopup();

    CInfoPopup* m_pPopup = nullptr;
    int m_nChangeCommand;
    int m_nLevel = 0;
    int m_nHeldCommand = -1;
    int m_nDeferredLevel = -1;
    CQM3DButton* m_pUpButton = nullptr;
    CQM3DButton* m_pDownButton = nullptr;
    std::uint32_t m_dwLastStepTick = 0;
    std::uint32_t m_dwPressTick = 0;
    int m_nBaseLevel = 0;
    int m_bNewPress = 1;
};
