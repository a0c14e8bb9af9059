#include "drivers/speakercraftdrv/speakercraftkeypad.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <cstring>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/speakercraftdrv/mzcchoice.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/zonekeypadpage.h"

namespace {

constexpr const char* kSource = "speakercraftkeypad";
constexpr int kPage = 10000;
constexpr int kTextType = 100;
constexpr int kListType = 190;
constexpr int kListIcon = 6;
constexpr int kBold = 18;
constexpr std::uint8_t kPeripheralCommand = 0x90;
constexpr int kCodeJumped = 0;
constexpr int kCodeUp = 13;
constexpr int kCodeDown = 14;
constexpr int kCodeSelect = 15;

struct Key {
    int command;
    int code;
    int value;
};
constexpr Key kKeys[] = {{1300, 2, 0},  {1301, 5, 0},  {1302, 6, 0},  {1303, 7, 0},  {1344, 13, 6},
                         {1345, 14, 6}, {1348, 15, 0}, {1349, 16, 0}, {1383, 12, 0}, {1384, 11, 0}};

const char* const kPlayStates[] = {"Stopped", "Playing", "Paused"};
const char* const kRepeats[] = {"Repeat Off", "Repeat One", "Repeat All"};
const char* const kShuffles[] = {"Shuffle Off", "Shuffle Songs", "Shuffle Albums"};

const char* Named(const char* const (&names)[3], int value) { return value >= 0 && value < 3 ? names[value] : ""; }

std::uint32_t Long(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The zero-terminated text at *at that ends before end; false (and *at unchanged) when it runs
// past the frame.
bool TakeText(const std::uint8_t* frame, int end, int* at, CQMString* text) {
    if (*at >= end) return false;
    const void* nul = std::memchr(frame + *at, 0, static_cast<std::size_t>(end - *at));
    if (!nul) return false;
    *text = CQMString(reinterpret_cast<const char*>(frame + *at));
    *at = static_cast<int>(static_cast<const std::uint8_t*>(nul) - frame) + 1;
    return true;
}

std::string Clock(std::uint32_t ms) {
    char text[32];
    const std::uint32_t seconds = ms / 1000;
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

int Lines(std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

// A rectangle of the 10000-unit page on the panel's grid.
CQ8WRect OnGrid(const CQMRect& r) {
    const int grid = CZoneKeypadPage::Page().width;
    const auto scale = [&](int v) { return v * grid / kPage; };
    return CQ8WRect(scale(r.x), scale(r.y), scale(r.x + r.width) - scale(r.x), scale(r.y + r.height) - scale(r.y));
}

}  // namespace

CSpeakerCraftKeypad::CSpeakerCraftKeypad(CSystemComponentDef* def)
    : CAudioKeypad(def), CTraceProducer(def->TypeName()), m_nControllerID(CSpeakerCraftMZC::kNoController) {}

CSpeakerCraftKeypad::~CSpeakerCraftKeypad() = default;

CSpeakerCraftMZC* CSpeakerCraftKeypad::Controller() const {
    CSystem* system = CSystem::Instance();
    return system ? dynamic_cast<CSpeakerCraftMZC*>(system->AudioZoneCtlrByID(m_nControllerID)) : nullptr;
}

int CSpeakerCraftKeypad::LoadConfigDropList(CQMMSG* msg) { return PutMZCChoices(msg, m_nControllerID); }

void CSpeakerCraftKeypad::SetConfigDropList(int value) {
    m_nControllerID = value;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CSpeakerCraftKeypad::SetSetting(const std::string& name, const std::string& value) {
    if (name != "Controller") return 0;
    const int id = MZCIDNamed(value);
    if (!id) return 0;
    m_nControllerID = id;
    return 1;
}

int CSpeakerCraftKeypad::ReadData(CQMFile* file, int version) {
    std::int32_t setting = 0, controller = 0;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(setting) || !file->ReadInt(controller)) return 0;
    m_nSetting = setting;
    m_nControllerID = controller;
    RegisterKeypadCommands();
    return 1;
}

int CSpeakerCraftKeypad::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && file->WriteInt(m_nSetting) && file->WriteInt(m_nControllerID)
               ? 1
               : 0;
}

void CSpeakerCraftKeypad::Install() { RegisterKeypadCommands(); }

void CSpeakerCraftKeypad::UnInstall() { CEventServer::DeleteAllByOwner(ID()); }

void CSpeakerCraftKeypad::RegisterKeypadCommands() {
    for (const Key& key : kKeys) CEventServer::CheckCommand(ID(), key.command, 13, 1);
}

int CSpeakerCraftKeypad::SendCode(int code, int value) {
    CSpeakerCraftMZC* controller = Controller();
    if (!controller) return 0;
    std::uint8_t echo = 0;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        echo = m_nEcho;
    }
    controller->Queue({kPeripheralCommand, static_cast<std::uint8_t>(DeviceNetID() + 0x30), 0, echo, 0,
                       static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(value)});
    return 1;
}

// A move further than a list the peripheral can hold (a panel's bad row) is held to the longest, so
// that one record cannot fill the bus with frames for hours.
int CSpeakerCraftKeypad::Scroll(int lines) {
    if (!Controller()) return 0;
    const int code = lines < 0 ? kCodeUp : kCodeDown;
    const int asked = lines < 0 ? -lines : lines;
    const int whole = std::min(asked, kMaxMoveLines);
    if (whole < asked) Trace("Scroll of %d lines held to %d", asked, whole);
    for (int left = whole; left > 0; left -= kMaxScroll) SendCode(code, std::min(left, kMaxScroll));
    return 1;
}

// The window's top is the device's 32-bit value: the distance is taken in 64 bits, then held to
// what one move can be.
int CSpeakerCraftKeypad::ScrollListTo(int index) {
    std::int64_t n = 0;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        const std::int64_t fromTop = static_cast<std::int64_t>(index) - m_window[0];
        n = fromTop - m_nCursor + (fromTop >= 0 ? 5 : 0);
    }
    return n != 0 ? Scroll(Lines(n)) : (Controller() ? 1 : 0);
}

