// What a thermostat's answers register with the core.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drivers/aprilairedrv/aprilaire.h"
#include "drivers/aprilairedrv/aprilaireinterface.h"
#include "varkel/house/numericinput.h"
#include "varkel/io/ioserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "aprilaire";
constexpr int kNoBridgeLine = 161;
constexpr int kNoInterfaceLine = 168;
constexpr const char* kSensors[] = {"R1S1=", "R1S2=", "R2S1=", "R2S2=", "R3S1=", "R3S2=", "R4S1=", "R4S2="};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

char LastChar(const char* text) {
    const std::size_t n = std::strlen(text);
    return n ? text[n - 1] : '\0';
}

bool UnitLetter(char c) { return c == 'F' || c == 'C'; }

// The number after the prefix, its unit letter (the last character) cut.
int Number(const char* text, const char* prefix) { return std::atoi(text + std::strlen(prefix)); }

}  // namespace

CNumericInput* CAprilaire::Input(int userData, const std::string& name) {
    if (CNumericInput* input = InputByUserData(userData)) return input;
    CNumericInput* input = AddNewInput(CQMString(name.c_str()));
    input->SetUserData(userData);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return input;
}

void CAprilaire::RegisterSensor(int userData, const char* value) {
    CNumericInput* input = Input(userData, RemoteSensorName(userData));
    if (input->Set(std::atoi(value))) CIOServer::RegisterNumericChange(input->ID());
}

void CAprilaire::RegisterOutputs(const char* text) {
    const std::size_t length = std::strlen(text);
    auto flag = [&](std::size_t k) { return k < length && text[k] == '+' ? 1 : 0; };
    const int positions[] = {6, 9, 12, 15, 18};
    for (int i = 0; i < 5; ++i) m_outputs[i] = flag(positions[i]);
    if (!m_bDataValid) return;
    const int f6 = flag(6), f9 = flag(9), f12 = flag(12), f15 = flag(15), f18 = flag(18), f20 = flag(20), f22 = flag(22);
    const int heatOn = ((f12 || f18) && !f22) || (f20 && (f9 || f15)) ? 1 : 0;
    const int coolOn = (f9 || f15) && !f20 ? 1 : 0;
    const int fanOn = f6 || f12 || f18 ? 1 : 0;
    RegisterHeatRelayOn(heatOn);
    RegisterCoolRelayOn(coolOn);
    RegisterFanRelayOn(fanOn);
}

void CAprilaire::RegisterMode(const char* value) {
    const std::string mode = value;
    int state = 0;
    if (mode == "HEAT" || mode == "DEHUM") state = 1;
    else if (mode == "COOL" || mode == "HUMID") state = 3;
    else if (mode == "AUTO") state = 4;
    else if (mode == "EMHT") state = 2;
    RegisterHVACState(state);
}

void CAprilaire::RegisterFan(const char* value) {
    const std::string fan = value;
    if (fan == "AUTO") RegisterFanState(0);
    else if (fan == "ON") RegisterFanState(1);
    else if (fan == "CIRC") RegisterFanState(5);
}

// Whether the line answers the outstanding line, and whether it echoes a setting.
bool CAprilaire::Answered(const char* line, bool* echo) {
    *echo = false;
    CAprilaireInterface* bus = AprilaireInterface();
    const int state = bus->LineState();
    if (state != CAprilaireInterface::kCommandLine && state != CAprilaireInterface::kChangeLine) return false;
    std::string command = bus->CurrentCommand();
    const bool query = !command.empty() && command.back() == '?';
    if (query) command.pop_back();
    const bool matches = StartsWith(line, command.c_str());
    *echo = matches && !query;
    return matches;
}

