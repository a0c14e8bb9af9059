/*
 * Answers the panels' lighting records, passes their commands to the device controllers and keeps
 * watching panels up to date. Answer hands a record to Dispatch, which picks the method for its
 * family; a watch record adds a Watch to one of the lists. Compare sets the present state of what
 * is watched against what was last sent and pushes the differences, after a command and from Tick.
 * StatesChanged and RampState only leave a note and wake the server. The watch lists have no lock,
 * so they must stay on the thread that runs Answer, Tick and ClientGone.
 */
#include "varkel/panels/lightingservice.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/households.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgButtonStates = 3000;
constexpr std::int16_t kMsgLoadValue = 3002;
constexpr std::int16_t kMsgSceneState = 3003;
constexpr std::int16_t kMsgRampState = 3005;
constexpr std::int16_t kMsgTab = 3010;
constexpr std::int16_t kMsgKeypadLayout = 3018;
constexpr std::int16_t kMsgKeypadButton = 3038;
constexpr std::int16_t kMsgHoldPressed = 3040;
constexpr std::int16_t kMsgHoldReleased = 3042;
constexpr std::int16_t kMsgHoldTapped = 3046;
constexpr std::int16_t kMsgAreaSummary = 3054;
constexpr std::int16_t kMsgWatchKeypad = 3090;
constexpr std::int16_t kMsgLeaveKeypad = 3092;
constexpr std::int16_t kMsgKeypadStates = 3094;
constexpr std::int16_t kMsgKeypadCopy = 3096;
constexpr std::int16_t kMsgScheduleSummary = 3250;
constexpr std::int16_t kMsgWatchDevice = 3344;
constexpr std::int16_t kMsgLeaveDevices = 3346;
constexpr std::int16_t kMsgDeviceValue = 3348;
constexpr std::int16_t kMsgOperate = 3350;
constexpr std::int16_t kMsgButtonPanel = 3356;
constexpr std::int16_t kMsgLevelChanged = 15002;
constexpr std::int16_t kMsgSetLevel = 15074;
constexpr std::int16_t kMsgWatchLevel = 15076;
constexpr std::int16_t kMsgLayout = 9643;
constexpr std::int16_t kMsgLayoutAnswer = 9644;

// Of the bare numbers, those below 3408 end in ScheduleRecords and the others in SceneRecords,
// through the order of tests in Dispatch. An id added here needs a matching branch there.
constexpr std::int16_t kServed[] = {kMsgTab, kMsgKeypadLayout, kMsgKeypadButton, kMsgHoldPressed, kMsgHoldReleased,
                                     kMsgHoldTapped, kMsgAreaSummary, kMsgWatchKeypad, kMsgLeaveKeypad, kMsgKeypadStates,
                                     kMsgKeypadCopy, kMsgScheduleSummary, kMsgWatchDevice, kMsgLeaveDevices,
                                     kMsgDeviceValue, kMsgOperate, kMsgButtonPanel, kMsgSetLevel, kMsgWatchLevel,
                                     kMsgLayout, 3210, 3214, 3220, 3222, 3224, 3228, 3230, 3232, 3234, 3236, 3238, 3240,
                                     3408, 3410, 3412, 3414, 3416, 3418};
// The records whose page waits for a reply: they are refused (13) when they name nothing.
constexpr std::int16_t kAwaited[] = {kMsgTab, 3210, 3214, kMsgLayout};

constexpr int kCmdRaise = 134, kCmdLower = 135, kCmdRelease = 136, kCmdStoreScene = 137, kCmdDim = 138, kCmdBright = 139;
// The keypad layout: buttons 100 wide and 9 high, one every 10 units down.
constexpr int kButtonWidth = 100, kButtonHeight = 9, kButtonStep = 10, kButtonRadius = 2;

// Id 0 stands for no device and is never looked up.
CLightingDevice* DeviceOf(std::int32_t id) { return id ? CLightingServer::SubDeviceByID(id) : nullptr; }

