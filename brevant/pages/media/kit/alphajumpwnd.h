#pragma once
#include "brevant/pages/media/kit/letterindexwnd.h"

class CAlphaJumpPopup;
class CQM3DButton;

// The narrow control beside the long library lists: Up and Down page the list, "A-Z" opens the
// full-width letter strip (CAlphaJumpPopup) to jump by initial. It draws nothing itself.
class CAlphaJumpWnd : public CLetterIndexWnd {
public:
    static constexpr int kCommandUp = 1000;
    static constexpr int kCommandDown = 1001;
    static constexpr int kCommandOpen = 1002;
    static constexpr int kCommandPopupClosed = 100000;

    CAlphaJumpWnd(CQMWindow* parent, CListWnd* list, const CQMRect& rect, int data);
    ~CAlphaJumpWnd() override;

    void Draw(CQMDC* dc) override { CQMWindow::Draw(dc); }
    int OnPenMove(int x, int y, int keyState) override { return CQMWindow::OnPenMove(x, y, keyState); }
    int OnPenDown(int x, int y, int keyState) override { return CQMWindow::OnPenDown(x, y, keyState); }
    int OnPenUp(int x, int y, int keyState) override { return CQMWindow::OnPenUp(x, y, keyState); }
    int OnIdle(int busy) override { return CQMWindow::OnIdle(busy); }
    void OnVisibleRange(int, int) override {}
    CQMWindow* SendCommand(int id) override;

    CQM3DButton* GetUpButton() const { return m_pUp; }
    CQM3DButton* GetJumpButton() const { return m_pJump; }
    CQM3DButton* GetDownButton() const { return m_pDown; }
    CAlphaJumpPopup* GetPopup() const { return m_pPopup; }

private:
    void OpenPopup();

    CQM3DButton* m_pUp = nullptr;
    CQM3DButton* m_pJump = nullptr;
    CQM3DButton* m_pDown = nullptr;
    CAlphaJumpPopup* m_pPopup = nullptr;
};
