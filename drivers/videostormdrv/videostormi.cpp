/*
 * Shares one serial line among the matrices and the digital video switch. Clients put texts in
 * through Queue, and the line object sends them one at a time; received bytes come back through
 * ProcessIncomingData as whole lines, which ParseLine strips of their unit prefixes, offers to
 * every matrix and finally uses to end the wait for the record in flight. When no command is
 * waiting, the idle handler polls for status, and it reports the chain as not responding when a
 * poll brings no line in time.
 */
#include "drivers/videostormdrv/videostormi.h"

#include <algorithm>
#include <memory>
#include <string>

#include "drivers/avswitch/switchtext.h"
#include "drivers/videostormdrv/videostorm.h"
#include "drivers/videostormdrv/videostormdvi.h"
#include "drivers/videostormdrv/videostormmodels.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {

using avswitch::At;

constexpr const char* kSource = ".\\videostormi";
constexpr CSwitchReceive kReceive = {SwitchFrames::kCr, 512, kSource, 309, 316};

// How long past its query cycle a client is (0: not yet).
std::int64_t Overdue(std::uint32_t elapsed, int cycleMs) {
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(elapsed) - cycleMs);
}

}  // namespace

CVideoStormInterface::CVideoStormInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 512, 60000), m_line(*this, kReceive, "\nsend VStorm MSG: %s") {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CVideoStormInterface::~CVideoStormInterface() = default;

// "CF4F" for unit 2 is sent as "/F/FCF4F" and a carriage return. The kind is taken from the text,
// because SettleWait ends a "STAT" on a different reply than a command. A key of 0 or more
// replaces a waiting record; -1 appends.
void CVideoStormInterface::Queue(int unit, std::string_view text, int timeoutMs, int holdOffMs, int key) {
    std::string prefixed;
    if (unit > kMaxUnit) {
        // Such a unit cannot be reached: nothing is queued for it.
        AssertWrap(kSource, 33);
        return;
    }
    for (int i = 0; i < unit; ++i) prefixed += "/F";
    prefixed += std::string(text) + "\r";
    const int kind = text.starts_with("STAT") ? kStatus : kCommand;
    std::unique_ptr<CSwitchCommand> command = CSwitchLine::MakeCommand(prefixed, kTextLimit, kind);
    command->m_nReplyTimeout = timeoutMs;
    command->m_nGap = holdOffMs;
    command->m_nKey = key;
    if (key >= 0)
        m_line.ReplaceCommand(std::move(command));
    else
        m_line.Commands().Add(std::move(command));
}

int CVideoStormInterface::CanAccept(int typeId) {
    return typeId == videostorm::kDVI || videostorm::MatrixModel(typeId) ? 1 : 0;
}

// What was queued while the line was down is stale: the chain is asked for its state instead.
void CVideoStormInterface::Connected(int connected) {
    if (connected) {
        m_line.Commands().Clear();
        Queue(kNoUnit, "STAT", kStatusTimeoutMs);
        m_line.ReceiveTimer().Restart();
    }
    CDeviceNetwork::Connected(connected);
}

// One "STAT" serves the whole chain, so at most one is queued per call. The comparison is strict:
// a client not yet past its cycle is not chosen, and of two equally overdue ones the first wins.
// With a matrix 2000 ms overdue followed by the video switch at 5000 ms, the switch is chosen and
// both timers restart.
void CVideoStormInterface::PollMostOverdue() {
    CQMTimer* chosen = nullptr;
    CQMTimer* overtakenMatrix = nullptr;
    bool chosenIsMatrix = false;
    std::int64_t most = 0;
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        if (auto* matrix = dynamic_cast<CVideoStorm*>(client)) {
            const std::int64_t overdue = Overdue(matrix->PollTimer().Elapsed(), matrix->QueryCycle());
            if (overdue > most) {
                most = overdue;
                chosen = &matrix->PollTimer();
                chosenIsMatrix = true;
                overtakenMatrix = nullptr;
            }
        } else if (auto* dvi = dynamic_cast<CVideoStormDVI*>(client)) {
            const std::int64_t overdue = Overdue(dvi->PollTimer().Elapsed(), kDVICycleMs);
            if (overdue > most) {
                most = overdue;
                // The matrix it overtook is answered by the same poll.
                if (chosenIsMatrix) overtakenMatrix = chosen;
                chosen = &dvi->PollTimer();
                chosenIsMatrix = false;
            }
        }
    }
    if (!chosen) return;
    chosen->Restart();
    if (overtakenMatrix) overtakenMatrix->Restart();
    std::unique_ptr<CSwitchCommand> poll = CSwitchLine::MakeCommand("STAT\r", kTextLimit, kStatus);
    poll->m_nReplyTimeout = kStatusTimeoutMs;
    // The poll goes to the second queue, so commands queued meanwhile are sent before it.
    m_line.Commands().AddSecond(std::move(poll));
    m_line.ReceiveTimer().Restart();
    m_bPing = true;
}

