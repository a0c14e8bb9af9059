// What the adapter's lines say: replies and status lines ("!"), errors ("?").
#include <cctype>
#include <charconv>
#include <cstdio>

#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "platform/clock.h"

namespace {

constexpr int kPoolTempBit = 1;
constexpr int kSpaTempBit = 2;
constexpr std::size_t kReplyHead = 4;  // "!" and three characters

bool Starts(const std::string& text, std::size_t at, const char* word) { return text.compare(at, std::char_traits<char>::length(word), word) == 0; }

// The number that follows the "=" (0 when there is none).
int ValueOf(const std::string& text) {
    std::size_t at = text.find('=');
    if (at == std::string::npos) return 0;
    at = text.find_first_not_of(' ', at + 1);
    if (at == std::string::npos) return 0;
    int value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

// The numbers after the "=", as many as there are up to n.
int ValuesOf(const std::string& text, int* values, int n) {
    std::size_t at = text.find('=');
    int found = 0;
    while (at != std::string::npos && found < n) {
        at = text.find_first_not_of(' ', at + 1);
        if (at == std::string::npos) break;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), values[found]);
        if (error != std::errc()) break;
        ++found;
        at = static_cast<std::size_t>(end - text.data());
        if (at >= text.size() || text[at] != ' ') break;
    }
    return found;
}

int Bits(int value, int shift) { return (value >> shift) & 3; }

const char* LedText(int led) {
    static constexpr const char* kTexts[] = {"Off", "On", "Flash", "Slow Flash"};
    return kTexts[led & 3];
}

// A body's heat mode and heating state from its heater's and the solar LEDs: heater only 3, both
// 2, solar only 1, neither 0 for the mode; heater 2, solar 1, both 3 for the state.
int ModeOf(bool heater, bool solar) { return heater ? (solar ? 2 : 3) : (solar ? 1 : 0); }
int HeatingOf(bool heater, bool solar) { return (heater ? 2 : 0) + (solar ? 1 : 0); }

}  // namespace

void CJandyController::HandleLine(const std::string& line) {
    Trace("receive Jandy MSG: %s  (%u)", line.c_str(), platform::TickCount());
    CQMCriticalLock lock(Lock(), "jandyreplies", __LINE__);
    if (line[0] == '?') {
        if (line.size() > 1 && std::isdigit(static_cast<unsigned char>(line[1]))) OnError(ValueOf("=" + line.substr(1)));
        return;
    }
    if (line[0] == '!') m_nErrors = 0;
    if (line.size() <= kReplyHead) return;
    const std::size_t at = line.find_first_not_of(' ', kReplyHead);
    if (at != std::string::npos) ParseReply(line.substr(at));
}

void CJandyController::OnError(int error) {
    m_nLastError = error;
    const bool linkError = error >= 10 && error <= 12;
    if (linkError) ++m_nErrors;
    if (error != 6 && !(linkError && m_nErrors >= 3)) return;
    m_nErrors = 0;
    m_queues.Clear();
    m_bStatusMessages = false;
    m_receiveTimer.Restart();
    m_bRestart = true;
    m_restartTimer.Restart();
}

void CJandyController::ParseReply(const std::string& text) {
    if (Starts(text, 0, "LEDS =")) return OnLeds(text);
    if (Starts(text, 0, "POOL")) {
        if (Starts(text, 4, "TMP =")) return OnTemperature(kPoolTemp, kPoolTempBit, text);
        if (Starts(text, 4, "SP")) {
            TakeUnit(text);
            if (text.size() > 7 && text[7] == '=') return OnSetPoint(CJandyQueues::kPool, ValueOf(text));
            if (text.size() > 8 && text[8] == '=' && !m_queues.SetPointPending(CJandyQueues::kSpa)) RegisterStatus(kSpaHeatSP, ValueOf(text), 1);
        }
        return;
    }
    if (Starts(text, 0, "SPA")) {
        if (Starts(text, 3, "TMP =")) return OnTemperature(kSpaTemp, kSpaTempBit, text);
        if (Starts(text, 3, "SP =")) {
            TakeUnit(text);
            OnSetPoint(CJandyQueues::kSpa, ValueOf(text));
        }
        return;
    }
    if (Starts(text, 0, "AUX")) {
        if (Starts(text, 3, "X")) return OnAux(jandy::kAuxExtra, text);
        int number = 0;
        const auto [end, error] = std::from_chars(text.data() + 3, text.data() + text.size(), number);
        if (error == std::errc() && number >= 1 && number <= 15) OnAux(number + 1, text);
        return;
    }
    if (Starts(text, 0, "SOL")) {
        if (Starts(text, 3, "TMP =")) TakeUnit(text);
        else if (Starts(text, 3, "HT =")) m_configEvent.Set();
        return;
    }
    if (Starts(text, 0, "AIRTMP =")) {
        TakeUnit(text);
        return RegisterStatus(kAirTemp, ValueOf(text), 1);
    }
    if (Starts(text, 0, "CLEANR =")) return OnCircuitState(jandy::kCleaner, ValueOf(text) != 0);
    if (Starts(text, 0, "PUMPLO =")) return OnCircuitState(jandy::kPumpLow, ValueOf(text) != 0);
    if (Starts(text, 0, "WFALL =")) return OnCircuitState(jandy::kWaterfall, ValueOf(text) != 0);
    if (Starts(text, 0, "COSMSGS =")) {
        m_bStatusMessages = true;
        m_bQueryAll = true;
        return;
    }
    if (Starts(text, 0, "MODEL =")) {
        if (const int model = ValueOf(text); model > 6500) m_nModel = model;
        return;
    }
    if (Starts(text, 0, "OPTIONS =")) return OnOptions(ValueOf(text));
}

