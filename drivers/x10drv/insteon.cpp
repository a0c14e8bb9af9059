/*
 * Runs an INSTEON controller on a serial link that also carries X10. Outgoing work is wrapped in
 * procs on m_procs; HasCommand and ProcessCommand take them off one at a time, and the
 * controller's lock guards that list and the status fields. Incoming bytes collect in m_assembler,
 * and whole frames reach ProcessMessage, which learns the own address or updates device states.
 * Frames left over from a running proc are handled when it ends. OnComponentIdle does the periodic
 * work: status broadcasts, link maintenance, the discovery countdown and status polls.
 */
#include "drivers/x10drv/insteon.h"

#include <cstdio>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/x10drv/x10codes.h"
#include "drivers/x10drv/x10text.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kOptionBit = 4;
constexpr int kDeviceTypeFlags = 0x14040;
constexpr int kGroupTypeFlags = 0x4000020;
constexpr int kClientDataVersion = 182;
constexpr std::uint8_t kStartLinking = 0x47;
constexpr std::uint8_t kStopLinking = 0x45;
constexpr int kOwnAddressAt = 0x0201;
constexpr int kReadChunk = 256;
constexpr std::uint32_t kReadWaitMs = 25;

struct CTypeRow {
    int typeId;
    const char* name;
    int category;  // category · 256 + subcategory; -1 for none
};

// 0x0209 is category 2, subcategory 9. The group's -1 cannot match an announcement, because Enrol
// masks the category to 16 bits.
constexpr CTypeRow kTypes[] = {
    {8063, "Smarthome PowerLinc V2 Controller", 0x0000}, {8064, "Smarthome ControlLinc V2", 0x0004},
    {8065, "Smarthome RF RemoteLinc", 0x0005},           {8066, "Smarthome LampLinc V2 Dimmer", 0x0100},
    {8067, "Smarthome SwitchLinc V2 Dimmer", 0x0101},    {8068, "Smarthome KeypadLinc V2", 0x0109},
    {8069, "Smarthome SwitchLinc V2 Companion", 0x0114}, {8070, "Smarthome ApplianceLinc V2", 0x0209},
    {8071, "Smarthome SwitchLinc V2 Relay", 0x020A},     {8078, "Insteon Device Group", -1},
    {8079, "Smarthome ToggleLinc V2 Dimmer", 0x0117},    {8096, "Smarthome In-LineLic", 0x0102},
    {8102, "Smarthome SocketLinc Dimmer", 0x010D},
};

// 0x0104 has no row in the table and is answered first. A result of 0 means no known type.
int TypeOfCategory(int category) {
    if (category == 0x0104) return CInsteonDevice::kSwitchLincDimmer;
    for (const CTypeRow& row : kTypes)
        if (row.category == category) return row.typeId;
    return 0;
}

// Most significant byte first: 12 34 56 gives 0x123456. The caller must have checked that three
// bytes are there.
int Address24(const std::uint8_t* bytes) { return bytes[0] << 16 | bytes[1] << 8 | bytes[2]; }

std::string AddressText(int address) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X", (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF);
    return text;
}

}  // namespace

CInsteonController::CInsteonController(CSystemComponentDef* def)
    : CX10Controller(def), CDeviceInterface(1000, 500, def ? def->TypeName() : CQMString("INSTEON")) {
    SetOptionWord(OptionWord() | kOptionBit);
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
    for (const CTypeRow& row : kTypes) {
        const bool group = row.typeId == CInsteonDevice::kGroup;
        AddType(row.typeId, CQMString(row.name), group ? kGroupTypeFlags : kDeviceTypeFlags,
                CQMString(group ? "Group Number" : "INSTEON Address"), 0);
    }
}

CInsteonController::~CInsteonController() = default;

// Accepts null, so lookup results can be passed straight in.
CInsteonDevice* CInsteonController::AsInsteon(CLightingDevice* device) {
    return device && CInsteonDevice::IsInsteonType(device->TypeID()) ? dynamic_cast<CInsteonDevice*>(device)
                                                                     : nullptr;
}

