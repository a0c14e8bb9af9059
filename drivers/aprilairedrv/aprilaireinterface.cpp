/*
 * Runs the thermostat network from two queues, one of commands to thermostats and one of peer
 * lines, with m_nLineState telling what the line is busy with. HasCommand offers work only when
 * that state is idle; ProcessCommand then sends the front line and takes the line's kind as the
 * new state. ProcessStatusQuery clears a wait that has lasted too long and, with the line idle,
 * queues the next thermostat's poll. Queued lines are guarded by the interface's own lock, and
 * poll lines carry a mark so that they can be dropped without losing the user's commands.
 */
#include "drivers/aprilairedrv/aprilaireinterface.h"

#include <algorithm>
#include <cstdio>

#include "drivers/aprilairedrv/aprilaire.h"
#include "platform/clock.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/links/commwake.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "aprilairei";
constexpr int kNotIdleLine = 483;
constexpr int kNoBridgeLine = 316;
constexpr int kNoThermostatLine = 387;
constexpr int kStateClassLine = 436;
constexpr int kDisconnectStateLine = 741;
constexpr int kFirstCommandLine = 1079;
constexpr int kFirstAddressLine = 1088;
// The numbers the core's network takes (their meaning is the core's).
constexpr int kNetworkParam1 = 500;
constexpr int kNetworkParam2 = 1000;
// How often the core asks for the poll: the poll itself waits for its gap.
constexpr std::uint32_t kStatusQueryMs = 100;

// Shared by the whole plug-in: restarted by every line written, shown by the receive trace.
CQMTimer g_sendTimer;

// Builds a state object just to look at its class and frees it on return. A failure is reported
// under the caller's line number, which tells the callers apart.
bool IsHumidState(CAprilaire* thermostat, int assertLine) {
    const std::unique_ptr<CHVACState> state = CHVACState::Factory(*thermostat);
    if (dynamic_cast<CHVACState_HumidStat*>(state.get())) return true;
    AssertWrap(kSource, assertLine);
    return false;
}

}  // namespace

std::uint32_t AprilaireSendTimerMs() { return g_sendTimer.Elapsed(); }

CAprilaireInterface::CAprilaireInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2),
      m_pReceive(std::make_unique<char[]>(kReceiveCapacity + 1)),
      m_pPeer(std::make_unique<char[]>(kPeerCapacity)) {
    SetDefaultSerial(1, 9600, 0, 0, 8, 1);
    SetStatusQueryPeriod(kStatusQueryMs);
}

CAprilaireInterface::~CAprilaireInterface() { ClearQueues(); }

int CAprilaireInterface::CanAccept(int typeId) { return typeId == CAprilaire::k8870 || typeId == CAprilaire::k8800 ? 1 : 0; }

void CAprilaireInterface::Queue(std::deque<Line>& queue, Line line) {
    {
        // The inner block ends this method's hold on the lock before the comm thread is woken, as
        // that thread needs the lock to take the line.
        CQMCriticalLock lock(*this, kSource, __LINE__);
        queue.push_back(std::move(line));
    }
    // A line queued from a command's thread reaches the comm thread at once.
    CCommWake::CommandQueued();
}

void CAprilaireInterface::QueueThermostatCommand(int address, const std::string& command, int kind, int subkey, bool poll) {
    // Address 5 and M=H make "SN5 M=H". The address is also stored as a number for
    // RemoveQueuedCommands, and the kind becomes the line state once the line is sent.
    Queue(m_commands, Line{"SN" + std::to_string(address) + " " + command, kind, subkey, address, poll});
}

void CAprilaireInterface::RemoveQueuedCommands(int address, int subkey) {
    // Reaches only lines still queued; one already sent cannot be called back. Key 0 is shared by
    // polls, mode and fan, so removing by it would take those too.
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::erase_if(m_commands, [&](const Line& line) { return line.address == address && line.subkey == subkey; });
}

bool CAprilaireInterface::HasQueuedCommandFor(int address) {
    // The closing space keeps address 1 from matching a line for address 12.
    const std::string prefix = "SN" + std::to_string(address) + " ";
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return std::any_of(m_commands.begin(), m_commands.end(), [&](const Line& line) { return line.text.starts_with(prefix); });
}

bool CAprilaireInterface::HasPendingCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Lines of kind kChangeLine do not count, so the short routine polls leave the thermostat's
    // command stack empty in the core's eyes; the full query's lines do count.
    return std::any_of(m_commands.begin(), m_commands.end(), [](const Line& line) { return line.kind != kChangeLine; });
}

