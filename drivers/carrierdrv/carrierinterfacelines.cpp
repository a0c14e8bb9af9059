// What the access module answers: system modes, sensor readings and zone answers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drivers/carrierdrv/carrierinterface.h"
#include "drivers/carrierdrv/carriertstat.h"
#include "varkel/house/idserver.h"
#include "varkel/house/numericinput.h"
#include "varkel/house/systemfamily.h"
#include "varkel/io/ioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "carrieri";
constexpr int kNotBridgeClientLine = 683;
constexpr int kNotCoolHeatLine = 748;
constexpr int kClimateFamily = 4;

// The comparison is case-sensitive and stops at the end of the prefix, so anything may follow it:
// "HEAT1" starts with "HEAT", while a text shorter than the prefix does not match.
bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The decimal number right after a word of the text.
int NumberAfter(const char* text, const char* word) { return std::atoi(text + std::strlen(word)); }

// UpdateSensor indexes this table by user data, so its order must follow the sensor enum: both
// outside temperatures first, then both humidities.
const char* const kSensorNames[] = {"System 1 Outside Temp", "System 2 Outside Temp", "System 1 Humidity", "System 2 Humidity"};

}  // namespace

// The caller gets a copy taken under the lock, so it can work on the record without holding
// m_modeLock. As in RecordOf, a number other than 1 gives the record of system 2.
CCarrierInterface::SystemMode CCarrierInterface::SystemModeOf(int system) const {
    std::lock_guard<std::mutex> lock(m_modeLock);
    return system == 1 ? m_system1 : m_system2;
}

// One line runs through three stages: a mode answer updates the system's record and its
// thermostats, a sensor reading updates its input, and the rest is sorted into zone answers and
// others. The stages do not exclude each other: "S1Z1RH:45" sets the humidity input and then also
// passes through ProcessZoneAnswer, which ends the wait for it.
int CCarrierInterface::ProcessLine(const char* line, int length) {
    if (!line || length < 0) return 1;
    if (TraceOn()) Trace("RECV: %s", line);
    for (int system = 1; system <= kSystems; ++system) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "S%dMODE", system);
        if (!StartsWith(line, prefix)) continue;
        // The value follows the word and one separator. The zones' votes are read outside the
        // record's lock.
        SystemMode record = SystemModeOf(system);
        // "S1MODE" takes six characters and the separator one, so the value begins at index 7.
        // Parsing starts from the present record, so an answer that ParseModeReply does not
        // recognize leaves the mode and relays as they were.
        ParseModeReply(length > 7 ? line + 7 : "", &record);
        {
            std::lock_guard<std::mutex> lock(m_modeLock);
            RecordOf(system) = record;
        }
        // The mask 0xFF selects zones 1 to 8, since the module reports one mode for the whole
        // system.
        RegisterModeState(system, 0xFF, record);
    }
    const struct {
        const char* prefix;
        int userData;
    } sensors[] = {{"S1OAT:", kOutsideTemp1}, {"S2OAT:", kOutsideTemp2}, {"S1Z1RH:", kHumidity1}, {"S2Z1RH:", kHumidity2}};
    for (const auto& sensor : sensors) {
        const int n = static_cast<int>(std::strlen(sensor.prefix));
        if (StartsWith(line, sensor.prefix)) UpdateSensor(sensor.userData, line + n, length - n);
    }
    // A line that is not a zone answer releases the outstanding request here. Zone answers leave
    // that to ProcessZoneAnswer, which can decide to keep the wait running.
    if (length >= 3 && line[0] == 'S' && line[2] == 'Z') ProcessZoneAnswer(line, length);
    else m_nPendingKey = -1;
    return 1;
}

