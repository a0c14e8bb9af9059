#include "brevant/pages/lighting/scenekeybutton.h"

#include "brevant/frame/topbar.h"
#include "brevant/pages/lighting/lightingreplies.h"
#include "brevant/pages/lighting/sceneeditor.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kCentred = 18;
// The selection shows the controller's state only: a tap does not change it.
constexpr std::uint32_t kStateOnly = CQMPushButton::kTapNeverSelects | CQMPushButton::kTapNeverDeselects;

}  // namespace

CSceneKeyButton::CSceneKeyButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int type,
                                 std::int32_t controlId)
    : CQMPushButton(parent, rect, kCmdTap), m_nType(type), m_nControlId(controlId) {
    SetText(caption, 0, 0);
    SetTextFormat(kCentred);
    SetSelectionMode(kStateOnly);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    if (m_nType == kTypeScene)
        AskSceneState();
    else
        Subscribe();
}

CSceneKeyButton::~CSceneKeyButton() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CSceneKeyButton::Subscribe() { SendInts(ID(), kMsgSubscribe, {m_nControlId, ID()}); }

void CSceneKeyButton::AskSceneState() { SendInts(ID(), kMsgStateRequest, {m_nControlId}); }

void CSceneKeyButton::SendButton(std::int16_t messageId) { SendInts(ID(), messageId, {m_nAreaId, m_nButtonIndex}); }

int CSceneKeyButton::OnPenDown(int x, int y, int keyState) {
    const int wasPressed = IsPressed();
    const int taken = CQMPushButton::OnPenDown(x, y, keyState);
    if (wasPressed || !IsPressed()) return taken;
    m_dwPressTick = m_dwBlinkTick = platform::TickCount();
    if (m_nType == kTypeKeypad && IsHoldKind()) SendButton(kMsgHeld);
    return taken;
}

int CSceneKeyButton::OnPenUp(int x, int y, int keyState) {
    if (IsPressed() && IsEnabled()) {
        if (m_nType == kTypeKeypad)
            SendButton(IsHoldKind() ? kMsgHeldRelease : kMsgTap);
        else
            AskSceneState();
    }
    return CQMPushButton::OnPenUp(x, y, keyState);
}

CQMWindow* CSceneKeyButton::SendCommand(int id) {
    if (id != kCmdTap) return CQMPushButton::SendCommand(id);
    // A keypad button reported its tap on pen-up already.
    if (m_nType == kTypeScene) SendInts(0, kMsgActivate, {m_nControlId});
    return this;
}

int CSceneKeyButton::OnIdle(int busy) {
    if (m_nType == kTypeScene && IsPressed()) StepHold();
    return CQMPushButton::OnIdle(busy);
}

void CSceneKeyButton::StepHold() {
    const std::uint32_t held = TicksSince(m_dwPressTick);
    if (held < kBlinkFromMs) return;
    if (held > kEditorFromMs && m_nHighlight == 0) {
        OpenEditor();
        return;
    }
    if (TicksSince(m_dwBlinkTick) < kBlinkStepMs) return;
    m_dwBlinkTick = platform::TickCount();
    DeleteHighlightMotion();
    m_nHighlight = m_nHighlight ? 0 : kHighlightFull;
    if (IsOnScreen()) Invalidate();
}

void CSceneKeyButton::OpenEditor() {
    // The press ends here, with no tap.
    ReleaseQuietly();
    if (!g_pMainWnd) return;
    const int height = g_pMainWnd->GetHeight() - CTopBar::Height();
    const CQMRect place = g_pMainWnd->GetCenteredRect(kEditorWidth, height);
    CQMString format = LoadLocalString("Configure: %s", "Lighting", 0);
    CQMString caption = GetText();
    CQMString title(CQMSTRING_WCHAR);
    title.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(caption));
    auto* editor = new CSceneEditor(g_pMainWnd, place, title, m_nControlId);
    g_pMainWnd->OpenPopup(editor, place, GetScreenRect(), 1);
    AskSceneState();
}

void CSceneKeyButton::OnMessage(CQMMSG* record) {
    record->ResetRead();
    const std::int16_t id = record->MessageID();
    if (m_nType == kTypeScene) {
        std::int32_t scene = 0, state = 0;
        if ((id != kMsgState && id != kMsgSceneChanged) || !record->GetInt(&scene) || !record->GetInt(&state)) return;
        if (scene == m_nControlId) ShowState(state != 0);
        return;
    }
    if (id == kMsgPlace) {
        OnPlace(record);
    } else if (id == kMsgAreaStates || id == kMsgStates) {
        std::int32_t state = 0;
        if (lighting::ReadButtonState(record, m_nButtonIndex, &state)) ShowState(state != 0);
    }
}

void CSceneKeyButton::OnPlace(CQMMSG* record) {
    std::int32_t area = 0, index = 0, kind = 0;
    if (!record->GetInt(&area) || !record->GetInt(&index) || !record->GetInt(&kind)) return;
    m_nAreaId = area;
    m_nButtonIndex = index;
    m_nButtonKind = kind;
    SendInts(ID(), kMsgStatesRequest, {m_nAreaId});
}

void CSceneKeyButton::ShowState(bool lit) {
    if ((IsSelected() != 0) == lit) return;
    const bool onScreen = IsOnScreen() != 0;
    SetSelected(lit, 0, 0);
    if (onScreen) PaintNow(0);
}

void CSceneKeyButton::OnConnectionChanged(int state) {
    if (state && m_nType == kTypeKeypad) Subscribe();
}
