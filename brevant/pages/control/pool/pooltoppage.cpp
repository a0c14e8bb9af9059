/*
 * Turns status messages into model updates and shows the one pool view that fits the controller's
 * state. The constructor subscribes and asks for the status; from then on OnMessage passes records
 * to the model, the view or OnStatus. OnStatus and the side bar's command both change views
 * through ShowView, where index -1 stands for the connection view and other indices count the side
 * bar entries. The page deletes its old view itself, but neither owns nor deletes the model.
 */
#include "brevant/pages/control/pool/pooltoppage.h"

#include <bitset>
#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/poolviewwnd.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"

CPoolTopPage::CPoolTopPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CPoolModel* model)
    : CPageWnd(parent, rect, host), m_pModel(model) {
    m_nPageTypeId = kPageId;
    if (CQMServer* server = GetServer()) server->AddSink(this);
    Subscribe();
    RequestStatus();
    // With the index set to -1 beforehand, ShowView finds no change of index and opens the
    // connection view without a slide.
    if (!IsReady()) m_nCurrentIndex = -1;
    ShowView(m_nCurrentIndex);
}

CPoolTopPage::~CPoolTopPage() {
    Unsubscribe();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPoolTopPage::Subscribe() { SendInts(0, pool::kMsgSubscribe, {m_pModel->m_nControllerID, ID()}); }

void CPoolTopPage::Unsubscribe() { SendInts(0, pool::kMsgUnsubscribe, {m_pModel->m_nControllerID, ID()}); }

// The page's own id goes in as the first argument here, while the subscription messages carry it
// among their values.
void CPoolTopPage::RequestStatus() { SendInts(ID(), pool::kMsgStatusRequest, {m_pModel->m_nControllerID}); }

bool CPoolTopPage::IsReady() const { return m_pModel->IsOnline(); }

// The entries depend on the equipment and options, so an index has no fixed meaning: without
// "Pumps", index 1 can be "Settings". Callers must take the view id from the entry's value.
void CPoolTopPage::GetSideBarEntries(std::vector<CChoiceItem>& entries) const {
    const auto entry = [&](const char* text, int value, const char* icon) {
        entries.emplace_back(CQMString(text, "Pool"), value, CQMString(icon), kIconSize, 0, 0);
    };
    entry("Main", kMainView, "MAIN\\128PT\\SYS\\POOL_SPA");
    // One pump bit is not enough for the entry; two or more are needed.
    if (std::bitset<32>(m_pModel->m_dwEquipment & CPoolModel::kPumpBits).count() > 1)
        entry("Pumps", kPumpsView, "MAIN\\96PT\\SIDEBAR\\PUMPS");
    if (m_pModel->m_nOptions & CPoolModel::kScheduleOptions) entry("Settings", kSettingsView, "MAIN\\96PT\\SIDEBAR\\SETTINGS");
    if (m_pModel->m_nOptions & CPoolModel::kHistoryOption) entry("History", kHistoryView, "MAIN\\96PT\\SIDEBAR\\HISTORY");
}

CPoolViewWnd* CPoolTopPage::CreateView(int viewId) {
    CQMRect rect = GetClientRect();
    const int inset = CTheme::CurrentMetric(kViewInsetMetric);
    rect.Inset(inset, inset);
    return MakePoolView(viewId, this, rect, m_pModel);
}

void CPoolTopPage::ShowView(int index) {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    std::unique_ptr<CDIBDC> oldImage;
    if (m_pView) {
        // The old view has to be captured while it is still a child of the page; after the delete
        // there is nothing left to slide out.
        if (main) oldImage = main->CaptureWindow(this);
        RemoveChild(m_pView);
        delete m_pView;
        m_pView = nullptr;
    }
    int viewId = kConnectView;
    if (index != -1) {
        std::vector<CChoiceItem> entries;
        GetSideBarEntries(entries);
        // The list is built anew here, so an index past its end, for example 3 with only two
        // entries, opens the main view.
        viewId = index >= 0 && index < static_cast<int>(entries.size()) ? entries[index].m_nValue : kMainView;
    }
    m_pView = CreateView(viewId);
    if (!m_pView) {
        // Without a connection view the page still knows it left the side bar's views, so that
        // the next ready status brings them back.
        if (index == -1) m_nCurrentIndex = -1;
        return;
    }
    AddChild(m_pView);
    // Showing the same index again still rebuilds the view, but does not slide it.
    if (index == m_nCurrentIndex) return;
    std::unique_ptr<CDIBDC> newImage = m_pView->RenderToImage(0);
    // Because -1 is below the side bar indices, leaving the connection view slides forward (2) and
    // returning to it slides back (3).
    if (main && oldImage && newImage)
        main->SlidePageTransition(oldImage.get(), newImage.get(), m_pSideBar, index > m_nCurrentIndex ? 2 : 3);
    m_nCurrentIndex = index;
}

CQMWindow* CPoolTopPage::SendCommand(int id) {
    if (id != kCmdSideBar || !m_pSideBar) return this;
    // While a popup has content the view stays, and the bar's selection is put back to the view
    // that is really shown.
    if (g_pMainWnd && g_pMainWnd->GetPopupContent()) {
        m_pSideBar->Select(m_nCurrentIndex, 1);
        return this;
    }
    ShowView(m_pSideBar->GetSelectedIndex());
    return this;
}

CQMRect CPoolTopPage::AdjustRect(CQMWindow* frame, const CQMRect& rect) {
    if (!frame) return rect;
    std::vector<CChoiceItem> entries;
    GetSideBarEntries(entries);
    CQMRect rest = rect;
    // Three entries take 3 * 90 = 270 pixels off the right. The bar becomes a child of the frame,
    // not of the page, and DetachBar clears the page's pointer to it.
    m_pSideBar = new CSideBar(frame, this, rest.BreakOffRight(kEntryWidth * static_cast<int>(entries.size()), 0), kCmdSideBar);
    for (const CChoiceItem& entry : entries) m_pSideBar->AddButtonWithValue(entry.m_strText, entry.m_strSecondText, entry.m_nValue);
    m_pSideBar->Select(m_nCurrentIndex, 0);
    frame->AddChild(m_pSideBar);
    if (!IsReady()) m_pSideBar->Enable(0, 0);
    return rest;
}

void CPoolTopPage::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case pool::kMsgStatus:
        case pool::kMsgStatusReply: OnStatus(record); break;
        case pool::kMsgRunTimeChanged: {
            std::int32_t id = 0;
            std::int32_t minutes = 0;
            // The fields are read in the order they were sent, and a record that ends early
            // changes nothing.
            if (ReadInt(record, id) && ReadInt(record, minutes)) m_pModel->SetRunTime(m_pModel->FindCircuit(id), -1, minutes);
            break;
        }
        case pool::kMsgNotice: {
            std::int32_t a = 0, b = 0, n = 0;
            CQMString text;
            if (ReadInt(record, a) && ReadInt(record, b) && ReadInt(record, n) && record->GetString(text) && m_pView)
                m_pView->OnPoolNotice(text, a, b, n);
            break;
        }
        default: break;
    }
}