// "S1Z3RT:72" splits into system 1, zone 3, key "RT" and value "72", and goes to the thermostat
// with network id 1 × 256 + 3 = 259. Without a separator, key and value stay empty, no reading is
// registered and the wait still ends.
void CCarrierInterface::ProcessZoneAnswer(const char* line, int length) {
    char key[kKeyField] = {};
    char value[kValueField] = {};
    // The key runs from the fifth character to the first ':' or '!', the value after it.
    const char* separator = length > 4 ? std::strpbrk(line + 4, ":!") : nullptr;
    if (separator) {
        const std::size_t keyLength = static_cast<std::size_t>(separator - (line + 4));
        const std::size_t valueLength = std::strlen(separator + 1);
        // The comparisons use >= to leave room for the terminating zero that the cleared arrays
        // supply: at most 15 characters of key and 127 of value are copied.
        if (keyLength >= sizeof key || valueLength >= sizeof value) {
            // Too long for the fields: not taken, but it still answers the line sent.
            Trace("WARNING: Answer does not fit (key %zu, value %zu characters): %.40s", keyLength, valueLength, line);
            m_nPendingKey = -1;
            return;
        }
        std::memcpy(key, line + 4, keyLength);
        std::memcpy(value, separator + 1, valueLength);
    }
    const int system = line[1] - '0';
    const int zone = length > 3 ? line[3] - '0' : -1;
    // Both digits come straight from the line and may be anything. This check keeps the shift by
    // zone - 1 below within 0 to 7.
    const bool named = system >= 1 && system <= kSystems && zone >= 1 && zone <= kZones;
    CCarrierTStat* thermostat = ThermostatByNetID(system * 256 + zone);
    if (StartsWith(key, "RT")) {
        // A refused room temperature means the zone is lost. ProcessZoneReply returns 0 for the
        // same NAK, so the mode registration below is skipped and does not overwrite the lost
        // state at once.
        if (std::strstr(value, "NAK")) {
            if (thermostat) thermostat->RegisterHVACState(CHVACSystem::kLost);
        } else if (!thermostat && !FindOrAddThermostat(system, zone, &thermostat)) {
            return;
        }
    }
    // A zone that answers gets its system's mode and relay states again, which also brings it back
    // from the lost state. The mask holds only its own bit, for example 1 << 2 = 4 for zone 3.
    if (thermostat && thermostat->ProcessZoneReply(key, value) && named) RegisterModeState(system, 1 << (zone - 1), SystemModeOf(system));
    m_nPendingKey = -1;
}

bool CCarrierInterface::FindOrAddThermostat(int system, int zone, CCarrierTStat** thermostat) {
    CSystem* core = CSystem::Instance();
    if (!core) return false;
    if (core->NHVAC() == 0) core->NotifyLayoutChanged();
    if (system < 1 || system > kSystems || zone < 1 || zone > kZones) return false;
    *thermostat = AddThermostat(system, zone, CCarrierTStat::kTypeId);
    if (!*thermostat) return false;
    // The thermostat starts with the generated "System 1 Zone 3" kind of name. The answer to this
    // query comes back with the key "NAME", and ProcessZoneReply then puts the module's name in
    // its place.
    QueueLine((*thermostat)->ZonePrefix() + "NAME?\r\n", (*thermostat)->DeviceNetID(), 0);
    core->NotifyConfigChanged();
    core->NotifyWrite();
    return true;
}

// The type is compared as well as the class, so a client of another component type is passed over
// even at the same network id. The result is null when no client matches, and callers use that to
// detect an unknown zone.
CCarrierTStat* CCarrierInterface::ThermostatByNetID(int netId) {
    for (int i = 0, n = NClients(); i < n; ++i) {
        auto* thermostat = dynamic_cast<CCarrierTStat*>(Client(i));
        if (thermostat && thermostat->ComponentType() == CCarrierTStat::kTypeId && thermostat->DeviceNetID() == netId) return thermostat;
    }
    return nullptr;
}

CCarrierTStat* CCarrierInterface::AddThermostat(int system, int zone, int typeId) {
    CSystem* core = CSystem::Instance();
    CSystemFamily* family = core ? core->FamilyByFamily(kClimateFamily) : nullptr;
    if (!family) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "System %d Zone %d", system, zone);
    // The family installs what it adds.
    CSystemComponent* component = family->AddNewComponent(typeId, CQMString(name), 1);
    if (!component) return nullptr;
    // A component that already has an id keeps it; only an id of 0 is replaced by a new one.
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (!client) {
        AssertWrap(kSource, kNotBridgeClientLine);
        return nullptr;
    }
    // The bridge and network id are what the thermostat later works from: CarrierInterface() finds
    // its way back here through the bridge, and ZonePrefix() is derived from the id. Both are set
    // before the client is added to the list that ThermostatByNetID searches.
    client->SetBridge(CommThread());
    client->SetDeviceNetID(system * 256 + zone);
    AddClient(client);
    return dynamic_cast<CCarrierTStat*>(component);
}

