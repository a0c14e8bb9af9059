/*
 * Runs the controller's end of the bus port. Incoming bytes pass through m_receiver, which hands
 * whole frames to ProcessMessage; from there the action code picks a handler that updates the
 * equipment blocks, names and status values. Outgoing commands wait in m_sender until
 * ProcessCommand sends them under the receiver's current house code. OnComponentIdle turns the
 * time since the last frame into the online state and, after a minute of silence, has everything
 * asked for again. The rest answers the panels from the stored state.
 */
#include "drivers/pooldrv/pentaircontroller.h"

#include <algorithm>
#include <iterator>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/timeserver.h"
#include "varkel/system/system.h"

namespace {

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("Pentair IntelliTouch, EasyTouch"); }

// The actions the controller's handlers take; a frame of any other is traced.
bool Handled(std::uint8_t action) {
    // An action with a case in Dispatch must also stand in this list, or ProcessMessage traces it
    // as unhandled and the case is not reached. Action 1 is dealt with before the list is asked.
    static constexpr std::uint8_t kHandled[] = {1,  2,  5,  7,  8,  10, 11, 16, 17, 22, 23,  24,  25,  27, 29, 30,
                                                32, 33, 34, 35, 39, 40, 41, 43, 47, 136, 147, 168, 252};
    return std::find(std::begin(kHandled), std::end(kHandled), action) != std::end(kHandled);
}

}  // namespace

// The receiver's callbacks use m_sender, which is built after m_receiver, so they must not run
// before construction is complete.
CPentairController::CPentairController(CSystemComponentDef* def)
    : CPoolController(def),
      CDeviceInterface(512, 500, TypeNameOf(def)),
      m_receiver(*this, {[this] { m_sender.FrameHeard(); }, [this](const std::uint8_t* frame, int size) { ProcessMessage(frame, size); },
                         [](int) {
                             if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
                         }}),
      m_sender(*this, {[this](const std::vector<std::uint8_t>& frame) {
                           Write(frame.data(), static_cast<int>(frame.size()));
                           // The size test guards the read of the first data byte. LightsFrameSent
                           // runs after the write, so it acts when a lights frame leaves and not
                           // when it is queued.
                           if (frame.size() > pentair::kHeader && frame[pentair::kActionAt] == kActionLights) LightsFrameSent(frame[pentair::kHeader]);
                       },
                       [this] {
                           if (CBridge* thread = CommThread()) thread->AddNReceiveErrors(1);
                       }}) {
    SetDefaultSerial(2, 9600, 0, 0, 8, 1);
    // The polling cycle runs on every turn of the comm thread; each step keeps its own time.
    SetStatusQueryPeriod(kPollMs);
    RegisterStatus(kPoolSPMin, 40, 0);
    RegisterStatus(kPoolSPMax, 104, 0);
    RegisterStatus(kSpaSPMin, 40, 0);
    RegisterStatus(kSpaSPMax, 104, 0);
    RegisterStatus(kPHDosing, 0, 0);
    RegisterStatus(kORPDosing, 0, 0);
    for (int i = 0; i < kCustomNames; ++i) m_customNames[static_cast<std::size_t>(i)].Format("Custom Name %d", i + 1);
    FlagEverything();
    // The first readings are told at once.
    m_phNotified.SetElapsed(kChemRenotifyMs);
    m_orpNotified.SetElapsed(kChemRenotifyMs);
}

// The constructor and Reload share this, so a start and a long silence ask for the same things
// again.
void CPentairController::FlagEverything() {
    m_nameFlags.fill(kDue);
    m_circuitFlags.fill(kDue);
    m_pumpFlags.fill(kDue);
    m_bPrograms = true;
    m_bLights = true;
    // The heat, chlorinator and chemistry requests are due at once.
    m_heatPoll.SetElapsed(kMinuteMs);
    m_chlorinatorRound.SetElapsed(kMinuteMs);
    m_chemRound.SetElapsed(kChemPollMs);
}

int CPentairController::ReadData(CQMFile* file, int version) {
    // Reads in the order WriteData writes: client data, pool data, then the house code byte.
    if (!ReadClientData(file, version) || !CPoolController::ReadData(file, version)) return 0;
    // Data of version 144 holds no house code, and reading one would take a byte that belongs to
    // something else; from 145 on the byte is there.
    if (version < kHouseCodeVersion) {
        m_receiver.ResetHouseCode();
    } else {
        std::uint8_t code = 1;
        if (!file->ReadByte(code)) return 0;
        m_receiver.SetHouseCode(code);
    }
    // Both maximum setpoints are set again after the load, whatever values it left.
    RegisterStatus(kPoolSPMax, 104, 0);
    RegisterStatus(kSpaSPMax, 104, 0);
    return 1;
}

