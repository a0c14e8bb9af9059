#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CMessageCountBox;
class CMessageCountListener;
class CMessageItem;
class CMessageList;
class CMessageListPanel;
class CMessageView;
class CQM3DButton;
class CQMPushButton;
class CRRegionWnd;
class CScrollPanel;

// The e-mail reader of one mailbox: the message list with Read, Mark and Delete and the new and
// old counts, and the message view that takes the list's place while a message is read. Stand-
// alone (layout 0, layout controls 166 and 167) the buttons sit in a band over the list and the
// view slides in; inside the messaging page (layout 1) they sit in a panel along the bottom, the
// messaging page places the count box, and the view zooms out of the selected row. The page only
// tells the controller what the user did (9966); the list shows the outcome when it is fetched
// again.
class CEmailPage : public CQMWindow, public CMessageSink {
public:
    static constexpr int kStandAlone = 0;
    static constexpr int kInMessaging = 1;
    static constexpr int kCmdRead = 1000;
    static constexpr int kCmdMark = 1001;
    static constexpr int kCmdDelete = 1002;
    static constexpr int kCmdRowChosen = 1004;
    static constexpr int kCmdSecondTap = 1005;
    static constexpr int kCmdBack = 1006;
    static constexpr std::int16_t kMsgAction = 9966;
    static constexpr int kActionMarkUnread = 0;
    static constexpr int kActionMarkRead = 1;
    static constexpr int kActionDelete = 2;
    static constexpr int kCountBoxWidth = 150;
    static constexpr int kPanelButtonWidth = 100;

    CEmailPage(CQMWindow* parent, const CQMRect& rect, int fontSize, int mailbox, int layout);
    ~CEmailPage() override;

    // Every command ends here: none goes further up.
    CQMWindow* SendCommand(int id) override;
    void HandleCommand(int id);

    // The count box in the rightmost 150 pixels of rect, a child of parent; the rest of rect.
    CQMRect PlaceCountBox(CQMWindow* parent, const CQMRect& rect);
    void DetachCountBox() { m_pCountBox = nullptr; }
    // In the list panel's coordinates; empty without a selected row.
    CQMRect GetSelectedRowRect() const;
    void UpdateCounts(CMessageCountListener* listener);
    // Icon and text by command; in layout 1 the face style bits 0xD0 first.
    static void LabelButton(CQM3DButton* button, int command, int layout = kStandAlone);

    int GetMailbox() const { return m_nMailbox; }
    int GetLayout() const { return m_nLayout; }
    CMessageListPanel* GetListPanel() const { return m_pListPanel; }
    CMessageList* GetList() const;
    CMessageView* GetMessageView() const { return m_pView; }
    CMessageCountBox* GetCountBox() const { return m_pCountBox; }
    CRRegionWnd* GetContainer() const { return m_pContainer; }
    CScrollPanel* GetButtonPanel() const { return m_pButtonPanel; }
    CQMPushButton* GetReadButton() const { return m_pRead; }
    CQM3DButton* GetMarkButton() const { return m_pMark; }
    CQM3DButton* GetDeleteButton() const { return m_pDelete; }

private:
    void BuildButtonPanel(CQMRect& r);
    void OpenView(const CMessageItem& item);
    void CloseView();
    void SendAction(const CMessageItem& item, int action);
    // The selected row in screen coordinates, while the list panel is in the tree.
    CQMRect SelectedRowOnScreen() const;
    std::unique_ptr<CDIBDC> CaptureListPanel();

    int m_nMailbox;
    int m_nLayout;
    CRRegionWnd* m_pContainer = nullptr;  // children, layout 0
    CScrollPanel* m_pButtonPanel = nullptr;  // layout 1
    CQMPushButton* m_pRead = nullptr;  // the button panel's
    CQM3DButton* m_pMark = nullptr;
    CQM3DButton* m_pDelete = nullptr;
    CMessageListPanel* m_pListPanel = nullptr;  // out of the tree while the view is open
    CMessageView* m_pView = nullptr;
    CMessageCountBox* m_pCountBox = nullptr;  // its parent's
};
