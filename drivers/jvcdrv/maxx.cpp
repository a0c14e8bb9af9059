#include "drivers/jvcdrv/maxx.h"

#include <iterator>
#include <string>
#include <utility>

#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "maxx";
constexpr CDisplayFamily kMaxxFamily{64, 30000, 9600, 2, 2, 2, 16, 22000, 1000};
constexpr CDisplayFamily kJVCFamily{64, 30000, 19200, 2, 2, 2, 16, 22000, 1000};
constexpr CTimedFraming kFraming{64, '@', '\r', "\nsend Maxx MSG:  %s", "receive Maxx Msg: %s"};
constexpr int kDisplays = 19;
constexpr const char* kPowerQuery = "?1 Z03\r";
constexpr const char* kInputQuery = "?1 U1A\r";

struct CInput {
    const char* name;
    const char* command;
    char answer;
    const char* trace;
};
constexpr CInput kInputs[] = {{"Y/C", "U1A 0", '0', ". source: Y/C"},
                              {"Video", "U1A 1", '1', ". source: VIDEO"},
                              {"PC 1", "U1A 3", '3', ". source: PC 1"},
                              {"PC 2", "U1A 4", '4', ". source: PC 2"},
                              {"PC 3", "U1A 5", '5', ". source: PC 3"}};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));

struct CMode {
    const char* name;
    const char* command;
};
constexpr CMode kModes[] = {{"Hide ON", "U00 1"}, {"Hide OFF", "U00 0"}};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

// Where a reply marks itself good ("0"), and where the power and input queries put their values.
constexpr int kStatusAt = 3;
constexpr int kPowerAt = 8;
constexpr int kInputAt = 5;
// What the power query answers when not on, by its value.
constexpr const char* kPowerTraces[] = {". Standby mode", nullptr, ". Cool-down mode", ". Emergency mode"};

}  // namespace

CMaxx::CMaxx(CSystemComponentDef* def)
    : CTimedDisplay(def, def && def->TypeID() == kJVCType ? kJVCFamily : kMaxxFamily, kFraming) {}

void CMaxx::Install() {
    for (int event : {kEventPoweredUp, kEventPoweredDown}) CEventServer::CheckEvent(ID(), event, kDisplays, 0);
    for (int event : {kEventPoweredUp, kEventPoweredDown}) CEventServer::AddMediaMap(ID(), event);
    CDisplay::Install();
    for (const CInput& input : kInputs) AddNewSource(CQMString(input.name));
}

bool CMaxx::PowerUpPending() {
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    return m_bPowerUpPending;
}

bool CMaxx::PowerDownPending() {
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    return m_bPowerDownPending;
}

void CMaxx::Queue(std::string_view text, int timeoutMs, int holdOffMs) {
    QueueCommand(MakeCommand("!1 " + std::string(text) + '\r', 0, timeoutMs, holdOffMs));
}

void CMaxx::OnComponentIdle() {
    CDisplay::OnComponentIdle();
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    const bool pending = m_bPowerUpPending || m_bPowerDownPending;
    if (m_idle.Elapsed() <= (pending ? kPendingPollMs : kPollMs)) return;
    // A query still waiting to go answers this one too.
    if (LastQueuedIsPlain()) QueueCommand(MakeCommand(kPowerQuery, kQueryPower));
    m_idle.Restart();
}

CQMString CMaxx::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n].name : "Error"); }

int CMaxx::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue(kModes[n].command);
    return 1;
}

int CMaxx::SetDisplaySourceActive(int index) {
    Trace("\nSetDisplaySourceActive, idx= %d", index);
    if (index < 0 || index >= kInputCount) return 0;
    // The projector takes its time to switch: the next command waits, and so does the query.
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    Queue(kInputs[index].command, kInputTimeoutMs, kInputHoldOffMs);
    QueueCommand(MakeCommand(kInputQuery, kQueryInput));
    return 1;
}

int CMaxx::SetDisplayActive(int on) {
    on = on ? 1 : 0;
    const bool changed = on != LastCommandedState();
    CTimedDisplay::SetDisplayActive(on);
    if (changed) {
        CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
        // The newer request is the one awaited.
        m_bPowerUpPending = on == 1;
        m_bPowerDownPending = on == 0;
    }
    return 1;
}

void CMaxx::QueuePower(int on) {
    Trace(on ? "\nSetDisplayActive, ON" : "\nSetDisplayActive, OFF");
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    m_idle.Restart();
    Queue(on ? "U0F 0001" : "U0F 0000", on ? kPowerOnTimeoutMs : CTimedCommand::kDefaultTimeoutMs);
}

int CMaxx::ParseReply(int kind, const char* text, int length) {
    // The text holds length - 1 characters before its NUL, so a place below length may be read.
    if (length >= kStatusAt + 1 && text[kStatusAt] != '0') {
        Report(". error response\n");
        return 0;
    }
    if (kind == kQueryPower && length > kPowerAt) {
        const char value = text[kPowerAt];
        bool poweredUp = false, poweredDown = false, upPending = false;
        {
            CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
            if (value == '1') poweredUp = std::exchange(m_bPowerUpPending, false);
            else if (value == '0') poweredDown = std::exchange(m_bPowerDownPending, false);
            upPending = m_bPowerUpPending;
        }
        if (value == '1') {
            Report(". Power ON");
            if (poweredUp) {
                Report(". >> PowerUp Done");
                QueueCommand(MakeCommand(kInputQuery, kQueryInput, CTimedCommand::kDefaultTimeoutMs, kPoweredUpQueryHoldOffMs));
                CEventServer::RegisterEvent(ID(), kEventPoweredUp, 0);
            }
            FollowReportedPower(1);
            return 1;
        }
        if (value >= '0' && value <= '3' && kPowerTraces[value - '0']) Report(kPowerTraces[value - '0']);
        if (poweredDown) {
            Report(". >> PowerDown Done");
            CEventServer::RegisterEvent(ID(), kEventPoweredDown, 0);
        }
        FollowReportedPower(0, upPending);
    } else if (kind == kQueryInput && length > kInputAt) {
        for (const CInput& input : kInputs)
            if (text[kInputAt] == input.answer) Report(input.trace);
    }
    return 1;
}
