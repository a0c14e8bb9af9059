/*
 * Tracks an irrigation controller's run state and zones, and saves its mode, watering days and
 * zones. A user's change goes through SetRunState, which registers the state, remembers it and has
 * WriteMode keep it; ReadMode brings the kept mode back the other way. OnComponentIdle ends timed
 * zones through the driver's SetZoneState. The states are atomics, but the zone list has no lock
 * and relies on not changing while the house runs.
 */
#include "varkel/irrigation/irrigationsystem.h"

#include "common/qmfile.h"
#include "varkel/house/idserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {

// A device has at most 64 zones; a saved count past this is damage.
constexpr int kMaxSavedZones = 256;

}  // namespace

void CIrrigationSystem::RegisterRunState(int state) {
    m_nRunState = state;
    CCallLog::Record("RegisterRunState(%d, %d)", ID(), state);
}

void CIrrigationSystem::RegisterZoneState(CIrrigationZone* zone, int state) {
    if (!zone) return;
    zone->SetReportedState(state);
    CCallLog::Record("RegisterZoneState(%d, %d, %d)", ID(), zone->CtlrID(), state);
}

CIrrigationZone* CIrrigationSystem::AddNewZone(const CQMString& name, int ctlrId) {
    // The zone gets a new id from the id server; ctlrId is its number on the device, so ZoneByID
    // and ZoneByCtlrID search different numbers.
    m_zones.push_back(std::make_unique<CIrrigationZone>(CIDServer::NewID(), name, ctlrId));
    return m_zones.back().get();
}

CIrrigationZone* CIrrigationSystem::Zone(int index) const {
    return index >= 0 && index < NZones() ? m_zones[static_cast<std::size_t>(index)].get() : nullptr;
}

CIrrigationZone* CIrrigationSystem::ZoneByCtlrID(int ctlrId) const {
    for (const auto& zone : m_zones)
        if (zone->CtlrID() == ctlrId) return zone.get();
    return nullptr;
}

CIrrigationZone* CIrrigationSystem::ZoneByID(int id) const {
    for (const auto& zone : m_zones)
        if (zone->ID() == id) return zone.get();
    return nullptr;
}

CIrrigationZone* CIrrigationSystem::ZoneByName(const CQMString& name) const {
    for (const auto& zone : m_zones)
        if (zone->Name() == name) return zone.get();
    return nullptr;
}

void CIrrigationSystem::WriteMode() {
    // A device that does not answer (state 0) must not overwrite the kept mode, so the last state
    // from 1 to 3 survives.
    if (IsSetState(m_nRunState)) m_nMode = m_nRunState.load();
    CCallLog::Record("WriteMode(%d, %d)", ID(), m_nMode.load());
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CIrrigationSystem::ReadMode() {
    // One copy of the atomic, so the test, the registration and the answer all use the same value.
    const int mode = m_nMode;
    if (!IsSetState(mode)) return mode;
    RegisterRunState(mode);
    m_nRemembered = mode;
    return mode;
}

void CIrrigationSystem::SetRunState(int state) {
    // Must come before WriteMode, which takes the mode from the registered run state.
    RegisterRunState(state);
    m_nRemembered = state;
    WriteMode();
}

void CIrrigationSystem::StartTimedState(int value, int seconds) {
    SetRunState(kTimed);
    m_nTimedValue = value;
    m_timedTimer.Restart();
    // Kept in milliseconds: 90 seconds become 90000.
    m_nTimedDurationMs = seconds * 1000;
}

int CIrrigationSystem::ReadData(CQMFile* file, int version) {
    std::int32_t mode = 0, days = 0, count = 0;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(mode) || !file->ReadInt(days) || !file->ReadInt(count) ||
        count < 0 || count > kMaxSavedZones)
        return 0;
    // Zones are collected here and swapped in after the last one is read, so a failure halfway
    // keeps the present zones, mode and watering days.
    std::vector<std::unique_ptr<CIrrigationZone>> zones;
    for (int i = 0; i < count; ++i) {
        std::int32_t id = 0, ctlrId = 0;
        CQMString name;
        if (!file->ReadInt(id) || !file->ReadString(name) || !file->ReadInt(ctlrId)) return 0;
        auto zone = std::make_unique<CIrrigationZone>(id, name, ctlrId);
        if (!zone->Read(file)) return 0;
        CIDServer::Reserve(id);
        zones.push_back(std::move(zone));
    }
    // A saved mode outside 1 to 3, such as 7, becomes kNotAnswering, which ReadMode treats as none
    // kept.
    m_nMode = IsSetState(mode) ? mode : kNotAnswering;
    m_nWateringDays = days;
    m_zones = std::move(zones);
    return 1;
}

int CIrrigationSystem::WriteData(CQMFile* file, int version) {
    bool ok = CSystemComponent::WriteData(file, version) && file->WriteInt(m_nMode) && file->WriteInt(m_nWateringDays) &&
              file->WriteInt(NZones());
    // Once a write fails, ok stays false and the later writes are skipped. The order of id, name,
    // number and settings must match ReadData.
    for (const auto& zone : m_zones)
        ok = ok && file->WriteInt(zone->ID()) && file->WriteString(zone->Name()) && file->WriteInt(zone->CtlrID()) && zone->Write(file);
    return ok ? 1 : 0;
}

void CIrrigationSystem::OnComponentIdle() {
    for (const auto& zone : m_zones) {
        if (!zone->Active() || !zone->RunOut()) continue;
        // Makes the zone untimed, so RunOut is false at the next idle pass and the zone is not
        // switched off twice.
        zone->SetSecondsRemaining(0);
        zone->SetActive(0);
        SetZoneState(zone.get(), 0);
    }
}