// The record is changed in place. "HEAT1" gives mode 1 with heating and fan on and cooling off;
// "COOL0" gives mode 3 with everything off. An "ACK" only confirms a command and carries no state,
// so the record is left alone.
void CCarrierInterface::ParseModeReply(const char* value, SystemMode* record) {
    if (StartsWith(value, "ACK")) return;
    if (StartsWith(value, "HEAT") || StartsWith(value, "EHEAT")) {
        const bool emergency = value[0] == 'E';
        record->mode = emergency ? 2 : 1;
        record->coolOn = 0;
        record->heatOn = record->fanOn = NumberAfter(value, emergency ? "EHEAT" : "HEAT");
    } else if (StartsWith(value, "COOL")) {
        record->mode = 3;
        record->heatOn = 0;
        record->coolOn = record->fanOn = NumberAfter(value, "COOL");
    } else if (StartsWith(value, "AUTO")) {
        record->mode = 4;
        record->heatOn = record->coolOn = record->fanOn = 0;
        // With the equipment idle there is nothing to attribute to heating or cooling, so the
        // relays stay cleared and the zones are not asked.
        if (NumberAfter(value, "AUTO") == 0) return;
        // The module says only that the equipment runs: the zones' needs tell heating from cooling.
        int cooling = 0, heating = 0;
        for (int zone = 1; zone <= kZones; ++zone) {
            CCarrierTStat* thermostat = ThermostatByNetID(record->system * 256 + zone);
            if (!thermostat) continue;
            std::unique_ptr<CHVACState> state = CHVACState::Factory(*thermostat);
            if (!dynamic_cast<CHVACState_CoolHeat*>(state.get())) {
                AssertWrap(kSource, kNotCoolHeatLine);
                continue;
            }
            thermostat->GetState(state.get());
            // A zone without a room temperature has no vote; a zone with one votes only on the set
            // points that are valid. Room and set point are compared as whole degrees in the
            // zone's own scale.
            if (!state->roomTemp.IsValid()) continue;
            const int scale = thermostat->Scale();
            const int room = state->roomTemp.T(scale, 0);
            if (state->coolSetpoint.IsValid() && room >= state->coolSetpoint.T(scale, 0)) ++cooling;
            if (state->heatSetpoint.IsValid() && room <= state->heatSetpoint.T(scale, 0)) ++heating;
        }
        // The majority decides: two zones at or above their cooling set point against one at or
        // below its heating set point give cooling. A tie counts as heating, so exactly one of the
        // two is on.
        record->coolOn = cooling > heating ? 1 : 0;
        record->heatOn = heating >= cooling ? 1 : 0;
        record->fanOn = record->heatOn || record->coolOn ? 1 : 0;
    } else if (std::strcmp(value, "OFF") == 0) {
        record->mode = 0;
        record->heatOn = record->coolOn = record->fanOn = 0;
    }
}

void CCarrierInterface::RegisterModeState(int system, int zoneMask, const SystemMode& record) {
    for (int zone = 1; zone <= kZones; ++zone) {
        if (!(zoneMask & (1 << (zone - 1)))) continue;
        CCarrierTStat* thermostat = ThermostatByNetID(system * 256 + zone);
        if (!thermostat) continue;
        thermostat->RegisterHVACState(record.mode);
        // The fan counts as running when the system reports it or when the zone's own fan setting
        // is anything but 0, automatic.
        thermostat->RegisterFanRelayOn(record.fanOn || thermostat->FanState() != 0 ? 1 : 0);
        thermostat->RegisterCoolRelayOn(record.coolOn);
        thermostat->RegisterHeatRelayOn(record.heatOn);
    }
}

// Only the mode is changed; the relay flags keep their last reported values until the next mode
// answer. The record is copied under the lock and registered after its release, so m_modeLock is
// not held while the thermostats are updated.
void CCarrierInterface::SetSystemMode(int system, int mode) {
    SystemMode record;
    {
        std::lock_guard<std::mutex> lock(m_modeLock);
        RecordOf(system).mode = mode;
        record = RecordOf(system);
    }
    RegisterModeState(system, 0xFF, record);
}

void CCarrierInterface::UpdateSensor(int userData, const char* text, int length) {
    if (userData < 0 || userData > kHumidity2 || !text || length < 0) return;
    char reading[32] = {};
    // At most 31 characters are copied into the cleared buffer, so the text stays zero-terminated
    // for strstr and atoi.
    std::memcpy(reading, text, static_cast<std::size_t>(std::min<int>(length, sizeof reading - 1)));
    if (std::strstr(reading, "NAK") || std::strstr(reading, "ACK")) return;
    CNumericInput* input = InputByUserData(userData);
    // An input is made on the first real reading, so a sensor that only answers NAK never gets
    // one. The user data must be set, because it is the key by which the next reading finds this
    // input again.
    if (!input) {
        input = AddNewInput(CQMString(kSensorNames[userData]));
        input->SetUserData(userData);
        if (CSystem* core = CSystem::Instance()) core->NotifyWrite();
    }
    // The change is announced only when Set returns nonzero.
    if (input->Set(std::atoi(reading))) CIOServer::RegisterNumericChange(input->ID());
}
