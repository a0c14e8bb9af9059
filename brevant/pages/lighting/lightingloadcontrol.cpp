/*
 * Builds one of several load controls according to its type: a toggle button, a slider, a row of
 * buttons, or a slider between two buttons. User commands pass through Command to Send, which
 * tells the controller and, except for key codes, shows the value at once through Display. Records
 * from the controller come in through OnMessage and end in Display as well. Display keeps the last
 * value in m_nValue, which the on, toggle and stop commands consult. One number carries
 * everything: on, off, a letter's scene, a level added to kDimmedBase or a live level added to
 * 251.
 */
#include "brevant/pages/lighting/lightingloadcontrol.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/core/controldef.h"
#include "brevant/pages/lighting/lightingcodes.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {
constexpr int kMaxSide = 60;
constexpr int kGap = 2;
constexpr int kTouchValue = 25;
// Begins just above the highest dimmed value, 150 + 100 = 250, so a value cannot be both dimmed
// and live.
constexpr int kLiveLevelBase = 251;
constexpr std::uint32_t kIconFaded = 0x10000;
constexpr std::uint32_t kIconErasesShape = 0x20000;
constexpr const char* kLightingIcon = "MAIN\\96PT\\OVERVIEW\\LIGHTING";

// Style byte 8 as the controller writes it, 0..255.
int StyleByte8(const CControlDef& def) { return static_cast<std::uint8_t>(def.m_variant); }

bool IsDimmed(int value) { return value > lighting::kDimmedBase && value <= lighting::kDimmedBase + 100; }
// 251 + L: a level sent while the slider moves.
bool IsLiveLevel(int value) { return value >= kLiveLevelBase && value <= kLiveLevelBase + 100; }
bool IsLetter(int value) {
    return value >= CLightingLoadControl::kCmdFirstLetter && value <= CLightingLoadControl::kCmdLastLetter;
}
// Dimmed (150 itself excepted), a letter's scene or plainly on: the on button shows selected.
bool ShowsOn(int value) {
    // 251 alone is a live level of 0 and does not count as on, just as 150 does not.
    return value == lighting::kOn || IsDimmed(value) || IsLetter(value) || (IsLiveLevel(value) && value > kLiveLevelBase);
}
// The level a value shows on the slider.
int LevelOf(int value) {
    // Both 190 and 291 show 40. A letter's scene has no level of its own and shows 100, as plainly
    // on does; the rest, 150 included, shows 0.
    if (IsDimmed(value)) return value - lighting::kDimmedBase;
    if (IsLiveLevel(value)) return value - kLiveLevelBase;
    return ShowsOn(value) ? 100 : 0;
}
}  // namespace

// The client area split into two end strips and the middle between them, side by side or, for
// the vertical styles, one above the other.
struct CLightingLoadControl::Geometry {
    CQMRect client, low, high, middle;
    bool vertical = false;

    Geometry(const CLightingLoadControl& control, int style) {
        client = control.GetClientRect();
        // Rounds an odd width up to an even one: 301 becomes 302.
        client.width += client.width & 1;
        vertical = style == 2 || style == 3;
        if (vertical) {
            // With a client area 60 wide and 300 high the side is min(120, 60, 100) = 60, which
            // leaves 180 for the middle. The limit of a third keeps the middle from going below
            // zero. The high end is on top, so up means more.
            const int side = std::min({2 * client.width, kMaxSide, client.height / 3});
            high = {client.x, client.y, client.width, side};
            low = {client.x, client.y + client.height - side, client.width, side};
            middle = {client.x, client.y + side, client.width, client.height - 2 * side};
        } else {
            // The same rule turned sideways: 300 by 50 gives min(100, 60, 100) = 60 at each end,
            // with the low end on the left.
            const int side = std::min({2 * client.height, kMaxSide, client.width / 3});
            low = {client.x, client.y, side, client.height};
            high = {client.x + client.width - side, client.y, side, client.height};
            middle = {client.x + side, client.y, client.width - 2 * side, client.height};
        }
    }
};

