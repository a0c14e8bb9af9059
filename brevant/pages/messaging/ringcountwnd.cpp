/*
 * Lays out eight buttons in two rows and keeps their selection in step with one integer setting of
 * the controller. The constructor registers the window as a sink before it asks for the setting;
 * the reply comes in through OnMessage, which passes the value to SelectValue. A tap arrives in
 * SendCommand, which turns the command id into such a value, sends it and calls SelectValue as
 * well.
 */
#include "brevant/pages/messaging/ringcountwnd.h"

#include <algorithm>

#include "brevant/pages/messaging/messagingtext.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {

constexpr int kInset = 10;
constexpr int kRowGap = 10;
constexpr int kMaxRow = 60;
constexpr int kRingButtons = 6;
constexpr int kCallSaverIndex = 6;
constexpr int kOffIndex = 7;

// A strip of one button over the rectangle.
CQMPushButton* SingleButton(CQMWindow* parent, const CQMRect& rect, int command, const CQMString& text) {
    auto* strip = new CButtonStrip(parent, rect, 1, 0);
    parent->AddChild(strip);
    return strip->AddPushButton(0, 1, command, CQMString(), 0, text);
}

}  // namespace

CRingCountWnd::CRingCountWnd(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bRegistered = 1;
    }
    AskRings();
    CQMRect r = GetClientRect();
    r.Inset(kInset, kInset);
    // Each row gets half the height less a gap, at most 60: a height of 460 gives 60, a height of
    // 100 gives 40. The rows are centred at a quarter and three quarters of the height.
    const int row = std::min(r.height / 2 - kRowGap, kMaxRow);

    const CQMRect first(r.x, r.y + r.height * 25 / 100 - row / 2, r.width, row);
    auto* rings = new CButtonStrip(this, first, kRingButtons, 0);
    AddChild(rings);
    for (int i = 0; i < kRingButtons; ++i)
        m_buttons[static_cast<std::size_t>(i)] = rings->AddPushButton(
            i, kRingButtons, kCmdFirstRings + i, CQMString(), 0, FormatLocal("After\n%d Rings", "Messaging", i + 1));

    // The second row lines up with the first: call saver under the first two, off under the sixth.
    const CQMRect second(r.x, r.y + r.height * 75 / 100 - row / 2, r.width, row);
    // The first of three columns is as wide as two of the six above it, and section 5 to 6 is the
    // last of six.
    m_buttons[kCallSaverIndex] = SingleButton(this, second.CreateXSection(0, 3, kRowGap), kCmdCallSaver,
                                              CQMString("2/4\nCall Saver", "Messaging"));
    m_buttons[kOffIndex] =
        SingleButton(this, second.CreateXSection(5, 6, kRowGap), kCmdOff, CQMString("Off", "Messaging"));
}

CRingCountWnd::~CRingCountWnd() {
    if (m_bRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

CQMPushButton* CRingCountWnd::GetButton(int index) const {
    return index >= 0 && index < kButtons ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

void CRingCountWnd::AskRings() { SendInts(ID(), kMsgAskRings, {}); }

CQMWindow* CRingCountWnd::SendCommand(int id) {
    if (id < kCmdFirstRings || id > kCmdLast) return this;
    // Command 1003 gives 4 rings. The ids from 1006 on do not follow this count and get their
    // fixed values below.
    int value = id - (kCmdFirstRings - 1);
    if (id == kCmdCallSaver) value = kCallSaver;
    if (id >= kCmdOff) value = kOff;
    SendInts(ID(), kMsgSetRings, {value});
    SelectValue(value);
    return this;
}

void CRingCountWnd::SelectValue(int value) {
    // A value of 3 selects index 2. A value such as 0 or 100 matches no index, so the loop
    // deselects all eight buttons.
    int index = value - 1;
    if (value == kCallSaver) index = kCallSaverIndex;
    if (value == kOff) index = kOffIndex;
    const int animate = IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this));
    for (int i = 0; i < kButtons; ++i)
        if (CQMPushButton* button = m_buttons[static_cast<std::size_t>(i)]) button->SetSelected(i == index, 0, animate);
}

void CRingCountWnd::OnMessage(CQMMSG* record) {
    // Reading starts from the front of the record. A reply too short for an integer leaves the
    // selection as it was.
    record->ResetRead();
    std::int32_t value = 0;
    if (record->MessageID() == kMsgSettingsChanged)
        AskRings();
    else if (record->MessageID() == kMsgRings && ReadInt(record, value))
        SelectValue(value);
}
