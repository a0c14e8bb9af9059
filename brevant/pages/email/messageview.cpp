#include "brevant/pages/email/messageview.h"

#include <algorithm>

#include "brevant/pages/email/emailpage.h"
#include "brevant/pages/email/messageitem.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kInnerMarginMetric = 38;
constexpr int kBackWidth = 100;
constexpr int kBackHeight = 50;
constexpr int kIconLeftThird = 0x20;
// No button operation reads this face style bit; the page's buttons carry it all the same.
constexpr std::uint32_t kBandFaceStyle = 0x4;
constexpr std::uint32_t kEmbeddedBodyStyle = 0x20010;
constexpr int kEmbeddedMaxMargin = 4;

}  // namespace

CMessageView::CMessageView(CQMWindow* parent, const CQMRect& rect, CEmailPage* page, const CMessageItem& item,
                           int layout)
    : CQMWindow(parent, rect, kKindPlain),
      m_pPage(page),
      m_nLayout(layout),
      m_nItemId(item.GetItemId()),
      m_nFont(page ? page->GetFontSize() : 0) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    SetFontSize(m_nFont);
    CQMRect body = GetClientRect();
    if (layout == CEmailPage::kStandAlone) {
        MakeHeader(body, item);
        body.BreakOffTop(kHeaderHeight, 0);
    }
    m_pBody = new CFlatListWnd(this, body);
    m_pBody->SetEdgeWidth(0);
    m_pBody->SetTitleBandHeight(CTheme::CurrentMetric(kInnerMarginMetric));
    m_pBody->SetCornerRadius(m_nScrollBarWidth / 2 - 1);
    if (layout != CEmailPage::kStandAlone) {
        m_pBody->SetListStyle(0xFFFFFFFFu, 0);
        m_pBody->SetListStyle(kEmbeddedBodyStyle, 1);
        m_pBody->SetTitleBandHeight(std::min(m_pBody->GetTitleBandHeight(), kEmbeddedMaxMargin));
    }
    AddChild(m_pBody);

    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        CQMMSG request(ID(), kMsgBodyRequest);
        request.PutInt(page ? page->GetMailbox() : 0);
        request.PutInt(m_nItemId);
        server->Send(&request);
    }
    CQMRect spinner = body;
    spinner.CenterDownTo(kSpinnerSize, kSpinnerSize);
    m_pSpinner = std::make_unique<CBusySpinner>(spinner, this, 0);
}

CMessageView::~CMessageView() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    m_pSpinner.reset();
}

void CMessageView::MakeHeader(CQMRect& r, const CMessageItem& item) {
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect column = r.BreakOffLeft(gap + kBackWidth, gap);
    CQMRect back = column.BreakOffTop(kHeaderHeight, 0);
    back.CenterDownTo(kBackWidth, kBackHeight);
    m_pBack = new CQM3DButton(this, back, CEmailPage::kCmdBack);
    m_pBack->SetIcon(CQMString(kBackIcon), kIconLeftThird);
    m_pBack->SetText(CQMString("Back", "Menu"), 0, 0);
    m_pBack->SetStyle(kBandFaceStyle, 1);
    AddChild(m_pBack);
    CQMRect lines = r;
    const CQMString texts[3] = {item.GetSender(), item.GetDateText(), item.GetSubject()};
    for (int i = 0; i < 3; ++i) m_pHeader[i] = CreateLabel(lines.BreakOffTop(m_nFont, 0), texts[i], m_nFont);
}

void CMessageView::WaitForBody() {
    CQMServer* server = GetServer();
    if (!server) return;
    const std::uint32_t start = platform::TickCount();
    while (TicksSince(start) < kBodyWaitMs && m_pSpinner) {
        server->ProcessMessages(nullptr, ID(), kPumpMs);
        if (OnIdle(0) && g_pMainWnd) g_pMainWnd->UpdateScreen();
    }
}

int CMessageView::OnIdle(int busy) {
    if (m_pSpinner && m_pSpinner->Step()) return 1;
    return CQMWindow::OnIdle(busy);
}

void CMessageView::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgBody || !m_pBody) return;
    const std::vector<CMessageBodyPart> parts = ReadMessageBody(*record);
    // A body sent again replaces the one shown.
    m_pBody->RemoveAllChildren();
    if (LayoutBody(parts)) return;
    // Too tall: all of it again, beside a scroll bar.
    m_pBody->RemoveAllChildren();
    m_pBody->CreateScrollBar(nullptr, 0);
    LayoutBody(parts);
}
