/*
 * Turns the core's requests for one thermostat into short text commands on the shared network, and
 * holds the flags and timers by which the interface polls it. The setters work alike: the base
 * class may refuse first, then the interface must exist, then a value equal to the present one
 * returns 1 with nothing sent, and otherwise Queue hands the command to the interface. Nothing is
 * written to the line from here. A result of 1 therefore means accepted or queued, not that the
 * thermostat has answered.
 */
#include "drivers/aprilairedrv/aprilaire.h"

#include <cstdio>

#include "drivers/aprilairedrv/aprilaireinterface.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/numericinput.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "aprilaire";
constexpr int kNoInterfaceLine = 568;
constexpr int kModeLine = 592;
constexpr int kFanLine = 633;
constexpr int kHumidFlag = 0x400;
constexpr int kHumidifyCondition = 3515;
constexpr int kDehumidifyCondition = 3516;
constexpr int kClimateFamily = 4;

}  // namespace

CAprilaire::CAprilaire(CSystemComponentDef* def) : CHVACSystem_HumidStat(def, 1) {
    SetHVACFlags(HVACFlags() | kAutoOffered | (ComponentType() == k8800 ? kHumidFlag : 0));
}

CAprilaire::~CAprilaire() = default;

// Asking uses the answer up: a true result restarts the timer, so a caller must act on it or wait
// a whole period for the next.
bool CAprilaire::Due(CQMTimer& timer, std::uint32_t ms) {
    if (timer.Elapsed() < ms) return false;
    timer.Restart();
    return true;
}

int CAprilaire::Scale() const { return HVACFlags() & kCelsiusFlag ? CTemp::kCelsius : CTemp::kFahrenheit; }

void CAprilaire::NameTrace() {
    char name[32];
    std::snprintf(name, sizeof name, "Aprilaire TStat %d", DeviceNetID());
    // Taken off the trace list under the old name before being listed under the new one. The name
    // holds the network address, which is why this runs at initialisation and not in the
    // constructor.
    CTraceServer::Instance().UnregisterProducer(this);
    SetProducerName(CQMString(name));
    CTraceServer::Instance().RegisterProducer(this, CQMString(name));
}

int CAprilaire::LoadConfigDropList(CQMMSG* msg) { return LoadHeatingChoice(msg); }

void CAprilaire::SetConfigDropList(int choice) { SetHeatingChoice(choice); }

// Sensors are numbered 0 to 7, two for each remote: 5 gives Remote 3 Sensor 2, from 5 / 2 + 1 and
// 5 % 2 + 1.
std::string CAprilaire::RemoteSensorName(int userData) const {
    char name[128];
    std::snprintf(name, sizeof name, "%s Remote %d Sensor %d", NarrowText(Name()).c_str(), userData / 2 + 1, userData % 2 + 1);
    return name;
}

int CAprilaire::ReadData(CQMFile* file, int version) {
    // The client's data comes before the base class's, the same order WriteData uses; changing one
    // alone makes saved data unreadable.
    if (!ReadClientData(file, version) || !CHVACSystem_HumidStat::ReadData(file, version)) return 0;
    // Only sensors that already have an input are renamed, and the system is told that it has
    // something to write.
    if (version < kVersionSensorNames)
        for (int userData = 0; userData < kRemoteSensors; ++userData)
            if (CNumericInput* input = InputByUserData(userData)) {
                input->SetName(CQMString(RemoteSensorName(userData).c_str()));
                if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
            }
    return 1;
}

int CAprilaire::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CHVACSystem_HumidStat::WriteData(file, version) ? 1 : 0;
}

void CAprilaire::OnComponentInit() {
    SetHVACFlags(CHVACServer::Celsius() ? HVACFlags() | kCelsiusFlag : HVACFlags() & ~kCelsiusFlag);
    CHVACSystem_HumidStat::OnComponentInit();
    // Starting at 285000 of 300000 ms makes the first full sensor query due 15 seconds from now
    // instead of five minutes.
    m_fiveMinutes.SetElapsed(kFirstSensorQueryMs);
    NameTrace();
}

CAprilaireInterface* CAprilaire::AprilaireInterface() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CAprilaireInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CAprilaire::CommandStackEmpty() {
    CAprilaireInterface* bus = AprilaireInterface();
    return !bus || !bus->HasPendingCommands() ? 1 : 0;
}