CLightingDevice* KeypadOf(std::int32_t id) {
    CLightingDevice* device = DeviceOf(id);
    return device && lightingrooms::IsKeypad(device) ? device : nullptr;
}

bool Sink(std::int32_t value, std::int16_t* sink) {
    if (value < INT16_MIN || value > INT16_MAX) return false;
    *sink = static_cast<std::int16_t>(value);
    return true;
}

}  // namespace

bool CLightingService::Request::Get(std::int32_t* value) { return record.GetInt(value) != 0; }

// Addresses the answer to the sink that sent the record. The plain values go in first and fill
// appends after them, so a layout's header belongs in values and its rows in fill.
void CLightingService::Request::Reply(std::int16_t messageId, const std::vector<std::int32_t>& values,
                                      const std::function<void(CQMMSG&)>& fill) {
    CQMMSG answer(record.SenderID(), messageId);
    for (std::int32_t value : values) answer.PutInt(value);
    if (fill) fill(answer);
    link.Send(answer);
}

CLightingService::CLightingService() = default;

// Withdraws the listener so that the lighting server is not left with a pointer to a destroyed
// service.
CLightingService::~CLightingService() { CLightingServer::SetListener(nullptr); }

void CLightingService::Register(CClientServer& server) {
    server.AddService(*this);
    // Set before the listener is installed, since a notice may call m_wake from then on. It holds
    // the server by reference, so the server must outlive its use.
    m_wake = [&server] { server.Wake(); };
    CLightingServer::SetListener(this);
}

std::vector<std::int16_t> CLightingService::Records() const { return {std::begin(kServed), std::end(kServed)}; }

std::vector<PanelTab> CLightingService::Tabs() const {
    if (!HouseHolds<CLightDeviceCtlr>()) return {};
    return {{5, "Lighting"}};
}

void CLightingService::StatesChanged() {
    // The flag is set before the wake; the other way round, the woken pass could find it clear and
    // do nothing. Several notices before the next Tick merge into one Compare.
    m_bChanged = true;
    if (m_wake) m_wake();
}

void CLightingService::RampState(int deviceId, int state) {
    {
        std::lock_guard<std::mutex> lock(m_noticeLock);
        // Ramp states are queued one by one rather than merged, so that a start and a stop within
        // one pass both reach the panels in order.
        m_ramps.emplace_back(deviceId, state);
    }
    if (m_wake) m_wake();
}

void CLightingService::Tick(std::uint32_t) {
    std::vector<std::pair<int, int>> ramps;
    {
        std::lock_guard<std::mutex> lock(m_noticeLock);
        // Swapping empties the queue under the lock and leaves the sending outside it, so a
        // notifying thread does not wait for the pushes.
        ramps.swap(m_ramps);
    }
    for (const auto& [device, state] : ramps) Push(m_devices, device, kMsgRampState, {device, state});
    // The flag is cleared before comparing, so a change that arrives during Compare sets it again
    // and gets its own pass.
    if (m_bChanged.exchange(false)) Compare();
}

// Push uses the client pointers held in these lists, so every watch of the client has to go. Its
// traced faults go too, or a later client at the same address would have its first faults left out
// of the report.
void CLightingService::ClientGone(CServerClient* client) {
    for (auto* list : {&m_devices, &m_levels, &m_areas, &m_keypads, &m_scenes})
        std::erase_if(*list, [&](const Watch& w) { return w.client == client; });
    std::erase_if(m_traced, [&](const auto& traced) { return traced.first == client; });
}

void CLightingService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    Request request{link, record, record.MessageID()};
    Dispatch(request);
}