void CAprilaireInterface::ClearQueues() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commands.clear();
    m_peers.clear();
}

void CAprilaireInterface::ClearPollLines() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    std::erase_if(m_commands, [](const Line& line) { return line.poll; });
}

std::vector<CAprilaireInterface::Line> CAprilaireInterface::CommandQueue() {
    // A copy made under the lock, so the caller can walk it while the comm thread goes on changing
    // the queue.
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return {m_commands.begin(), m_commands.end()};
}

std::vector<CAprilaireInterface::Line> CAprilaireInterface::PeerQueue() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return {m_peers.begin(), m_peers.end()};
}

std::vector<CAprilaire*> CAprilaireInterface::Thermostats() {
    std::vector<CAprilaire*> thermostats;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CAprilaire*>(Client(i))) thermostats.push_back(thermostat);
    return thermostats;
}

CAprilaire* CAprilaireInterface::ThermostatByAddress(int address) {
    for (CAprilaire* thermostat : Thermostats())
        if (thermostat->DeviceNetID() == address) return thermostat;
    return nullptr;
}

CAprilaire* CAprilaireInterface::NextPollThermostat() {
    const std::vector<CAprilaire*> thermostats = Thermostats();
    if (thermostats.empty()) return nullptr;
    // Takes turns through the thermostats: with A, B and C, C is followed by A. A current one that
    // is null or no longer a client is not found, and the round begins again at the front. The end
    // test must come before the increment, which is not allowed on the end position.
    auto current = std::find(thermostats.begin(), thermostats.end(), m_pCurrent);
    if (current == thermostats.end() || ++current == thermostats.end()) return thermostats.front();
    return *current;
}

CAprilaire* CAprilaireInterface::ThermostatOfFirstCommand() {
    std::string text;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_commands.empty()) return nullptr;
        // Copied so that the parsing and the search through the clients run without the lock.
        text = m_commands.front().text;
    }
    if (!text.starts_with("SN")) {
        AssertWrap(kSource, kFirstCommandLine);
        return nullptr;
    }
    // In "SN12 T?" the first character that is no digit stands at 4, so the length is 2 and the
    // address 12. No digits gives null quietly; more than two are reported. What is left always
    // fits stoi.
    const std::size_t digits = text.find_first_not_of("0123456789", 2);
    const std::size_t length = (digits == std::string::npos ? text.size() : digits) - 2;
    if (length == 0) return nullptr;
    if (length > 2) {
        AssertWrap(kSource, kFirstAddressLine);
        return nullptr;
    }
    return ThermostatByAddress(std::stoi(text.substr(2, length)));
}

std::uint32_t CAprilaireInterface::PollGapMs() {
    // The gap grows with the network but never falls below the fixed minimum. It counts all
    // clients, not only thermostats.
    return std::max<std::uint32_t>(kPollGapMs, kPollGapPerThermostatMs * static_cast<std::uint32_t>(NClients()));
}

void CAprilaireInterface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    if (connected) {
        // m_bConnected still holds the previous state here and is set at the end, so a repeated
        // call with the same state traces nothing.
        if (!m_bConnected) Trace("Connected ...");
    } else {
        if (m_bConnected) Trace("Disconnected ...");
        for (CAprilaire* thermostat : Thermostats()) {
            if (!IsHumidState(thermostat, kDisconnectStateLine)) continue;
            // Tested before the state is set to lost, so a thermostat already lost raises no
            // second offline event.
            if (thermostat->GetState().hvacState != CHVACSystem::kLost) CEventServer::RegisterEvent(thermostat->ID(), CAprilaire::kOfflineEvent, 0);
            thermostat->RegisterHVACState(CHVACSystem::kLost);
        }
    }
    m_bConnected = connected;
}

int CAprilaireInterface::HasCommand() {
    // These two states end by silence, measured from the last byte. A command still awaiting its
    // answer is not released here but by the timeout in ProcessStatusQuery.
    if (m_nLineState == kPeerThermostatLine && m_lastByteTimer.Elapsed() > kPeerQuietMs) m_nLineState = kIdle;
    if (m_nLineState == kAnswered && m_lastByteTimer.Elapsed() > kAnsweredQuietMs) m_nLineState = kIdle;
    if (m_nLineState != kIdle) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_commands.empty() && m_peers.empty() ? 0 : 1;
}

