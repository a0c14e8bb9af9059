#include "drivers/rcsdrv/rcsinterface.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "drivers/rcsdrv/rcststat.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/links/commwake.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "rcsi";
constexpr int kModeLine = 201;
constexpr int kNoMode = -1;
// The second of the two numbers the core's network takes (its meaning is the core's).
constexpr int kNetworkParam2 = 5000;

// The RCS number after "M=" of the core's HVAC mode.
int RCSMode(int mode) {
    switch (mode) {
        case 0: return 0;
        case 1: return 1;
        case 3: return 2;
        case 4: return 3;
        default: return kNoMode;
    }
}

// The line as a trace shows it, without its CR.
std::string Shown(const std::string& text) { return text.substr(0, text.find('\r')); }

}  // namespace

CRCSInterface::CRCSInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, kReceiveSize, kNetworkParam2), m_pBuffer(std::make_unique<std::uint8_t[]>(kReceiveSize)) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    SetStatusQueryPeriod(kStatusQueryMs);
}

CRCSInterface::~CRCSInterface() { ClearQueue(); }

int CRCSInterface::CanAccept(int typeId) { return typeId == CRCSTStat::kTR16 || typeId == CRCSTStat::kTR40 ? 1 : 0; }

void CRCSInterface::Queue(int address, int expectsReply, int pause, const char* format, ...) {
    char line[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    auto command = std::make_unique<CRCSCommand>(CRCSCommand{line, address, expectsReply, pause});
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_queue.push_back(std::move(command));
    }
    // A line queued from a command's thread reaches the comm thread at once.
    CCommWake::CommandQueued();
}

void CRCSInterface::ClearQueue() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_queue.clear();
}

bool CRCSInterface::HasQueuedCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return !m_queue.empty();
}

std::vector<CRCSCommand> CRCSInterface::QueuedCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::vector<CRCSCommand> commands;
    for (const auto& command : m_queue) commands.push_back(*command);
    return commands;
}

void CRCSInterface::ReceiveError() {
    if (CGeneralCommThread* thread = CommThread()) thread->AddNReceiveErrors(1);
}

std::vector<CRCSTStat*> CRCSInterface::Thermostats() {
    std::vector<CRCSTStat*> thermostats;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CRCSTStat*>(Client(i))) thermostats.push_back(thermostat);
    return thermostats;
}

CRCSTStat* CRCSInterface::ThermostatByAddress(int address) {
    for (CRCSTStat* thermostat : Thermostats())
        if (thermostat->DeviceNetID() == address) return thermostat;
    return nullptr;
}

void CRCSInterface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    if (!connected) {
        Trace("RCSBridge Disconnected");
        ClearQueue();
        return;
    }
    Trace("RCSBridge Connected");
    for (CRCSTStat* thermostat : Thermostats()) {
        // The TR40 wakes its remote-access mode before it answers.
        if (thermostat->ComponentType() == CRCSTStat::kTR40) Queue(thermostat->DeviceNetID(), 0, kWakePauseMs, "A=%d SV74=1\r", thermostat->DeviceNetID());
        thermostat->RestartCommandTimer();
        PollThermostat(thermostat, true);
    }
}

void CRCSInterface::PollThermostat(CRCSTStat* thermostat, bool full) {
    if (!thermostat) return;
    const int address = thermostat->DeviceNetID();
    const bool tr40 = thermostat->ComponentType() == CRCSTStat::kTR40;
    if (!tr40 || full || thermostat->GetState().hvacState == CHVACSystem::kLost) {
        Queue(address, 1, 0, "A=%d R=1\r", address);
        Queue(address, 1, 0, "A=%d R=2\r", address);
    }
    if (tr40) Queue(address, 1, 0, "A=%d SC=?\r", address);
}

int CRCSInterface::ProcessStatusQuery() {
    if (HasQueuedCommands()) return 1;
    const std::vector<CRCSTStat*> thermostats = Thermostats();
    for (CRCSTStat* thermostat : thermostats)
        if (thermostat->CommandTimerMs() > CRCSTStat::kPollHoldOffMs) PollThermostat(thermostat, false);
    if (m_outsideTempTimer.Elapsed() > kOutsideTempMs) {
        m_outsideTempTimer.Restart();
        CTemp outside;
        if (CWeatherServer::CurrentTemp(&outside))
            for (CRCSTStat* thermostat : thermostats)
                if (thermostat->ComponentType() == CRCSTStat::kTR40)
                    Queue(thermostat->DeviceNetID(), 0, 0, "A=%d,O=00,OT=%d\r", thermostat->DeviceNetID(), outside.T(CTemp::kFahrenheit, 0));
    }
    return 1;
}

