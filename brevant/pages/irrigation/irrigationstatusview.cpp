/*
 * Shows what the irrigation is doing and switches its mode. A timer sends a status request, the
 * reply comes back later through the server's sink list into OnMessage, and that one reply sets
 * the label, the selected mode button and the state of the manual zone window. A button press does
 * not wait for this: OnCommand sends the mode, selects its button and tells the manual zone window
 * at once, and a later status reply can correct the display.
 */
#include "brevant/pages/irrigation/irrigationstatusview.h"

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationstatus.h"
#include "brevant/pages/irrigation/manualzonewnd.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kBandHeight = 100;
constexpr int kStripWidth = 400;
constexpr int kStripHeight = 50;
constexpr int kPanelStyle = 4;
constexpr int kStatusFormat = 18;

}  // namespace

CIrrigationStatusView::CIrrigationStatusView(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {
    const int margin = CTheme::CurrentMetric(40);
    CQMRect client = GetClientRect();
    client.Inset(margin, margin);
    CQMRect band = client.BreakOffTop(kBandHeight, 0);
    // Taken out of the band's own height, the margin becomes the gap between the upper and the
    // lower region.
    band.BreakOffBottom(margin, 0);
    auto* panel = new CRRegionWnd(this, band, kPanelStyle);
    AddChild(panel);

    CQMRect inner = panel->GetInnerRect();
    CQMRect stripRect = inner.BreakOffRight(kStripWidth, 0);
    stripRect.BreakOffRight(CTheme::CurrentMetric(1), 0);
    // Centres the strip in the region: an inner height of 80 moves it down by (80 - 50) / 2 = 15.
    stripRect.y += (stripRect.height - kStripHeight) / 2;
    stripRect.height = kStripHeight;
    auto* strip = new CButtonStrip(panel, stripRect, 3, 0);
    panel->AddChild(strip);
    const CQMString none;
    m_pOff = strip->AddPushButton(0, 3, kCmdOff, none, 0, CQMString("Off", "Irrigation"));
    m_pManual = strip->AddPushButton(1, 3, kCmdManual, none, 0, CQMString("Manual", "Irrigation"));
    m_pRunProgram = strip->AddPushButton(2, 3, kCmdRunProgram, none, 0, CQMString("Run Program", "Irrigation"));

    m_pStatusLabel = new CTextLabel(panel, inner);
    m_pStatusLabel->SetFontSize(CTheme::CurrentMetric(4));
    m_pStatusLabel->SetTextFormat(kStatusFormat);
    panel->AddChild(m_pStatusLabel);

    auto* lower = new CRRegionWnd(this, client, kPanelStyle);
    AddChild(lower);
    m_pManualZones = new CManualZoneWnd(lower, lower->GetInnerRect());
    lower->AddChild(m_pManualZones);

    // Registered only now because OnMessage uses the label, the buttons and the manual zones
    // without a null check; the first request follows so that its reply finds a listener.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    RequestStatus();
    SetTimer(kPollMs);
}

CIrrigationStatusView::~CIrrigationStatusView() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CIrrigationStatusView::RequestStatus() {
    CQMMSG request(ID(), irrigation::kMsgStatus);
    SendToServer(request);
}

CQMPushButton* CIrrigationStatusView::GetModeButton(int command) const {
    switch (command) {
        case kCmdRunProgram: return m_pRunProgram;
        case kCmdManual: return m_pManual;
        case kCmdOff: return m_pOff;
        default: return nullptr;
    }
}

void CIrrigationStatusView::SelectModeButton(int command) {
    const int redraw = IsOnScreen();
    // The loop runs over the three known commands, so GetModeButton cannot return null here. A
    // negative command equals none of them, which deselects all three as well as disabling them.
    for (int own : {kCmdRunProgram, kCmdManual, kCmdOff}) {
        CQMPushButton* button = GetModeButton(own);
        button->SetSelected(own == command, 0, 0);
        button->SetSelfEnabled(command >= 0);
        button->Enable(command >= 0, 0);
        if (redraw) button->Invalidate();
    }
}

int CIrrigationStatusView::OnCommand(int id, int fromChild) {
    switch (id) {
        case kCmdRunProgram: {
            m_pManualZones->SetControllerState(irrigation::kRunProgram);
            CQMMSG record(0, irrigation::kMsgRunProgram);
            SendToServer(record);
            break;
        }
        case kCmdOff: {
            m_pManualZones->SetControllerState(irrigation::kOff);
            CQMMSG record(0, irrigation::kMsgOff);
            SendToServer(record);
            break;
        }
        case kCmdManual: {
            // The message that starts a single zone in CManualZoneWnd, here with zone 0 and 0
            // seconds.
            CQMMSG record = IntRecord(0, irrigation::kMsgManualRun, {0, 0});
            SendToServer(record);
            break;
        }
        default: return CQMWindow::OnCommand(id, fromChild);
    }
    SelectModeButton(id);
    if (id == kCmdManual) m_pManualZones->SetControllerState(irrigation::kManual);
    return 1;
}

void CIrrigationStatusView::OnMessage(CQMMSG* record) {
    if (record->MessageID() != irrigation::kMsgStatusReply) return;
    CIrrigationStatus status;
    // Without a readable state the label and buttons stay as they were until a later reply.
    if (!status.Read(record)) return;
    m_pStatusLabel->SetText(status.Text(), 0, IsOnScreen());

    switch (status.state) {
        case irrigation::kNotReady: SelectModeButton(-1); break;
        case irrigation::kOff: SelectModeButton(kCmdOff); break;
        case irrigation::kRunProgram: SelectModeButton(kCmdRunProgram); break;
        case irrigation::kManual: SelectModeButton(kCmdManual); break;
        // An unknown state leaves the buttons alone, yet it is still passed on below, where
        // anything but kManual locks the manual zones.
        default: break;
    }
    m_pManualZones->SetControllerState(status.state);
}
