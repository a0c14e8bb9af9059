/*
 * Switches one mailbox between its message list and the view of a single message, and reports
 * reading, marking and deleting to the controller. Commands end in HandleCommand, which takes the
 * message from the list's selection, sends an action record and opens or closes the view. m_pView
 * is the state switch: while it is set, the list panel is outside the window tree and belongs to
 * the page, and closing the view puts it back. Both switches take a picture before and after the
 * tree changes and animate between the two.
 */
#include "brevant/pages/email/emailpage.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/pages/email/messagelist.h"
#include "brevant/pages/email/messagelistpanel.h"
#include "brevant/pages/email/messageview.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/flatbutton.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollpanel.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kIconLeftThird = 0x20;
constexpr std::uint32_t kPanelFaceStyle = 0xD0;
constexpr int kButtonGap = 1;
constexpr int kSlideOpen = 2;
constexpr int kSlideClose = CRRegionWnd::kFlipRight;

struct ButtonFace {
    int command;
    const char* icon;
    const char* key;
    const char* section;
};
// LabelButton searches this table by command; a command without a row here leaves its button as it
// was.
constexpr ButtonFace kFaces[] = {
    {CEmailPage::kCmdRead, "MAIN\\96PT\\SIDEBAR\\READ MSSG", "Read", "Messaging Email"},
    {CEmailPage::kCmdMark, "MAIN\\96PT\\SIDEBAR\\MARK MSSG", "Mark", "Messaging"},
    {CEmailPage::kCmdDelete, "MAIN\\96PT\\SIDEBAR\\DELETE MSSG", "Delete", "Messaging"},
};

}  // namespace

CEmailPage::CEmailPage(CQMWindow* parent, const CQMRect& rect, int fontSize, int mailbox, int layout)
    : CQMWindow(parent, rect, parent ? parent->GetKind() : kKindPlain), m_nMailbox(mailbox), m_nLayout(layout) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetBackColor());
    SetFontSize(fontSize);
    CQMRect r = GetClientRect();
    if (layout == kInMessaging) {
        // Must come before the list panel is built: it cuts the button strip off r, so the list
        // gets only what remains, and the panel's UpdateButtons fetches these buttons from the
        // page.
        BuildButtonPanel(r);
        m_pListPanel = new CMessageListPanel(this, r, this, mailbox, layout);
        AddChild(m_pListPanel);
    } else {
        m_pContainer = new CRRegionWnd(this, r, CRRegionWnd::kStyleAll);
        AddChild(m_pContainer);
        m_pListPanel = new CMessageListPanel(m_pContainer, m_pContainer->GetContentRect(), this, mailbox, layout);
        m_pContainer->AddChild(m_pListPanel);
    }
    // Nothing is selected yet, so this starts the buttons out disabled, without a redraw.
    m_pListPanel->UpdateButtons(0);
}

