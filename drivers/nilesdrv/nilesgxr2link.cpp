// The line side of CNilesGXR2: the two queues one command at a time, paced by the awaited reply
// and the unit's current zone, the receive framing, and the idle work that keeps state fresh.
#include <algorithm>
#include <thread>

#include "drivers/nilesdrv/nilesgxr2.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "nilesICS";
}  // namespace

int CNilesGXR2::HasCommand() {
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    if (m_nZoneTarget && m_nZoneTarget != m_nDeviceZone) {
        if (m_zoneChangeTimer.Elapsed() < kZoneChangeMs) return 0;
        CDeviceInterface::Trace("WARNING: Timeout Changing Zone");
        m_nZoneTarget = 0;
    }
    if (m_queue.PollSendState() == CPacedQueue<GXR2Command>::kHolding) return 0;
    if (!m_queue.IsEmpty()) return 1;
    return !m_statusQueue.empty() && m_statusQueueTimer.Elapsed() > kStatusQueueQuietMs ? 1 : 0;
}

// The command is freed whether it went or not; nothing is sent twice.
int CNilesGXR2::ProcessCommand() {
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    std::unique_ptr<GXR2Command> command = m_queue.Take();
    if (command) {
        m_statusQueueTimer.Restart();
    } else if (!m_statusQueue.empty()) {
        command = std::move(m_statusQueue.front());
        m_statusQueue.pop_front();
    } else {
        return 1;
    }
    if (command->zoneTarget) {
        m_nZoneTarget = command->zoneTarget;
        m_zoneChangeTimer.Restart();
    }
    const bool awaits = command->awaited != 0 && PortOpen();
    m_queue.NoteSent(command->gapMs, awaits ? command->replyTimeoutMs : 0, static_cast<unsigned char>(command->awaited));
    if (!PortOpen()) return 1;
    const std::string& bytes = command->bytes;
    const auto text = static_cast<int>(bytes.size() - (bytes.back() == '\r'));
    CDeviceInterface::Trace("send: %.*s  %d   %d", text, bytes.data(),
                            static_cast<int>(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7fffffff),
                            static_cast<int>(platform::TickCount()));
    return Write(bytes.data(), static_cast<int>(bytes.size()));
}

int CNilesGXR2::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    // The lines change zones and keypad menus that the core's threads use too.
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    if (m_buffer.AppendNewest(bytes, count)) AssertWrap(kSource, 1061);
    CutLines();
    return 1;
}

// A line is the bytes before a CR; the awaited reply is its first character, or the fifth of a
// "USC" status line.
void CNilesGXR2::CutLines() {
    while (m_buffer.Size() > 4) {
        const auto* data = reinterpret_cast<const char*>(m_buffer.Data());
        const auto* end = std::find(data, data + m_buffer.Size(), '\r');
        if (end == data + m_buffer.Size()) return;
        const std::string_view line(data, static_cast<std::size_t>(end - data));
        if (!line.empty() &&
            (m_queue.Release(static_cast<unsigned char>(line[0])) ||
             (line[0] == 'U' && line.size() > 4 && m_queue.Release(static_cast<unsigned char>(line[4])))))
            CDeviceInterface::Trace("> CTS");
        ParseLine(line);
        m_buffer.DropFront(static_cast<int>(line.size()) + 1);
    }
}

void CNilesGXR2::OnComponentIdle() {
    if (m_bRescanTuners) RescanTuners();
    if (m_bRescanInterfaces) RescanInterfaces();
    if (m_bQuerySources) {
        QueueCommand("src,1", 'R');
        m_bQuerySources = 0;
    }
    if (m_bClientsChanged && m_clientsTimer.Elapsed() > kClientsSettleMs) UpdateWatched();
    if (m_queue.IsEmpty()) {
        RunMenuWaits();
        bool statusEmpty;
        {
            CQMCriticalLock lock(Lock(), kSource, __LINE__);
            statusEmpty = m_statusQueue.empty();
        }
        if (statusEmpty) RequeryZones();
    }
    if (m_statusWatchdog.Elapsed() > kStatusWatchdogMs && m_queue.IsEmpty()) {
        for (int i = 0; i < NZones(); ++i) Zone(i)->RegisterIsOn(0, 1);
        m_statusWatchdog.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

// A menu asked for and not answered: first "Menu is Unavailable", then the unit is told to leave it.
void CNilesGXR2::RunMenuWaits() {
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    for (int i = 0; i < NZones(); ++i) {
        CNilesZone* zone = NilesZone(i);
        if (!zone || !zone->m_bMenuWaitPending || !zone->m_bWatched) continue;
        CNilesKeypad& keypad = KeypadOf(*zone);
        if (zone->m_menuWaitTimer.Elapsed() > kMenuGiveUpMs) {
            DoCustomCommand(zone, 1003);
            zone->m_bMenuWaitPending = 0;
        } else if (zone->m_menuWaitTimer.Elapsed() > kMenuUnavailableMs) {
            keypad.MenuUnavailable();
            zone->ClearKeypad();
            keypad.BuildPage();
        }
    }
}

// Watched zones that are on and had an event are asked again at most every 15 s.
void CNilesGXR2::RequeryZones() {
    for (int i = 0; i < NZones(); ++i) {
        CNilesZone* zone = NilesZone(i);
        if (!zone || !zone->m_bStatusQueryPending || !zone->m_bWatched || !zone->IsOn() ||
            zone->m_statusTimer.Elapsed() <= kStatusRequeryMs)
            continue;
        QueryZoneStatus(zone->LogicalID());
        zone->m_statusTimer.Restart();
        zone->m_bStatusQueryPending = 0;
    }
}
