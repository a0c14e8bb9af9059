/*
 * Answers pool commands from the base class's status table instead of from a device. The base
 * constructor call fills that table, Install builds the fixed circuits and starts the history
 * thread, and from then on commands and simulation steps alike change the table through Register.
 * Register holds the lock while it compares, logs and stores, so the event log gets one record per
 * real change. Activating and deactivating circuits call each other to keep pool, spa and cleaner
 * consistent, with the second argument deciding how far that spreads.
 */
#include "drivers/pooldrv/vpoolcontroller.h"

#include <algorithm>
#include <iterator>

#include "common/qmlogmsg.h"
#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/eventlogger.h"

namespace {

constexpr int kStatusRecord = 1;

// nameIndex counts from zero, while the name table is asked from one: CircuitName turns the pool's
// 60 into entry 61.
struct CCircuitRow {
    int type, group, nameIndex, colorSet;
};
// Pool, Cleaner, Spa, Jets, Waterfall, Mist, Fountain, Deck Light, Entry Light, Back Light,
// Gazebo Lights, Patio Lights, Pool SAM 1-3.
constexpr CCircuitRow kCircuits[] = {
    {pool::kPool, pool::kPoolGroup, 60, 0},   {pool::kCleaner, pool::kPoolGroup, 21, 0}, {pool::kSpa, pool::kSpaGroup, 71, 0},
    {pool::kGeneric, pool::kSpaGroup, 45, 0}, {pool::kGeneric, pool::kFeatures, 85, 0}, {pool::kGeneric, pool::kFeatures, 50, 0},
    {pool::kGeneric, pool::kFeatures, 34, 0}, {pool::kLight, pool::kLights, 23, 0},     {pool::kLight, pool::kLights, 27, 0},
    {pool::kLight, pool::kLights, 13, 0},     {pool::kDimmer, pool::kLights, 41, 0},    {pool::kDimmer, pool::kLights, 55, 0},
    {pool::kSAM, pool::kColorLights, 65, 0},  {pool::kSAM, pool::kColorLights, 66, 1},  {pool::kSAM, pool::kColorLights, 67, 2},
};

}  // namespace

CVirtualPoolController::CVirtualPoolController(CSystemComponentDef* def) : CPoolController(def) {
    // The starting values are the table's, not changes to log.
    for (int id = 0; id < kStatusCount; ++id) CPoolController::RegisterStatus(id, 0, 0);
    // These ten override the zeros just stored; every other status starts at 0, so neither body is
    // running. The 70 of both waters matches the starting m_pool and m_spa, from which the
    // simulation goes on.
    for (const auto& [id, value] : {std::pair{kAirTemp, 72}, {kPoolTemp, 70}, {kSpaTemp, 70}, {kPoolHeatSP, 82}, {kSpaHeatSP, 95},
                                    {kPoolSPMin, 50}, {kSpaSPMin, 50}, {kPoolSPMax, 106}, {kSpaSPMax, 106}, {kPoolCoolSP, 98}})
        CPoolController::RegisterStatus(id, value, 0);
    SetOnline(1);
}

// The history thread works on this object's members, so it has to be joined before they are
// destroyed.
CVirtualPoolController::~CVirtualPoolController() { StopHistory(); }

void CVirtualPoolController::InstallCircuits() {
    // Clearing first lets Install run again without doubling the list; the numbers then start from
    // 1 again, up to 15.
    RemoveCircuits();
    int number = 0;
    for (const CCircuitRow& row : kCircuits) {
        CPoolCircuit* circuit = AddNewCircuit();
        circuit->type = row.type;
        circuit->group = row.group;
        circuit->nameIndex = row.nameIndex;
        circuit->colorSet = row.colorSet;
        // The panels tell circuits apart by their number as well.
        circuit->deviceId = ++number;
    }
}

void CVirtualPoolController::Install() {
    InstallCircuits();
    // Returns as soon as the thread is started, so the base Install below may run while history is
    // already being registered.
    StartHistory();
    CPoolController::Install();
}

void CVirtualPoolController::OnSystemStop() { StopHistory(); }

void CVirtualPoolController::RegisterStatus(int id, int value, int notify) { Register(id, value, notify, nullptr); }

void CVirtualPoolController::Register(int id, int value, int notify, const CQMTime* at) {
    if (id < 0 || id >= kStatusCount) {
        AssertWrap("vpoolcontroller", __LINE__);
        return;
    }
    // The history thread and the core's threads both register: the check, the record and the
    // store are one step.
    CQMCriticalLock lock(Lock(), "vpoolcontroller", __LINE__);
    // Simulation steps register their values every time and rely on this: water going from 70.2 to
    // 70.3 is 70 both times and leaves neither a record nor a notification.
    if (StatusInt(id) == value) return;
    CQMLogMSG record(kStatusRecord);
    if (at) record.SetTime(*at);
    record.SetSenderID(static_cast<std::int16_t>(ID()));
    // The id goes first, then the value, four bytes each with the low byte first in the log; the
    // tests rebuild both from that layout.
    record.PutInt(id);
    record.PutInt(value);
    CEventLogger::WriteEvent(record);
    // The qualified name matters: the class's own RegisterStatus would lead back here before the
    // value is stored, and never end.
    CPoolController::RegisterStatus(id, value, notify);
}

