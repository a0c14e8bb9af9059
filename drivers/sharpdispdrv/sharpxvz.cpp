/*
 * Controls a projector with timed commands and follows its state from the replies. An idle pass
 * queues a power query at intervals, and ParseReply reads each answer by the kind its command was
 * queued with. SetDisplayActive marks a requested power change as pending; the query that reports
 * the change done clears the mark and raises the event. The pending flags and the idle timer are
 * shared between these paths, under the lock of the command queue.
 */
#include "drivers/sharpdispdrv/sharpxvz.h"

#include <iterator>
#include <string>
#include <utility>

#include "varkel/house/eventserver.h"

namespace {

constexpr const char* kSource = "sharpxvz";
constexpr CDisplayFamily kFamily{64, 30000, 9600, 5, 1, 2, 16, 30000, 900};
constexpr CTimedFraming kFraming{64, -1, '\r', "\nsend Sharp MSG:  %s", "receive Sharp Msg: %s"};
constexpr int kDisplays = 19;

struct CInput {
    const char* name;
    const char* command;
    char parameter;
};
// The order serves two purposes: the index is the source's number, and the input query's answers
// '1' to '7' name the rows from the first on. A new row in the middle would shift both.
constexpr CInput kInputs[] = {{"Component 1", "IRGB", '1'}, {"Component 2", "IRGB", '2'}, {"S-Video", "IVED", '1'},
                              {"Video", "IVED", '2'},       {"DVI", "IRGB", '3'},         {"HDMI 1", "IRGB", '4'},
                              {"HDMI 2", "IRGB", '5'}};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));

struct CMode {
    const char* name;
    const char* command;
    char parameter;
};
constexpr CMode kModes[] = {{"Freeze On", "FREZ", '1'},
                            {"Freeze Off", "FREZ", '0'},
                            {"High Brightness", "IRIS", '1'},
                            {"Medium Mode", "IRIS", '2'},
                            {"High Contrast", "IRIS", '3'}};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

// What the power query answers, by its value.
constexpr const char* kPowerTraces[] = {". Standby mode", nullptr, ". Cool-down mode", ". Shutting Down mode"};
// The value at this place of a reply.
constexpr int kValueAt = 3;

// Since the last power request of any projector, for the traces.
CQMTimer& PowerRequestTimer() {
    // One timer serves all projectors, so a power request to one restarts the time traced for
    // another.
    static CQMTimer timer;
    return timer;
}

}  // namespace

CSharpXVZ::CSharpXVZ(CSystemComponentDef* def) : CTimedDisplay(def, kFamily, kFraming) {}

void CSharpXVZ::Install() {
    for (int event : {kEventPoweredUp, kEventPoweredDown}) CEventServer::CheckEvent(ID(), event, kDisplays, 0);
    for (int event : {kEventPoweredUp, kEventPoweredDown}) CEventServer::AddMediaMap(ID(), event);
    CDisplay::Install();
    for (const CInput& input : kInputs) AddNewSource(CQMString(input.name));
}

bool CSharpXVZ::PowerUpPending() {
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    return m_bPowerUpPending;
}

bool CSharpXVZ::PowerDownPending() {
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    return m_bPowerDownPending;
}

void CSharpXVZ::OnComponentIdle() {
    CDisplay::OnComponentIdle();
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    const std::uint32_t idle = m_idle.Elapsed();
    const bool pending = m_bPowerUpPending || m_bPowerDownPending;
    // The interval is shorter-lived state, chosen anew at each pass: kPendingPollMs while a power
    // change is awaited, kPollMs otherwise. It has to be exceeded, not just reached.
    if (idle <= (pending ? kPendingPollMs : kPollMs)) return;
    // A query still waiting to go answers this one too.
    if (LastQueuedIsPlain()) QueueCommand(MakeCommand("TPOW   1\r", kQueryPower));
    // Restarts even when no query was queued, so the next attempt is a whole interval away.
    m_idle.Restart();
}

CQMString CSharpXVZ::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n].name : "Error"); }

