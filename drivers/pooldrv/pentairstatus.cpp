// The controller's status broadcast and temperature reply: circuit states, temperatures, heat
// modes, heating states and the spa's manual heat.
#include <cctype>
#include <cstdlib>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/timeserver.h"
#include "varkel/system/system.h"

namespace {

constexpr int kStatusLength = 29;
constexpr int kTemperaturesLength = 10;
constexpr int kAirLimit = 20;
constexpr int kClockSlackMinutes = 3;

// The device's heat source codes (0 off, 1 heater, 2 solar preferred, 3 solar) as heat modes.
constexpr int kModeOfCode[] = {CPoolController::kHeatOff, CPoolController::kHeaterOnly, CPoolController::kSolarPreferred,
                               CPoolController::kSolarOnly};
constexpr const char* kCodeText[] = {"OFF", "Heat", "SolarPref", "Solar"};

bool NamedPentair() {
    const std::string name = static_cast<const char*>(CSystem::SystemName());
    const std::string prefix = "PENTAIR";
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    return true;
}

bool IsLight(int type) {
    return (type >= pool::kLight && type <= pool::kSAL) || type == pool::kIntelliBrite || type == pool::kMagicStream;
}

}  // namespace

void CPentairController::OnStatus(const std::uint8_t* data, int n) {
    if (n < kStatusLength) {
        Trace("WARNING: short status broadcast (%d bytes), ignored", n);
        return;
    }
    if (NamedPentair()) {
        const CQMTime now = CTimeServer::LocalTime();
        const int apart = std::abs((data[0] * 60 + data[1]) - (now.Hour() * 60 + now.Minute())) % (24 * 60);
        if (std::min(apart, 24 * 60 - apart) >= kClockSlackMinutes) CTimeServer::SetLocalTime(data[0], data[1]);
    }
    if (!CommandsEmpty()) return;
    m_nMode = data[9];
    m_nDelay = data[12];
    const int model = data[28];
    SetModel(model, pentair::IsEasyTouch(model) || model == 10 ? data[27] : m_nSubModel);
    m_sender.SetModelReported(true);
    m_nSensorErrors = IsIntelliTouch() ? data[21] : data[20];

    CPoolCircuit* spa = CircuitByType(pool::kSpa);
    const bool spaWasOn = spa && spa->IsOn();
    OnCircuitStates(data);
    const bool spaOn = spa && spa->IsOn();

    const int errors = m_nSensorErrors;
    const bool intelliTouch = IsIntelliTouch();
    const bool poolSensor = intelliTouch ? errors < 64 && !(errors & 0x08) : !(errors & 0x01);
    const bool spaSensor = intelliTouch ? errors < 64 && !(errors & 0x10) : !(errors & 0x08);
    const bool airSensor = intelliTouch ? !(errors & 0x20) : !(errors & 0x04);
    if (data[14] >= 1 && poolSensor) RegisterStatus(kPoolTemp, data[14], 1);
    if (data[15] >= 1 && spaSensor) RegisterStatus(kSpaTemp, data[15], 1);
    if (airSensor) RegisterAir(data[18], true);
    if (m_nModel == 10) m_nVersion = data[16] * 1000 + data[17];

    OnSpaManualHeat(data, spa && !spaWasOn && spaOn, spaWasOn && !spaOn);
    if (m_heatGuard.Elapsed() >= kHeatGuardMs) RegisterHeatModes(data[22]);

    const std::uint8_t heating = data[10];
    int poolState = ((heating >> 4) & 1) | ((heating >> 1) & 2);
    int spaState = ((heating >> 5) & 1) | ((heating >> 2) & 2);
    if (IsEasyTouch() && !(StatusInt(kPoolHeatMode) && StatusInt(kPoolRunning))) poolState = 0;
    if (IsEasyTouch() && !spaOn) spaState = 0;
    if (StatusInt(kSpaHeatMode) == kHeatOff && !m_settings[4]) spaState = 0;
    RegisterStatus(kPoolHeating, poolState, 1);
    RegisterStatus(kSpaHeating, spaState, 1);
    AlarmSummary();
    if (StatusChanged()) BroadcastStatus(nullptr);
}

