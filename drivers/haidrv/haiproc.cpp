#include "drivers/haidrv/haiproc.h"

#include "drivers/haidrv/hailine.h"
#include "platform/clock.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kLogin = 32;
constexpr int kLogout = 33;
constexpr int kNegativeAcknowledge = 6;
constexpr std::uint32_t kReplyMs = 5000;
constexpr std::uint32_t kStartByteMs = 10;
constexpr std::uint32_t kHeaderMs = 200;
constexpr std::uint32_t kRestMs = 250;
constexpr int kDigits = 4;

}  // namespace

std::optional<std::vector<std::uint8_t>> CHAIProc::ReadFrame() {
    CQMTimer timer;
    std::uint8_t start = 0;
    while (m_line.Read(&start, 1, kStartByteMs) != 1 || start != CHAIMessage::kStart) {
        if (timer.Elapsed() > kReplyMs) {
            m_trace.Trace("Timeout Waiting for Response");
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> frame(2 + 2, 0);
    frame[0] = start;
    if (m_line.Read(frame.data() + 1, 2, kHeaderMs) != 2) return std::nullopt;
    const int length = frame[1];
    frame.resize(static_cast<std::size_t>(length) + 4);
    if (m_line.Read(frame.data() + 3, length + 1, kRestMs) != length + 1) return std::nullopt;
    const std::uint16_t crc = HAICrc16(frame.data() + 1, static_cast<std::size_t>(length) + 1);
    if (frame[static_cast<std::size_t>(length) + 2] != static_cast<std::uint8_t>(crc)) {
        m_trace.Trace("Bad Checksum1");
        return std::nullopt;
    }
    if (frame[static_cast<std::size_t>(length) + 3] != static_cast<std::uint8_t>(crc >> 8)) {
        m_trace.Trace("Bad Checksum2");
        return std::nullopt;
    }
    return frame;
}

std::optional<std::vector<std::uint8_t>> CHAIProc::WaitReply(int expectedType) {
    CQMTimer timer;
    while (timer.Elapsed() < kReplyMs) {
        std::optional<std::vector<std::uint8_t>> frame = ReadFrame();
        if (!frame) return std::nullopt;
        if ((*frame)[2] == expectedType || (*frame)[2] == kNegativeAcknowledge) return frame;
    }
    return std::nullopt;
}

int CHAIProc::SendAndWait(CHAIMessage& message, int expectedType) {
    message.AppendCRC();
    if (!m_line.Write(message.Bytes(), message.Size())) return 0;
    const std::optional<std::vector<std::uint8_t>> reply = WaitReply(expectedType);
    if (!reply) return 0;
    return (*reply)[2] == kNegativeAcknowledge ? 2 : 1;
}

std::optional<std::vector<std::uint8_t>> HAICodeDigits(const std::string& code) {
    std::vector<std::uint8_t> digits(kDigits, 0);
    for (std::size_t i = 0; i < code.size() && i < digits.size(); ++i) {
        if (code[i] < '0' || code[i] > '9') return std::nullopt;
        digits[i] = static_cast<std::uint8_t>(code[i] - '0');
    }
    return digits;
}

int CHAILoginProc::Run() {
    // Checked first, so that no frame is built from a code that is not digits.
    const std::optional<std::vector<std::uint8_t>> digits = HAICodeDigits(m_code);
    if (!digits) return kNotDigits;
    m_trace.Trace("Logout");
    CHAIMessage logout(kLogout);
    if (SendAndWait(logout, CHAIMessage::kAcknowledge) == kNoResponse) return kNoResponse;
    platform::Sleep(kLogoutPauseMs);
    m_trace.Trace("Login");
    CHAIMessage login(kLogin);
    for (std::uint8_t digit : *digits) login.Append(digit);
    return SendAndWait(login, CHAIMessage::kAcknowledge);
}