int CPentairController::WriteData(CQMFile* file, int version) {
    // The chain stops at the first write that fails, and the method then returns 0.
    return WriteClientData(file, version) && CPoolController::WriteData(file, version) &&
                   file->WriteByte(static_cast<std::uint8_t>(m_receiver.HouseCode()))
               ? 1
               : 0;
}

void CPentairController::OnComponentIdle() {
    // Until a first frame is heard the silence counts as just over the limit, so the controller is
    // offline, but Reload is held back by the HeardAny test.
    const std::uint32_t quiet = m_sender.HeardAny() ? m_sender.SinceLastFrame() : kReloadMs + 1;
    // One silence causes one reload, as m_bReloaded stays set until frames return. After 20
    // seconds of silence the controller is merely offline; past 60 seconds it also reloads.
    if (!Online() && m_sender.HeardAny() && quiet > kReloadMs && !m_bReloaded) Reload();
    if (quiet <= kOnlineMs) {
        m_bReloaded = false;
        SetOnline(1);
    } else {
        SetOnline(0);
    }
    if (m_bConfigChanged && m_configTimer.Elapsed() > kConfigChangedMs) {
        m_bConfigChanged = false;
        if (CSystem* system = CSystem::Instance()) system->NotifyConfigChanged();
    }
    CPoolController::OnComponentIdle();
}

void CPentairController::Reload() {
    Trace("no frame for %u ms: loading again", static_cast<unsigned>(kReloadMs));
    for (int i = 0; i < kCustomNames; ++i) m_customNames[static_cast<std::size_t>(i)].Format("Custom Name %d", i + 1);
    FlagEverything();
    // This must follow FlagEverything, which makes the heat request due at once; here it is set
    // back to 58 of its 60 seconds, so it comes due two seconds later.
    m_heatPoll.SetElapsed(kMinuteMs - 2000);
    // A SunTouch is not polled: it may try again.
    if (m_nModel != 10) m_bReloaded = true;
}

void CPentairController::Progress(int percent, const char* text) {
    if (!m_bLoading) return;
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, CQMString(text), 0);
}

int CPentairController::ResetHouseCode() {
    m_receiver.ResetHouseCode();
    return 1;
}

int CPentairController::HasCommand() { return m_sender.HasCommand() ? 1 : 0; }

int CPentairController::ProcessCommand() {
    if (!CommThread()) return 1;
    // The house code is taken at the moment of sending, so commands queued earlier also go out
    // under the current one.
    m_sender.ProcessCommand(static_cast<std::uint8_t>(m_receiver.HouseCode()));
    return 1;
}

int CPentairController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_receiver.ProcessIncomingData(bytes, n);
    return 1;
}

void CPentairController::ProcessMessage(const std::uint8_t* frame, int size) {
    const std::uint8_t action = frame[pentair::kActionAt];
    // Stored before the dispatch because a pump's own status frame names its pump only by the
    // source address.
    m_nFrameSource = frame[pentair::kSourceAt];
    // The sender learns of the reply before it is handled, so even an action without a handler can
    // answer a waiting command.
    m_sender.ReplyHeard(action);
    if (action == 1) {
        Trace(". ACK");
    } else if (!Handled(action)) {
        Trace(". Unhandled MSG: OPCODE= %0X -> %s", action,
              static_cast<const char*>(CTraceServer::HEXString(frame + pentair::kHeader, size - pentair::kOverhead)));
    } else {
        Dispatch(action, frame + pentair::kHeader, size - pentair::kOverhead);
    }
}

void CPentairController::Dispatch(std::uint8_t action, const std::uint8_t* data, int n) {
    switch (action) {
    case 2: OnStatus(data, n); break;
    case 5:
        // Of the clock reply only the automatic daylight saving byte is used, which needs 8 bytes.
        if (!Short("clock", n, 8)) CTimeServer::SetDSTAuto(data[7]);
        break;
    case 8: OnTemperatures(data, n); break;
    case 10: OnCustomName(data, n); break;
    case 11: OnCircuitFunction(data, n); break;
    case 17: OnProgram(data, n); break;
    case 39: OnLightGroups(data, n); break;
    case 252: OnVersion(data, n); break;
    case 40:
    case 168: OnSettings(data, n); break;
    case 43: OnDimmer(data, n); break;
    case 47: OnProgramExistence(data, n); break;
    case 136: OnHeatChange(); break;
    default: DispatchEquipment(action, data, n); break;
    }
}