int CSharpXVZ::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue(kModes[n].command, kModes[n].parameter);
    return 1;
}

int CSharpXVZ::SetDisplaySourceActive(int index) {
    Trace("\nSetDisplaySourceActive, idx= %d", index);
    if (index < 0 || index >= kInputCount) return 0;
    // The projector takes its time to switch: the next command waits, and so does the query.
    Queue(kInputs[index].command, kInputs[index].parameter, 0, kInputTimeoutMs, kInputHoldOffMs);
    QueueCommand(MakeCommand("ICHK????\r", kQueryInput));
    return 1;
}

int CSharpXVZ::SetDisplayActive(int on) {
    // Any non-zero value becomes 1, so that the comparison with the last commanded state works. It
    // is made before the base class handles the request, which could change that state. A repeated
    // request leaves the pending flags alone.
    on = on ? 1 : 0;
    const bool changed = on != LastCommandedState();
    CTimedDisplay::SetDisplayActive(on);
    if (changed) {
        CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
        // The newer request is the one awaited.
        m_bPowerUpPending = on == 1;
        // Both flags are set at each change, so a power-off cancels a power-on still awaited, and
        // its event is then not raised.
        m_bPowerDownPending = on == 0;
    }
    return 1;
}

void CSharpXVZ::QueuePower(int on) {
    Trace("\nSetDisplayActive, bOn= %d", on);
    PowerRequestTimer().Restart();
    Trace(on ? "\nSetDisplayActive, ON" : "\nSetDisplayActive, OFF");
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    // Starting the interval afresh keeps the idle pass from querying right behind the power
    // command.
    m_idle.Restart();
    Queue("POWR", on ? '1' : '0', 0, on ? kPowerOnTimeoutMs : CTimedCommand::kDefaultTimeoutMs);
}

void CSharpXVZ::Queue(std::string_view command, char parameter, int kind, int timeoutMs, int holdOffMs) {
    // The parameter is a single character right-aligned in four places: POWR with '1' becomes
    // "POWR   1" and a CR, nine bytes in all.
    QueueCommand(MakeCommand(std::string(command) + "   " + parameter + '\r', kind, timeoutMs, holdOffMs));
}

void CSharpXVZ::TraceTime() { Trace(". time %d", static_cast<int>(PowerRequestTimer().Elapsed())); }

int CSharpXVZ::ParseReply(int kind, const char* text, int length) {
    // The text without its CR is length - 1 characters.
    if (length - 1 <= kValueAt) return 1;
    const char value = text[kValueAt];
    if (kind == kQueryPower) {
        bool poweredUp = false, poweredDown = false, upPending = false;
        {
            CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
            // The exchange reads and clears the flag in one step under the lock, so one request
            // raises its event once, however many queries report the same value. The tracing and
            // the event follow after the lock is released.
            if (value == '1') poweredUp = std::exchange(m_bPowerUpPending, false);
            else if (value == '0') poweredDown = std::exchange(m_bPowerDownPending, false);
            upPending = m_bPowerUpPending;
        }
        if (value == '1') {
            Trace(". Power ON");
            if (poweredUp) {
                Trace(". >> PowerUp Done");
                TraceTime();
                CEventServer::RegisterEvent(ID(), kEventPoweredUp, 0);
            }
            FollowReportedPower(1);
            return 1;
        }
        // The value '1' has returned above, so its null entry is not reached. Only '0' completes a
        // power-down: '2' and '3' are traced and reported as off, but leave the request pending.
        if (value >= '0' && value <= '3') Trace("%s", kPowerTraces[value - '0']);
        TraceTime();
        if (poweredDown) {
            Trace(". >> PowerDown Done");
            CEventServer::RegisterEvent(ID(), kEventPoweredDown, 0);
        }
        FollowReportedPower(0, upPending);
    } else if (kind == kQueryInput) {
        // An answer of '4' reads row 3, "Video". Values outside '1' to '7' have no row and are
        // passed over.
        if (value >= '1' && value <= '7') Trace(". source: %s", kInputs[value - '1'].name);
    }
    return 1;
}