int CAprilaireInterface::ProcessCommand() {
    if (m_nLineState != kIdle) AssertWrap(kSource, kNotIdleLine);
    Line line;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Peer lines go first; thermostat commands wait until that queue is empty.
        std::deque<Line>& queue = m_peers.empty() ? m_commands : m_peers;
        // The queue may have been emptied since HasCommand looked, because the lock is not held
        // between the two calls.
        if (queue.empty()) return 1;
        line = std::move(queue.front());
        queue.pop_front();
        if (line.text.empty()) return 1;
        m_currentCommand = line.text;
        // Set before the line is written, so that an answer coming at once finds the state it
        // belongs to.
        m_nLineState = line.kind;
    }
    m_responseTimer.Restart();
    // Without a fresh start the silence from before this line would count, and HasCommand could
    // declare the line idle at once.
    if (line.kind == kPeerThermostatLine) m_lastByteTimer.Restart();
    return SendLine(line.text);
}

int CAprilaireInterface::SendLine(const std::string& text) {
    if (TraceOn()) Trace("Sending: %s", text.c_str());
    g_sendTimer.Restart();
    // The closing CR is added here alone; queued and traced text goes without it.
    const std::string bytes = text + "\r";
    return Write(bytes.data(), static_cast<int>(bytes.size()));
}

int CAprilaireInterface::ProcessStatusQuery() {
    if (m_nSearchPass) return 1;
    // No new poll and no timeout check until the line has been quiet for the whole gap.
    if (m_lastByteTimer.Elapsed() < PollGapMs()) return 1;
    if (!CommThread()) AssertWrap(kSource, kNoBridgeLine);
    if (m_nLineState != kIdle) {
        // A line still within its answer time is left alone, and 1 means there is nothing more to
        // do this time.
        if (m_responseTimer.Elapsed() <= kResponseMs) return 1;
        switch (m_nLineState) {
            // An expired peer line is simply released; it counts against no thermostat.
            case kPeerLine: m_nLineState = kIdle; return 1;
            case kPeerThermostatLine:
                if (m_lastByteTimer.Elapsed() >= kPeerQuietMs) m_nLineState = kIdle;
                return 1;
            case kAnswered:
                if (m_lastByteTimer.Elapsed() >= kAnsweredQuietMs) m_nLineState = kIdle;
                return 1;
            default: break;
        }
        m_nLineState = kIdle;
        if (TraceOn() && !CommandQueue().empty()) Trace(".. Timeout (%u): Command=\"%s\"\n", m_responseTimer.Elapsed(), m_currentCommand.c_str());
        // The line that timed out has already left the queue, so the thermostat is found from the
        // address of the next one waiting. With none there, or none at that address, the one
        // polled last stands in.
        CAprilaire* thermostat = ThermostatOfFirstCommand();
        if (!thermostat) thermostat = m_pCurrent;
        if (!thermostat) {
            AssertWrap(kSource, kNoThermostatLine);
            return 0;
        }
        // Only marked here; CountPollFailures turns the mark into a count when this thermostat's
        // next poll is built.
        thermostat->PollFailed() = true;
        if (TraceOn()) Trace(".. previous COSFails: %d", thermostat->PollFailures());
        // The failures before this one were counted as the polls began: this is the second in a row.
        if (thermostat->PollFailures() == 1) {
            Trace(".. Register NOT_OK, Offline");
            CEventServer::RegisterEvent(thermostat->ID(), CAprilaire::kOfflineEvent, 0);
            thermostat->RegisterHVACState(CHVACSystem::kLost);
        }
        // The rest of the failed poll is dropped so that the remaining questions do not each run
        // into a timeout; the user's commands stay queued.
        ClearPollLines();
        if (CGeneralCommThread* thread = CommThread()) thread->AddNReceiveErrors(1);
    }
    m_pCurrent = NextPollThermostat();
    if (!m_pCurrent) return 1;
    if (!IsHumidState(m_pCurrent, kStateClassLine)) return 1;
    // A thermostat that is lost or has no valid data gets the full query, which also sends its
    // settings again; the others get the short poll.
    if (m_pCurrent->DataValid() && m_pCurrent->GetState().hvacState != CHVACSystem::kLost) BuildCOS(m_pCurrent);
    else BuildQuery(m_pCurrent);
    return 1;
}

void CAprilaireInterface::CountPollFailures(CAprilaire* thermostat) {
    // Failures must follow one another: a single poll without a timeout sets the count back to 0.
    if (thermostat->PollFailed()) ++thermostat->PollFailures();
    else thermostat->PollFailures() = 0;
    thermostat->PollFailed() = false;
}

