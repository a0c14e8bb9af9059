/*
 * Shows one intercom target and turns the Call button's selected state into the mode of the row's
 * link. The link reports back through OnLinkEvent, which colours and fills the meter. It makes
 * progress through the window's idle calls, so OnIdle has to keep reaching the row. Ending a call,
 * by the button or by Reset, also sends an idle report to blank the meter.
 */
#include "brevant/pages/messaging/intercomrow.h"

#include "brevant/pages/messaging/intercomlist.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kNameFontMetric = 4;
constexpr int kCentred = 18;
constexpr COLORREF kTalkingColor = 0x0000AF;
constexpr COLORREF kListeningColor = 0xFF0000;
constexpr COLORREF kIdleSecondColor = 0xFFFFFF;

}  // namespace

CIntercomRow::CIntercomRow(CIntercomList* list, const CQMRect& rect, int target, const CQMString& name)
    : CQMWindow(list, rect, kKindPlain),
      m_pList(list),
      m_pLink(std::make_unique<CIntercomLink>(this, target)),
      m_nTargetId(target) {
    CQMRect client = GetClientRect();
    CQMRect buttons = client.CreateSplitRight(kButtonsWidth);
    client.width -= buttons.width;
    const CQMRect callCell = buttons.CreateXSection(0, 2, 0);
    m_pCall = AddPushButton(callCell, CQMString("Call", "Messaging"), kCallCommand);
    CQMRect meter = client.CreateSplitRight(client.width / 2);
    client.width -= meter.width;
    meter.CenterDownTo(meter.width, kMeterHeight);
    m_pMeter = new CBarGauge(this, meter, kMeterCells, 0, 0, 0, 3, 0);
    m_pMeter->SetAllColors(0, 0, 0, 0, 0, 0, 0, 0);
    AddChild(m_pMeter);
    CreateLabelEx(client, name, CTheme::CurrentMetric(kNameFontMetric), -1, kCentred, -1);
}

CIntercomRow::~CIntercomRow() = default;

void CIntercomRow::OnLinkEvent(int code, int level) {
    // A hidden or blocked row leaves its meter as it was, even for the idle report that Reset
    // sends.
    if (!IsShown() || (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) return;
    COLORREF colour = 0;
    if (code == 1 || code == 2) colour = kTalkingColor;
    if (code == CIntercomLink::kReportListening) colour = kListeningColor;
    const COLORREF second = code == CIntercomLink::kReportIdle ? kIdleSecondColor : colour;
    m_pMeter->SetAllColors(colour, colour, colour, colour, second, second, second, second);
    // The division drops the fraction: a level of 50 gives 800 / 100 = 8, and 6 gives 0.
    m_pMeter->SetLevel(level * 16 / 100);
}

void CIntercomRow::Reset() {
    m_pCall->SetSelected(0, 0, 1);
    m_pLink->SetMode(0, 0);
    OnLinkEvent(CIntercomLink::kReportIdle, 0);
}

int CIntercomRow::OnIdle(int busy) {
    const int idle = CQMWindow::OnIdle(busy);
    // The base class's idle result is handed to the link, and any nonzero answer from the link
    // becomes 1.
    return m_pLink->Service(idle) != 0;
}

CQMWindow* CIntercomRow::SendCommand(int id) {
    if (id != kCallCommand) return this;
    if (m_pCall->IsSelected()) {
        // The other rows end their calls before this link starts its own.
        m_pList->ResetOtherRows(this);
        m_pLink->SetMode(1, 0);
    } else {
        m_pLink->SetMode(0, 0);
        OnLinkEvent(CIntercomLink::kReportIdle, 0);
    }
    return this;
}