// The order of the tests matters, as the later ones are ranges. 3054 lies between 3018 and 3096
// and would be taken for a keypad record, and 9643, 15074 and 15076 are above 3408 and would be
// taken for scene records, if they were not picked out first.
void CLightingService::Dispatch(Request& request) {
    const std::int16_t id = request.id;
    if (id == kMsgTab || id == kMsgAreaSummary || id == kMsgScheduleSummary || id == kMsgLayout) return TabRecords(request);
    if (id == kMsgWatchDevice || id == kMsgLeaveDevices || id == kMsgDeviceValue || id == kMsgOperate ||
        id == kMsgSetLevel || id == kMsgWatchLevel || id == kMsgButtonPanel)
        return LoadRecords(request);
    if (id >= kMsgKeypadLayout && id <= kMsgKeypadCopy) return KeypadRecords(request);
    if (id >= 3408) return SceneRecords(request);
    ScheduleRecords(request);
}

void CLightingService::Bad(Request& request, const char* what) {
    CServerClient* client = &request.link.Client();
    // A fault is reported once for each client and record id, so a panel that repeats a bad record
    // does not fill the log. The refusal below is sent each time, because the page waits each
    // time.
    if (m_traced.insert({client, request.id}).second)
        CSystem::Report("client %d: lighting record %d %s; ignored", client->ID(), request.id, what);
    if (std::find(std::begin(kAwaited), std::end(kAwaited), request.id) != std::end(kAwaited)) request.Reply(CClientLink::kMsgRefused, {});
}

void CLightingService::NotTaken(Request& request, CLightingDevice* device) {
    CSystem::Report("client %d: record %d for device %d not taken by its controller (no link?)", request.link.Client().ID(),
                    request.id, device->ID());
    // The device's value has not changed, so Compare would push nothing. Sending it here gives
    // panels that already show the requested value the real one back.
    Push(m_devices, device->ID(), kMsgLoadValue, {device->ID(), device->QMState()});
}

void CLightingService::TabRecords(Request& request) {
    const std::vector<CLightingRoom> rooms = lightingrooms::HouseRooms();
    std::int32_t kind = 0, area = 0, layoutId = 0;
    switch (request.id) {
        case kMsgTab:
            return request.Reply(kMsgTab + 1, {}, [&](CQMMSG& answer) {
                lightingrooms::PutAreas(answer, rooms, !CLightingServer::Schedules().empty());
            });
        case kMsgAreaSummary: {
            // The kind is not interpreted: it is returned in the answer and kept in the watch, so
            // that later pushes carry the same kind.
            if (!request.Get(&kind) || !request.Get(&area)) return Bad(request, "cut short");
            if (!lightingrooms::HasArea(rooms, area)) return Bad(request, "names no area");
            const lightingrooms::Summary summary = lightingrooms::SummaryOf(rooms, area);
            AddWatch(m_areas, {&request.link.Client(), request.record.SenderID(), area, kind});
            m_sentSummary[area] = summary;
            return request.Reply(kMsgAreaSummary + 1, {kind, area, summary.count, summary.total});
        }
        case kMsgScheduleSummary:
            return ScheduleRecords(request);
        default: {
            if (!request.Get(&layoutId) || !request.Get(&area)) return Bad(request, "cut short");
            // Only the id of a room's loads has a layout. A group's id or a keypad's id is
            // refused, although HasArea accepts both.
            auto room = std::find_if(rooms.begin(), rooms.end(), [&](const CLightingRoom& r) { return r.loadsId == area; });
            if (layoutId != kLayoutID || room == rooms.end()) return Bad(request, "names no layout area");
            const int layoutParam = request.link.Client().m_nLayoutParam;
            return request.Reply(kMsgLayoutAnswer, {}, [&](CQMMSG& answer) { lightingrooms::PutLayout(answer, *room, layoutParam); });
        }
    }
}

