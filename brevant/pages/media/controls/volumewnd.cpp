/*
 * Keeps a level bar and one controller level in step in both directions. User input reaches
 * OnCommand, which either sends the new value at once or leaves it pending, and OnIdle sends a
 * pending value after a rest. Records from the server reach OnMessage, which moves the bar unless
 * a user change is still pending. Both directions depend on m_bSendPending, so its timing also
 * decides which incoming levels are shown.
 */
#include "brevant/pages/media/controls/volumewnd.h"

#include <algorithm>

#include "brevant/pages/media/kit/levellist.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kBarMode = CSpinEditWnd::k3DButtons;
constexpr int kAnimationMs = 250;

void StyleButton(CQM3DButton* button, int command, const char* icon) {
    button->SetCommandId(command);
    button->SetIcon(CQMString(icon), 1);
    button->SetFontSize(button->GetHeight() * 75 / 100);
    button->SetAutoRepeat(1);
    button->SetRepeatRate(50, 20, 200, 500);
}

}  // namespace

CVolumeWnd::CVolumeWnd(CQMWindow* parent, const CQMRect& rect, int levelKey, const CQMString& caption, int fontSize,
                       COLORREF, COLORREF, int controlID)
    : CQMWindow(parent, rect, kKindPlain), m_nControlID(controlID), m_nLevelKey(levelKey),
      m_nLastRecord(platform::TickCount()) {
    SetText(caption, 0, 0);
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    if (CQMServer* server = GetServer()) {
        // The sink goes in before the request, so that an answer cannot come while nobody listens.
        server->AddSink(this);
        CQMMSG request(ID(), kMsgLevelRequest);
        request.PutInt(m_nControlID);
        server->Send(&request);
    }
    m_pBar = new CSpinEditWnd(this, {0, 0, m_width, m_height}, kBarCommand, 0, 100, CTheme::CurrentMetric(3),
                              CTheme::CurrentMetric(0), CTheme::CurrentMetric(1), kBarMode, 0, nullptr);
    m_pMinus = m_pBar->GetMinusButton();
    m_pPlus = m_pBar->GetPlusButton();
    if (m_pMinus) StyleButton(m_pMinus, kMinusCommand, "MAIN\\96PT\\TRANSPORT\\LIST_MINUS");
    if (m_pPlus) StyleButton(m_pPlus, kPlusCommand, "MAIN\\96PT\\TRANSPORT\\LIST_PLUS");
    if (fontSize > 0) m_pBar->SetFontSize(fontSize);
    m_pBar->SetText(caption, 0, 0);
    AddChild(m_pBar);
}

CVolumeWnd::~CVolumeWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CVolumeWnd::SetOpacity(int percent) {
    CQMWindow::SetOpacity(percent);
    for (CQMWindow* window : {static_cast<CQMWindow*>(m_pBar), static_cast<CQMWindow*>(m_pMinus),
                              static_cast<CQMWindow*>(m_pPlus)})
        if (window) window->SetOpacity(percent);
}

CQMWindow* CVolumeWnd::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

int CVolumeWnd::OnCommand(int id, int argument) {
    // A drag sends nothing here. Each move restarts the rest time, so moves at 0 and 200 ms give
    // one record, sent by the first idle call after 450 ms.
    if (id == kBarCommand) {
        m_nLastRecord = platform::TickCount();
        m_bSendPending = 1;
        return 1;
    }
    if ((id != kMinusCommand && id != kPlusCommand) || !m_pBar) return 1;
    const int step = id == kMinusCommand ? -argument : argument;
    // A bar without a level stands at -1; the clamp takes either button's first step from there to
    // 0.
    m_pBar->SetValue(std::clamp(m_pBar->GetValue() + step, 0, 100), 1, 0, kAnimationMs);
    const std::uint32_t now = platform::TickCount();
    // The else branch leaves m_nLastRecord alone, so time runs from the last record and not from
    // the last step. With steps at 0, 50 and 110 ms, the first and third are sent and the second
    // is left pending.
    if (TickDifference(now, m_nLastRecord) > kStepMs) {
        SendLevel(m_pBar->GetValue());
        m_nLastRecord = now;
    } else {
        m_bSendPending = 1;
    }
    return 1;
}

int CVolumeWnd::OnIdle(int busy) {
    if (m_bSendPending && m_pBar && TicksSince(m_nLastRecord) > kRestMs) {
        // Reads the bar now instead of a stored value, so several held steps end in one record
        // with the newest level.
        SendLevel(m_pBar->GetValue());
        m_bSendPending = 0;
    }
    return CQMWindow::OnIdle(busy);
}

void CVolumeWnd::SendLevel(int value) {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG record(ID(), kMsgSetLevel);
    record.PutInt(m_nControlID);
    record.PutInt(m_nLevelKey);
    record.PutInt(value);
    server->Send(&record);
}

void CVolumeWnd::ShowLevel(int value) {
    if (!m_pBar) return;
    m_pBar->SetText(GetText(), 0, 0);
    m_pBar->SetValue(value, 1, 1, kAnimationMs);
}

void CVolumeWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgLevels && record->MessageID() != kMsgObjectState) return;
    std::int32_t value = 0;
    // A level that arrives while a change is pending is dropped, not kept for later; showing it
    // would replace the value that OnIdle is about to send.
    if (FindLevel(record, m_nControlID, m_nLevelKey, &value) && !m_bSendPending) ShowLevel(value);
}
