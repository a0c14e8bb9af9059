#include "drivers/carrierdrv/carrierinterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "drivers/carrierdrv/carriertstat.h"
#include "platform/clock.h"
#include "varkel/links/commwake.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "carrieri";
constexpr int kOverrunLine = 315;
constexpr int kSendQueueLine = 514;
// A schedule line's acknowledge: read a byte at a time, and given up after this much silence.
constexpr std::uint32_t kAckByteMs = 100;
constexpr std::uint32_t kAckSilenceMs = 5000;
constexpr int kAckLineMax = 65;

bool IsLineEnd(std::uint8_t c) { return c == '\r' || c == '\n'; }

// The line as a trace shows it, without its CR LF.
std::string Shown(const std::string& text) {
    std::string shown = text;
    while (!shown.empty() && IsLineEnd(static_cast<std::uint8_t>(shown.back()))) shown.pop_back();
    return shown;
}

}  // namespace

CCarrierInterface::CCarrierInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, kReceiveSize, kAnswerTimeoutMs), m_pBuffer(std::make_unique<std::uint8_t[]>(kReceiveSize)) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    m_system1.system = 1;
    m_system2.system = 2;
}

CCarrierInterface::~CCarrierInterface() = default;

void CCarrierInterface::Connected(int connected) {
    if (connected) return;
    for (int system = 1; system <= kSystems; ++system)
        for (int zone = 1; zone <= kZones; ++zone)
            if (CCarrierTStat* thermostat = ThermostatByNetID(system * 256 + zone)) thermostat->RegisterHVACState(CHVACSystem::kLost);
}

void CCarrierInterface::Reset() {
    char line[32];
    for (int system = 1; system <= kSystems; ++system) {
        for (int zone = 1; zone <= kZones; ++zone) {
            std::snprintf(line, sizeof line, "S%dZ%dRT?\r\n", system, zone);
            QueueLine(line, system * 256 + zone, 0);
        }
        std::snprintf(line, sizeof line, "S%dZ1RH?\r\n", system);
        QueueLine(line, system, 0);
        std::snprintf(line, sizeof line, "S%dOAT?\r\n", system);
        QueueLine(line, 0, 0);
    }
}

int CCarrierInterface::CanAccept(int typeId) { return typeId == CCarrierTStat::kTypeId ? 1 : 0; }

void CCarrierInterface::QueueLine(const std::string& text, int key, int waitAck) {
    if (!CommThread()) return;
    if (m_sendQueue.Count() > kMaxSendQueue) {
        AssertWrap(kSource, kSendQueueLine);
        m_sendQueue.Clear();
    }
    m_sendQueue.Add({text, key, waitAck});
    // A command queued from another thread reaches the line at once.
    CCommWake::CommandQueued();
}

void CCarrierInterface::QueueSystemCommand(const std::string& command) {
    QueueLine("S1" + command + "\r\n", 0, 0);
    QueueLine("S2" + command + "\r\n", 0, 0);
}

void CCarrierInterface::QueueZoneQuery(int netId, const char* key) {
    if (m_pollQueue.Count() > kMaxPollQueue) return;
    char line[48];
    std::snprintf(line, sizeof line, "S%dZ%d%s?\r\n", netId / 256, netId % 256, key);
    m_pollQueue.Add({line, netId, 0});
}

void CCarrierInterface::RemoveQueuedLines(int key, int waitAck) {
    m_sendQueue.RemoveIf([&](const CCarrierLine& line) { return line.key == key && line.waitAck == waitAck; });
}

int CCarrierInterface::HasCommand() {
    if (m_nPendingKey >= 0) {
        if (m_responseTimer.Elapsed() < static_cast<std::uint32_t>(kAnswerTimeoutMs)) return 0;
        if (CCarrierTStat* thermostat = ThermostatByNetID(m_nPendingKey)) thermostat->RegisterHVACState(CHVACSystem::kLost);
        Trace("ERROR: Timeoout Waiting For Response");
        m_nPendingKey = -1;
    }
    return m_sendQueue.Count() > 0 || m_pollQueue.Count() > 0 ? 1 : 0;
}

int CCarrierInterface::ProcessCommand() {
    if (!CommThread()) return 0;
    std::optional<CCarrierLine> line = m_sendQueue.TakeHead();
    if (!line) line = m_pollQueue.TakeHead();
    if (!line) return 1;
    if (TraceOn()) Trace("SEND: %s", Shown(line->text).c_str());
    const int n = static_cast<int>(line->text.size());
    const int written = Write(line->text.data(), n);
    if (line->waitAck) {
        // A schedule line is written again until the module takes it, five waits in all.
        for (int waits = 1; !WaitACK() && waits < kMaxAckWaits; ++waits)
            if (!Write(line->text.data(), n)) return 0;
    } else if (line->key >= 0) {
        m_nPendingKey = line->key;
        m_responseTimer.Restart();
    }
    return written;
}

