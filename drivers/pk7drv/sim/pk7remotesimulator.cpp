#include "drivers/pk7drv/sim/pk7remotesimulator.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <openssl/evp.h>

#include "tests/support/loopback.h"

namespace qmtest {
namespace {

constexpr char kStart = '$';
constexpr std::uint8_t kOwnStreams = 0x80;
constexpr int kMaxDatagram = 65536;
constexpr std::uint8_t kEndOfDrawing = 8;

std::uint8_t After(std::uint8_t sequence) { return sequence == 255 ? 1 : static_cast<std::uint8_t>(sequence + 1); }

// Reads the frame bytes after a start byte, undoing the pairs; false at the datagram's end or on
// a pair the remote does not know.
class Unpairing {
public:
    Unpairing(const std::string& datagram, std::size_t at) : m_datagram(datagram), m_at(at) {}
    bool Next(std::uint8_t& byte) {
        if (m_at >= m_datagram.size()) return false;
        byte = static_cast<std::uint8_t>(m_datagram[m_at++]);
        if (byte != 0x1B) return byte != static_cast<std::uint8_t>(kStart);
        if (m_at >= m_datagram.size()) return false;
        switch (static_cast<std::uint8_t>(m_datagram[m_at++])) {
            case 0x1B: byte = 0x1B; return true;
            case 0x30: byte = 0x24; return true;
            case 0x31: byte = 0x7E; return true;
            default: return false;
        }
    }
    std::size_t At() const { return m_at; }

private:
    const std::string& m_datagram;
    std::size_t m_at;
};

}  // namespace

std::vector<std::string> ReceiveDatagrams(platform::SocketHandle socket, int count, int waitMs) {
    std::vector<std::string> datagrams;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::string buffer(kMaxDatagram, '\0');
    for (;;) {
        const int n = platform::ReceiveDatagram(socket, buffer.data(), kMaxDatagram, nullptr);
        if (n >= 0) {
            datagrams.push_back(buffer.substr(0, static_cast<std::size_t>(std::min(n, kMaxDatagram))));
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now()).count();
        if (static_cast<int>(datagrams.size()) >= count || left <= 0) return datagrams;
        platform::WaitForSocket(socket, platform::SocketReady::Readable, left);
    }
}

PK7RemoteSimulator::PK7RemoteSimulator() { m_socket = OpenLoopbackDatagram(m_address); }

PK7RemoteSimulator::PK7RemoteSimulator(std::uint8_t host) {
    m_socket = platform::OpenDatagramSocket();
    if (m_socket == platform::kNoSocket) return;
    if (!platform::SetSocketNonBlocking(m_socket, true) ||
        !platform::BindSocket(m_socket, platform::MakeSocketAddress(127, 0, 0, host, 0)) ||
        !platform::SocketLocalAddress(m_socket, m_address)) {
        platform::CloseSocketHandle(m_socket);
        m_socket = platform::kNoSocket;
    }
}

PK7RemoteSimulator::~PK7RemoteSimulator() {
    if (IsOpen()) platform::CloseSocketHandle(m_socket);
}

std::string PK7RemoteSimulator::Encode(const Frame& frame, bool damaged) {
    std::string out(1, kStart);
    std::uint8_t sum = 0;
    auto put = [&](std::uint8_t byte, bool counted) {
        if (counted) sum = static_cast<std::uint8_t>(sum + byte);
        if (byte == 0x1B) out += "\x1B\x1B";
        else if (byte == 0x24) out += "\x1B\x30";
        else if (byte == 0x7E) out += "\x1B\x31";
        else out += static_cast<char>(byte);
    };
    const auto length = static_cast<std::uint16_t>(frame.payload.size());
    put(frame.stream, true);
    put(frame.sequence, true);
    put(static_cast<std::uint8_t>(length), true);
    put(static_cast<std::uint8_t>(length >> 8), true);
    for (std::uint8_t byte : frame.payload) put(byte, true);
    put(static_cast<std::uint8_t>(-sum + (damaged ? 1 : 0)), false);
    return out;
}

void PK7RemoteSimulator::Take(int count) {
    for (const std::string& datagram : ReceiveDatagrams(m_socket, count)) {
        ++datagramsIn;
        TakeFrames(datagram);
    }
}

void PK7RemoteSimulator::TakeFrames(const std::string& datagram) {
    for (std::size_t at = datagram.find(kStart); at != std::string::npos; at = datagram.find(kStart, at + 1)) {
        Unpairing bytes(datagram, at + 1);
        std::uint8_t header[4];
        if (!std::all_of(header, header + 4, [&](std::uint8_t& b) { return bytes.Next(b); })) continue;
        Frame frame{header[0], header[1], std::vector<std::uint8_t>(static_cast<std::size_t>(header[2] | header[3] << 8))};
        std::uint8_t checksum = 0;
        if (!std::all_of(frame.payload.begin(), frame.payload.end(), [&](std::uint8_t& b) { return bytes.Next(b); }) ||
            !bytes.Next(checksum))
            continue;
        std::uint8_t sum = static_cast<std::uint8_t>(header[0] + header[1] + header[2] + header[3] + checksum);
        for (std::uint8_t b : frame.payload) sum = static_cast<std::uint8_t>(sum + b);
        if (sum != 0) continue;
        frames.push_back(frame);
        Answer(frame);
        at = bytes.At() - 1;
    }
}

void PK7RemoteSimulator::Answer(const Frame& frame) {
    if (frame.stream >= kOwnStreams) {
        if (!frame.payload.empty()) return;
        answers[frame.stream].push_back(frame.sequence);
        std::deque<Frame>& waiting = m_unanswered[frame.stream];
        const auto passed = std::find_if(waiting.begin(), waiting.end(), [&](const Frame& f) { return f.sequence == frame.sequence; });
        if (passed != waiting.end()) waiting.erase(waiting.begin(), passed);
        else if (!waiting.empty() && After(waiting.back().sequence) == frame.sequence) waiting.clear();
        return;
    }
    if (frame.payload.empty()) {
        if (frame.sequence != 0) return;
        m_expected[frame.stream] = 1;
        if (answerOpens) SendFrame({frame.stream, 1, {}});
        return;
    }
    if (!answerData) return;
    const auto known = m_expected.find(frame.stream);
    if (known == m_expected.end()) {
        SendFrame({frame.stream, 0, {}});
        return;
    }
    const bool taken = frame.sequence == known->second;
    if (taken) {
        std::vector<std::uint8_t>& into = delivered[frame.stream];
        into.insert(into.end(), frame.payload.begin(), frame.payload.end());
        known->second = After(known->second);
    }
    SendFrame({frame.stream, known->second, {}});
    if (taken && frame.stream == 0) TakeCommands(frame.payload);
}

void PK7RemoteSimulator::SendFrame(const Frame& frame) {
    const bool damaged = !m_faults.empty() && m_faults.front() == Fault::kDamage;
    if (damaged) m_faults.pop_front();
    std::string datagram = Encode(frame, damaged);
    if (damaged) Put(datagram);
    else Emit(datagram);
}

void PK7RemoteSimulator::SendRaw(const std::string& bytes) { Emit(bytes); }

void PK7RemoteSimulator::OpenStream(std::uint8_t stream) {
    m_nextOwn[stream] = 1;
    SendFrame({stream, 0, {}});
}

void PK7RemoteSimulator::SendMessage(std::uint8_t stream, const std::vector<std::uint8_t>& payload) {
    auto next = m_nextOwn.try_emplace(stream, 1).first;
    Frame frame{stream, next->second, payload};
    next->second = After(next->second);
    m_unanswered[stream].push_back(frame);
    SendFrame(frame);
}

void PK7RemoteSimulator::Resend(std::uint8_t stream) {
    const std::deque<Frame>& waiting = m_unanswered[stream];
    if (!waiting.empty()) SendFrame(Frame(waiting.front()));
}

void PK7RemoteSimulator::Emit(const std::string& datagram) {
    Fault fault = Fault::kDamage;  // none: damage is taken when the frame is built
    if (!m_faults.empty()) {
        fault = m_faults.front();
        m_faults.pop_front();
    }
    switch (fault) {
        case Fault::kDrop: return;
        case Fault::kHoldBack:
            m_heldBack = datagram;
            m_bHolding = true;
            return;
        case Fault::kRepeat:
            Put(datagram);
            Put(datagram);
            return;
        case Fault::kSplit:
            Put(datagram.substr(0, datagram.size() / 2));
            Put(datagram.substr(datagram.size() / 2));
            return;
        case Fault::kDamage: Put(datagram); return;
    }
}

void PK7RemoteSimulator::Put(const std::string& datagram) {
    if (platform::SendDatagram(m_socket, datagram.data(), static_cast<int>(datagram.size()), m_controller) >= 0) ++datagramsOut;
    if (m_bHolding) {
        m_bHolding = false;
        Put(m_heldBack);
    }
}

void PK7RemoteSimulator::TakeCommands(const std::vector<std::uint8_t>& payload) {
    std::vector<Command> taken;
    DecodeCommands(payload, taken);
    for (const Command& command : taken) {
        commands.push_back(command);
        if (command.opcode == kEndOfDrawing && reportDrawings) SendMessage(reportDrawings, DrawingShown(command.U32(3)));
    }
}

std::vector<std::uint8_t> PK7RemoteSimulator::WakeUp(std::uint32_t version) {
    return {kWakeUp, 0, 0, static_cast<std::uint8_t>(version >> 24), static_cast<std::uint8_t>(version >> 16),
            static_cast<std::uint8_t>(version >> 8), static_cast<std::uint8_t>(version), 0, 0, 0, 0};
}

std::vector<std::uint8_t> PK7RemoteSimulator::Touch(Message message, int rawX, int rawY) {
    return {message, 0, static_cast<std::uint8_t>(rawX), static_cast<std::uint8_t>(rawX >> 8), static_cast<std::uint8_t>(rawY),
            static_cast<std::uint8_t>(rawY >> 8)};
}

std::vector<std::uint8_t> PK7RemoteSimulator::DrawingShown(std::uint32_t number) {
    return {kDrawingShown, 0, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
}

std::vector<std::uint8_t> PK7RemoteSimulator::Ask(std::uint8_t stream, Request kind, const Digest& digest) {
    std::vector<std::uint8_t> message{kRequest, 0, stream, kind};
    if (kind == kResourceBlock) message.insert(message.end(), digest.begin(), digest.end());
    return message;
}

std::vector<std::uint8_t> PK7RemoteSimulator::HashCheck(const Digest& hash) {
    std::vector<std::uint8_t> message{kHashCheck, 0, 0};
    message.insert(message.end(), hash.begin(), hash.end());
    return message;
}

bool PK7RemoteSimulator::Download(std::uint8_t stream, std::vector<std::uint8_t>& bytes) const {
    const auto got = delivered.find(stream);
    if (got == delivered.end() || got->second.size() < 4) return false;
    const std::vector<std::uint8_t>& all = got->second;
    const std::size_t length = all[0] | all[1] << 8 | all[2] << 16 | static_cast<std::size_t>(all[3]) << 24;
    if (all.size() != 4 + length) return false;
    bytes.assign(all.begin() + 4, all.end());
    return true;
}

PK7RemoteSimulator::Digest PK7RemoteSimulator::MD5(const std::vector<std::uint8_t>& bytes) {
    Digest digest{};
    unsigned int n = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(context.get(), digest.data(), &n) != 1)
        digest.fill(0);
    return digest;
}

bool PK7RemoteSimulator::DecodeCommands(const std::vector<std::uint8_t>& payload, std::vector<Command>& commands) {
    std::size_t at = 0;
    while (at < payload.size()) {
        if (at + 2 > payload.size()) return false;
        Command command;
        command.opcode = payload[at];
        std::size_t length = payload[at + 1];
        at += 2;
        if (length == 255) {
            if (at + 2 > payload.size()) return false;
            length = payload[at] | static_cast<std::size_t>(payload[at + 1]) << 8;
            at += 2;
        }
        if (at + length > payload.size()) return false;
        command.body.assign(payload.begin() + static_cast<std::ptrdiff_t>(at), payload.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        commands.push_back(std::move(command));
    }
    return true;
}

}  // namespace qmtest
