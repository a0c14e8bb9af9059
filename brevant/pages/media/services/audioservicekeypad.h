#pragma once
#include "brevant/ui/popupwnd.h"

class CAudioServiceItem;
class CEntryFieldWnd;

// The popup over a service row that asks for text (a search): the row's text as a label, an
// entry field (masked for codes and passwords) with the on-screen keyboard below it, and a close
// button. The typed text goes into the row; the page sends it with the row's open request.
class CAudioServiceKeypad : public CPopupWnd {
public:
    static constexpr int kFinishedCommand = 1004;
    static constexpr int kFieldCommand = 1005;
    static constexpr int kClearCommand = 1006;
    static constexpr int kCloseCommand = 11040;
    static constexpr int kIgnoredCommand = 32767;
    static constexpr int kKeyboardHeight = 250;
    static constexpr int kFieldMaxWidth = 400;

    CAudioServiceKeypad(CQMWindow* mainWnd, const CQMRect& rect, const CQMString& title, CQMWindow* page,
                        CAudioServiceItem* row);

    // The popup's place for a row at screen top y and of height h: the screen's width, the row
    // grown by 10 pixels each way with the keyboard below, moved up to end on the screen.
    static CQMRect PlaceFor(int y, int h, int screenWidth, int screenHeight);

    void BeginEdit();
    CEntryFieldWnd* GetEntryField() const { return m_pField; }
    CAudioServiceItem* GetRow() const { return m_pRow; }

    int OnPenDown(int x, int y, int keyState) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

private:
    CQMWindow* m_pPage;
    CAudioServiceItem* m_pRow;
    CEntryFieldWnd* m_pField = nullptr;
    bool m_bEntryFinished = false;
};
