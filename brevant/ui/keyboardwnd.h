#pragma once
#include <vector>

#include "brevant/ui/qmwindow.h"

class CKeyButton;
class CQMPushButton;

// The on-screen keyboard: five rows of keys (digits, three letter rows, space) with two shift
// keys, Backspace and Enter. A key press goes straight to the target window's character handler,
// not through the focus window; without a target nothing is typed. Each row can be translated
// in the dictionary ("KYBD ..." sections) and falls back to the US layout.
class CKeyboardWnd : public CQMWindow {
public:
    static constexpr int kFirstKeyCommand = 3000;
    static constexpr int kLastKeyCommand = 3099;
    static constexpr int kLeftShiftCommand = 3101;
    static constexpr int kRightShiftCommand = 3102;
    static constexpr int kBackspace = 8;
    static constexpr int kEnter = 13;
    static constexpr int kSpace = 32;
    static constexpr COLORREF kEnterTint = 0xFF0000;

    CKeyboardWnd(CQMWindow* parent, const CQMRect& rect, CQMWindow* target, const CQMString& enterCaption);

    void SetTarget(CQMWindow* target) { m_pTarget = target; }
    CQMWindow* GetTarget() const { return m_pTarget; }
    CQM3DButton* AddButton(const CQMRect& rect, int commandId);
    // n keys of equal width from the texts' characters, the last key taking what is left.
    void AddKeyRow(const CQMString& lower, const CQMString& upper, int n, const CQMRect& rect);
    CQMWindow* SendCommand(int id) override;

    int GetKeyCount() const { return static_cast<int>(m_keys.size()); }
    CKeyButton* GetKey(int i) const { return m_keys[static_cast<std::size_t>(i)]; }
    CQMPushButton* GetLeftShift() const { return m_pLeftShift; }
    CQMPushButton* GetRightShift() const { return m_pRightShift; }

private:
    void SetShift(bool shifted);
    bool IsShifted() const;

    CQMWindow* m_pTarget;
    std::vector<CKeyButton*> m_keys;  // children, in creation order
    CQMPushButton* m_pLeftShift = nullptr;
    CQMPushButton* m_pRightShift = nullptr;
};