CEmailPage::~CEmailPage() {
    // While a view is open the list panel is out of the tree.
    if (m_pView) delete m_pListPanel;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CEmailPage::BuildButtonPanel(CQMRect& r) {
    m_pButtonPanel = new CScrollPanel(this, r.BreakOffBottom(CTopBar::Height(), 0), CScrollPanel::kHorizontal);
    AddChild(m_pButtonPanel);
    CQMRect band = m_pButtonPanel->GetClientRect();
    // Read takes the right end of the strip; Mark and then Delete are cut from the left, so the
    // space left over lies between Delete and Read.
    const CQMRect read = band.BreakOffRight(kPanelButtonWidth, kButtonGap);
    const CQMRect mark = band.BreakOffLeft(kPanelButtonWidth, kButtonGap);
    const CQMRect remove = band.BreakOffLeft(kPanelButtonWidth, kButtonGap);
    m_pRead = m_pButtonPanel->AddFlatButton(read, 0, CQMString(), CQMString(), 0, this);
    m_pMark = m_pButtonPanel->AddFlat3DButton(mark, 0, CQMString(), CQMString(), 0, this);
    m_pDelete = m_pButtonPanel->AddFlat3DButton(remove, 0, CQMString(), CQMString(), 0, this);
    m_pRead->SetCommandId(kCmdRead);
    m_pMark->SetCommandId(kCmdMark);
    m_pDelete->SetCommandId(kCmdDelete);
    for (CQM3DButton* button : {static_cast<CQM3DButton*>(m_pRead), m_pMark, m_pDelete})
        LabelButton(button, button->GetCommandId(), kInMessaging);
    m_pButtonPanel->SetLeftEdge(m_pDelete);
    m_pButtonPanel->SetRightEdge(m_pRead);
}

void CEmailPage::LabelButton(CQM3DButton* button, int command, int layout) {
    if (!button) return;
    for (const ButtonFace& face : kFaces) {
        if (face.command != command) continue;
        // The stand-alone band calls this with the default layout and so does not get these style
        // bits.
        if (layout == kInMessaging) button->SetStyle(kPanelFaceStyle, 1);
        button->SetIcon(CQMString(face.icon), kIconLeftThird);
        button->SetText(CQMString(face.key, face.section), 0, 0);
    }
}

CMessageList* CEmailPage::GetList() const { return m_pListPanel ? m_pListPanel->GetList() : nullptr; }

CQMWindow* CEmailPage::SendCommand(int id) {
    HandleCommand(id);
    return this;
}

// Works on the row selected at the time of the call. With no selected row and no open view, none
// of the commands does anything.
void CEmailPage::HandleCommand(int id) {
    CMessageList* list = GetList();
    const CMessageItem* item = list ? list->GetSelectedMessage() : nullptr;
    switch (id) {
        // Read and Back are one toggle: either closes an open view, and otherwise either opens the
        // selected message.
        case kCmdRead:
        case kCmdBack:
            if (m_pView) {
                CloseView();
            } else if (item) {
                // Sent only for unread messages, so opening a read one again causes no traffic.
                // The row's own flag stays 0 until a new list reply arrives.
                if (item->IsUnread()) SendAction(*item, kActionMarkRead);
                OpenView(*item);
            }
            break;
        case kCmdMark:
        case kCmdDelete:
            if (m_pView) {
                // This close does not come from a tap on Read, so the button's selected state has
                // to be cleared here.
                if (m_pRead && m_nLayout == kInMessaging) m_pRead->SetSelected(0, 0, 0);
                SendCommand(kCmdBack);
            }
            // Looked up again because closing the view puts the list panel back, and the action
            // must go to the row that is selected now.
            item = list ? list->GetSelectedMessage() : nullptr;
            if (!item) break;
            if (id == kCmdDelete)
                SendAction(*item, kActionDelete);
            else
                SendAction(*item, item->GetReadFlag() == 1 ? kActionMarkUnread : kActionMarkRead);
            break;
        default: break;
    }
}

void CEmailPage::SendAction(const CMessageItem& item, int action) {
    CQMServer* server = GetServer();
    if (!server) return;
    // The fields go out in a fixed order: mailbox, item id, action. Deleting item 3 of mailbox 7
    // sends 7, 3, 2. Without a server the action is dropped.
    CQMMSG record(ID(), kMsgAction);
    record.PutInt(m_nMailbox);
    record.PutInt(item.GetItemId());
    record.PutInt(action);
    server->Send(&record);
}

CQMRect CEmailPage::GetSelectedRowRect() const {
    CMessageList* list = GetList();
    if (!list || list->GetSelectedIndex() < 0) return {0, 0, 0, 0};
    CQMRect row = list->GetItemRectAt(list->GetSelectedIndex());
    // Moves the row from list to panel coordinates: a row at y 60 in a list placed at y 40 gives y
    // 100.
    row.Translate(list->GetLeft(), list->GetTop());
    return row;
}

CQMRect CEmailPage::SelectedRowOnScreen() const {
    CQMRect row = GetSelectedRowRect();
    if (m_pListPanel) row.Translate(m_pListPanel->ToScreenX(0), m_pListPanel->ToScreenY(0));
    return row;
}

std::unique_ptr<CDIBDC> CEmailPage::CaptureListPanel() {
    // The cast also yields null when there is no main window; the panel then renders itself.
    if (auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd)) return main->CaptureWindow(m_pListPanel);
    return m_pListPanel->RenderToImage(2);
}

