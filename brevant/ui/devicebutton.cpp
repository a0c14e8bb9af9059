/*
 * Keeps a button's selection and a controller device's on/off state in step, in both directions.
 * The constructor subscribes to the server and asks for the current state, and replies and later
 * changes arrive in OnMessage. A completed touch flips the selection at once and sends it through
 * SendSwitch, without waiting for an answer. The control type decides which messages are sent and
 * accepted.
 */
#include "brevant/ui/devicebutton.h"

#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
constexpr int kCentred = 18;
}  // namespace

CDeviceButton::CDeviceButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize,
                             COLORREF textColour, COLORREF faceColour, std::int32_t deviceId, int displayOnly,
                             int controlType)
    : CQMPushButton(parent, rect, kNoCommand), m_nDisplayOnly(displayOnly), m_nDeviceId(deviceId),
      m_nControlType(controlType) {
    m_nTextFormat = kCentred;
    m_textColor = textColour;
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) m_nFontSize = fontSize;
    SetText(caption, 0, 0);
    std::int16_t request = kMsgOutputRequest;
    if (controlType == kTypeSwitch) request = kMsgSwitchRequest;
    if (controlType == kTypeIndicator) {
        request = kMsgIndicatorRequest;
        SetInputLock(1);
    }
    CQMServer* server = GetServer();
    if (!server) return;
    // Subscribed before the request is sent, so the answer cannot arrive unheard.
    server->AddSink(this);
    CQMMSG record(ID(), request);
    record.PutInt(m_nDeviceId);
    server->Send(&record);
}

CDeviceButton::~CDeviceButton() {
    // The server must not be left with a pointer to a destroyed button.
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CDeviceButton::OnPenDown(int x, int y, int keyState) {
    if (m_nDisplayOnly > 0) return CQMWindow::OnPenDown(x, y, keyState);
    return CQMPushButton::OnPenDown(x, y, keyState);
}

int CDeviceButton::OnPenUp(int x, int y, int) {
    const int pressed = IsEnabled() && m_bPressed;
    // The press ends on every release, even when the button was disabled meanwhile. Lifting the
    // pen outside the button cancels the switch but still counts as handled.
    m_bPressed = 0;
    if (!pressed) return 0;
    if (HitTest(x, y)) {
        const int selected = !IsSelected();
        SetSelected(selected, 0, 1);
        SendSwitch(selected);
        StartPressHighlight();
    }
    return 1;
}

void CDeviceButton::SendSwitch(int selected) {
    CQMServer* server = GetServer();
    if (!server || m_nControlType == kTypeIndicator) return;
    const bool output = m_nControlType == kTypeOutput;
    // An output command carries this button's ID as its sender; the switch command carries 0.
    CQMMSG record(output ? ID() : 0, output ? kMsgOutputCommand : kMsgSwitchCommand);
    record.PutInt(m_nDeviceId);
    record.PutInt(selected);
    server->Send(&record);
}

bool CDeviceButton::AcceptsState(std::int16_t messageId) const {
    // An output button also follows kMsgOutputCommand, the message it sends itself.
    if (m_nControlType == kTypeOutput) return messageId == kMsgOutputCommand || messageId == kMsgOutputState;
    return messageId == kMsgDeviceState || messageId == kMsgDeviceChange || messageId == kMsgSwitchState ||
           messageId == kMsgIndicatorState;
}

void CDeviceButton::OnMessage(CQMMSG* record) {
    record->ResetRead();
    std::int32_t deviceId = 0;
    std::int32_t state = 0;
    const bool whole = record->GetInt(&deviceId) && record->GetInt(&state);
    record->ResetRead();
    // A record that is too short or concerns another device changes nothing. The read position has
    // already been rewound, so a later reader starts at the first field.
    if (!whole || deviceId != m_nDeviceId || !AcceptsState(record->MessageID())) return;
    const int blocked = g_pMainWnd ? g_pMainWnd->IsWindowBlocked(this) : 0;
    SetSelected(state != 0, 0, IsShown() && !blocked);
}