CLightingLoadControl::CLightingLoadControl(CQMWindow* parent, const CQMRect& rect, const CControlDef& def)
    : CQMWindow(parent, rect, kKindPlain), m_nType(def.m_type), m_nDeviceId(def.m_id), m_strCaption(def.m_caption) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetBackColor());
    }
    if (m_nType == kTypeOutput) {
        // An output has message numbers of its own, so it joins the server's sinks and subscribes
        // by itself, then asks for the present value.
        if (CQMServer* server = GetServer()) server->AddSink(this);
        CQMMSG subscribe = IntRecord(ID(), kMsgSubscribeOutput, {m_nDeviceId});
        SendToServer(subscribe);
        CQMMSG ask = IntRecord(ID(), lighting::kMsgValueRequest, {m_nDeviceId});
        SendToServer(ask);
    } else {
        lighting::SubscribeDevice(this, m_nDeviceId, true);
    }
    const int style = StyleByte8(def);
    const Geometry geometry(*this, style);
    if (m_nType == kTypeToggle) {
        m_pToggle = new CQMPushButton(this, GetClientRect(), kCmdToggle);
        m_pToggle->SetText(m_strCaption, 0, 0);
        if (!(def.m_flags & CControlDef::kThemeTextColour)) m_pToggle->SetTextColor(def.m_textColor);
        if (!(def.m_flags & CControlDef::kThemeColours)) m_pToggle->SetFaceColor(def.m_faceColor);
        AddChild(m_pToggle);
        SetText(CQMString(""), 0, 0);
    }
    // The slider has to exist before MakeButtons runs, which places its buttons at the two ends
    // when it finds one. An output's slider fills the whole client area and gets no buttons.
    if (m_nType == kTypeDimmer) MakeSlider(def, geometry.middle, geometry.vertical);
    if (m_nType == kTypeOutput) MakeSlider(def, GetClientRect(), geometry.vertical);
    if (m_nType == kTypeSwitch || m_nType == kTypeDimmer || m_nType == kTypeLettered || m_nType == kTypeRaiseLower)
        MakeButtons(def, geometry);
}

CLightingLoadControl::~CLightingLoadControl() { lighting::UnsubscribeDevice(this); }

void CLightingLoadControl::MakeSlider(const CControlDef& def, const CQMRect& rect, bool vertical) {
    const std::int32_t flags = def.m_flags;
    // A theme flag passes -1 in place of the definition's own number.
    const int radius = flags & CControlDef::kThemeRadius ? -1 : def.m_cornerRadius;
    const int edge = flags & CControlDef::kThemeEdge ? -1 : def.m_edgeWidth;
    const int bevel = flags & CControlDef::kThemeBevel ? -1 : def.m_bevelWidth;
    m_pSlider = new CSpinEditWnd(this, rect, kCmdSliderMoved, 0, 100, radius, edge, bevel, CSpinEditWnd::kPlain,
                                 vertical ? CSpinEditWnd::kVertical : 0, nullptr);
    if (!(flags & CControlDef::kThemeFontSize)) m_pSlider->SetFontSize(def.m_fontSize);
    // Only the dimmer gets touch commands; an output's slider reports through kCmdSliderMoved
    // alone.
    if (m_nType == kTypeDimmer) m_pSlider->SetTouchCommands(kCmdSlideUp, kCmdSlideDown, kCmdSetLevel, kTouchValue);
    if (!(flags & CControlDef::kThemeTextColour)) m_pSlider->SetTextColor(def.m_textColor);
    if (!(flags & CControlDef::kThemeColours)) m_pSlider->SetFaceColor(def.m_faceColor);
    m_pSlider->SetText(m_strCaption, 0, 0);
    m_pSlider->SetValue(0, 0, 0, 1);
    AddChild(m_pSlider);
}