void CAprilaireInterface::BuildCOS(CAprilaire* thermostat) {
    if (m_nSearchPass || !thermostat) return;
    const int address = thermostat->DeviceNetID();
    Trace(" ");
    if (TraceOn()) Trace("BuildCOS #%d", address);
    CountPollFailures(thermostat);
    // Lines left from an earlier poll go first, or a slow network would pile up the same
    // questions.
    ClearPollLines();
    if (thermostat->FifteenMinutesDue()) QueueClock(address);
    QueueThermostatCommand(address, "C1?", kChangeLine, 0, true);
    // Both timers are asked before the test, since asking restarts a timer that is due; joined
    // directly with ||, a due minute would leave the other unasked.
    const bool minute = thermostat->OneMinuteDue(), fiveMinutes = thermostat->FiveMinutesDue();
    if (minute || fiveMinutes) {
        char command[16];
        // Each minute only sensors that already have an input are asked, every five minutes all
        // eight, so that newly fitted ones are found. Remote 3 sensor 2 is input (3 - 1) * 2 + 2 -
        // 1 = 5, the numbering RemoteSensorName uses.
        for (int remote = 1; remote <= 4; ++remote)
            for (int sensor = 1; sensor <= 2; ++sensor)
                if (fiveMinutes || thermostat->InputByUserData((remote - 1) * 2 + sensor - 1)) {
                    std::snprintf(command, sizeof command, "R%dS%d?", remote, sensor);
                    QueueThermostatCommand(address, command, kChangeLine, 0, true);
                }
    }
    if (!minute) return;
    QueueThermostatCommand(address, "T?", kChangeLine, 0, true);
    QueueThermostatCommand(address, "HVAC?", kChangeLine, 0, true);
    if (thermostat->ComponentType() == CAprilaire::k8800) QueueThermostatCommand(address, "BIHUM?", kCommandLine, 0, true);
}

void CAprilaireInterface::BuildQuery(CAprilaire* thermostat) {
    if (m_nSearchPass || !thermostat) return;
    const int address = thermostat->DeviceNetID();
    Trace(" ");
    if (TraceOn()) Trace("BuildQuery #%d", address);
    CountPollFailures(thermostat);
    // Cleared before the questions go, so the short poll cannot resume on the strength of old
    // values.
    thermostat->SetDataValid(false);
    ClearPollLines();
    // The settings stand before the questions, so the scale is sent ahead of the requests for
    // temperatures and set points.
    std::vector<std::string> lines = {"CR=NORMAL", "C1=ON", "C2=ON", "C3=ON", "C5=ON", "C6=ON", "C7=ON", "C8=ON", "NETLK=1",
                                      CHVACServer::Celsius() ? "SCALE=C" : "SCALE=F", "HVAC?", "M?", "F?", "T?", "SH?", "SC?"};
    if (thermostat->ComponentType() == CAprilaire::k8800) lines.insert(lines.end(), {"BIHUM?", "OT?", "DBAND?"});
    lines.insert(lines.end(), {"HUM?", "SHUM?", "SDEH?"});
    const int id = thermostat->ID();
    // Only the two designated thermostats are asked for their remote sensors at once; the others
    // wait for the timed rounds of BuildCOS.
    if (id == CHVACServer::DesignatedThermostatID(0) || id == CHVACServer::DesignatedThermostatID(1))
        lines.insert(lines.end(), {"R1S1?", "R1S2?", "R2S1?", "R2S2?"});
    for (const std::string& line : lines) QueueThermostatCommand(address, line, kCommandLine, 0, true);
    QueueClock(address);
}

void CAprilaireInterface::QueueClock(int address) {
    // One reading serves both lines, so date and time cannot fall on different sides of midnight.
    const platform::SystemTime now = platform::LocalTime();
    char date[24], time[24];
    std::snprintf(date, sizeof date, "DATE=%02d%02d%02d", now.wMonth, now.wDay, now.wYear % 100);
    // Two digits each on the 24-hour clock: five past nine in the morning is TIME=0905.
    std::snprintf(time, sizeof time, "TIME=%02d%02d", now.wHour, now.wMinute);
    // Marked as poll lines, so a timeout drops the clock lines along with the remaining questions.
    QueueThermostatCommand(address, date, kCommandLine, 0, true);
    QueueThermostatCommand(address, time, kCommandLine, 0, true);
}