void CPentairController::OnCircuitStates(const std::uint8_t* data) {
    bool light = false;
    for (int i = 0; i < NCircuits(); ++i) {
        CPoolCircuit* circuit = Circuit(i);
        const int number = circuit->deviceId;
        if (number < 1 || number > 56) continue;
        const int on = (data[2 + (number - 1) / 8] >> ((number - 1) % 8)) & 1;
        if (on != circuit->IsOn()) Trace(on ? ". circuit %s ON" : ". circuit %s OFF", static_cast<const char*>(CircuitName(circuit)));
        circuit->IsOn(on);
        int delay = circuit->delay;
        if (circuit->type == pool::kSpa) delay = SpaDelay();
        if (circuit->type == pool::kPool) delay = PoolDelay();
        if (circuit->type == pool::kCleaner) delay = CleanerDelay();
        if (delay != circuit->delay) {
            Trace(delay ? ". circuit %s Delay ON" : ". circuit %s Delay OFF", static_cast<const char*>(CircuitName(circuit)));
            circuit->delay = delay;
            SetStatusChanged();
        }
        light = light || (on && IsLight(circuit->type));
    }
    CPoolCircuit* spa = CircuitByType(pool::kSpa);
    CPoolCircuit* pool = CircuitByType(pool::kPool);
    const int spaOn = spa ? spa->IsOn() : 0;
    RegisterStatus(kSpaRunning, spaOn, 1);
    RegisterStatus(kPoolRunning, pool && pool->IsOn() && !(IsEasyTouch() && spaOn) ? 1 : 0, 1);
    RegisterStatus(kLightOn, light ? 1 : 0, 1);
}

void CPentairController::OnSpaManualHeat(const std::uint8_t* data, bool spaCameOn, bool spaWentOff) {
    if (!m_settings[4]) return;
    if (spaCameOn && !m_bManualHeat) {
        const int code = (data[22] >> 2) & 3;
        m_nSavedSpaMode = kModeOfCode[code];
        Trace("> save sys HeatMode %d", m_nSavedSpaMode);
        Trace("> Manual Heat ON");
        m_bManualHeat = true;
    } else if (spaWentOff) {
        m_bManualHeat = false;
        Trace("> Manual Heat Off");
        Trace("> reset sys HeatMode %d", m_nSavedSpaMode);
        SendTemperatureSettings();
    } else if (StatusInt(kSpaRunning) && (data[10] & 0x08) && !m_bManualHeat) {
        Trace(">.Manual Heat ON");
        m_bManualHeat = true;
    }
}

void CPentairController::RegisterHeatModes(std::uint8_t byte) {
    const int poolCode = byte & 3;
    const int spaCode = ((byte >> 2) & 3) | (((byte >> 6) & 3) << 2);
    const int poolMode = kModeOfCode[poolCode];
    bool changed = poolMode != StatusInt(kPoolHeatMode);
    if (changed) Trace(". Pool HeatMode %s", kCodeText[poolCode]);
    RegisterStatus(kPoolHeatMode, poolMode, 1);
    // Codes beyond the four sources leave the spa's mode as it was.
    if (spaCode < 4) {
        int spaMode = kModeOfCode[spaCode];
        if (StatusInt(kSpaRunning) && m_bManualHeat) {
            Trace("..Spa HeatMode Manual override");
            spaMode = kHeaterOnly;
        }
        if (spaMode != StatusInt(kSpaHeatMode)) {
            Trace(". Spa HeatMode %s", kCodeText[spaCode]);
            changed = true;
        }
        RegisterStatus(kSpaHeatMode, spaMode, 1);
    }
    if (changed) WriteSchedule();
}

void CPentairController::RegisterAir(int air, bool limited) {
    const bool repeated = air == m_nLastAir;
    m_nLastAir = air;
    if (!repeated) return;
    if (limited && std::abs(air - StatusInt(kAirTemp)) >= kAirLimit) return;
    RegisterStatus(kAirTemp, air, 1);
}

void CPentairController::OnTemperatures(const std::uint8_t* data, int n) {
    if (n < kTemperaturesLength) {
        Trace("WARNING: short temperature reply (%d bytes), ignored", n);
        return;
    }
    if (data[0]) RegisterStatus(kPoolTemp, data[0], 1);
    if (data[1]) RegisterStatus(kSpaTemp, data[1], 1);
    RegisterAir(data[2], false);
    Trace(". Pool SP %d", data[3]);
    RegisterStatus(kPoolHeatSP, data[3], 1);
    Trace(". Spa SP %d", data[4]);
    RegisterStatus(kSpaHeatSP, data[4], 1);
    Trace(". ThermiFlo Cool SP %d", data[9]);
    RegisterStatus(kPoolCoolSP, data[9], 1);
    if (m_heatGuard.Elapsed() >= kHeatGuardMs) RegisterHeatModes(data[5]);
    if (StatusChanged()) BroadcastStatus(nullptr);
}

void CPentairController::OnHeatChange() {
    Trace("> unsolicited Heat Setting change");
    if (StatusInt(kSpaRunning) && m_bManualHeat) {
        m_bManualHeat = false;
        Trace("> Manual HeatMode OFF");
    }
    m_heatPoll.SetElapsed(static_cast<std::int32_t>(kMinuteMs - 1000));
}
