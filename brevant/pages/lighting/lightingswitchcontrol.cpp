/*
 * Builds a lower and a raise button for one device and sends the code that a press or release
 * carries. CodesOf picks the codes by type when the buttons are made, and SendCommand passes them
 * on to lighting::Operate. Only the latching type holds a state between presses: m_nLatch is -1
 * for lowering, 1 for raising and 0 for neither. For that type a state message from the controller
 * also sets which button is lit.
 */
#include "brevant/pages/lighting/lightingswitchcontrol.h"

#include "brevant/core/controldef.h"
#include "brevant/pages/lighting/lightingcodes.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/qmmsg.h"

namespace {
constexpr std::uint32_t kLatchSelection = CQMPushButton::kTapNeverSelects | CQMPushButton::kTapNeverDeselects;
const char* const kIcons[2] = {"MAIN\\96PT\\TRANSPORT\\DOWN", "MAIN\\96PT\\TRANSPORT\\UP"};

struct Codes {
    int press;
    int release;
};

// Button 0 lowers, button 1 raises.
Codes CodesOf(int type, int button) {
    if (type == CLightingSwitchControl::kTypeOneShot)
        return {button ? lighting::kRaiseOnce : lighting::kLowerOnce, CQMButton::kNoCommand};
    const int press = button ? lighting::kRaise : lighting::kLower;
    if (type == CLightingSwitchControl::kTypeLatching) return {press, CQMButton::kNoCommand};
    return {press, lighting::kRelease};
}
}  // namespace

CLightingSwitchControl::CLightingSwitchControl(CQMWindow* parent, const CQMRect& rect, const CControlDef& def)
    : CButtonStrip(parent, rect, 2, 0), m_nType(def.m_type), m_nDeviceId(def.m_id) {
    SetText(def.m_caption, 0, 0);
    for (int i = 0; i < 2; ++i) {
        const Codes codes = CodesOf(m_nType, i);
        CQM3DButton* button = nullptr;
        if (m_nType == kTypeLatching) {
            m_pLatchButtons[i] = AddPushButton(i, 2, kNoCommand, CQMString(kIcons[i]), 0, CQMString(""));
            // Taps must not alter the selection themselves, since ShowLatch and OnMessage set it.
            if (m_pLatchButtons[i]) m_pLatchButtons[i]->SetSelectionMode(kLatchSelection);
            button = m_pLatchButtons[i];
        } else {
            button = AddButton(i, 2, kNoCommand, CQMString(kIcons[i]), 0, CQMString(""));
        }
        // Codes go on press and release only: no click besides.
        if (button) button->SetCommands(codes.press, codes.release);
    }
    // Comes last, when the buttons that a state message lights exist.
    lighting::SubscribeDevice(this, m_nDeviceId, false);
}

CLightingSwitchControl::~CLightingSwitchControl() {
    lighting::UnsubscribeDevice(this);
}

CQMWindow* CLightingSwitchControl::SendCommand(int id) {
    // CodesOf uses kNoCommand for a release without a code; let through, it would count as a press
    // and undo the latch.
    if (id == kNoCommand) return this;
    if (m_nType != kTypeLatching) {
        lighting::Operate(0, m_nDeviceId, id);
        return this;
    }
    // A press while latched lets go whichever button it was.
    if (m_nLatch) {
        // With raise latched, pressing lower sends only kRelease; lowering takes a second press.
        ShowLatch(0);
        lighting::Operate(0, m_nDeviceId, lighting::kRelease);
        return this;
    }
    ShowLatch(id == lighting::kRaise ? 1 : -1);
    lighting::Operate(0, m_nDeviceId, id);
    return this;
}

void CLightingSwitchControl::OnMessage(CQMMSG* record) {
    if (record->MessageID() != lighting::kMsgSwitchState || m_nType != kTypeLatching) return;
    record->ResetRead();
    std::int32_t deviceId = 0, state = 0;
    if (!record->GetInt(&deviceId) || !record->GetInt(&state) || deviceId != m_nDeviceId) return;
    // State -1 lights the lower button, 1 the raise button, and other values clear both.
    if (m_pLatchButtons[0]) m_pLatchButtons[0]->SetSelected(state == -1, 0, 1);
    if (m_pLatchButtons[1]) m_pLatchButtons[1]->SetSelected(state == 1, 0, 1);
}

void CLightingSwitchControl::ShowLatch(int latch) {
    m_nLatch = latch;
    if (m_pLatchButtons[0]) m_pLatchButtons[0]->SetSelected(latch == -1, 0, 1);
    if (m_pLatchButtons[1]) m_pLatchButtons[1]->SetSelected(latch == 1, 0, 1);
}