CLightingDevice* CInsteonController::CreateDevice(int typeId) {
    if (CInsteonDevice::IsInsteonType(typeId)) return new CInsteonDevice(typeId, this);
    return CX10Controller::CreateDevice(typeId);
}

CInsteonDevice* CInsteonController::InsteonDevice(int deviceId) const { return AsInsteon(SubDeviceByID(deviceId)); }

// Groups are not skipped: their Address is the group number, so a matching value returns the
// group. The scan ends at the first null SubDevice.
CInsteonDevice* CInsteonController::InsteonAt(int address) const {
    for (int i = 0; CLightingDevice* device = SubDevice(i); ++i)
        if (CInsteonDevice* insteon = AsInsteon(device); insteon && insteon->Address() == address) return insteon;
    return nullptr;
}

CInsteonDevice* CInsteonController::Group(int number) const {
    for (int i = 0; CLightingDevice* device = SubDevice(i); ++i)
        if (CInsteonDevice* insteon = AsInsteon(device); insteon && insteon->IsGroup() && insteon->Address() == number)
            return insteon;
    return nullptr;
}

std::string CInsteonController::DeviceName(CLightingDevice& device) const { return NarrowText(device.Name()); }
std::string CInsteonController::ComponentName() const { return NarrowText(CLightDeviceCtlr::Name()); }

// The procedure list.

void CInsteonController::Queue(std::unique_ptr<CInsteonProc> proc) {
    CQMCriticalLock lock(*this, "insteon.cpp", 1042);
    m_procs.push_back(std::move(proc));
}

// A proc being executed has already left the list, so it is not removed here.
void CInsteonController::RemoveProcsFor(int deviceId) {
    CQMCriticalLock lock(*this, "insteon.cpp", 1267);
    std::erase_if(m_procs, [&](const auto& proc) { return proc->DeviceID() == deviceId; });
}

void CInsteonController::QueueMessage(int address, std::uint8_t flags, std::uint8_t command1, std::uint8_t command2,
                                      int deviceId) {
    auto proc = std::make_unique<CInsteonProc>(deviceId);
    proc->QueueInsteonMessage(address, flags, command1, command2);
    Queue(std::move(proc));
}

// Pausing only makes HasCommand answer 0: a running proc goes on, and new ones can still be
// queued.
void CInsteonController::PauseProcessing() {
    CQMCriticalLock lock(*this, "insteon.cpp", 1060);
    m_bPaused = 1;
}

void CInsteonController::ResumeProcessing() {
    CQMCriticalLock lock(*this, "insteon.cpp", 1070);
    m_bPaused = 0;
}

int CInsteonController::NQueued() {
    CQMCriticalLock lock(*this, "insteon.cpp", 1080);
    return static_cast<int>(m_procs.size());
}

int CInsteonController::CommandStackEmpty() { return NQueued() == 0 ? 1 : 0; }

int CInsteonController::HasCommand() {
    CQMCriticalLock lock(*this, "insteon.cpp", 1090);
    // The gap is measured from the end of the last proc, where ProcessCommand restarts the timer.
    return !m_bPaused && !m_procs.empty() && m_commandTimer.Elapsed() >= kProcGapMs ? 1 : 0;
}

int CInsteonController::ProcessCommand() {
    std::unique_ptr<CInsteonProc> proc;
    {
        // The lock covers only taking the proc off the list. Execute runs outside this scope, so
        // other threads can queue work or read the status meanwhile.
        CQMCriticalLock lock(*this, "insteon.cpp", 1100);
        // RemoveProcsFor may have emptied the list since HasCommand looked.
        if (m_procs.empty()) return 1;
        proc = std::move(m_procs.front());
        m_procs.erase(m_procs.begin());
    }
    const int result = proc->Execute(*this);
    m_commandTimer.Restart();
    proc.reset();
    SetStatus(0, "Ready");
    // Handles whole frames that arrived during the proc and were not taken by then.
    ProcessBuffered();
    return result;
}

// The link.

void CInsteonController::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    // One proc holds all three steps, so no other queued proc comes between them. Until the
    // address arrives, HandleInsteonMessage compares with the old m_nOwnAddress.
    auto proc = std::make_unique<CInsteonProc>();
    proc->QueueIdentify();
    proc->QueueMaskMemory(0x016F, 0xFF, 0xFF);
    // The reply reaches ProcessMessage, which learns the own address from it.
    proc->QueueReadMemory(kOwnAddressAt, 3).awaited = CInsteonStep::kNoReply;
    Queue(std::move(proc));
}