void CPentairController::DispatchEquipment(std::uint8_t action, const std::uint8_t* data, int n) {
    switch (action) {
    // Source 0x60 is pump 0 and 0x67 is pump 7.
    case pentair::kActionPump: {
        // A pump talks from 0x60 on; one beyond the eighth is refused.
        OnPumpStatus(m_nFrameSource - 0x60, data, n);
        return;
    }
    case 23:
        // The controller's pump reply is a pump number followed by a 15-byte status, 16 bytes in
        // all.
        if (Short("pump status", n, 1 + kPumpStatusSize)) return;
        // The number counts from 1 and the pumps here from 0; the rest has the same layout as a
        // pump's own status frame.
        OnPumpStatus(data[0] - 1, data + 1, n - 1);
        return;
    case 24:
    case 27: OnPumpConfig(data, n, action == 27); return;
    case 25: OnChlorinator(data, n); return;
    case 147: OnChemistry(data, n); return;
    case 16: OnHeatPump(data, n); return;
    default: OnBlock(action, data, n); return;
    }
}

void CPentairController::OnVersion(const std::uint8_t* data, int n) {
    if (Short("version", n, 3)) return;
    // Byte 0 of the reply is skipped, and at most 16 bytes are kept.
    std::copy_n(data + 1, std::min<std::size_t>(static_cast<std::size_t>(n - 1), m_equipment.version.size()), m_equipment.version.begin());
    // Major and minor make one number: 2 and 40 give 2040. Model 13 is held at 2000 or more and
    // model 14 between 1000 and 1060, so the same 2040 becomes 1060 there; other models get 0.
    const int version = data[1] * 1000 + data[2];
    if (m_nModel == 13) m_nVersion = std::max(version, 2000);
    else if (m_nModel == 14) m_nVersion = std::clamp(version, 1000, 1060);
    else m_nVersion = 0;
}

int CPentairController::LoadCustomNames(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(kCustomNames);
    for (const CQMString& name : m_customNames) msg->PutString(name);
    return 1;
}

void CPentairController::SetModel(int model, int subModel) {
    m_nModel = model;
    m_nSubModel = subModel;
}

void CPentairController::SetCustomNameText(int index, const CQMString& name) {
    if (index >= 0 && index < kCustomNames) m_customNames[static_cast<std::size_t>(index)] = name;
}

// Worked out anew on each call from the stored replies, so it follows them without a cache to
// refresh.
int CPentairController::FeatureFlags() {
    const auto& sensors = m_equipment.sensors;
    int flags = 0;
    // Without this bit the heat pump bits in bytes 1 and 2 are not looked at, so no solar or heat
    // pump feature is reported.
    if (sensors[0] & 0x02) {
        flags |= pool::kSolar;
        if (sensors[2] & 0x10) flags |= pool::kSolarIsHeatPump;
        if ((sensors[2] & 0x20) && (sensors[1] & 0x02)) flags |= pool::kHeatPumpCools;
    }
    if (m_equipment.chlorinatorEnabled) flags |= pool::kChlorinator;
    if (m_equipment.settings3 & 0x01) flags |= pool::kChemistry;
    if (CircuitByType(pool::kIntelliBrite)) flags |= pool::kHasIntelliBrite;
    if (CircuitByType(pool::kMagicStream)) flags |= pool::kHasMagicStream;
    // Pump k uses bit k - 1: a pumpsPresent of 5 reports pumps 1 and 3.
    for (int pump = 1; pump <= 8; ++pump)
        if (m_equipment.pumpsPresent & (1 << (pump - 1))) flags |= pool::PumpFeature(pump);
    return flags;
}

int CPentairController::GetColorSet(CQMMSG* msg) {
    pool::PutColorSet(msg);
    return 1;
}

int CPentairController::NCircuitNames() { return Family().nameTable; }

CQMString CPentairController::DeviceString() { return pentair::ModelName(m_nModel, m_nSubModel); }

// Packs both numbers into one: model 13 with submodel 2 gives 13 + 512 = 525.
int CPentairController::DeviceType() { return m_nModel + 256 * m_nSubModel; }

int CPentairController::DeviceData() { return m_nMode; }

CQMString CPentairController::CircuitName(CPoolCircuit* circuit) {
    if (!circuit) return CQMString("Error");
    const int size = NCircuitNames();
    // Indexes past the table are custom names: with a table of 100, index 103 is custom name 3,
    // counted from 0. All others go to the table, whose entries count from 1.
    const int custom = circuit->nameIndex - size;
    if (custom >= 0 && custom < kCustomNames) return m_customNames[static_cast<std::size_t>(custom)];
    return pool::CircuitTableName(circuit->nameIndex + 1, size);
}

int CPentairController::GetCircuitNames(CQMMSG* msg, int first, int count) {
    if (!msg) return 0;
    const int size = NCircuitNames();
    // Keeps the count within the table: of 100 names, 20 from 95 on give 5. A first index past the
    // end gives 0, and the message then holds just that count.
    const int n = std::clamp(std::min(count, size - first), 0, size);
    msg->PutInt(n);
    for (int i = 0; i < n; ++i) msg->PutString(pool::CircuitTableName(first + 1 + i, size));
    return 1;
}
