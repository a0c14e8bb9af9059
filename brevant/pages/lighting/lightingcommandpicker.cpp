/*
 * Lets the user pick a keypad or switch and add one of its commands to a schedule event. Choosing
 * a mode requests the devices, choosing a device requests its commands, and the answers fill the
 * two lists through OnMessage. List rows point into the entry vectors, so each vector and its list
 * have to be refreshed together. Adding leaves the popup open, and the event's command list is
 * requested again when it is destroyed.
 */
#include "brevant/pages/lighting/lightingcommandpicker.h"

#include "brevant/pages/lighting/lightingscheduleevent.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kBandHeight = 40;
constexpr int kDividerHeight = 3;
constexpr int kListGap = 4;
constexpr int kCommandRowHeight = 60;
constexpr int kHeaderHeight = 40;
constexpr int kAddWidth = 100;
constexpr std::uint32_t kModeButtonFlags = 0x8;
// Taps don't change these buttons' selection themselves; SetMode sets both, so that they always
// show the current mode.
constexpr std::uint32_t kFollowsMode = CQMPushButton::kTapNeverSelects | CQMPushButton::kTapNeverDeselects;
constexpr std::uint8_t kFlashState = 255;

CQMString Title(const CLightingScheduleEvent& event) {
    CQMString format = LoadLocalString("Add Commands To %s (%s)", "Lighting Schedule", 0);
    // Name and time are held in locals so that the pointers given to Format stay valid during the
    // call. "Dusk" and "Sunset" give "Add Commands To Dusk (Sunset)" in the untranslated text.
    CQMString name = event.GetName();
    CQMString time = event.KindAndTimeText();
    CQMString title(CQMSTRING_WCHAR);
    title.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(name),
                 static_cast<const char16_t*>(time));
    return title;
}

CQMPushButton* ModeButton(CQMWindow* parent, const CQMRect& rect, int command, const char* text) {
    auto* button = new CQMPushButton(parent, rect, command);
    button->SetShape(0, 0, 0);
    button->SetFlags(button->GetFlags() | kModeButtonFlags);
    button->SetSelectionMode(kFollowsMode);
    button->SetText(LoadLocalString(text, "Lighting", 1), 0, 0);
    parent->AddChild(button);
    return button;
}

}  // namespace

CLightingCommandPicker::CLightingCommandPicker(CQMWindow* parent, const CQMRect& rect, CLightingScheduleEvent& event)
    : CPopupWnd(parent, rect, Title(event)),
      m_nScheduleIndex(event.GetScheduleIndex()),
      m_nEventIndex(event.GetEventIndex()),
      m_nEventSink(event.ID()) {
    // The widgets must exist before SetMode, which clears and selects them, and the sink must be
    // registered before SetMode sends the first request.
    Build();
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SetMode(kKeypads);
}

CLightingCommandPicker::~CLightingCommandPicker() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // Sent under the event's sink id instead of this window's, and only if something was added.
    if (m_bAdded) SendInts(m_nEventSink, CLightingScheduleEvent::kMsgCommandsRequest, {m_nScheduleIndex, m_nEventIndex});
}

void CLightingCommandPicker::Build() {
    CQMRect client;
    CQMWindow* panel = BuildTitleBar(&client);
    CQMRect band = client.BreakOffTop(kBandHeight, 0);
    panel->AddChild(new CDividerWnd(panel, client.BreakOffTop(kDividerHeight, 0), 1));
    // The left half of the band is split between the two modes and the label takes the rest: a
    // band of 400 gives two buttons of 100 and a label of 200.
    CQMRect modes = band.BreakOffLeft(band.width / 2, 0);
    m_pKeypads = ModeButton(panel, modes.BreakOffLeft(modes.width / 2, 0), kCmdKeypads, "Keypads");
    m_pSwitches = ModeButton(panel, modes, kCmdSwitches, "Switches");
    panel->CreateLabelAligned(band, LoadLocalString("Command", "Lighting", 1), -1, 1);

    const int inset = CTheme::CurrentMetric(39);
    client.Inset(inset, 0);
    CQMRect devices = client.BreakOffLeft(client.width / 2, kListGap);
    m_pDevices = MakeList(devices, kCmdDevice, "Device");
    // Integer arithmetic: a font size of 21 gives rows of 31.
    m_pDevices->SetTextHeight(m_pDevices->GetFontSize() * 3 / 2);
    m_pDevices->SetRowHeight(m_pDevices->GetFontSize() * 3 / 2);
    // The top strip of the command side, the same height as the title MakeList cuts off, so the
    // Add button lines up with that title.
    CQMRect head = client;
    head.height = kHeaderHeight;
    // Gets kNoCommand because its selection is read when Add runs. The device list must be made
    // first, as its item height sets the text height here.
    m_pCommands = MakeList(client, kNoCommand, "Command");
    m_pCommands->SetTextHeight(m_pDevices->GetItemHeightPlain());
    m_pCommands->SetRowHeight(kCommandRowHeight);
    // The Add button heads the command list, at the right of its title and over it.
    m_pAdd = new CQM3DButton(this, head.BreakOffRight(kAddWidth, 0), kCmdAdd);
    m_pAdd->SetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLUS"), -1);
    m_pAdd->SetText(CQMString("Add", "Lighting"), 0, 0);
    AddChild(m_pAdd);
}