int CInsteonController::SendBytes(const std::uint8_t* bytes, int n) {
    if (!CommThread()) return 0;
    // The serial link counts the send, its bytes or its failure.
    return Write(bytes, n) ? 1 : 0;
}

// On entry length holds the buffer's capacity, on success the frame's size; on failure it is left
// unchanged.
int CInsteonController::TakeBufferedFrame(std::uint8_t* buffer, int* length) {
    if (!m_assembler.HasFrame()) return 0;
    const int n = m_assembler.Next(buffer, *length);
    if (n < 0) {
        AssertWrap("insteon", 1235);
        return 0;
    }
    *length = n;
    return 1;
}

// Buffered frames are tried before the timeout is checked, so a timeout of 0 still returns one
// already waiting. A read may wait 25 ms, so the call can overrun the timeout by about that much.
int CInsteonController::ReadFrame(std::uint8_t* buffer, int* length, std::uint32_t timeoutMs) {
    CQMTimer timer;
    for (;;) {
        if (TakeBufferedFrame(buffer, length)) return 1;
        if (timer.Elapsed() >= timeoutMs) return 0;
        std::uint8_t chunk[kReadChunk];
        // A read that returns nothing without any time passing would make this loop spin, so that
        // case sleeps instead.
        const std::uint32_t before = timer.Elapsed();
        const int n = Read(chunk, kReadChunk, kReadWaitMs);
        if (n < 0) return 0;
        if (n > 0) m_assembler.Append(chunk, n, platform::TickCount());
        else if (timer.Elapsed() == before) QMSleep(kReadWaitMs);
    }
}

int CInsteonController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_assembler.Append(bytes, n, platform::TickCount());
    ProcessBuffered();
    return 1;
}

void CInsteonController::ProcessBuffered() {
    std::uint8_t frame[CInsteonFrameAssembler::kBufferSize];
    // A negative result is skipped and the loop goes on; only 0 means there is nothing more.
    for (int n; (n = m_assembler.Next(frame, sizeof frame)) != 0;)
        if (n > 0) ProcessMessage(frame, n);
}

// Receiving.

void CInsteonController::ProcessMessage(const std::uint8_t* frame, int n) {
    if (!frame || n < 1) return;
    Tracer().Trace("ASSEMBLED MESSAGE: %s", x10::HexJoined(frame, n, ' ').c_str());
    switch (frame[0]) {
        case 0x42:
            // Bytes 1 and 2 name the memory address read, so replies for other addresses are
            // ignored here. The own address sits in bytes 5 to 7, hence the minimum of 8.
            if (n >= 8 && (frame[1] << 8 | frame[2]) == kOwnAddressAt) {
                m_nOwnAddress = Address24(frame + 5);
                Tracer().Trace("PLC ADDRESS %s", AddressText(m_nOwnAddress).c_str());
            }
            break;
        case 0x4A: HandleX10(frame, n); break;
        case 0x4F: HandleInsteonMessage(frame, n); break;
        default: break;
    }
}

void CInsteonController::HandleX10(const std::uint8_t* frame, int n) {
    if (n < 3) return;
    const char house = x10::CodeLetter(frame[2] >> 4);
    if (frame[1] == 0) {
        // Forgetting first leaves the new address as the only one remembered for the functions
        // that follow.
        ForgetLastAddressed();
        RememberAddress(house, x10::CodeUnit(frame[2] & 15));
        return;
    }
    OnX10Function(frame[2], LastHouse(), LastUnit(0));
    CLightingServer::UpdateScenes(1);
}