void CLightingLoadControl::MakeButtons(const CControlDef& def, const Geometry& geometry) {
    const int style = StyleByte8(def);
    int n = 2;
    // The style counts the buttons between off and on: style 3 gives five, namely off, A, B, C and
    // on. 255 keeps the plain pair, as do the other types with any style.
    if ((m_nType == kTypeLettered || m_nType == kTypeRaiseLower) && style != 255) n = style + 2;
    const char* icons[2] = {kLightingIcon, kLightingIcon};
    if (style == 2) icons[0] = "MAIN\\96PT\\TRANSPORT\\DOWN", icons[1] = "MAIN\\96PT\\TRANSPORT\\UP";
    if (style == 0) icons[0] = "MAIN\\96PT\\TRANSPORT\\LEFT", icons[1] = "MAIN\\96PT\\TRANSPORT\\RIGHT";
    const bool defaultIcons = style != 0 && style != 2;
    for (int i = 0; i < n; ++i) {
        const bool off = i == 0, on = i == n - 1;
        // Equal sections of the client area, unless there is a slider: then n is 2 and the buttons
        // take the two end strips.
        CQMRect rect = geometry.client.CreateXSection(i, n, kGap);
        if (m_pSlider) rect = off ? geometry.low : geometry.high;
        // The middle buttons start at index 1, so A gets kCmdFirstLetter and B the number after
        // it.
        const int command = off ? kCmdOff : on ? kCmdOn : kCmdFirstLetter - 1 + i;
        auto* button = new CQMPushButton(this, rect, command);
        if (off || on) {
            if (m_nType == kTypeRaiseLower)
                button->SetSymbol(off ? lighting::kSymbolDown : lighting::kSymbolUp);
            else
                button->SetIcon(CQMString(icons[off ? 0 : 1]), -1);
            button->SetFlags(button->GetFlags() | kIconFaded | (off && defaultIcons ? kIconErasesShape : 0));
        } else {
            char letter[2] = {static_cast<char>('A' + i - 1), 0};
            // A single middle button shows the control's caption; only with more of them are
            // letters needed to tell them apart.
            button->SetText(n == 3 ? m_strCaption : CQMString(letter), 0, 0);
            button->SetCornerRadius(0);
        }
        AddChild(button);
        m_buttons.push_back(button);
    }
}

CQMPushButton* CLightingLoadControl::GetButton(int index) const {
    if (index < 0 || index >= GetButtonCount()) return nullptr;
    return m_buttons[index];
}

// Returns this window for unknown ids too, so a button's command goes no further up.
CQMWindow* CLightingLoadControl::SendCommand(int id) {
    Command(id);
    return this;
}

int CLightingLoadControl::OnCommand(int id, int fromChild) {
    // The slider reports here; the buttons through SendCommand.
    if (m_pSlider && Command(id)) return 1;
    return CQMWindow::OnCommand(id, fromChild);
}

bool CLightingLoadControl::Command(int id) {
    switch (id) {
        // The first press, from off, sends on; a press while the load is already on sends the full
        // level, 250.
        case kCmdOn: Send(m_nValue == lighting::kOff ? lighting::kOn : lighting::kDimmedBase + 100); return true;
        // This case sends nothing itself; kCmdSetLevel sends the level at which the slider stands.
        case kCmdSlideDown: SlideTo(0, kSlideFullMs); return true;
        case kCmdSlideUp: SlideTo(100, kSlideFullMs); return true;
        case kCmdSetLevel:
            if (m_pSlider) Send(lighting::kDimmedBase + m_pSlider->GetValue());
            return true;
        case kCmdFull: Send(lighting::kDimmedBase + 100); return true;
        case kCmdToggle: {
            // With a toggle button its selection is the wanted state. Without one the last shown
            // value is turned round.
            const bool on = m_pToggle ? m_pToggle->IsSelected() != 0 : m_nValue == lighting::kOff;
            Send(on ? lighting::kOn : lighting::kOff);
            return true;
        }
        case kCmdLower: Send(lighting::kLower); return true;
        case kCmdRaise: Send(lighting::kRaise); return true;
        case kCmdStop:
            // Takes the slider back to the last shown value before the release goes out.
            if (m_pSlider) Display(m_nValue);
            Send(lighting::kRelease);
            return true;
        case kCmdSliderMoved:
            if (!m_pSlider) return true;
            // The subscribe reply decides how moves are sent: with the bit set each one goes out
            // as a live level, 40 as 291. Otherwise OnIdle sends the level once the slider rests.
            if (m_nSubscribeReply & kSendsAtOnce) {
                Send(kLiveLevelBase + m_pSlider->GetValue());
            } else {
                m_bChangePending = true;
                // Every further move restarts the wait, so a drag ends in one send and not a
                // stream of them.
                m_dwChangeTick = platform::TickCount();
            }
            return true;
        default:
            // For off and the letters the command number is itself the value to send.
            if (id == kCmdOff || IsLetter(id)) {
                Send(id);
                return true;
            }
            return false;
    }
}

