/*
 * Ramps a dimmer's level on screen while a button is held and sends the result when the button is
 * let go. SendCommand notes the direction, start time and start level; OnIdle derives the bar's
 * level from them; the stop command sends the level reached. In the other direction, OnMessage
 * sets the switch and the bar from the controller's records for this device.
 */
#include "brevant/pages/lighting/lightingdimmercontrol.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/core/controldef.h"
#include "brevant/pages/lighting/lightingcodes.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {
constexpr int kMaxSide = 60;
constexpr std::uint32_t kButtonStyle = 0x400;
constexpr int kIconOption = 53;
constexpr int kBarHeight = 10;
constexpr int kBarColour = 17;
}  // namespace

CLightingDimmerControl::CLightingDimmerControl(CQMWindow* parent, const CQMRect& rect, const CControlDef& def)
    : CButtonStrip(parent, rect, 3, kButtonStyle), m_nDeviceId(def.m_id) {
    SetText(def.m_caption, 0, 0);
    const int side = std::min(m_height, kMaxSide);
    auto* minus = new CQM3DButton(this, {0, 0, side, m_height}, kNoCommand);
    auto* plus = new CQM3DButton(this, {m_width - side, 0, side, m_height}, kNoCommand);
    // Leaves a gap of 2 on either side of the middle button. A strip 300 wide and 50 high has end
    // buttons of 50 and a middle from x 52 that is 196 wide; a very narrow strip ends at width 0,
    // not below.
    const CQMRect middle{side + 2, 0, std::max(0, m_width - 2 * side - 4), m_height};
    m_pSwitch = new CQMPushButton(this, middle, kCmdToggle);
    minus->SetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_MINUS"), kIconOption);
    plus->SetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLUS"), kIconOption);
    minus->SetCommands(kCmdDown, kCmdStop);
    plus->SetCommands(kCmdUp, kCmdStop);
    int index = 0;
    for (CQM3DButton* button : {minus, static_cast<CQM3DButton*>(m_pSwitch), plus}) {
        AddChild(button);
        // A colour of 0 in the definition leaves the button's own colour alone.
        if (def.m_textColor) button->SetTextColor(def.m_textColor);
        if (def.m_faceColor) button->SetFaceColor(def.m_faceColor);
        ShapeButton(button, index++, 3);
    }
    // Lies over the top edge of the middle button, so it is added after the buttons.
    m_pBar = new CEditWnd(this, {middle.x + 2, 2, std::max(0, middle.width - 4), kBarHeight - 4}, 0, 0);
    m_pBar->SetBarColor(CTheme::CurrentColour(kBarColour));
    m_pBar->SetValue(0, 0, 0, 0);
    AddChild(m_pBar);
    lighting::SubscribeDevice(this, m_nDeviceId, true);
}

CLightingDimmerControl::~CLightingDimmerControl() {
    lighting::UnsubscribeDevice(this);
}

int CLightingDimmerControl::GetLevel() const { return m_pBar->GetValue(); }

void CLightingDimmerControl::Send(int value) { lighting::Operate(ID(), m_nDeviceId, value); }

CQMWindow* CLightingDimmerControl::SendCommand(int id) {
    switch (id) {
        case kCmdUp:
        case kCmdDown:
            // The start tick and level are kept so that OnIdle can compute the level afresh each
            // time, however irregularly it is called.
            m_nDirection = id == kCmdUp ? 1 : -1;
            m_dwRampStart = platform::TickCount();
            m_nRampStartLevel = GetLevel();
            break;
        case kCmdStop:
            // The direction is cleared first, which ends the ramp in OnIdle; the bar's level then
            // goes out added to kDimmedBase.
            m_nDirection = 0;
            Send(lighting::kDimmedBase + GetLevel());
            break;
        case kCmdToggle: Send(m_pSwitch->IsSelected() ? lighting::kOn : lighting::kOff); break;
        default: break;
    }
    return this;
}

int CLightingDimmerControl::OnIdle(int busy) {
    const int result = CButtonStrip::OnIdle(busy);
    if (!m_nDirection) return result;
    // One percent per 20 ms: 500 ms after starting upward from 40 the bar stands at 65, and the
    // clamp holds it at 0 or 100 from then on.
    const auto steps = static_cast<int>(TicksSince(m_dwRampStart) / kMsPerPercent);
    ShowLevel(std::clamp(m_nRampStartLevel + m_nDirection * steps, 0, 100), false);
    return 1;
}

void CLightingDimmerControl::OnMessage(CQMMSG* record) {
    const std::int16_t id = record->MessageID();
    if (id != lighting::kMsgLoadChanged && id != lighting::kMsgValue) return;
    record->ResetRead();
    std::int32_t deviceId = 0, value = 0;
    if (!record->GetInt(&deviceId) || !record->GetInt(&value) || deviceId != m_nDeviceId) return;
    // The switch lights for every value but off, while the bar shows 0 for a value that is neither
    // on nor in the dimmed range.
    m_pSwitch->SetSelected(value != lighting::kOff, 0, 1);
    int level = 0;
    if (value == lighting::kOn) level = 100;
    if (value >= lighting::kDimmedBase && value <= lighting::kDimmedBase + 100) level = value - lighting::kDimmedBase;
    ShowLevel(level, true);
}

void CLightingDimmerControl::ShowLevel(int level, bool animate) {
    if (!animate) {
        m_pBar->SetValue(level, IsShown(), 0, 0);
        return;
    }
    // The whole motion takes the same time however far it goes.
    const int span = std::max(1, std::abs(GetLevel() - level));
    // The last argument is scaled up as the distance shrinks: a move of 50 gives 250 * 100 / 50 =
    // 500, a full one 250. The lower limit of 1 on the span prevents a division by zero when the
    // level is unchanged.
    m_pBar->SetValue(level, IsShown(), 1, static_cast<int>(kBarMotionMs) * 100 / span);
}