void CAprilaire::ProcessReply(const char* line, const char* text) {
    if (!Bridge()) {
        AssertWrap(kSource, kNoBridgeLine);
        return;
    }
    CAprilaireInterface* bus = AprilaireInterface();
    if (!bus) {
        AssertWrap(kSource, kNoInterfaceLine);
        return;
    }
    bool echo = false, matches = false;
    {
        CQMCriticalLock lock(*bus, kSource, __LINE__);
        matches = Answered(line, &echo);
    }
    const int scale = Scale();
    const char last = LastChar(text);
    auto temp = [&](const char* prefix) { return CTemp(scale, Number(text, prefix), 0); };
    if (StartsWith(text, "C1=")) {
        if (!StartsWith(text + 3, "ON")) {
            RegisterHVACState(kLost);
            m_bDataValid = false;
        }
    } else if (std::strcmp(text, "SCALE=F") == 0) {
        SetHVACFlags(HVACFlags() & ~kCelsiusFlag);
    } else if (std::strcmp(text, "SCALE=C") == 0) {
        SetHVACFlags(HVACFlags() | kCelsiusFlag);
    } else if (StartsWith(text, "HVAC=")) {
        RegisterOutputs(text);
    } else if (StartsWith(text, "T=")) {
        if (UnitLetter(last)) RegisterRoomTemp(temp("T="));
    } else if (const auto sensor = std::find_if(std::begin(kSensors), std::end(kSensors), [&](const char* s) { return StartsWith(text, s); });
               sensor != std::end(kSensors)) {
        if (UnitLetter(last) || last == '%') RegisterSensor(static_cast<int>(sensor - std::begin(kSensors)), text + 5);
    } else if (StartsWith(text, "OT=")) {
        if (text[3] != '-') RegisterOutsideTempSensor(temp("OT="));
    } else if (StartsWith(text, "SH=")) {
        if (UnitLetter(last) && !echo) RegisterHeatSetpoint(temp("SH="));
    } else if (StartsWith(text, "SC=")) {
        if (UnitLetter(last) && !echo) RegisterCoolSetpoint(temp("SC="));
    } else if (StartsWith(text, "DBAND=")) {
    } else if (StartsWith(text, "BIHUM=")) {
        const int humidity = Number(text, "BIHUM=");
        if (humidity >= 1) {
            CNumericInput* input = Input(kHumidityInput, NarrowText(Name()) + " Humidity");
            if (humidity != Humidity()) {
                if (input->Set(humidity)) CIOServer::RegisterNumericChange(input->ID());
                RegisterHumidity(humidity);
            }
        }
    } else if (StartsWith(text, "HUM=")) {
        RegisterHumidity(Number(text, "HUM="));
    } else if (StartsWith(text, "SHUM=")) {
        RegisterHumidSetpoint(Number(text, "SHUM="));
    } else if (StartsWith(text, "SDEH=")) {
        RegisterDehumidSetpoint(Number(text, "SDEH="));
    } else if (StartsWith(text, "HOLD=")) {
    } else if (StartsWith(text, "M=")) {
        if (!echo) RegisterMode(text + 2);
    } else if (StartsWith(text, "F=")) {
        if (!echo) RegisterFan(text + 2);
    }

    CQMCriticalLock lock(*bus, kSource, __LINE__);
    const int state = bus->LineState();
    if (state != CAprilaireInterface::kCommandLine && state != CAprilaireInterface::kChangeLine) {
        if (TraceOn()) Trace("Unsolicited HVAC Text: #%d, %s\n", DeviceNetID(), line);
        return;
    }
    if (matches) bus->SetLineState(CAprilaireInterface::kAnswered);
    else if (TraceOn()) Trace("Unsolicited, No match: #%d, \"%s\" vs: \"%s\"\n", DeviceNetID(), line, bus->CurrentCommand().c_str());
    if (!m_bDataValid && !bus->HasQueuedCommandFor(DeviceNetID())) {
        SetState(GetState());
        m_bDataValid = true;
        if (TraceOn()) Trace("Aprilaire: #%d DataOK\n", DeviceNetID());
    }
}
