#include "drivers/pooldrv/pentaircontroller.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"

CPentairController::CPentairController(CSystemComponentDef* def)
    : CPoolController(def), CTraceProducer(CQMString("Pentair")) {}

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

int CPentairController::NCircuitNames() { return IsEasyTouch() ? pool::kNamesLong : pool::kNamesShort; }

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