int CSpeakerCraftKeypad::GotoListItem(int index, int select) {
    if (!Controller()) return 0;
    int n = 0;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        n = Lines(static_cast<std::int64_t>(index) - m_nCursor - m_window[0]);
        if (select) m_nPendingSelection = index;
    }
    if (n != 0) {
        Scroll(n);
        SendCode(kCodeJumped, 0);
    }
    return 1;
}

int CSpeakerCraftKeypad::ExecuteCommand(int command) {
    for (const Key& key : kKeys)
        if (key.command == command) {
            SendCode(key.code, key.value);
            return 0;
        }
    return 1344;
}

int CSpeakerCraftKeypad::GetStatus(CServerClient* client, CQMMSG* msg) {
    if (!msg) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    msg->PutInt(1);
    return m_page.LoadControls(msg, client ? client->m_nLayoutParam : 0);
}

int CSpeakerCraftKeypad::GetListInfo(CQMMSG* msg) {
    if (!msg) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    msg->PutInt(static_cast<std::int32_t>(m_nListID));
    msg->PutInt(static_cast<std::int32_t>(m_window[0]));
    msg->PutInt(kLines);
    for (const CQMString& line : m_lines) msg->PutString(line);
    return 1;
}

int CSpeakerCraftKeypad::NControls() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_page.NControls();
}

CQMString CSpeakerCraftKeypad::Caption(int i) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return i >= 0 && i < m_page.NControls() ? m_page.Control(i).m_caption : CQMString();
}

int CSpeakerCraftKeypad::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length < 3) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (frame[2] == 0x93) NowPlayingFrame(frame, length);
    else if (frame[2] == 0x94) {
        if (length < kMenuFrameMin) return 0;
        MenuFrame(frame, length);
    }
    return 1;
}

// Every field is read only when it lies inside the frame; a text that runs past it is dropped.
void CSpeakerCraftKeypad::NowPlayingFrame(const std::uint8_t* frame, int length) {
    const int end = length - 1;  // the checksum is no data
    if (end < 26) return;
    m_nEcho = frame[4];
    m_nPlayState = frame[7];
    m_nRepeat = frame[8];
    m_nShuffle = frame[9];
    m_nTrackCount = Long(frame + 10);
    m_nTrack = Long(frame + 14);
    m_nTotalMs = Long(frame + 18);
    m_nElapsedMs = Long(frame + 22);
    int at = 26;
    for (CQMString& text : m_nowPlaying) {
        text.Empty();
        if (!TakeText(frame, end, &at, &text)) break;
    }
    if (m_nFlags & kNowPlaying) {
        BuildNowPlaying();
        m_nFlags |= kPageChanged;
    }
}