// Gaining or losing the link both discard the data's validity, so the next poll is the full query
// and not the short one.
void CAprilaire::Connected(int) { SetDataValid(false); }

void CAprilaire::RegisterEventServer() {
    CHVACSystem_HumidStat::RegisterEventServer();
    CEventServer::CheckEvent(ID(), kOfflineEvent, kClimateFamily, 0);
    if (ComponentType() != k8800) return;
    CEventServer::CheckCondition(ID(), kHumidifyCondition, kClimateFamily);
    CEventServer::CheckCondition(ID(), kDehumidifyCondition, kClimateFamily);
}

int CAprilaire::Queue(const std::string& command, int subkey) {
    CAprilaireInterface* bus = AprilaireInterface();
    if (!bus) return 0;
    // QueueThermostatCommand takes the same lock again, so this relies on a lock that one thread
    // may enter twice.
    CQMCriticalLock lock(*bus, kSource, __LINE__);
    bus->QueueThermostatCommand(DeviceNetID(), command, CAprilaireInterface::kCommandLine, subkey);
    return 1;
}

int CAprilaire::SetHVACState(int mode) {
    if (!CHVACSystem_HumidStat::SetHVACState(mode)) return 0;
    if (!AprilaireInterface()) {
        AssertWrap(kSource, kNoInterfaceLine);
        return 0;
    }
    if (mode == GetState().hvacState) return 1;
    static const char* const kModes[] = {"M=OFF", "M=H", "M=E", "M=C", "M=A"};
    // A mode outside 0 to 4 has no entry in the table; it is reported, yet the call still returns
    // 1 and sends nothing.
    if (mode < 0 || mode > 4) {
        AssertWrap(kSource, kModeLine);
        return 1;
    }
    RegisterHVACState(mode);
    return Queue(kModes[mode], 0);
}

int CAprilaire::SetFanState(int fan) {
    if (!CHVACSystem_HumidStat::SetFanState(fan)) return 0;
    if (!AprilaireInterface()) return 0;
    if (fan == GetState().fanState) return 1;
    // Only 0, 1 and 5 have a command; other values end in the report below.
    const char* command = fan == 0 ? "F=A" : fan == 1 ? "F=ON" : fan == 5 ? "F=CIRC" : nullptr;
    if (!command) {
        AssertWrap(kSource, kFanLine);
        return 1;
    }
    RegisterFanState(fan);
    return Queue(command, 0);
}

int CAprilaire::CoolSetpoint(const CTemp& temp) {
    // Read before the base call, so the comparison below is with the set point as it stood before
    // this request.
    const CTemp before = CoolSP();
    if (!CHVACSystem_HumidStat::CoolSetpoint(temp)) return 0;
    CAprilaireInterface* bus = AprilaireInterface();
    if (!bus) return 0;
    if (temp == before) return 1;
    // A set point still waiting is dropped so that only the newest goes: 72, 73 and 74 in quick
    // succession leave one SC=74. Key 2 marks cooling and 1 heating, so neither removes the other.
    bus->RemoveQueuedCommands(DeviceNetID(), 2);
    return Queue("SC=" + std::to_string(temp.T(CTemp::kFahrenheit, 0)), 2);
}

int CAprilaire::HeatSetpoint(const CTemp& temp) {
    const CTemp before = HeatSP();
    if (!CHVACSystem_HumidStat::HeatSetpoint(temp)) return 0;
    CAprilaireInterface* bus = AprilaireInterface();
    if (!bus) return 0;
    if (temp == before) return 1;
    bus->RemoveQueuedCommands(DeviceNetID(), 1);
    return Queue("SH=" + std::to_string(temp.T(CTemp::kFahrenheit, 0)), 1);
}

int CAprilaire::HumidSetpoint(int percent) {
    const int before = HumidSP();
    if (!CHVACSystem_HumidStat::HumidSetpoint(percent)) return 0;
    if (!AprilaireInterface()) return 0;
    // Humidity set points carry key 0 and replace nothing, so successive changes all go out.
    return percent == before ? 1 : Queue("SHUM=" + std::to_string(percent), 0);
}

int CAprilaire::DehumidSetpoint(int percent) {
    const int before = DehumidSP();
    if (!CHVACSystem_HumidStat::DehumidSetpoint(percent)) return 0;
    if (!AprilaireInterface()) return 0;
    return percent == before ? 1 : Queue("SDEH=" + std::to_string(percent), 0);
}
