#include "drivers/infocusdrv/infocus7210.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr const char* kSource = "infocus7210";
constexpr CDisplayFamily kFamily{128, 1000, 19200, 3, 1, 1, 16, 0, 0};
constexpr CSendOnlyStyle kStyle{false, false, true, "\nsend InFocus MSG:  %s"};
// A record's text area.
constexpr std::size_t kTextArea = 12;
constexpr std::size_t kTracedMax = 20;

constexpr const char* kInputs[] = {"Video1, MI",          "Video2, VESA",        "Video3, Component 1",
                                   "Video4, S-Video 1",   "Video5, S-Video 2",   "Video6, Component 2",
                                   "Video7, Composite",   "Video8, DS"};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));
constexpr const char* kModes[] = {"User 1", "User 2", "User 3"};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

}  // namespace

CInFocus7210::CInFocus7210(CSystemComponentDef* def) : CSendOnlyDisplay(def, kFamily, kStyle) {}

int CInFocus7210::ReadData(CQMFile* file, int version) {
    if (!CSendOnlyDisplay::ReadData(file, version)) return 0;
    m_nFlag1 = 1;
    m_nFlag2 = 1;
    return 1;
}

void CInFocus7210::Install() {
    CDisplay::Install();
    for (const char* input : kInputs) AddNewSource(CQMString(input));
}

void CInFocus7210::Queue(std::string_view text) {
    const std::string framed = "(" + std::string(text.substr(0, kTextArea - 2)) + ")";
    QueueCommand(framed.data(), static_cast<int>(framed.size()));
}

void CInFocus7210::OnComponentIdle() {
    CDisplay::OnComponentIdle();
    if (m_idle.Elapsed() <= kPollMs) return;
    Queue("PWR?");
    Queue("SRC?");
    m_idle.Restart();
}

CQMString CInFocus7210::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n] : "Error"); }

int CInFocus7210::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue("PST" + std::to_string(n));
    Queue("PST?");
    return 1;
}

int CInFocus7210::SetDisplaySourceActive(int index) {
    if (index < 0 || index >= kInputCount) return 0;
    Queue("SRC" + std::to_string(index));
    Queue("SRC?");
    return 1;
}

void CInFocus7210::QueuePower(int on) { Queue(on ? "PWR1" : "PWR0"); }

int CInFocus7210::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (n >= kBufferSize) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    if (m_buffer.Size() + n >= kBufferSize) {
        AssertWrap(kSource, __LINE__);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    while (m_buffer.Size() > 0) {
        const std::uint8_t* end = m_buffer.Data() + m_buffer.Size();
        m_buffer.DropFront(static_cast<int>(std::find(m_buffer.Data(), end, '(') - m_buffer.Data()));
        if (m_buffer.Size() == 0) break;
        end = m_buffer.Data() + m_buffer.Size();
        const std::uint8_t* close = std::find(m_buffer.Data() + 1, end, ')');
        if (close == end) break;
        const int length = static_cast<int>(close - m_buffer.Data()) + 1;
        TraceReply(m_buffer.Data(), length);
        m_buffer.DropFront(length);
    }
    return 1;
}

void CInFocus7210::TraceReply(const std::uint8_t* frame, int length) {
    const std::string text(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(length));
    Trace("receive InFocus MSG:  %s", text.substr(0, kTracedMax).c_str());
    m_idle.Restart();
    if (length < 5) return;
    const std::string kind = text.substr(1, 3);
    const char value = length > 5 ? text[5] : '\0';
    if (kind == "0-1") {
        // The stored state is left as it is: the projector's answer is only reported.
        if (value == '1' || value == '0')
            CTraceServer::Instance().Write(ProducerName(), CQMString(value == '1' ? ". Power On" : ". Power Off"));
    } else if (kind == "0-7" && value) {
        const int index = value - '0';
        if (index >= 0 && index < kInputCount) Trace(". Source %s", kInputs[index]);
        else Trace(". Source %c", value);
    }
}