bool CCarrierInterface::WaitACK() {
    if (!CommThread()) return false;
    char line[128] = {};
    int n = 0;
    // Silence is counted in the reads' own time-outs, so a fake clock cannot stretch it.
    for (std::uint32_t silent = 0; silent < kAckSilenceMs;) {
        std::uint8_t byte = 0;
        if (!ReadByte(&byte, kAckByteMs)) {
            silent += kAckByteMs;
            continue;
        }
        if (IsLineEnd(byte)) {
            // The LF of the last answer's CR LF (or an empty line) is no answer.
            if (n == 0) continue;
            if (TraceOn()) Trace("RECV in WaitACK(): %s", line);
            return !std::strstr(line, "NAK VAL") && !std::strstr(line, "NAK CMD");
        }
        if (n == kAckLineMax) return false;
        line[n++] = static_cast<char>(byte);
        silent = 0;
    }
    return false;
}

int CCarrierInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (m_nBuffered > 0 && m_fragmentTimer.Elapsed() > static_cast<std::uint32_t>(kFragmentMs)) {
        Trace("WARNING: Fragmented Message");
        m_nBuffered = 0;
    }
    if (m_nBuffered + n > m_nBufferSize) {
        AssertWrap(kSource, kOverrunLine);
        Trace("WARNING: Buffer Overrun");
        m_nBuffered = 0;
    }
    m_fragmentTimer.Restart();
    const int taken = std::min(n, m_nBufferSize - m_nBuffered);
    std::memcpy(m_pBuffer.get() + m_nBuffered, bytes, static_cast<std::size_t>(taken));
    m_nBuffered += taken;
    std::uint8_t* buffer = m_pBuffer.get();
    for (;;) {
        int start = 0;
        while (start < m_nBuffered && IsLineEnd(buffer[start])) ++start;
        if (start == m_nBuffered) {
            m_nBuffered = 0;
            return 1;
        }
        int end = start;
        while (end < m_nBuffered && !IsLineEnd(buffer[end])) ++end;
        if (end == m_nBuffered) {
            // A partial line waits for the rest.
            std::memmove(buffer, buffer + start, static_cast<std::size_t>(m_nBuffered - start));
            m_nBuffered -= start;
            return 1;
        }
        std::string line(reinterpret_cast<const char*>(buffer + start), static_cast<std::size_t>(end - start));
        std::memmove(buffer, buffer + end + 1, static_cast<std::size_t>(m_nBuffered - end - 1));
        m_nBuffered -= end + 1;
        ProcessLine(line.c_str(), static_cast<int>(line.size()));
    }
}

void CCarrierInterface::OnInterfaceIdle() {
    if (m_pollTimer.Elapsed() > static_cast<std::uint32_t>(kPollMs)) {
        if (m_clockTimer.Elapsed() > static_cast<std::uint32_t>(kClockMs)) {
            m_clockTimer.Restart();
            QueueClock();
        }
        if (m_pollQueue.Count() < kMaxPollQueue) {
            QueueSystemPolls();
            m_pollTimer.Restart();
        }
    }
    if (m_pollQueue.Count() == 0) QueueNextZonePolls();
}

void CCarrierInterface::QueueClock() {
    const platform::SystemTime now = platform::LocalTime();
    char command[32];
    std::snprintf(command, sizeof command, "Day!%d", now.wDayOfWeek);
    QueueSystemCommand(command);
    const int hour = now.wHour % 12 == 0 ? 12 : now.wHour % 12;
    std::snprintf(command, sizeof command, "TIME!%02d:%02d %s", hour, now.wMinute, now.wHour < 12 ? "A" : "P");
    QueueSystemCommand(command);
}

void CCarrierInterface::QueueSystemPolls() {
    bool systems[kSystems + 1] = {};
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CCarrierTStat*>(Client(i))) {
            const int system = thermostat->DeviceNetID() / 256;
            if (system >= 1 && system <= kSystems) systems[system] = true;
        }
    if (systems[1]) m_pollQueue.Add({"S1MODE?\r\n", 0, 0});
    if (systems[2]) m_pollQueue.Add({"S2MODE?\r\n", 0, 0});
    const struct {
        int userData;
        const char* line;
    } sensors[] = {{kHumidity1, "S1Z1RH?\r\n"}, {kHumidity2, "S2Z1RH?\r\n"}, {kOutsideTemp1, "S1OAT?\r\n"}, {kOutsideTemp2, "S2OAT?\r\n"}};
    for (const auto& sensor : sensors)
        if (InputByUserData(sensor.userData)) m_pollQueue.Add({sensor.line, 0, 0});
}

void CCarrierInterface::QueueNextZonePolls() {
    const int n = NClients();
    if (n == 0) return;
    if (m_nNextClient >= n) m_nNextClient = 0;
    if (auto* thermostat = dynamic_cast<CCarrierTStat*>(Client(m_nNextClient))) thermostat->QueueZonePolls(this);
    m_nNextClient = (m_nNextClient + 1) % n;
}