int CVirtualPoolController::ActivateCircuitEx(CPoolCircuit* circuit, int exclusive) {
    if (!circuit) return 0;
    // Read before the base call, which may already switch the circuit on.
    const int wasOn = circuit->IsOn();
    if (!CPoolController::ActivateCircuit(circuit)) return 0;
    switch (circuit->type) {
        case pool::kSpa:
            if (exclusive) {
                // Without the cascade, as the cleaner is switched off by the next line anyway. A
                // null circuit from the lookup ends at the check at the top.
                DeactivateCircuitEx(CircuitByType(pool::kPool), 0);
                DeactivateCircuitEx(CircuitByType(pool::kCleaner), 0);
            }
            RegisterStatus(kSpaRunning, 1, 1);
            break;
        case pool::kPool:
            if (exclusive) DeactivateCircuitEx(CircuitByType(pool::kSpa), 1);
            RegisterStatus(kPoolRunning, 1, 1);
            break;
        case pool::kCleaner:
            if (exclusive) {
                // Not exclusive, since the next line switches the spa off. Turning on the cleaner
                // thus gives pool on, spa off.
                ActivateCircuitEx(CircuitByType(pool::kPool), 0);
                DeactivateCircuitEx(CircuitByType(pool::kSpa), 1);
            }
            break;
        default:
            // These circuits have no running status whose change would be announced, so a
            // broadcast does it, and only if the circuit was off before.
            if (!wasOn) BroadcastStatus(nullptr);
            break;
    }
    return 1;
}

int CVirtualPoolController::DeactivateCircuitEx(CPoolCircuit* circuit, int cascade) {
    if (!circuit) return 0;
    const int wasOn = circuit->IsOn();
    switch (circuit->type) {
        case pool::kSpa:
            RegisterStatus(kSpaRunning, 0, 1);
            break;
        case pool::kPool:
            if (cascade) DeactivateCircuitEx(CircuitByType(pool::kCleaner), 0);
            RegisterStatus(kPoolRunning, 0, 1);
            break;
        default:
            // Cleared before the broadcast, so that it goes out with the new state.
            circuit->IsOn(0);
            if (wasOn) BroadcastStatus(nullptr);
            break;
    }
    return CPoolController::DeactivateCircuit(circuit);
}

// Body 0 is the pool and 1 the spa; others are refused with 0. The heaters follow at the next
// UpdateHeating.
int CVirtualPoolController::SetHeatSP(int body, int setpoint) {
    if (body != 0 && body != 1) return 0;
    RegisterStatus(body == 0 ? kPoolHeatSP : kSpaHeatSP, setpoint, 1);
    return 1;
}

int CVirtualPoolController::SetHeatMode(int body, int mode) {
    if (body != 0 && body != 1) return 0;
    RegisterStatus(body == 0 ? kPoolHeatMode : kSpaHeatMode, mode, 1);
    return 1;
}

int CVirtualPoolController::FeatureFlags() { return pool::kSolar; }

int CVirtualPoolController::GetErrors(CQMMSG* msg) {
    if (!msg) return 0;
    // The reply has a fixed length of thirteen integers: 8, then twelve zeros.
    msg->PutInt(8);
    for (int i = 0; i < 8 + 4; ++i) msg->PutInt(0);
    return 1;
}

int CVirtualPoolController::GetColorSet(CQMMSG* msg) {
    pool::PutColorSet(msg);
    return 1;
}

// Only a status is reported: show 3 gives (3, 30000), while a show not listed, such as 7, gives
// (0, 0) and still returns 1.
int CVirtualPoolController::DoLightsCommand(int show) {
    switch (show) {
        case 2: ColorCommandStatus(2, 35000); break;
        case 3:
        case 4: ColorCommandStatus(show, 30000); break;
        default: ColorCommandStatus(0, 0); break;
    }
    return 1;
}

CQMString CVirtualPoolController::CircuitName(CPoolCircuit* circuit) {
    if (!circuit) return CQMString("Unknown");
    return pool::CircuitTableName(circuit->nameIndex + 1, pool::kNamesShort);
}

int CVirtualPoolController::NCircuitNames() { return pool::kNamesShort; }

int CVirtualPoolController::GetCircuitNames(CQMMSG* msg, int first, int count) {
    if (!msg) return 0;
    // Cut to what the table has left: two names before its end, a request for ten gets two.
    // Starting at or past the end, or a negative count, gives 0 and no names.
    const int n = std::clamp(std::min(count, pool::kNamesShort - first), 0, pool::kNamesShort);
    msg->PutInt(n);
    for (int i = 0; i < n; ++i) msg->PutString(pool::CircuitTableName(first + 1 + i, pool::kNamesShort));
    return 1;
}