void CLightingService::LoadRecords(Request& request) {
    std::int32_t first = 0, second = 0;
    std::int16_t sink = 0;
    CServerClient* client = &request.link.Client();
    if (!request.Get(&first)) return Bad(request, "cut short");
    // The first integer of this record is a sink, not a device id, so it is handled before the
    // device lookup.
    if (request.id == kMsgLeaveDevices) {
        if (!Sink(first, &sink)) return Bad(request, "names no sink");
        return std::erase_if(m_devices, [&](const Watch& w) { return w.client == client && w.sink == sink; }), void();
    }
    if (request.id == kMsgButtonPanel) return request.Reply(kMsgButtonPanel + 1, {0});
    // Scenes are tried before devices for 3350, so an id that names a scene never reaches Operate.
    if (request.id == kMsgOperate && CLightingServer::CopyOfScene(first)) {
        if (!request.Get(&second)) return Bad(request, "cut short");
        return OperateScene(first, second);
    }
    CLightingDevice* device = DeviceOf(first);
    if (!device) return Bad(request, "names no device");
    const int value = device->QMState();
    switch (request.id) {
        case kMsgWatchDevice:
            if (!request.Get(&second) || !Sink(second, &sink)) return Bad(request, "cut short");
            // An older value is kept, not overwritten. If the device went from off to on since the
            // last Compare, storing on here would hide the change from the panels already
            // watching.
            if (!m_sentValue.count(first)) m_sentValue[first] = value;
            AddWatch(m_devices, {client, sink, first, 0});
            return request.Reply(kMsgWatchDevice + 1, {0});
        case kMsgDeviceValue:
            return request.Reply(kMsgDeviceValue + 1, {first, value});
        case kMsgWatchLevel:
            if (!m_sentValue.count(first)) m_sentValue[first] = value;
            AddWatch(m_levels, {client, request.record.SenderID(), first, 0});
            // An unknown state is answered as level 0, because the asking sink needs some number;
            // in Compare an unknown level is not pushed.
            return request.Reply(15077, {first, std::max(0, lightingrooms::LevelOf(value))});
        case kMsgSetLevel:
            if (!request.Get(&second)) return Bad(request, "cut short");
            return SetLevel(request, device, second);
        default:
            if (!request.Get(&second)) return Bad(request, "cut short");
            return Operate(request, device, second);
    }
}

// A load value or key code to the device's controller.
void CLightingService::Operate(Request& request, CLightingDevice* device, int value) {
    CLightDeviceCtlr* controller = device->Controller();
    // Becomes nonzero when the controller accepts the command. Dimmed values are adapted to the
    // device: kDimmed + 40 dims a dimmer to 40 but switches a plain switch on, and kDimmed + 0
    // switches it off.
    int taken = 0;
    if (value == CLightingDevice::kOn)
        taken = controller->ActivateDevice(device);
    else if (value == CLightingDevice::kOff)
        taken = controller->DeactivateDevice(device);
    else if (value >= CLightingDevice::kPreset && value <= CLightingDevice::kPreset + 31)
        taken = controller->ActivateDevicePreset(device, value - CLightingDevice::kPreset);
    else if (value >= CLightingDevice::kDimmed && value <= CLightingDevice::kDimmed + 100)
        taken = device->CanDim() ? controller->DimDeviceTo(device, value - CLightingDevice::kDimmed)
                : value > CLightingDevice::kDimmed ? controller->ActivateDevice(device)
                                                   : controller->DeactivateDevice(device);
    else if (value == kCmdRaise || value == kCmdLower || value == kCmdRelease)
        taken = controller->ExecuteRampDevice(device, value);
    else if (value == kCmdDim)
        taken = controller->DimDevice(device);
    else if (value == kCmdBright)
        taken = controller->BrightDevice(device);
    else if (value == kCmdStoreScene)
        taken = controller->ExecuteStoreScene(device);
    else
        return Bad(request, "gives a value the device cannot take");
    if (!taken) NotTaken(request, device);
    // Compared at once, so that a state the controller has already changed goes out without
    // waiting for the next Tick.
    Compare();
}

