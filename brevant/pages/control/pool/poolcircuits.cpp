// The model's circuit lookups, list operations and the controller's circuit tables.
#include <algorithm>

#include "brevant/pages/control/pool/poolsetup.h"

namespace {

constexpr int kSmallTableTypes[] = {13, 14};

bool IsSmallTable(int type) { return std::find(std::begin(kSmallTableTypes), std::end(kSmallTableTypes), type) != std::end(kSmallTableTypes); }

}  // namespace

CPoolCircuitEntry* CPoolModel::FindCircuit(int id) const {
    for (const auto& circuit : m_circuits)
        if (circuit->m_nID == id) return circuit.get();
    return nullptr;
}

CPoolCircuitEntry* CPoolModel::FindCircuitByNumber(int number) const {
    for (const auto& circuit : m_circuits)
        if (circuit->m_byNumber == number) return circuit.get();
    return nullptr;
}

CPoolCircuitEntry* CPoolModel::FindCircuitByFunction(int function) const {
    for (const auto& circuit : m_circuits)
        if (circuit->m_byFunction == function) return circuit.get();
    return nullptr;
}

void CPoolModel::CollectGroup(PoolCircuitList& list, int group) const {
    for (const auto& circuit : m_circuits)
        if (circuit->m_byGroup == group) list.push_back(circuit.get());
}

void CPoolModel::MoveFunctionToFront(PoolCircuitList& list, int function) {
    auto found = std::find_if(list.begin(), list.end(), [function](const CPoolCircuitEntry* c) { return c->m_byFunction == function; });
    if (found != list.end()) std::rotate(list.begin(), found, found + 1);
}

void CPoolModel::SortByPosition(PoolCircuitList& list) {
    PoolCircuitList sorted;
    for (CPoolCircuitEntry* circuit : list) {
        auto place = std::find_if(sorted.begin(), sorted.end(),
                                  [circuit](const CPoolCircuitEntry* c) { return c->m_byPosition >= circuit->m_byPosition; });
        sorted.insert(place, circuit);
    }
    list = std::move(sorted);
}

bool CPoolModel::IsBodyCircuit(const CPoolCircuitEntry* circuit) {
    return circuit && (circuit->m_byFunction == 1 || circuit->m_byFunction == 2);
}

bool CPoolModel::IsVariablePump(int slot) const {
    return slot >= 0 && slot < kPumpSlots && (m_pumpSlots[slot] & 0xC0) != 0;
}

// Which circuit numbers each controller model carries: the first range that knows the model
// answers.
bool CPoolModel::IsCircuitAvailable(const CPoolCircuitEntry* circuit) const {
    if (!circuit || circuit->m_byGroup == CPoolCircuitEntry::kGroupNever) return false;
    const int n = circuit->m_byNumber;
    const int m = m_byControllerType;
    if (n < 1) return false;
    if (n <= 10) {
        if (m == 0 || m == 3) return n <= 6;
        if (m == 1) return n <= 8;
        if (m == 2 || (m >= 4 && m <= 6)) return true;
        if (IsSmallTable(m)) return n <= ((m_byModelOptions & 0x2) ? 6 : 9);
    } else if (n >= 41 && n <= 50) {
        if (m < 7) return true;
        if (IsSmallTable(m)) return false;
    } else if (n >= 11 && n <= 18) {
        if (m == 13) return true;
        if (m == 14) return false;
    }
    if (!IsSmallTable(m)) return n <= (GetExpansionCount() + 1) * 10;
    return n == 20 && !(m_dwEquipment & kSolar);
}

int CPoolModel::IndexOf(const CPoolCircuitEntry* circuit) const {
    for (int i = 0; i < GetCircuitCount(); ++i)
        if (m_circuits[i].get() == circuit) return i;
    return -1;
}

CPoolCircuitEntry* CPoolModel::WalkAvailable(const CPoolCircuitEntry* circuit, int step) const {
    const int count = GetCircuitCount();
    const int start = IndexOf(circuit);
    if (start < 0) return nullptr;
    for (int i = (start + step + count) % count; i != start; i = (i + step + count) % count)
        if (IsCircuitAvailable(m_circuits[i].get())) return m_circuits[i].get();
    return nullptr;
}

CPoolCircuitEntry* CPoolModel::NextAvailableCircuit(const CPoolCircuitEntry* circuit) const { return WalkAvailable(circuit, 1); }

CPoolCircuitEntry* CPoolModel::PrevAvailableCircuit(const CPoolCircuitEntry* circuit) const { return WalkAvailable(circuit, -1); }

bool CPoolModel::IsProgramTableFull(int programCount) const {
    const auto ownRunTimes = std::count_if(m_circuits.begin(), m_circuits.end(), [](const auto& c) {
        return c->m_wRunTime != CPoolCircuitEntry::kNoRunTimeLimit;
    });
    return ownRunTimes + programCount >= (IsSmallTable(m_byControllerType) ? 12 : 99);
}