void CInsteonController::HandleInsteonMessage(const std::uint8_t* frame, int n) {
    if (n < 11) return;
    const int from = Address24(frame + 2);
    const int to = Address24(frame + 5);
    const std::uint8_t flags = frame[8];
    const std::uint8_t command1 = frame[9];
    const std::uint8_t command2 = frame[10];
    Tracer().Trace("FROM: %s TO: %s FLAGS 0x%02X", AddressText(from).c_str(), AddressText(to).c_str(), flags);
    if (flags & 0x20 || command1 == 0x18) {
        CInsteonDevice* sender = InsteonAt(from);
        // This is the reply of a device whose status was asked for: command2 is its level, so 128
        // gives 50 above kDimmed and 0 gives kOff. Clearing the flag keeps later acknowledgements
        // from being read as levels.
        if (sender && (flags >> 4) == 0x2 && sender->AwaitingStatus()) {
            sender->QMState(command2 ? command2 * 100 / 255 + CLightingDevice::kDimmed : CLightingDevice::kOff);
            sender->SetAwaitingStatus(0);
            CLightingServer::UpdateScenes(1);
            UpdateGroupStates();
            return;
        }
    }
    // A message for this controller concerns its sender; one between two others concerns its
    // target.
    CInsteonDevice* device = to == m_nOwnAddress ? InsteonAt(from) : InsteonAt(to);
    // An announcement carries the category in the upper two bytes of the target address: 0x010900
    // passes on 0x0109, the KeypadLinc row. A sender already known is not enrolled twice.
    if (!device && command1 == 0x01) {
        if (!InsteonAt(from)) Enrol(from, to >> 8);
        return;
    }
    if (device) {
        // With flag 0x40 set, command2 is not read as a level and the device is simply on;
        // otherwise 255 gives 100 above kDimmed.
        if (command1 == 0x11)
            device->QMState(flags & 0x40 ? CLightingDevice::kOn : command2 * 100 / 255 + CLightingDevice::kDimmed);
        else if (command1 == 0x13)
            device->QMState(CLightingDevice::kOff);
        else if (command1 == 0x18) {
            // No level is taken from this message, so the device is asked for it; the flag lets
            // the branch above accept the reply.
            QueueMessage(device->Address(), 0x0F, 0x19, 0x00);
            device->SetAwaitingStatus(1);
        }
    }
    CLightingServer::UpdateScenes(1);
    UpdateGroupStates();
}

// A device announcing itself joins the house only while discovery, which the owner starts,
// runs: otherwise any device in range (a neighbour's) could enrol itself.
void CInsteonController::Enrol(int from, int category) {
    if (!m_bDiscovering) {
        Tracer().Trace("Announcement from %s ignored: discovery is not running", AddressText(from).c_str());
        return;
    }
    const int type = TypeOfCategory(category & 0xFFFF);
    if (!type) {
        Tracer().Trace("Unrecognized device Type 0x%04X", category & 0xFFFF);
        return;
    }
    const CDeviceType* row = TypeByID(type);
    const std::string name = NarrowText(row ? row->name : CQMString("INSTEON")) + " " + AddressText(from);
    CInsteonDevice* device = AddDevice(type, CQMString(name.c_str()));
    if (!device) return;
    // Puts the upper two bytes in the high word and the last byte in the low word: 0x123456
    // becomes 0x12340056.
    device->SetDeviceAddress(((from >> 8) << 16) | (from & 0xFF));
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
    QueueMessage(from, 0x0F, 0x00, 0x00);
    // Each enrolled device gives discovery its full time again, and linking is started anew for
    // the next one.
    m_discoveryTimer.Restart();
    QueueEvent(kStartLinking);
}

// X10 through the PowerLinc.

void CInsteonController::QueueX10(char house, int unit, int functionHouse, int function) {
    // Address and function share one proc so that no other queued proc comes between them.
    // functionHouse is a ready code, not a letter, because a preset puts its level there.
    auto proc = std::make_unique<CInsteonProc>();
    proc->QueueX10Address(x10::HouseCode(house), x10::UnitCode(unit));
    proc->QueueX10Function(functionHouse, function);
    Queue(std::move(proc));
}

void CInsteonController::X10On(char house, int unit) { QueueX10(house, unit, x10::HouseCode(house), 2); }
void CInsteonController::X10Off(char house, int unit) { QueueX10(house, unit, x10::HouseCode(house), 3); }

