/*
 * Turns power, input and mode requests into CR-ended commands for the display and reads its
 * replies. Requests and the idle handler queue their commands under the command queue's lock, so
 * each group stays together in order. The kind stored with a command tells ParseReply how to read
 * its answer. m_bOpen, guarded by the same lock, is set by the reply to "@G" and decides whether a
 * mode needs its own opening and when the idle handler closes.
 */
#include "drivers/fujitsudrv/fujitsu.h"

#include <iterator>
#include <string>

namespace {

constexpr const char* kSource = "fujitsu";
// The fourth figure is the number of modes and must match the entries of kModes, 28 here.
constexpr CDisplayFamily kFamily{64, 30000, 4800, 28, 2, 2, 16, 8000, 2000};
// A reply runs from '@' to CR, and bytes ahead of the '@' are skipped: "xx@S" followed by "00\r"
// yields "@S00".
constexpr CTimedFraming kFraming{64, '@', '\r', "\nsend Fujitsu MSG:  %s", "receive Fujitsu Msg: %s"};

// An input's commands: a tuner input first switches to the tuner, then picks its band.
struct CInput {
    const char* name;
    const char* first;
    const char* second;
};
// The position is the source index: Install adds the names in this order and
// SetDisplaySourceActive looks the commands up by it.
constexpr CInput kInputs[] = {{"VIDEO 1 - Composite", "%A1012", nullptr}, {"VIDEO 2 - S-Video", "%A1014", nullptr},
                              {"VIDEO 3 - Component", "%A1010", nullptr}, {"VIDEO 4 - Component", "%A1011", nullptr},
                              {"VIDEO 5 - HDMI", "%A1016", nullptr},      {"TV - Cable", "%A328D0E", "%A328D31"},
                              {"TV - Antenna", "%A328D0E", "%A328D30"},   {"RGB - D-SUB", "%A1000", nullptr}};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));

struct CMode {
    const char* name;
    const char* command;
};
// The position is the mode number shared by ModeName and SetMode, so an entry put in the middle
// renumbers those after it.
constexpr CMode kModes[] = {{"Display Aspect Normal", "%A1100"},
                            {"Display Aspect Wide1", "%A1101"},
                            {"Display Aspect Wide2", "%A1102"},
                            {"Display Zoom1", "%A1103"},
                            {"Display Zoom2", "%A1104"},
                            {"Picture Mode Natural", "%A130F00"},
                            {"Picture Mode Fine", "%A130F01"},
                            {"Picture Mode Effective", "%A130F02"},
                            {"Picture Mode Conventional", "%A130F03"},
                            {"Picture Mode Still", "%A130F04"},
                            {"Load Picture Memory Setting 1", "%A150100"},
                            {"Load Picture Memory Setting 2", "%A150101"},
                            {"Load Picture Memory Setting 3", "%A150102"},
                            {"Load Picture Memory Setting 4", "%A150103"},
                            {"Load Picture Memory Setting 5", "%A150104"},
                            {"Load Picture Memory Setting 6", "%A150105"},
                            {"Load Picture Memory Setting 7", "%A150106"},
                            {"Load Picture Memory Setting 8", "%A150107"},
                            {"VIDEO Mode", "%A328B0C"},
                            {"RGB Mode", "%A328B0D"},
                            {"TV Mode", "%A328D0E"},
                            {"Cable", "%A328D31"},
                            {"Antenna", "%A328D30"},
                            {"Channel Up", "%A328D0B"},
                            {"Channel Down", "%A328D0C"},
                            {"OSD On/Off", "%A328A08"},
                            {"MTS / Stereo", "%A328D12"},
                            {"Audio Mute On/Off", "%A328C12"}};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

// What the input query answers, by its third and fourth characters.
struct CInputAnswer {
    char group;
    char number;
    const char* trace;
};
// "@S12" matches '1' and '2', composite. An answer without an entry here is accepted but reports
// no source.
constexpr CInputAnswer kInputAnswers[] = {
    {'1', '0', ". source: VIDEO 3 - component"}, {'1', '1', ". source: VIDEO 4 - component"},
    {'1', '2', ". source: VIDEO 1 - composite"}, {'1', '4', ". source: VIDEO 2 - S-Video"},
    {'1', '6', ". source: VIDEO 5 - HDMI"},      {'0', '0', ". source: RGB D-SUB"},
    {'0', '1', ". source: RGB2"},                {'0', '2', ". source: DVI"}};

}  // namespace

CFujitsu::CFujitsu(CSystemComponentDef* def) : CTimedDisplay(def, kFamily, kFraming) {}