int CLightingLoadControl::OnIdle(int busy) {
    const int result = CQMWindow::OnIdle(busy);
    if (!m_bChangePending || !m_pSlider) return result;
    const std::uint32_t quiet = m_nType == kTypeOutput ? kOutputQuietMs : kQuietMs;
    if (TicksSince(m_dwChangeTick) <= quiet) return result;
    // Cleared before sending, so a settled move is sent once. It goes out as a final level, 40 as
    // 190, not as a live one.
    m_bChangePending = false;
    Send(lighting::kDimmedBase + m_pSlider->GetValue());
    return result;
}

void CLightingLoadControl::Send(int value) {
    if (m_nType == kTypeOutput) {
        // The output takes a level 0-100: a value that is no dimmed level sends the level it shows.
        const int level = value == lighting::kDimmedBase ? 0 : LevelOf(value);
        // Outputs are sent the bare level: 190 goes out as 40 and on as 100.
        CQMMSG record = IntRecord(0, kMsgSetOutput, {m_nDeviceId, level});
        SendToServer(record);
    } else {
        lighting::Operate(ID(), m_nDeviceId, value);
    }
    // A key code is no value of the load: what the load shows stays.
    if (value < lighting::kRaise || value > lighting::kRaiseOnce) Display(value);
}

void CLightingLoadControl::Display(int value) {
    // The raw value is kept, not the level, since later commands compare it with off and kCmdStop
    // shows it again.
    m_nValue = value;
    if (m_pSlider) SlideTo(LevelOf(value), 0);
    if (m_pToggle) m_pToggle->SetSelected(value != lighting::kOff, 0, 1);
    if (m_buttons.empty()) return;
    // Turns a letter into its button index: A is 1, B is 2. The -1 for other values matches no
    // button.
    const int letter = IsLetter(value) ? value - (kCmdFirstLetter - 1) : -1;
    const int last = GetButtonCount() - 1;
    for (int i = 0; i <= last; ++i) {
        bool selected = false;
        // The last button stands for on in general, so a letter's scene lights both its own button
        // and this one.
        if (i == last) selected = ShowsOn(value);
        else if (i == 0) selected = value == lighting::kOff;
        else selected = i == letter;
        m_buttons[i]->SetSelected(selected, 0, 1);
    }
}

// fullRangeMs 0: the level display's own motion, whatever the distance.
void CLightingLoadControl::SlideTo(int level, int fullRangeMs) {
    if (!m_pSlider) return;
    const int distance = std::abs(m_pSlider->GetValue() - level);
    // A given full-range time keeps the speed constant: from 20 to 100 takes 80 percent of it.
    const int duration = fullRangeMs ? fullRangeMs * distance / 100 : kLevelMotionMs;
    m_pSlider->SetValue(level, IsOnScreen(), 1, duration);
}

void CLightingLoadControl::Subscribe() {
    CQMMSG record = IntRecord(ID(), lighting::kMsgSubscribeDevice, {m_nDeviceId, ID()});
    SendToServer(record);
}

void CLightingLoadControl::OnConnectionChanged(int state) {
    // A nonzero state sends the subscription again; at zero nothing is sent.
    if (state) Subscribe();
}

void CLightingLoadControl::OnMessage(CQMMSG* record) {
    // Reading starts from the front, however far the record has been read before.
    record->ResetRead();
    const std::int16_t id = record->MessageID();
    if (id == kMsgSubscribeReply) {
        std::int32_t reply = 0;
        // Kept for kCmdSliderMoved, which tests its kSendsAtOnce bit. A reply without a number
        // leaves the former one in place.
        if (record->GetInt(&reply)) m_nSubscribeReply = reply;
        return;
    }
    const bool output = m_nType == kTypeOutput;
    const bool valueRecord = output ? id == kMsgOutputLevel || id == kMsgOutputState
                                    : id == lighting::kMsgLoadChanged || id == lighting::kMsgValue;
    if (!valueRecord) return;
    std::int32_t deviceId = 0, value = 0;
    // Device id and value are read in this order; an incomplete record or one for another device
    // changes nothing.
    if (!record->GetInt(&deviceId) || !record->GetInt(&value) || deviceId != m_nDeviceId) return;
    // An output reports a bare level, so it is limited to 0 to 100 and put in dimmed form, 40 as
    // 190, to let Display treat both kinds alike.
    Display(output ? lighting::kDimmedBase + std::clamp(value, 0, 100) : value);
}
