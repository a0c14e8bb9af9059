#pragma once
#include <cstdint>

#include "brevant/ui/popupwnd.h"

class CEntryFieldWnd;
class CListTextItem;
class CListWnd;

// A popup that edits one line of text with the on-screen keyboard: an accepted edit goes to the
// text target and the command window sends the command; Escape in the field, the cancel button,
// the time-out or a tap outside close it without either.
class CTextEntryPopup : public CPopupWnd {
public:
    static constexpr int kCommandDone = 6000;
    static constexpr int kCommandCancel = 11040;
    static constexpr int kKeyboardHeight = 250;
    static constexpr int kFieldWidth = 400;
    // result
    static constexpr int kEditing = 0;
    static constexpr int kAccepted = 1;
    static constexpr int kCancelled = 2;

    CTextEntryPopup(CQMWindow* parent, const CQMRect& rect, const CQMString& title, CListTextItem* target,
                    int commandId, CQMWindow* commandWindow);

    void BeginEdit();
    // 0: none.
    void SetTimeout(std::uint32_t ms) { m_dwTimeout = ms; }
    CEntryFieldWnd* GetEntryField() const { return m_pField; }
    int GetResult() const { return m_nResult; }

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

private:
    int m_nCommandId;
    CListTextItem* m_pTarget;
    CEntryFieldWnd* m_pField = nullptr;
    CQMWindow* m_pCommandWindow;
    int m_nResult = kEditing;
    std::uint32_t m_dwTimeout = 0;
    std::uint32_t m_dwCreated;
};

// Opens a text-entry popup renaming the list's selected item, below it and as wide as the
// screen; false without a selection.
bool OpenRenamePopup(CListWnd* list, int commandId, CQMWindow* commandWindow);