void CEmailPage::OpenView(const CMessageItem& item) {
    if (m_nLayout == kInMessaging) {
        // The picture and the row position must be taken while the list panel is still in the
        // tree, since the screen position depends on its parents.
        std::unique_ptr<CDIBDC> from = CaptureListPanel();
        const CQMRect row = SelectedRowOnScreen();
        CQMRect place = GetClientRect();
        place.BreakOffBottom(m_pButtonPanel->GetHeight(), 0);
        m_pView = new CMessageView(this, place, this, item, kInMessaging);
        // Keeps the view hidden while it is already a child but still waiting for its body, so the
        // list stays in place until the switch.
        m_pView->SetShownFlag(0);
        AddChild(m_pView);
        // Comes before the rendering below, so that the picture the animation ends on is taken
        // after the wait.
        m_pView->WaitForBody();
        RemoveChild(m_pListPanel);
        m_pView->Show(1, 1);
        std::unique_ptr<CDIBDC> to = m_pView->RenderToImage(2);
        CScrollPanel::StretchUncover(from.get(), to.get(), 0, m_pView->GetScreenRect(), row, m_pButtonPanel);
    } else {
        std::unique_ptr<CDIBDC> before = m_pContainer->CreateSnapshot(CRRegionWnd::kSnapshotClientFirst);
        m_pView = new CMessageView(m_pContainer, m_pContainer->GetContentRect(), this, item, kStandAlone);
        m_pContainer->RemoveChild(m_pListPanel);
        m_pContainer->AddChild(m_pView);
        std::unique_ptr<CDIBDC> after = m_pContainer->CreateSnapshot(CRRegionWnd::kSnapshotClientFirst);
        m_pContainer->AnimateFlip(before.get(), after.get(), kSlideOpen, this);
    }
    // The panel is kept, not deleted, so rows, selection and scroll position survive until
    // CloseView.
    m_pListPanel->Show(0, 1);
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pView);
}

void CEmailPage::CloseView() {
    CMessageView* view = m_pView;
    CQMWindow* holder = view->GetParent();
    if (m_nLayout == kInMessaging) {
        std::unique_ptr<CDIBDC> from = view->RenderToImage(2);
        const CQMRect place = view->GetScreenRect();
        holder->RemoveChild(view);
        // Cleared as soon as the list panel is about to return to the tree; the destructor deletes
        // the panel itself only while m_pView is set.
        m_pView = nullptr;
        AddChild(m_pListPanel);
        // OpenView hid the panel; it now takes the page's own visibility, so it stays hidden if
        // the page is hidden.
        m_pListPanel->Show(IsShown(), 1);
        m_pListPanel->UpdateButtons(1);
        std::unique_ptr<CDIBDC> to = CaptureListPanel();
        CScrollPanel::StretchUncover(from.get(), to.get(), 1, place, SelectedRowOnScreen(), m_pButtonPanel);
    } else {
        std::unique_ptr<CDIBDC> before = m_pContainer->CreateSnapshot(CRRegionWnd::kSnapshotClientFirst);
        holder->RemoveChild(view);
        m_pView = nullptr;
        m_pContainer->AddChild(m_pListPanel);
        m_pListPanel->Show(IsShown(), 1);
        m_pListPanel->UpdateButtons(0);
        std::unique_ptr<CDIBDC> after = m_pContainer->CreateSnapshot(CRRegionWnd::kSnapshotClientFirst);
        m_pContainer->AnimateFlip(before.get(), after.get(), kSlideClose, this);
    }
    // RemoveChild took the view out of the tree, so nothing else deletes it. The animation needs
    // only the pictures, which are already taken.
    delete view;
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pListPanel);
}

CQMRect CEmailPage::PlaceCountBox(CQMWindow* parent, const CQMRect& rect) {
    CQMRect rest = rect;
    const CQMRect place = rest.BreakOffRight(kCountBoxWidth, 0);
    // The strip is cut off even without a parent: from a rect 600 wide the caller gets 450 back in
    // both cases.
    if (!parent) return rest;
    m_pCountBox = new CMessageCountBox(parent, place);
    parent->AddChild(m_pCountBox);
    UpdateCounts(m_pCountBox);
    return rest;
}

void CEmailPage::UpdateCounts(CMessageCountListener* listener) {
    CMessageList* list = GetList();
    if (!list) return;
    // The second number is the read messages: 12 rows with 5 unread give 5 and 7.
    CMessageCountWnd::SetCounts(listener, list->GetUnreadCount(), list->GetCount() - list->GetUnreadCount(), 0);
}