// The rectangle is taken by value, so cutting off the title leaves the caller's copy whole.
CTextListWnd* CLightingCommandPicker::MakeList(CQMRect rect, int command, const char* title) {
    CreateLabel(rect.BreakOffTop(kHeaderHeight, 0), CQMString(title, "Lighting"), -1);
    auto* list = new CTextListWnd(this, rect, command);
    list->SetCornerRadius(CTheme::CurrentMetric(9));
    // In the popup's own child list, above the title bar's panel.
    AddChild(list);
    return list;
}

int CLightingCommandPicker::OnCommand(int id, int) { return Handle(id) ? 1 : 0; }

CQMWindow* CLightingCommandPicker::SendCommand(int id) {
    // Commands that Handle doesn't know go on to the base popup.
    if (Handle(id)) return this;
    return CPopupWnd::SendCommand(id);
}

bool CLightingCommandPicker::Handle(int id) {
    switch (id) {
        case kCmdKeypads: SetMode(kKeypads); return true;
        case kCmdSwitches: SetMode(kSwitches); return true;
        case kCmdDevice: ChooseDevice(); return true;
        case kCmdAdd: Add(); return true;
        default: return false;
    }
}

void CLightingCommandPicker::SetMode(int mode) {
    m_nMode = mode;
    if (mode == kKeypads)
        SendInts(ID(), kMsgKeypadsRequest, {});
    else
        SendInts(ID(), kMsgSwitchesRequest, {1});
    // The old mode's commands go at once, without waiting for the new device list.
    m_commands.clear();
    m_pCommands->RemoveAll(IsOnScreen());
    m_pKeypads->SetSelected(mode == kKeypads, 0, IsOnScreen());
    m_pSwitches->SetSelected(mode == kSwitches, 0, IsOnScreen());
}

void CLightingCommandPicker::ChooseDevice() {
    const CLightingNamedId* device = Selected(m_pDevices);
    // Cleared even when no device is selected, so commands of an earlier choice can't be added.
    m_commands.clear();
    m_pCommands->RemoveAll(IsOnScreen());
    if (!device) return;
    m_nCommandsDevice = device->id;
    SendInts(ID(), m_nMode == kKeypads ? kMsgKeypadCommandsRequest : kMsgSwitchCommandsRequest, {device->id});
}

void CLightingCommandPicker::Add() {
    const CLightingNamedId* command = Selected(m_pCommands);
    if (!command) return;
    // A switch command is sent with both device and command ids; a keypad command is sent with the
    // command id alone.
    if (m_nMode == kSwitches) {
        const CLightingNamedId* device = Selected(m_pDevices);
        if (!device) return;
        SendInts(0, CLightingScheduleEvent::kMsgAddSwitchCommand,
                 {m_nScheduleIndex, m_nEventIndex, device->id, command->id});
    } else {
        SendInts(0, CLightingScheduleEvent::kMsgAddKeypadCommand, {m_nScheduleIndex, m_nEventIndex, command->id});
    }
    if (CListItem* row = m_pCommands->GetSelectedItem()) {
        // The row is set to the full flash state and then animated back to 0, as a sign that the
        // command was sent.
        row->state = kFlashState;
        m_pCommands->AnimateItemState(row, 0, kFlashMs);
    }
    // Reached only after a send; the early returns leave the flag as it was.
    m_bAdded = true;
}

void CLightingCommandPicker::OnMessage(CQMMSG* record) {
    // A late answer for the other mode, or for a device no longer chosen, is not shown.
    const bool keypads = m_nMode == kKeypads;
    switch (record->MessageID()) {
        case kMsgKeypads:
        case kMsgSwitches:
            // Drops the answer when its kind and the mode disagree: in keypad mode a switch list
            // gives true != false and returns.
            if (keypads != (record->MessageID() == kMsgKeypads)) return;
            m_devices.clear();
            lighting::ReadNamedIds(record, m_devices);
            Fill(m_pDevices, m_devices);
            return;
        case kMsgKeypadCommands:
        case kMsgSwitchCommands: {
            const CLightingNamedId* device = Selected(m_pDevices);
            if (keypads != (record->MessageID() == kMsgKeypadCommands) || !device || device->id != m_nCommandsDevice)
                return;
            m_commands.clear();
            lighting::ReadNamedIds(record, m_commands);
            Fill(m_pCommands, m_commands);
            return;
        }
        default: return;
    }
}

void CLightingCommandPicker::Fill(CTextListWnd* list, std::vector<CLightingNamedId>& entries) {
    list->RemoveAll(0);
    // Each row keeps the address of its entry, so the vector must not grow or be reordered while
    // those rows are in use.
    for (CLightingNamedId& entry : entries) list->AddTextItem(entry.name, &entry);
    if (list->IsOnScreen()) list->Invalidate();
}

const CLightingNamedId* CLightingCommandPicker::Selected(const CTextListWnd* list) {
    // The cast relies on Fill, which stores CLightingNamedId pointers as row data. Callers take
    // null to mean that nothing is selected.
    return static_cast<const CLightingNamedId*>(list->GetSelectedData());
}
