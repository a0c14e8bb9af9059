#include "varkel/pool/poolcontroller.h"

#include <algorithm>
#include <cmath>

#include "varkel/house/idserver.h"
#include "varkel/runtime/calllog.h"

namespace {

template <typename T, typename Match>
T* FindIn(const std::vector<std::unique_ptr<T>>& items, Match match) {
    for (const auto& item : items)
        if (match(*item)) return item.get();
    return nullptr;
}

template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace

CPoolController::CPoolController(CSystemComponentDef* def) : CSystemComponent(def) {}

CPoolController::~CPoolController() = default;

void CPoolController::RegisterStatus(int id, int value, int notify) {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    auto [at, added] = m_status.try_emplace(id, value);
    if (!added && at->second == value) return;
    at->second = value;
    CCallLog::Record("RegisterPoolStatus(%d, %d, %d)", ID(), id, value);
    ++m_nChanges;
    if (notify) m_bStatusChanged = 1;
}

int CPoolController::StatusInt(int id) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    const auto at = m_status.find(id);
    return at == m_status.end() ? 0 : at->second;
}

int CPoolController::ToControllerTemp(int fahrenheit) const {
    if (!m_bCelsius) return fahrenheit;
    return static_cast<int>(std::lround((fahrenheit - 32) * 5.0 / 9.0));
}

void CPoolController::BroadcastStatus(void*) {
    m_bStatusChanged = 0;
    ++m_nChanges;
    CCallLog::Record("BroadcastPoolStatus(%d)", ID());
}

void CPoolController::SetOnline(int on) {
    const int value = on ? 1 : 0;
    if (value == m_bOnline) return;
    m_bOnline = value;
    SetStatusChanged();
    CCallLog::Record("PoolOnline(%d, %d)", ID(), value);
}

void CPoolController::ColorCommandStatus(int command, int durationMs) {
    m_nColorCommand = command;
    m_nColorDurationMs = durationMs;
    CCallLog::Record("ColorCommandStatus(%d, %d, %d)", ID(), command, durationMs);
}

int CPoolController::SetCircuitColorConfig(CPoolCircuit* circuit, int colorSet, int position, int swimDelay) {
    if (!circuit) return 0;
    circuit->colorSet = colorSet;
    circuit->colorPosition = position;
    circuit->swimDelay = swimDelay;
    SetStatusChanged();
    return 1;
}

int CPoolController::SetCalibration(int a, int b, int c) {
    CCallLog::Record("PoolCalibration(%d, %d, %d, %d)", ID(), a, b, c);
    return 1;
}

CPoolCircuit* CPoolController::AddNewCircuit() {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    m_circuits.push_back(std::make_unique<CPoolCircuit>(*this, CIDServer::NewID()));
    CCallLog::Record("AddNewPoolCircuit(%d, %d)", ID(), m_circuits.back()->id);
    return m_circuits.back().get();
}

void CPoolController::RemoveCircuits() {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    m_circuits.clear();
    CCallLog::Record("RemovePoolCircuits(%d)", ID());
}

int CPoolController::NCircuits() const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return static_cast<int>(m_circuits.size());
}

CPoolCircuit* CPoolController::Circuit(int index) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return At(m_circuits, index);
}

CPoolCircuit* CPoolController::CircuitByID(int id) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return FindIn(m_circuits, [id](const CPoolCircuit& c) { return c.id == id; });
}

CPoolCircuit* CPoolController::CircuitByDeviceID(int deviceId) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return FindIn(m_circuits, [deviceId](const CPoolCircuit& c) { return c.deviceId == deviceId; });
}

CPoolCircuit* CPoolController::CircuitByType(int type) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return FindIn(m_circuits, [type](const CPoolCircuit& c) { return c.type == type; });
}

CPoolScheduleItem* CPoolController::AddNewScheduleItem() {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    m_schedule.push_back(std::make_unique<CPoolScheduleItem>());
    return m_schedule.back().get();
}

int CPoolController::NScheduleItems() const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return static_cast<int>(m_schedule.size());
}

CPoolScheduleItem* CPoolController::ScheduleItem(int index) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return At(m_schedule, index);
}

CPoolScheduleItem* CPoolController::ScheduleItemByProgramNumber(int number) const {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    return FindIn(m_schedule, [number](const CPoolScheduleItem& s) { return s.programNumber == number; });
}

void CPoolController::DeleteScheduleItem(CPoolScheduleItem* item) {
    CQMCriticalLock lock(m_lock, "poolcontroller", __LINE__);
    std::erase_if(m_schedule, [item](const auto& s) { return s.get() == item; });
}

void CPoolController::WriteSchedule() {
    ++m_nScheduleWrites;
    CCallLog::Record("WriteSchedule(%d)", ID());
}

int CPoolController::ActivateCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    circuit->IsOn(1);
    return 1;
}

int CPoolController::DeactivateCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    circuit->IsOn(0);
    return 1;
}

int CPoolController::SetCircuitOnOffLevel(int circuitId, int value) {
    CPoolCircuit* circuit = CircuitByID(circuitId);
    if (!circuit) return 0;
    if (value == 0) return DeactivateCircuit(circuit);
    if (value == 1 || value == 100) return ActivateCircuit(circuit);
    return SetCircuitLevel(circuit, value);
}