// The ping limit counts from the receive timer, which the poll restarted. Clearing m_bPing reports
// a silent chain once per poll, and clearing the power flag makes the video switch send its power
// command before its next route.
void CVideoStormInterface::OnInterfaceIdle() {
    if (!HasCommand()) PollMostOverdue();
    if (m_bPing && m_line.ReceiveTimer().Elapsed() > kPingTimeoutMs) {
        Trace(". No Ping Response");
        m_bPowerFlag = 0;
        m_bPing = false;
        if (CBridge* bridge = CommThread()) bridge->SetConnectionState(CBridge::kNotResponding);
    }
}

int CVideoStormInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (CBridge* bridge = CommThread()) bridge->SetConnectionState(CBridge::kConnected);
    return m_line.Take(bytes, n, [this](char* line, int length, int) { ParseLine(line, length); });
}

// The frame's last character is its terminator and is overwritten to end the string. "/F/FCF3F"
// thus becomes "CF3F" with length 4 for unit 2. The interface's power flag is set whatever the
// unit; the matrices compare the unit themselves.
void CVideoStormInterface::ParseLine(char* frame, int n) {
    frame[n - 1] = '\0';
    Trace("receive VStorm MSG: %s", frame);
    int unit = 0;
    char* line = frame;
    int length = n - 1;
    while (length + 1 > 2 && At(line, length, 0, "/F")) {
        ++unit;
        line += 2;
        length -= 2;
    }
    const bool threeChars = length == 3;
    if ((threeChars && (At(line, length, 0, "C4F") || At(line, length, 0, "C4T"))) || At(line, length, 0, "CF3F") ||
        At(line, length, 0, "CF3T")) {
        m_bPowerFlag = line[threeChars ? 2 : 3] == 'F' ? 1 : 0;
        Trace(m_bPowerFlag ? ". System Power ON" : ". System Power OFF");
    }
    for (int i = 0, clients = NClients(); i < clients; ++i)
        if (auto* matrix = dynamic_cast<CVideoStorm*>(Client(i))) matrix->ParseReply(line, length, unit);
    SettleWait(line, length);
}

// While a status poll is in flight an "OK" does not end the wait, and for a command only "OK"
// does. The length test on "C5" matters because a CMX route such as "C52C" (output 5, input 2)
// starts the same way.
void CVideoStormInterface::SettleWait(const char* line, int n) {
    CQMCriticalLock lock(m_line.Commands().Lock(), kSource, __LINE__);
    if (m_line.PendingKind() == kStatus) {
        if ((n == 3 && At(line, n, 0, "C5")) || At(line, n, 0, "CF6")) {
            m_line.EndPending();
            m_line.EndWait();
            Trace(". >CTS");
        }
    } else if (At(line, n, 0, "OK")) {
        m_line.EndPending();
        m_line.EndWait();
    }
    // Any complete line proves that the chain answers, even one that does not end the wait.
    m_bPing = false;
}
