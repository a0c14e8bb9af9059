#pragma once
#include "brevant/ui/qmwindow.h"

class CEmailPage;
class CMessageCountWnd;
class CMessageList;
class CQM3DButton;
class CQMPushButton;

// The list side of the e-mail page: the message list and, stand-alone (layout 0), a band above
// it with the new and old counts and the Read, Mark and Delete buttons. A chosen row, a second
// tap and every refill update the buttons.
class CMessageListPanel : public CQMWindow {
public:
    static constexpr int kBandHeight = 70;
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 50;

    CMessageListPanel(CQMWindow* parent, const CQMRect& rect, CEmailPage* page, int mailbox, int layout);
    ~CMessageListPanel() override;

    CQMWindow* SendCommand(int id) override;
    // Read and Delete with a selected row, Mark when that row is read; else all off.
    void UpdateButtons(int redraw);

    CEmailPage* GetEmailPage() const { return m_pPage; }
    CMessageList* GetList() const { return m_pList; }
    CMessageCountWnd* GetCountWnd() const { return m_pCounts; }
    CQMPushButton* GetReadButton() const { return m_pRead; }
    CQM3DButton* GetMarkButton() const { return m_pMark; }
    CQM3DButton* GetDeleteButton() const { return m_pDelete; }

private:
    int m_nLayout;
    CEmailPage* m_pPage;
    CMessageList* m_pList = nullptr;  // children
    CMessageCountWnd* m_pCounts = nullptr;
    CQMPushButton* m_pRead = nullptr;
    CQM3DButton* m_pMark = nullptr;
    CQM3DButton* m_pDelete = nullptr;
};