void CLightingService::SetLevel(Request& request, CLightingDevice* device, int level) {
    if (level < 0 || level > 100) return Bad(request, "gives a level out of range");
    CLightDeviceCtlr* controller = device->Controller();
    // A device that cannot dim turns any level above 0 into on, so level 1 and level 100 do the
    // same to it.
    const int taken = device->CanDim()   ? controller->DimDeviceTo(device, level)
                      : level > 0        ? controller->ActivateDevice(device)
                                         : controller->DeactivateDevice(device);
    if (!taken) NotTaken(request, device);
    Compare();
}

void CLightingService::KeypadRecords(Request& request) {
    std::int32_t area = 0, second = 0;
    std::int16_t sink = 0;
    CServerClient* client = &request.link.Client();
    if (!request.Get(&area)) return Bad(request, "cut short");
    // The hold and copy records are turned down before the keypad lookup, so the reason traced is
    // the same whatever area they name.
    if (request.id == kMsgHoldPressed || request.id == kMsgHoldReleased || request.id == kMsgHoldTapped)
        return Bad(request, "is a hold button's, which these layouts have not");
    if (request.id == kMsgKeypadCopy) return Bad(request, "names no keypad button");
    CLightingDevice* keypad = KeypadOf(area);
    if (!keypad) return Bad(request, "names no keypad area");
    const std::vector<CLightingAction> buttons = lightingrooms::KeypadActions(keypad);
    const int n = static_cast<int>(buttons.size());
    switch (request.id) {
        case kMsgKeypadLayout:
            // The header gives the extent and the button count: 3 buttons make a layout 100 wide
            // and 30 high, the last at y 20 and ending at 29. The index i sent with each button is
            // the number a tap returns.
            return request.Reply(kMsgKeypadLayout + 1, {0, kButtonWidth, 0, kButtonStep * n, n}, [&](CQMMSG& answer) {
                for (int i = 0; i < n; ++i) {
                    answer.PutInt(i);
                    answer.PutString(buttons[static_cast<std::size_t>(i)].text);
                    for (int value : {0, 0, kButtonStep * i, kButtonWidth, kButtonHeight, kButtonRadius}) answer.PutInt(value);
                    answer.PutColor(0);
                    answer.PutColor(0);
                }
            });
        case kMsgWatchKeypad:
        case kMsgLeaveKeypad:
            if (!request.Get(&second) || !Sink(second, &sink)) return Bad(request, "cut short");
            // A watch is erased by comparing all its fields, so the kind has to be the 0 it was
            // added with.
            if (request.id == kMsgLeaveKeypad)
                return std::erase(m_keypads, Watch{client, sink, area, 0}), void();
            m_sentButtons[area] = ButtonStates(keypad);
            return AddWatch(m_keypads, {client, sink, area, 0});
        case kMsgKeypadStates: {
            std::vector<std::int32_t> states = ButtonStates(keypad);
            // The count goes in front of the states. It equals their number because both come from
            // KeypadActions.
            states.insert(states.begin(), n);
            return request.Reply(kMsgKeypadStates + 1, states);
        }
        default:  // a tap of a button
            // The number is a position in the list, not a preset: on a keypad with the actions 100
            // and 103, button 1 activates preset 3.
            if (!request.Get(&second) || second < 0 || second >= n) return Bad(request, "names no button");
            if (!keypad->Controller()->ActivateDevicePreset(keypad, buttons[static_cast<std::size_t>(second)].action -
                                                                        CLightingDevice::kPreset))
                NotTaken(request, keypad);
            Compare();
    }
}

// Gives 1 or 0 for each button in KeypadActions order, the same order as the layout, so a panel
// can match them by position.
std::vector<std::int32_t> CLightingService::ButtonStates(CLightingDevice* keypad) {
    std::vector<std::int32_t> states;
    for (const CLightingAction& button : lightingrooms::KeypadActions(keypad))
        states.push_back(keypad->Controller()->IsDeviceState(keypad, button.action, 0) ? 1 : 0);
    return states;
}

