#include "drivers/pooldrv/pentaircontroller.h"

#include <algorithm>
#include <iterator>

#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("Pentair IntelliTouch, EasyTouch"); }

// The actions the controller's handlers take; a frame of any other is traced.
bool Handled(std::uint8_t action) {
    static constexpr std::uint8_t kHandled[] = {1,  2,  5,  7,  8,  10, 11, 16, 17, 22, 23,  24,  25,  27, 29, 30,
                                                32, 33, 34, 35, 39, 40, 41, 43, 47, 136, 147, 168, 252};
    return std::find(std::begin(kHandled), std::end(kHandled), action) != std::end(kHandled);
}

}  // namespace

CPentairController::CPentairController(CSystemComponentDef* def)
    : CPoolController(def),
      CDeviceInterface(512, 500, TypeNameOf(def)),
      m_receiver(*this, {[this] { m_sender.FrameHeard(); }, [this](const std::uint8_t* frame, int size) { ProcessMessage(frame, size); },
                         [](int) {
                             if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
                         }}),
      m_sender(*this, {[this](const std::vector<std::uint8_t>& frame) { Write(frame.data(), static_cast<int>(frame.size())); },
                       [this] {
                           if (CBridge* thread = CommThread()) thread->AddNReceiveErrors(1);
                       }}) {
    SetDefaultSerial(2, 9600, 0, 0, 8, 1);
}

int CPentairController::ResetHouseCode() {
    m_receiver.ResetHouseCode();
    return 1;
}

int CPentairController::HasCommand() { return m_sender.HasCommand() ? 1 : 0; }

int CPentairController::ProcessCommand() {
    if (!CommThread()) return 1;
    m_sender.ProcessCommand(static_cast<std::uint8_t>(m_receiver.HouseCode()));
    return 1;
}

int CPentairController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_receiver.ProcessIncomingData(bytes, n);
    return 1;
}

void CPentairController::ProcessMessage(const std::uint8_t* frame, int size) {
    const std::uint8_t action = frame[pentair::kActionAt];
    m_sender.ReplyHeard(action);
    if (action == 1) {
        Trace(". ACK");
    } else if (!Handled(action)) {
        Trace(". Unhandled MSG: OPCODE= %0X -> %s", action,
              static_cast<const char*>(CTraceServer::HEXString(frame + pentair::kHeader, size - pentair::kOverhead)));
    }
}

void CPentairController::SetModel(int model, int subModel) {
    m_nModel = model;
    m_nSubModel = subModel;
}

void CPentairController::SetCustomNameText(int index, const CQMString& name) {
    if (index >= 0 && index < kCustomNames) m_customNames[static_cast<std::size_t>(index)] = name;
}

int CPentairController::FeatureFlags() {
    const auto& sensors = m_equipment.sensors;
    int flags = 0;
    if (sensors[0] & 0x02) {
        flags |= pool::kSolar;
        if (sensors[2] & 0x10) flags |= pool::kSolarIsHeatPump;
        if ((sensors[2] & 0x20) && (sensors[1] & 0x02)) flags |= pool::kHeatPumpCools;
    }
    if (m_equipment.chlorinatorEnabled) flags |= pool::kChlorinator;
    if (m_equipment.settings3 & 0x01) flags |= pool::kChemistry;
    if (HasCircuitType(pool::kIntelliBrite)) flags |= pool::kHasIntelliBrite;
    if (HasCircuitType(pool::kMagicStream)) flags |= pool::kHasMagicStream;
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

int CPentairController::DeviceType() { return m_nModel + 256 * m_nSubModel; }

int CPentairController::DeviceData() { return m_nMode; }

CQMString CPentairController::CircuitName(CPoolCircuit* circuit) {
    if (!circuit) return CQMString("Error");
    const int size = NCircuitNames();
    const int custom = circuit->nameIndex - size;
    if (custom >= 0 && custom < kCustomNames) return m_customNames[static_cast<std::size_t>(custom)];
    return pool::CircuitTableName(circuit->nameIndex + 1, size);
}

int CPentairController::GetCircuitNames(CQMMSG* msg, int first, int count) {
    if (!msg) return 0;
    const int size = NCircuitNames();
    const int n = std::clamp(std::min(count, size - first), 0, size);
    msg->PutInt(n);
    for (int i = 0; i < n; ++i) msg->PutString(pool::CircuitTableName(first + 1 + i, size));
    return 1;
}