int CRCSInterface::HasCommand() {
    if (m_receiveTimer.Elapsed() < kSilenceMs) return 0;
    if (m_sendTimer.Elapsed() < static_cast<std::uint32_t>(m_nPause)) return 0;
    if (m_bWaiting) {
        if (m_sendTimer.Elapsed() <= kReplyTimeoutMs) return 0;
        if (TraceOn()) Trace("ERROR: Timeout waiting for response, tstat %d", m_nAwaited);
        ReceiveError();
        m_bWaiting = false;
        if (CRCSTStat* thermostat = ThermostatByAddress(m_nAwaited)) thermostat->NoteMissedReply();
        m_nAwaited = 0;
        // The pass after a time-out sends nothing.
        m_bSkipNextSend = true;
        return 1;
    }
    return HasQueuedCommands() ? 1 : 0;
}

int CRCSInterface::ProcessCommand() {
    if (m_bSkipNextSend) {
        m_bSkipNextSend = false;
        return 0;
    }
    std::unique_ptr<CRCSCommand> command;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_queue.empty()) return 0;
        command = std::move(m_queue.front());
        m_queue.pop_front();
    }
    if (TraceOn()) Trace("Tx:      %s", Shown(command->text).c_str());
    const int sent = Write(command->text.data(), static_cast<int>(command->text.size()));
    if (sent) {
        m_bWaiting = command->expectsReply != 0;
        if (m_bWaiting) m_nAwaited = command->address;
        m_nPause = command->pause;
        m_sendTimer.Restart();
    }
    // A line the line refused is lost: the next poll asks again.
    return sent;
}

int CRCSInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_receiveTimer.Restart();
    if (!bytes || n <= 0) return 1;
    if (m_nHeld + n > kReceiveSize) {
        Trace("Warning: Buffer Overflow");
        m_nHeld = 0;
        n = std::min(n, kReceiveSize);
    }
    std::uint8_t* buffer = m_pBuffer.get();
    std::memcpy(buffer + m_nHeld, bytes, static_cast<std::size_t>(n));
    m_nHeld += n;
    for (;;) {
        auto* end = static_cast<std::uint8_t*>(std::memchr(buffer, '\r', static_cast<std::size_t>(m_nHeld)));
        if (!end) return 1;
        const auto length = static_cast<std::size_t>(end - buffer);
        // The line ends at its CR, or at a zero byte before it.
        std::string line(reinterpret_cast<const char*>(buffer), strnlen(reinterpret_cast<const char*>(buffer), length));
        std::memmove(buffer, end + 1, static_cast<std::size_t>(m_nHeld) - length - 1);
        m_nHeld -= static_cast<int>(length) + 1;
        ParseLine(line);
    }
}

void CRCSInterface::SetHVACState(int address, int mode) {
    Trace("\nSetHVACState %d", mode);
    const int rcsMode = RCSMode(mode);
    if (rcsMode == kNoMode) {
        AssertWrap(kSource, kModeLine);
        return;
    }
    Queue(address, 0, 0, "A=%d,O=00,M=%d\r", address, rcsMode);
}

void CRCSInterface::SetFanState(int address, int fan) {
    Trace("\nSetFanState %d", fan);
    Queue(address, 0, 0, "A=%d,O=00,F=%d\r", address, fan == 1 ? 1 : 0);
}

void CRCSInterface::SetHeatSP(int address, int degrees, int typeId) {
    Trace("\nSetHeatSP %d", degrees);
    Queue(address, 0, 0, typeId == CRCSTStat::kTR40 ? "A=%d,O=00,SPH=%d\r" : "A=%d,O=00,SP=%d\r", address, degrees);
}

void CRCSInterface::SetCoolSP(int address, int degrees, int typeId) {
    Trace("\nSetCoolSP %d", degrees);
    Queue(address, 0, 0, typeId == CRCSTStat::kTR40 ? "A=%d,O=00,SPC=%d\r" : "A=%d,O=00,SP=%d\r", address, degrees);
}

void CRCSInterface::SetRunMode(CRCSTStat* thermostat, int run) {
    if (!thermostat) return;
    Trace("\nSetRunMode %d", run);
    Queue(thermostat->DeviceNetID(), 0, 0, "A=%d SC=%d\r", thermostat->DeviceNetID(), run ? 1 : 0);
}

void CRCSInterface::SetRunModeFromState(int address, int run) {
    Trace("> SetRunMode, %d", run);
    Queue(address, 0, 0, "A=%d,SC=%d\r", address, run);
}