void CLightingService::AddWatch(std::vector<Watch>& list, const Watch& watch) {
    // A panel may repeat its watch record; a second entry would send it every push twice.
    if (std::find(list.begin(), list.end(), watch) == list.end()) list.push_back(watch);
}

void CLightingService::Push(const std::vector<Watch>& list, int id, std::int16_t messageId,
                            const std::vector<std::int32_t>& values) {
    // Each watcher gets its own message, since the sink it is addressed to is part of the message.
    for (const Watch& watch : list) {
        if (watch.id != id) continue;
        CQMMSG push(watch.sink, messageId);
        for (std::int32_t value : values) push.PutInt(value);
        CServerHost::SendToClient(watch.client, watch.sink, push);
    }
}

// Every watched device, area, keypad and scene against what was sent last; the changes go out.
void CLightingService::Compare() {
    // Merging both lists into a set reads a device once, even when one panel watches its value and
    // another its level.
    std::set<int> devices;
    for (auto* list : {&m_devices, &m_levels})
        for (const Watch& w : *list) devices.insert(w.id);
    for (int id : devices) {
        CLightingDevice* device = DeviceOf(id);
        // A device that is not found is skipped, with its watches and last value kept.
        if (!device) continue;
        const int value = device->QMState();
        auto sent = m_sentValue.find(id);
        if (sent != m_sentValue.end() && sent->second == value) continue;
        m_sentValue[id] = value;
        Push(m_devices, id, kMsgLoadValue, {id, value});
        // A change to an unknown state reaches the value watchers only.
        if (lightingrooms::LevelOf(value) >= 0) Push(m_levels, id, kMsgLevelChanged, {id, lightingrooms::LevelOf(value)});
    }
    // Building the rooms walks every lighting device, so it is done only when an area is watched.
    if (!m_areas.empty()) {
        const std::vector<CLightingRoom> rooms = lightingrooms::HouseRooms();
        std::set<int> done;
        for (const Watch& w : std::vector<Watch>(m_areas)) {
            // Several panels may watch one area; the first watch met handles them all, and the
            // rest are passed over.
            if (!done.insert(w.id).second) continue;
            const lightingrooms::Summary summary = lightingrooms::SummaryOf(rooms, w.id);
            if (m_sentSummary[w.id] == summary) continue;
            m_sentSummary[w.id] = summary;
            // Pushed one watcher at a time because each message carries that watcher's own kind.
            for (const Watch& to : m_areas)
                if (to.id == w.id) Push({to}, w.id, kMsgAreaSummary + 1, {to.kind, w.id, summary.count, summary.total});
        }
    }
    std::set<int> keypads;
    for (const Watch& w : m_keypads) keypads.insert(w.id);
    for (int id : keypads) {
        CLightingDevice* keypad = KeypadOf(id);
        if (!keypad) continue;
        std::vector<std::int32_t> states = ButtonStates(keypad);
        if (m_sentButtons[id] == states) continue;
        // Stored before the count is put in front, so that the next pass compares states with
        // states.
        m_sentButtons[id] = states;
        states.insert(states.begin(), static_cast<std::int32_t>(states.size()));
        Push(m_keypads, id, kMsgButtonStates, states);
    }
    std::set<int> scenes;
    for (const Watch& w : m_scenes) scenes.insert(w.id);
    for (int id : scenes) {
        const int state = CLightingServer::SceneState(id);
        auto sent = m_sentScene.find(id);
        // A scene with no stored state counts as changed, so its state is sent on the first pass
        // that finds it watched.
        if (sent != m_sentScene.end() && sent->second == state) continue;
        m_sentScene[id] = state;
        Push(m_scenes, id, kMsgSceneState, {id, state});
    }
}