void CJandyController::TakeUnit(const std::string& text) {
    if (text.back() == 'C') SetCelsius(1);
    else if (text.back() == 'F') SetCelsius(0);
}

void CJandyController::OnTemperature(int status, int bit, const std::string& text) {
    TakeUnit(text);
    RegisterStatus(status, ValueOf(text), 1);
    if (!(m_nConnectMask & bit)) return;
    m_nConnectMask &= ~bit;
    Trace(". OnConnect update");
    SetStatusChanged();
}

void CJandyController::OnSetPoint(int body, int value) {
    if (m_queues.SetPointPending(body)) return;
    RegisterStatus(body == CJandyQueues::kPool ? kPoolHeatSP : kSpaHeatSP, value, 1);
}

void CJandyController::OnAux(int index, const std::string& text) {
    CPoolCircuit* circuit = CircuitByDeviceID(index);
    if (!circuit) return;
    OnCircuitState(index, ValueOf(text) != 0);
    if (text.back() != '%') return;
    const std::size_t digits = text.find_last_not_of("0123456789", text.size() - 2);
    int level = 0;
    if (std::from_chars(text.data() + digits + 1, text.data() + text.size() - 1, level).ec == std::errc() && circuit->level != level)
        circuit->level = level;
}

void CJandyController::OnCircuitState(int index, int on) {
    CPoolCircuit* circuit = CircuitByDeviceID(index);
    if (!circuit || circuit->IsOn() == on) return;
    circuit->IsOn(on);
    if (circuit->type != pool::kLight && circuit->type != pool::kDimmableAux) return;
    Trace(". Register %d", on);
    RegisterStatus(kLightOn, on, 1);
}

void CJandyController::OnOptions(int options) {
    m_bCleaner = options & 1;
    m_bTwoSpeedPump = options & 2;
    m_bWaterfall = options & 4;
    if (m_bCleaner) Trace(". has Cleaner");
    if (m_bTwoSpeedPump) Trace(". has 2-Speed Pump");
    if (m_bWaterfall) Trace(". has Waterfall");
    m_configEvent.Set();
}

void CJandyController::OnLeds(const std::string& text) {
    int k[5] = {};
    if (ValuesOf(text, k, 5) != 5) return;
    const int pump = Bits(k[1], 4), spa = Bits(k[1], 2);
    if (pump != m_nPumpLed || spa != m_nSpaLed) OnPumpAndSpaLeds(pump, spa);
    const bool solar = m_bSolar;
    OnHeaterLeds(Bits(k[3], 6), Bits(k[3], 4), Bits(k[4], 2), Bits(k[4], 0), solar ? Bits(k[4], 6) : 0, solar ? Bits(k[4], 4) : 0);
}

void CJandyController::OnPumpAndSpaLeds(int pump, int spa) {
    if (pump != m_nPumpLed) Trace(". Pump %s", LedText(pump));
    if (spa != m_nSpaLed) Trace(". Spa %s", LedText(spa));
    m_nPumpLed = pump;
    m_nSpaLed = spa;
    const bool twoPumps = m_nPumpConfig == kTwoPumps;
    CPoolCircuit* pumpCircuit = CircuitByDeviceID(jandy::kPump);
    if (CPoolCircuit* spaCircuit = CircuitByDeviceID(jandy::kSpa)) {
        if (spa == 0) {
            spaCircuit->IsOn(0);
            spaCircuit->delay = 0;
        } else {
            spaCircuit->IsOn(1);
            spaCircuit->delay = twoPumps ? spa >= 2 : pump >= 2;
            // One pump runs the spa: its LED is the spa's, not the filter's.
            if (!twoPumps && pump <= 1 && pumpCircuit) pumpCircuit->IsOn(0);
        }
    }
    RegisterStatus(kSpaRunning, spa, 1);
    const bool pumpFree = spa == 0 || twoPumps;
    if (pump == 1) {
        if (pumpCircuit && pumpFree) {
            pumpCircuit->IsOn(1);
            pumpCircuit->delay = 0;
        }
        RegisterStatus(kPoolRunning, 1, 1);
    } else if (pump == 0) {
        if (pumpCircuit) {
            pumpCircuit->IsOn(0);
            pumpCircuit->delay = 0;
        }
        RegisterStatus(kPoolRunning, 0, 1);
    } else if (pumpCircuit && pumpFree) {
        pumpCircuit->IsOn(1);
        pumpCircuit->delay = 1;
    }
}

void CJandyController::OnHeaterLeds(int poolEnabled, int poolActive, int spaEnabled, int spaActive, int solarEnabled, int solarActive) {
    const std::array<int, 6> leds{poolEnabled, poolActive, spaEnabled, spaActive, solarEnabled, solarActive};
    if (leds == m_heaterLeds) return;
    m_heaterLeds = leds;
    if (poolActive) Trace(". Heater 1 Active");
    else if (poolEnabled) Trace(". Heater 1 Enabled");
    if (spaActive) Trace(". Heater 2 Active");
    else if (spaEnabled) Trace(". Heater 2 Enabled");
    const bool solar = solarEnabled || solarActive;
    RegisterStatus(kPoolHeatMode, ModeOf(poolEnabled || poolActive, solar), 1);
    RegisterStatus(kPoolHeating, HeatingOf(poolActive, solarActive), 1);
    RegisterStatus(kSpaHeatMode, ModeOf(spaEnabled || spaActive, solar), 1);
    RegisterStatus(kSpaHeating, HeatingOf(spaActive, solarActive), 1);
}