void CSpeakerCraftKeypad::MenuFrame(const std::uint8_t* frame, int length) {
    const int end = length - 1;
    m_nFlags |= kPageChanged | kListChanged;
    m_page.RemoveAllControls();
    const int flags = frame[6];
    if (flags & 4) {
        m_page.AddControl(new CControlDef(OnGrid(CQMRect(0, 0, kPage, kPage)), kTextType, 0,
                                          CQMString("Device Not Available"), 0, CZoneKeypadPage::kGridCoordinates));
        Trace("OffLine Mode");
        m_nFlags &= ~kListChanged;
        return;
    }
    if (flags & 2) {
        BuildNowPlaying();
        Trace("NowPlayingInfo Mode");
        m_nFlags = (m_nFlags & ~kListChanged) | kNowPlaying;
        return;
    }
    Trace("MenuMode");
    const std::int64_t before = static_cast<std::int64_t>(m_nCursor) + m_window[0];
    m_nCursor = frame[8];
    const std::uint32_t id = Long(frame + 10);
    if (id == m_nListID && frame[7] == m_nListTag && !(m_nFlags & kNowPlaying)) m_nFlags &= ~kPageChanged;
    m_nFlags &= ~kNowPlaying;
    m_nListID = id;
    m_nListTag = frame[7];
    for (int i = 0; i < kLines; ++i) m_window[static_cast<std::size_t>(i)] = Long(frame + 18 + 4 * i);
    const std::int64_t now = static_cast<std::int64_t>(m_nCursor) + m_window[0];
    Trace("Active Menu Index = %lld", static_cast<long long>(now));
    if (now != before) m_selectionTimer.Restart();
    int at = 42;
    CQMString title;
    TakeText(frame, end, &at, &title);
    CQMRect area(0, 0, kPage, kPage);
    const CQMRect strip = area.BreakOffTop(kPage / 7, kPage / 100);
    m_page.AddControl(new CControlDef(OnGrid(strip), kTextType, 0, title, 0, CZoneKeypadPage::kGridCoordinates));
    auto* list = new CControlDef(OnGrid(area), kListType, ID(), CQMString(), 0, CZoneKeypadPage::kGridCoordinates);
    list->m_style2 = kListIcon;
    m_page.AddControl(list);
    bool fits = at > 42;
    for (CQMString& line : m_lines) {
        line.Empty();
        if (!fits || !TakeText(frame, end, &at, &line)) {
            fits = false;
            continue;
        }
        Trace("%s", NarrowText(line).c_str());
    }
}

void CSpeakerCraftKeypad::AddText(const CQMRect& rect, const CQMString& text, bool bold) {
    auto* control = new CControlDef(OnGrid(rect), kTextType, 0, text, 0, CZoneKeypadPage::kGridCoordinates);
    if (bold) control->m_textFormat = kBold;
    m_page.AddControl(control);
}

void CSpeakerCraftKeypad::BuildNowPlaying() {
    m_page.RemoveAllControls();
    const CQMRect page(0, 0, kPage, kPage);
    char playing[64];
    std::snprintf(playing, sizeof playing, "Playing %u / %u", m_nTrack, m_nTrackCount);
    AddText(page.CreateYSection(0, 7, 0), CQMString(playing), true);
    for (int i = 0; i < 3; ++i) AddText(page.CreateYSection(i + 1, 7, 0), m_nowPlaying[static_cast<std::size_t>(i)], true);
    char times[64];
    std::snprintf(times, sizeof times, "%s / %s", Clock(m_nElapsedMs).c_str(), Clock(m_nTotalMs).c_str());
    AddText(page.CreateYSection(4, 7, 0), CQMString(times), true);
    CQMRect states = page.CreateYSection(5, 7, 0);
    states.height *= 2;
    AddText(states.CreateYSection(0, 3, 0), CQMString(Named(kPlayStates, m_nPlayState)), false);
    AddText(states.CreateYSection(1, 3, 0), CQMString(Named(kRepeats, m_nRepeat)), false);
    AddText(states.CreateYSection(2, 3, 0), CQMString(Named(kShuffles, m_nShuffle)), false);
}

void CSpeakerCraftKeypad::SendToSinks(int message) {
    for (int i = 0, n = NSinks(); i < n; ++i) {
        const CSink sink = Sink(i);
        CQMMSG msg(sink.nSinkID, static_cast<std::int16_t>(message), 0, 1);
        if (message == kPageMessage) {
            msg.PutInt(1);
            m_page.LoadControls(&msg, sink.pClient ? sink.pClient->m_nLayoutParam : 0);
        } else {
            GetListInfo(&msg);
        }
        CServerHost::SendToClient(sink.pClient, sink.nSinkID, msg);
    }
}

void CSpeakerCraftKeypad::OnComponentIdle() {
    bool select = false;
    if (m_refreshTimer.Elapsed() >= kIdleMs) {
        m_refreshTimer.Restart();
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (m_nFlags & kPageChanged) {
            SendToSinks(kPageMessage);
            m_nFlags &= ~kPageChanged;
        }
        if (m_nFlags & kListChanged) {
            SendToSinks(kListMessage);
            m_nFlags &= ~kListChanged;
        }
        if (m_nPendingSelection >= 0 && m_nPendingSelection == static_cast<std::int64_t>(m_nCursor) + m_window[0] &&
            m_selectionTimer.Elapsed() > kSelectMs) {
            Trace("Selecting Menu Item");
            m_nPendingSelection = -1;
            select = true;
        }
    }
    if (select) SendCode(kCodeSelect, 0);
    CSystemComponent::OnComponentIdle();
}