void CPoolTopPage::OnStatus(CQMMSG* record) {
    // The model is updated first, since IsReady answers from it. If view 2 is open when the
    // controller goes offline, 2 is remembered, the bar is disabled and -1 shown; the next ready
    // status enables the bar and reopens view 2. A page that opened offline goes to index 0, the
    // initial remembered value.
    m_pModel->ReadStatus(record);
    if (m_pView && IsReady()) m_pView->OnPoolStatus();
    if (!IsReady() && m_nCurrentIndex != -1) {
        m_nRememberedIndex = m_nCurrentIndex;
        SetSideBarReady(0, -1);
        ShowView(-1);
    } else if (IsReady() && m_nCurrentIndex == -1) {
        SetSideBarReady(1, m_nRememberedIndex);
        ShowView(m_nRememberedIndex);
    }
}

void CPoolTopPage::SetSideBarReady(int ready, int index) {
    // There is no bar until AdjustRect has made one with a frame, nor after DetachBar.
    if (!m_pSideBar) return;
    m_pSideBar->Select(index, 0);
    m_pSideBar->PaintNow(0);
    m_pSideBar->Enable(ready, 0);
}

void CPoolTopPage::OnConnectionChanged(int state) {
    // A nonzero state repeats the subscription and the status request, as the constructor does.
    if (!state) return;
    Subscribe();
    RequestStatus();
}
