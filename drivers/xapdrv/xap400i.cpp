#include "drivers/xapdrv/xap400i.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "drivers/xapdrv/xap400io.h"
#include "drivers/xapdrv/xap400lines.h"
#include "varkel/links/commwake.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "xap400I";
constexpr int kLongChunkLine = 171;
constexpr int kOverflowLine = 177;
// The numbers the core's network takes (their meaning is the core's).
constexpr int kNetworkParam1 = 1024;
constexpr int kNetworkParam2 = 1024;
constexpr int kFlowSetting = 2;

}  // namespace

CXAP400Interface::CXAP400Interface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2) {
    SetDefaultSerial(0, 38400, kFlowSetting, 0, 8, 1);
}

void CXAP400Interface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    // Lines queued while the line was down would only repeat stale settings.
    if (connected) m_send.Clear();
}

int CXAP400Interface::CanAccept(int typeId) { return typeId == CXAP400_IO::kType ? 1 : 0; }

void CXAP400Interface::QueueLine(const std::string& line) {
    m_send.Add(std::make_unique<std::string>(line));
    // A line queued from a command's thread reaches the comm thread at once.
    CCommWake::CommandQueued();
}

int CXAP400Interface::HasCommand() { return m_send.Empty() ? 0 : 1; }

int CXAP400Interface::ProcessCommand() {
    const std::unique_ptr<std::string> line = m_send.Take();
    if (!line) return 1;
    const int written = Write(line->data(), static_cast<int>(line->size()));
    if (TraceOn()) Trace("SEND: %s", XAPWithoutLineEnd(*line).c_str());
    return written;
}

int CXAP400Interface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (n > kMaxBuffered) {
        AssertWrap(kSource, kLongChunkLine);
        return 1;
    }
    if (m_nReceived + n > kMaxBuffered) {
        AssertWrap(kSource, kOverflowLine);
        m_nReceived = 0;
    }
    std::memcpy(m_receive.data() + m_nReceived, bytes, static_cast<std::size_t>(n));
    m_nReceived += n;
    CutLines();
    return 1;
}

// A line end is looked for from the second byte on, so a line is never empty of text.
void CXAP400Interface::CutLines() {
    while (m_nReceived > 1) {
        const char* begin = m_receive.data();
        const char* end = std::find(begin + 1, begin + m_nReceived, '\n');
        if (end == begin + m_nReceived) return;
        m_replies.Add(std::make_unique<std::string>(XAPWithoutLineEnd(std::string(begin, end))));
        const int taken = static_cast<int>(end - begin) + 1;
        std::memmove(m_receive.data(), end + 1, static_cast<std::size_t>(m_nReceived - taken));
        m_nReceived -= taken;
    }
}

void CXAP400Interface::OnInterfaceIdle() {
    while (const std::unique_ptr<std::string> line = m_replies.Take()) {
        if (TraceOn()) Trace("RECV: %s", line->c_str());
        for (int i = 0, n = NClients(); i < n; ++i)
            if (auto* outputs = dynamic_cast<CXAP400_IO*>(Client(i))) outputs->ProcessReply(*line);
    }
}
