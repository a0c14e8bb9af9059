/*
 * Controls a television over a serial line by asking for its state, comparing and correcting until
 * it matches. This is needed because power on is only a toggle and sources are only stepped
 * through. The setters merely queue a request; ProcessCommand takes one on the communication
 * thread and RunRequest carries it through, reading the replies itself. The queue is the link
 * between callers and that thread, and it is emptied on connecting and on destruction.
 */
#include "drivers/oleviadrv/olevia.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "common/qmtime.h"
#include "drivers/oleviadrv/oleviastate.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr const char* kSource = "olevia";
constexpr CDisplayFamily kFamily{128, 30000, 19200, 0, 2, 2, 16, 0, 0};
// The position in this table is the source index: Install adds the names in this order, and
// RunRequest uses the same index into kSourceStates. Keep the two tables in step.
constexpr const char* kSourceNames[COlevia::kSources] = {"TV Tuner", "Composite", "S-Video", "Component", "HDMI", "VGA", "VGA Component"};

std::string Hex(const void* bytes, int n) { return NarrowText(CTraceServer::HEXString(bytes, n)); }

}  // namespace

COlevia::COlevia(CSystemComponentDef* def) : CSerialDisplay(def, kFamily) {}

COlevia::~COlevia() { m_queue.Clear(); }

void COlevia::Install() {
    CDisplay::Install();
    for (const char* name : kSourceNames) AddNewSource(CQMString(name));
}

int COlevia::SetDisplaySourceActive(int index) {
    Trace("SetDisplaySourceActive, index = %d", index);
    // Returning 1 means queued, not switched. The index is checked only when the request runs, and
    // the outcome goes to the trace.
    Queue(COleviaRequest::kSource, index);
    return 1;
}

int COlevia::SetDisplayActive(int on) {
    Trace("SetDisplayActive, %d", on);
    return CSerialDisplay::SetDisplayActive(on);
}

void COlevia::QueuePower(int on) { Queue(COleviaRequest::kPower, on); }

void COlevia::Queue(int kind, int value) {
    auto request = std::make_unique<COleviaRequest>();
    request->kind = kind;
    request->value = value;
    m_queue.Add(std::move(request));
}

void COlevia::Connected(int) { m_queue.Clear(); }

int COlevia::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    // Bytes that arrive here are only traced; the state replies a request waits for are read in
    // ReadState. TraceOn is tested first to avoid building the hex text for nothing.
    if (bytes && n > 0 && TraceOn()) Trace("RECV: %s", Hex(bytes, n).c_str());
    return 1;
}

// Blocks the communication thread until the request succeeds or gives up. It is meant to be called
// only with a request waiting, so an empty queue is asserted.
int COlevia::ProcessCommand() {
    if (!CommThread()) return 0;
    std::unique_ptr<COleviaRequest> request = m_queue.Take();
    if (!request) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    return RunRequest(*request) ? 1 : 0;
}

bool COlevia::RunRequest(const COleviaRequest& request) {
    Say(request.kind == COleviaRequest::kPower ? "Setting On/Off" : "Setting Source");
    int wanted = kPowerOnState;
    const Frame* query = &kQueryPower;
    const Frame* change = &kTogglePower;
    if (request.kind == COleviaRequest::kPower) {
        // The display has a command for off alone.
        if (request.value == 0) return Send(kPowerOff);
    } else {
        // The check comes before the table lookup, so a bad index fails with nothing sent.
        if (request.value < 0 || request.value >= kSources) return false;
        wanted = kSourceStates[static_cast<std::size_t>(request.value)];
        query = &kQuerySource;
        change = &kNextSource;
    }
    CQMTimer noAnswer;
    // noAnswer restarts with each state received, while total never does. A silent display
    // therefore ends on the first limit, and one that answers without reaching the wanted state on
    // the second. Both are tested only at the top of a pass, so a pass under way can overrun them.
    CQMTimer total;
    for (;;) {
        if (noAnswer.Elapsed() >= kNoAnswerMs) {
            Say("Command Failed, no response from TV");
            return false;
        }
        if (total.Elapsed() > kRequestMs) {
            Say("This is taking too long, bailing");
            return false;
        }
        Say("Getting State...");
        if (!Send(*query)) return false;
        const std::optional<std::uint32_t> state = ReadState();
        // Without a known state no change is sent, since a blind toggle could switch off a display
        // that is already on. The query is simply repeated.
        if (!state) continue;
        noAnswer.Restart();
        const int got = COleviaStateReader::StateByte(*state);
        if (got == wanted) {
            Say("State Matches OK, Done");
            return true;
        }
        Say("Got 0x%02X Wanted 0x%02X", got, wanted);
        Say("Sending Change State Command");
        if (!Send(*change)) return false;
        Say("Waiting");
        // Gives the display time to act. Asked too soon it could still report the old state, and a
        // second toggle would undo the first.
        QMSleep(kChangeWaitMs);
    }
}

bool COlevia::Send(const Frame& frame) {
    if (!CommThread()) return false;
    Say("SEND: %s", Hex(frame.data(), static_cast<int>(frame.size())).c_str());
    return Write(frame.data(), static_cast<int>(frame.size())) != 0;
}

std::optional<std::uint32_t> COlevia::ReadState() {
    // A new reader for each call means that a partial reply from an earlier query is not joined to
    // this one.
    COleviaStateReader reader;
    CQMTimer quiet;
    for (;;) {
        std::uint8_t bytes[kReadBytes];
        const int n = Read(bytes, kReadBytes, kReadWaitMs);
        if (n < 0) return std::nullopt;
        if (n == 0) {
            QMSleep(kReadWaitMs);
        } else {
            // Any bytes restart the quiet time, even ones that hold no state, so the wait ends
            // only once the line has fallen silent.
            quiet.Restart();
            const COleviaStateReader::Result result = reader.Take(bytes, n);
            if (result == COleviaStateReader::kOverflow) {
                AssertWrap(kSource, __LINE__);
                return std::nullopt;
            }
            Say("RECVWAIT: %s", Hex(bytes, n).c_str());
            if (!reader.Dropped().empty())
                Say("Unknown Stuff in read buffer %s", Hex(reader.Dropped().data(), static_cast<int>(reader.Dropped().size())).c_str());
            if (result == COleviaStateReader::kState) {
                Say("State = 0x%08X", reader.State());
                return reader.State();
            }
        }
        if (quiet.Elapsed() >= kQuietMs) {
            Say("Timeout while getting state");
            return std::nullopt;
        }
    }
}

void COlevia::Say(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Text beyond the buffer is cut off and still terminated, so a long hex dump loses its tail in
    // the trace.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    CTraceServer::Instance().Write(ProducerName(), CQMString(text));
}