// The level rides in the house nibble; the function names its half of 0..31.
void CInsteonController::X10PresetDim(char house, int unit, int level) {
    // A level outside 0..31 sends nothing; level 20 uses table index 4 with function 11.
    if (level < 0 || level > 31) return;
    QueueX10(house, unit, x10::kBitReversal[level & 15], level < 16 ? 10 : 11);
}

// Discovery and status.

void CInsteonController::QueueEvent(std::uint8_t code) {
    auto proc = std::make_unique<CInsteonProc>();
    proc->QueueEvent(code);
    Queue(std::move(proc));
}

// Works as a switch: a call while discovery runs ends it.
void CInsteonController::Reset() {
    if (m_bDiscovering) {
        EndDiscovery();
        return;
    }
    m_bDiscovering = 1;
    m_discoveryTimer.Restart();
    m_secondTimer.Restart();
    QueueEvent(kStartLinking);
}

void CInsteonController::EndDiscovery() {
    // From here Enrol ignores announcements, even though the stop event is still waiting in the
    // list.
    m_bDiscovering = 0;
    Broadcast(100, "Auto Discovery Done");
    QueueEvent(kStopLinking);
}

void CInsteonController::DiscoveryCountdown() {
    if (!m_bDiscovering || m_secondTimer.Elapsed() <= 1000) return;
    const std::uint32_t elapsed = m_discoveryTimer.Elapsed();
    if (elapsed > kDiscoveryMs) {
        EndDiscovery();
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Discovery Mode %d seconds remainng", static_cast<int>((kDiscoveryMs - elapsed) / 1000));
    Broadcast(static_cast<int>(elapsed * 100 / kDiscoveryMs), text);
    m_secondTimer.Restart();
}

void CInsteonController::Broadcast(int code, const char* text) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(code, CQMString(text), 0);
}

void CInsteonController::SetStatus(int code, const char* text) {
    CQMCriticalLock lock(*this, "insteon.cpp", 1180);
    m_nStatusCode = code;
    m_statusText = text ? text : "";
    // The count, not the text, marks a change, so setting the same status again is broadcast too.
    ++m_nStatusCount;
}

int CInsteonController::StatusCode() {
    CQMCriticalLock lock(*this, "insteon.cpp", 1187);
    return m_nStatusCode;
}

std::string CInsteonController::StatusText() {
    CQMCriticalLock lock(*this, "insteon.cpp", 1192);
    return m_statusText;
}

void CInsteonController::OnComponentIdle() {
    int code = 0;
    std::string text;
    bool changed = false;
    {
        CQMCriticalLock lock(*this, "insteon.cpp", 1200);
        // When the status was set several times since the last idle call, only the newest is sent.
        // Copying it lets Broadcast run outside the lock scope.
        if (m_nStatusCount != m_nLastBroadcast) {
            m_nLastBroadcast = m_nStatusCount;
            code = m_nStatusCode;
            text = m_statusText;
            changed = true;
        }
    }
    if (changed) Broadcast(code, text.c_str());
    // Maintenance waits for an empty list; the timer keeps running, so an overdue run follows at
    // the first idle call that finds nothing queued.
    if (m_maintenanceTimer.Elapsed() > kMaintenanceMs && CommandStackEmpty()) {
        MaintainLinkDatabases();
        m_maintenanceTimer.Restart();
    }
    DiscoveryCountdown();
    PollStatusRequests();
}

void CInsteonController::Install() {
    CX10Controller::Install();
    // An existing default group is kept, so installing again adds no second one.
    if (Group(kDefaultGroup)) return;
    if (CInsteonDevice* group = AddDevice(CInsteonDevice::kGroup, CQMString("Default Group")))
        group->SetDeviceAddress(kDefaultGroup);
}

// Saved data.

int CInsteonController::ReadData(CQMFile* file, int version) {
    // Data of version 182 or older is read without the client block; 183 is the first version that
    // has it.
    if (version > kClientDataVersion && !ReadClientData(file, version)) return 0;
    return CLightDeviceCtlr::ReadData(file, version) && file->ReadInt(m_nReserved) ? 1 : 0;
}

// ReadData must take the parts in this same order.
int CInsteonController::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) && file->WriteInt(m_nReserved)
               ? 1
               : 0;
}