void CFujitsu::Install() {
    CDisplay::Install();
    for (const CInput& input : kInputs) AddNewSource(CQMString(input.name));
}

// Takes the lock because ParseReply and OnComponentIdle change the flag under it.
bool CFujitsu::CommunicationOpen() {
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    return m_bOpen;
}

// Kind 0 marks a command whose "@S" reply needs no further reading.
void CFujitsu::Queue(std::string_view text, int kind, int timeoutMs) {
    QueueCommand(MakeCommand(std::string(text) + '\r', kind, timeoutMs));
}

void CFujitsu::OnComponentIdle() {
    CDisplay::OnComponentIdle();
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    const std::uint32_t quiet = Commands().SinceSent();
    if (quiet > kPollMs) {
        // A poll still waiting in the queue keeps later passes from adding another.
        if (!Commands().IsEmpty()) return;
        Queue("@G", kOpen);
        Queue("%A0080", kQueryPower);
        // The poll leaves the communication as it found it.
        if (!m_bOpen) Queue("@Q", kClose);
        return;
    }
    // Closing waits until nothing is queued or unanswered, as a command sent after "@Q" would be
    // refused.
    if (m_bOpen && Commands().IsEmpty() && !Commands().Awaiting() && quiet > kCloseMs) {
        // Cleared now rather than at the reply, so that the next pass queues no second "@Q" and a
        // mode set meanwhile brings its own "@G".
        m_bOpen = false;
        Queue("@Q", kClose);
    }
}

CQMString CFujitsu::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n].name : "Error"); }

int CFujitsu::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    // The flag turns true only when the reply to "@G" is parsed. From a closed communication, mode
    // 3 queues "@G" and "%A1103"; mode 27, once that is answered, only "%A328C12".
    if (!m_bOpen) Queue("@G", kOpen);
    Queue(kModes[n].command);
    return 1;
}

int CFujitsu::SetDisplaySourceActive(int index) {
    Trace("\nSetDisplaySourceActive, idx= %d", index);
    if (index < 0 || index >= kInputCount) return 0;
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    // Opens without looking at the flag. Index 6 queues "@G", "%A328D0E", "%A328D30" and "%A1080",
    // the last asking which input was really taken.
    Queue("@G", kOpen);
    Queue(kInputs[index].first, 0, kInputTimeoutMs);
    if (kInputs[index].second) Queue(kInputs[index].second, 0, kInputTimeoutMs);
    Queue("%A1080", kQueryInput, kInputTimeoutMs);
    return 1;
}

// Both directions give "@G" the 8 s time-out; after it, ON may take 8 s too, while OFF keeps the
// usual 800 ms.
void CFujitsu::QueuePower(int on) {
    Trace(on ? "\nSetDisplayActive, ON" : "\nSetDisplayActive, OFF");
    CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
    Queue("@G", kOpen, kPowerTimeoutMs);
    Queue(on ? "%A0001" : "%A0000", 0, on ? kPowerTimeoutMs : kTimeoutMs);
}

void CFujitsu::Connected(int connected) {
    CTimedDisplay::Connected(connected);
    // Runs for a lost line as well as a new one, whatever the value of connected.
    Commands().Clear();
}

// Returns 0 for a refusal and 1 for everything else, including replies of unknown form, which
// change nothing.
int CFujitsu::ParseReply(int kind, const char* text, int length) {
    // Positions count from the "@"; the text holds length - 1 characters before its NUL.
    const int size = length - 1;
    if (length > 2 && size > 1 && text[1] == 'E') {
        Report(". error response\n");
        return 0;
    }
    // Four is enough to read text[3]: in "@S1" that is the NUL, which matches no digit below.
    if (length < 4 || text[1] != 'S') return 1;
    if (kind == kOpen || kind == kClose) {
        Report(kind == kOpen ? ". Comm OK" : ". Comm Ended");
        CQMCriticalLock lock(Commands().Lock(), kSource, __LINE__);
        m_bOpen = kind == kOpen;
    } else if (kind == kQueryPower) {
        // "@S01008001" has '1' at position 3, so power is on. "@S00008000" has '0' there and at
        // position 8, so it is standby. A short "@S00" fits neither and leaves the power state
        // alone.
        if (text[3] == '1') {
            Report(". Power ON");
            FollowReportedPower(1);
        } else if (size > 8 && text[8] == '0') {
            Report(". Standby mode");
            FollowReportedPower(0);
        }
    } else if (kind == kQueryInput) {
        for (const CInputAnswer& answer : kInputAnswers)
            if (text[2] == answer.group && text[3] == answer.number) Report(answer.trace);
    }
    return 1;
}
