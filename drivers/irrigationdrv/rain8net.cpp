/*
 * Drives one unit on a shared Rain8net bus. Zone changes are stored and marked, and the idle pass
 * then queues an on or off command for each configured zone. In the other direction, the idle pass
 * takes a status word and applies it to the zones and the run state. A mutex guards the zone
 * states, which both directions write.
 */
#include "drivers/irrigationdrv/rain8net.h"

#include "drivers/irrigationdrv/rain8netinterface.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "rain8net";

}  // namespace

CRain8net::CRain8net(CSystemComponentDef* def) : CIrrigationSystem(def) {
    m_zoneStates.fill(kUnknown);
    // Until another state is remembered, a unit that starts answering again returns to Off.
    SetRememberedRunState(kOff);
    SetWarning(CQMString("WARNING: Only ONE Rain8 device should be connected"));
}

int CRain8net::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CIrrigationSystem::ReadData(file, version)) return 0;
    ReadMode();
    return 1;
}

int CRain8net::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CIrrigationSystem::WriteData(file, version) ? 1 : 0;
}

CRain8netInterface* CRain8net::Bus() const {
    CBridge* bridge = Bridge();
    // Null without a bridge, or when the bridge's interface is of another type, so callers check
    // the result.
    return bridge ? dynamic_cast<CRain8netInterface*>(bridge->DeviceInterface()) : nullptr;
}

void CRain8net::Reset() {
    if (CRain8netInterface* bus = Bus()) bus->Queue(Rain8netFrame::Reset(DeviceNetID()));
}

void CRain8net::RegisterRunningZonesOff() {
    for (int i = 0; i < NZones(); ++i)
        if (Zone(i)->SecondsRemaining() > 0) RegisterZoneState(Zone(i), 0);
}

void CRain8net::SetSystemOff() {
    // Zones with time left are registered as off before the run state changes.
    RegisterRunningZonesOff();
    SetRunState(kOff);
}

void CRain8net::SetSystemAuto() {
    RegisterRunningZonesOff();
    SetRunState(kAuto);
}

void CRain8net::SetTimedRunState(int value, int seconds) { StartTimedState(value, seconds); }

int CRain8net::SetZoneState(CIrrigationZone* zone, int on) {
    if (!zone || zone->CtlrID() < 0 || zone->CtlrID() >= kZones) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_zonesMutex);
    m_zoneStates[static_cast<std::size_t>(zone->CtlrID())] = on ? 1 : 0;
    // Nothing is sent from here; several changes before the next idle pass go out together.
    m_bMarked = true;
    return 1;
}

void CRain8net::OnComponentIdle() {
    CIrrigationSystem::OnComponentIdle();
    if (m_bMarked) {
        CRain8netInterface* bus = Bus();
        // The mark stays set while there is no bus, so the zone states are sent once one is found.
        if (!bus) return;
        m_bMarked = false;
        SendZones(*bus);
    }
    // Swapping in kNoStatus means each status word is handled once.
    if (const int word = m_nStatusWord.exchange(kNoStatus); word != kNoStatus) TakeStatus(word);
}

void CRain8net::SendZones(CRain8netInterface& bus) {
    std::lock_guard<std::mutex> lock(m_zonesMutex);
    for (int n = 0; n < kZones; ++n) {
        if (!ZoneByCtlrID(n)) continue;
        // Only a stored 1 sends on; any other value, kUnknown included, sends off.
        const bool on = m_zoneStates[static_cast<std::size_t>(n)] == 1;
        // Zones count from 0 here and from 1 in the command, so zone 0 is sent as kZoneOn + 1.
        bus.Queue(Rain8netFrame::Command(DeviceNetID(), (on ? Rain8netFrame::kZoneOn : Rain8netFrame::kZoneOff) + n + 1));
    }
}

void CRain8net::TakeStatus(int word) {
    if (word == kNoAnswer) {
        RegisterRunState(kNotAnswering);
        return;
    }
    for (int n = 0; n < kZones; ++n) {
        // Bit n belongs to zone n: a word of 5 means zones 0 and 2 are on and the rest off.
        const int on = (word >> n) & 1;
        {
            // The lock covers only the stored state and is released before the zone is updated.
            std::lock_guard<std::mutex> lock(m_zonesMutex);
            m_zoneStates[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(on);
        }
        if (CIrrigationZone* zone = ZoneByCtlrID(n)) {
            RegisterZoneState(zone, on);
            zone->SetActive(on);
        }
    }
    // A status word shows the unit is answering again; any other run state is left alone.
    if (RunState() == kNotAnswering) RegisterRunState(RememberedRunState());
}
