#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"

#include <chrono>
#include <cstdlib>
#include <map>

#include "tests/support/fakehttpserver.h"
#include "tests/support/loopback.h"

namespace qmtest {
namespace {

constexpr std::int64_t kPollMicroseconds = 2000;
constexpr char kHeaderEnd[] = "\r\n\r\n";
// The camera's packets: what it puts in one at most, and the cuts it makes, which fall anywhere
// in a frame.
constexpr int kPacketCuts[] = {1400, 7, 613, 1, 1024, 250};
constexpr int kPacketHeader = 5;
constexpr int kExtensionWords = 1;
// A frame length above the most the camera sends (150000).
constexpr std::uint32_t kOversizedLength = 200000;

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

std::string Length16(std::size_t n) { return {static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)}; }

std::string Length32(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

// Standard Base64 back to its bytes; false for a character outside the alphabet or a bad length.
bool DecodeBase64(const std::string& text, std::string* out) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4) return false;
    int value = 0, bits = -8;
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '=') --end;
    if (text.size() - end > 2) return false;
    for (std::size_t i = 0; i < end; ++i) {
        const std::size_t digit = kAlphabet.find(text[i]);
        if (digit == std::string::npos) return false;
        value = ((value << 6) | static_cast<int>(digit)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 0) {
            *out += static_cast<char>((value >> bits) & 0xFF);
            bits -= 8;
        }
    }
    return true;
}

// The decimal value of a header line of a message ("" when it has none).
int LineNumber(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("\r\n" + name + ": ");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 4);
}

}  // namespace

struct VivotekCameraSimulator::CLink {
    enum Kind { kNew, kIn, kOut, kDownstream, kScript };
    platform::SocketHandle socket;
    Kind kind = kNew;
    std::vector<std::uint8_t> input;
    std::string output;
    // The video's frames on their way into packets, the cut to make next and when the next frame is due.
    std::string frames;
    std::size_t cut = 0;
    std::uint64_t due = 0;
};

VivotekCameraSimulator::VivotekCameraSimulator() {
    m_hListener = OpenLoopbackStream(m_address);
    if (m_hListener != platform::kNoSocket) m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

VivotekCameraSimulator::~VivotekCameraSimulator() {
    m_pThread.reset();
    for (const auto& link : m_links) platform::CloseSocketHandle(link->socket);
    platform::CloseSocketHandle(m_hListener);
}

std::vector<std::string> VivotekCameraSimulator::Requests() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::vector<VivotekCameraSimulator::Message> VivotekCameraSimulator::Messages() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages;
}

std::vector<std::string> VivotekCameraSimulator::BadMessages() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bad;
}

std::vector<std::string> VivotekCameraSimulator::Commands() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}

int VivotekCameraSimulator::FramesSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nFramesSent;
}

std::vector<std::uint8_t> VivotekCameraSimulator::Picture(int frame) { return CameraPicture(frame, 352, 240, kColour); }

void VivotekCameraSimulator::SetMotion(int level) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nMotion = level;
}

void VivotekCameraSimulator::Close(Link link) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bClose[link] = true;
}

void VivotekCameraSimulator::SendOversizedFrame() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bOversized = true;
}

void VivotekCameraSimulator::SendShortPacket() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bShortPacket = true;
}

void VivotekCameraSimulator::SendLongControlMessage() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bLongControl = true;
}

void VivotekCameraSimulator::Silent(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bSilent = on;
}

// With the lock held: the message goes out on control-in.
void VivotekCameraSimulator::Tell(const std::string& text) { m_toControlIn += ControlMessage(text); }

void VivotekCameraSimulator::Take(const std::string& encoded) {
    std::string text;
    if (!DecodeBase64(encoded, &text)) {
        m_bad.push_back("not Base64: " + encoded);
        return;
    }
    Message message;
    message.text = text;
    const std::size_t form = text.find(" VCM/1.0\r\n");
    if (form == std::string::npos || text.size() < 4 || text.compare(text.size() - 4, 4, kHeaderEnd) != 0) {
        m_bad.push_back("not a command: " + text);
        return;
    }
    message.command = text.substr(0, form);
    message.sequence = LineNumber(text, "CSeq");
    message.session = LineNumber(text, "Session");
    m_messages.push_back(message);
    // Which commands carry a sequence number and the session, and which move the sequence on.
    struct Form {
        bool sequence, session, counts;
    };
    static const std::map<std::string, Form> kForms = {
        {"SETUP", {true, false, true}},        {"START_STREAM", {true, true, true}}, {"START_ALERT_MSG", {false, false, false}},
        {"GET_LOCATION", {true, true, true}},  {"KEEP_ALIVE", {false, false, false}}, {"STOP_STREAM", {true, true, true}},
        {"CLOSE", {true, true, false}}};
    const auto found = kForms.find(message.command);
    if (found == kForms.end()) {
        m_bad.push_back("unknown command: " + text);
        return;
    }
    const Form& expected = found->second;
    if ((message.sequence >= 0) != expected.sequence || (expected.sequence && message.sequence != m_nExpectedSequence) ||
        (expected.session ? message.session != kSession : message.session >= 0)) {
        m_bad.push_back("out of sequence (CSeq " + std::to_string(m_nExpectedSequence) + " expected): " + text);
        return;
    }
    if (expected.counts) ++m_nExpectedSequence;
    if (message.command == "SETUP")
        Tell("SETUP_SYN VCM/1.0\r\nSession: " + std::to_string(kSession) + "\r\nCSeq: " + std::to_string(message.sequence) + "\r\n\r\n");
    else if (message.command == "START_STREAM") {
        Tell("START_STREAM_ACK VCM/1.0\r\nSession: " + std::to_string(kSession) + "\r\n\r\n");
        m_bStreaming = true;
    } else if (message.command == "STOP_STREAM") {
        m_bStreaming = false;
    }
}

bool VivotekCameraSimulator::Start(CLink& link, const std::string& request) {
    const RequestLine line = ParseRequestLine(request);
    m_requests.push_back(request.substr(0, request.find(kHeaderEnd) + 4));
    if (line.path == "/cgi-bin/control.cgi" && line.method == "GET") {
        link.kind = CLink::kIn;
        link.output = "HTTP/1.0 200 OK\r\nContent-Type: application/x-vvtk-tunnelled\r\nCache-Control: no-cache\r\n\r\n";
        m_toControlIn.clear();
        return true;
    }
    if (line.path == "/cgi-bin/control.cgi" && line.method == "POST") {
        link.kind = CLink::kOut;
        m_nExpectedSequence = 1;
        m_bStreaming = false;
        Tell("OPEN VCM VCM/1.0\r\n\r\n");
        return true;
    }
    if (line.path == "/cgi-bin/downstream.cgi" && line.method == "GET") {
        link.kind = CLink::kDownstream;
        link.output = "HTTP/1.0 200 OK\r\nContent-Type: application/x-vvtk-tunnelled\r\n\r\n";
        Tell("MEDIA_CH_ACK VCM/1.0\r\nSession: " + std::to_string(kSession) + "\r\n\r\n");
        return true;
    }
    link.kind = CLink::kScript;
    const std::string body = request.substr(request.find(kHeaderEnd) + 4);
    if (line.method == "GET" && line.path == "/cgi-bin/camctrl.cgi") {
        m_commands.push_back("camctrl " + line.query);
    } else if (line.method == "POST" && line.path == "/cgi-bin/admin/setparam.cgi") {
        // The body as its Content-Length gives it, without the NUL a sender may put after it.
        m_commands.push_back("setparam " + body.substr(0, body.find('\0')));
    } else {
        link.output = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        return true;
    }
    link.output = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
    return true;
}

bool VivotekCameraSimulator::TakeMessages(CLink& link) {
    while (link.input.size() >= 2) {
        const std::size_t n = (static_cast<std::size_t>(link.input[0]) << 8) | link.input[1];
        if (link.input.size() < n + 2) return true;
        Take(std::string(link.input.begin() + 2, link.input.begin() + 2 + static_cast<std::ptrdiff_t>(n)));
        link.input.erase(link.input.begin(), link.input.begin() + 2 + static_cast<std::ptrdiff_t>(n));
    }
    return true;
}

std::string VivotekCameraSimulator::Frame(const std::vector<std::uint8_t>& jpeg, int motion, std::uint32_t length) {
    if (length == 0) length = static_cast<std::uint32_t>(jpeg.size()) + kExtensionWords * 4 + 16;
    std::string header = Length32(length) + std::string(15, '\x20');
    header += static_cast<char>(kExtensionWords);
    header += static_cast<char>(0x40 | ((motion / 2) & 0x3F));
    header += std::string(kExtensionWords * 4 - 1, '\x00');
    return header + std::string(jpeg.begin(), jpeg.end());
}

std::string VivotekCameraSimulator::Packet(const std::string& payload) {
    return Length16(payload.size() + kPacketHeader) + std::string("\x00\x01\x02", 3) + payload;
}

std::string VivotekCameraSimulator::ControlMessage(const std::string& text) { return Length16(text.size()) + text; }

std::string VivotekCameraSimulator::NextFrame() {
    const std::string frame = Frame(Picture(m_nFramesSent), m_nMotion, m_bOversized ? kOversizedLength : 0);
    m_bOversized = false;
    ++m_nFramesSent;
    return frame;
}

bool VivotekCameraSimulator::StreamVideo(CLink& link) {
    const std::uint64_t now = NowMs();
    if (!m_bStreaming || now < link.due || !link.output.empty()) return true;
    link.due = now + kFrameMs;
    if (m_bShortPacket) {
        m_bShortPacket = false;
        link.output = Length16(3) + std::string("\x01\x02\x03", 3);
        return true;
    }
    link.frames += NextFrame();
    // Whole packets only: what is left of the frame goes with the next one.
    while (link.frames.size() >= static_cast<std::size_t>(kPacketCuts[link.cut])) {
        const std::size_t payload = static_cast<std::size_t>(kPacketCuts[link.cut]);
        link.cut = (link.cut + 1) % std::size(kPacketCuts);
        link.output += Packet(link.frames.substr(0, payload));
        link.frames.erase(0, payload);
    }
    return true;
}

bool VivotekCameraSimulator::Closing(Link link) {
    if (!m_bClose[link]) return false;
    m_bClose[link] = false;
    return true;
}

bool VivotekCameraSimulator::Serve(CLink& link) {
    if (!ReadWithin(link.socket, link.input, 0)) return false;
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_bSilent) return true;
    if (link.kind == CLink::kNew) {
        const std::string text(link.input.begin(), link.input.end());
        const std::size_t end = text.find(kHeaderEnd);
        if (end == std::string::npos) return true;
        // The control and video links' requests end with their header; a script's has its body.
        const bool script = ParseRequestLine(text).path.rfind("/cgi-bin/control.cgi", 0) != 0 &&
                            ParseRequestLine(text).path != "/cgi-bin/downstream.cgi";
        const std::size_t length = script ? HttpRequestLength(text) : end + 4;
        if (length == 0) return true;
        Start(link, text.substr(0, length));
        link.input.erase(link.input.begin(), link.input.begin() + static_cast<std::ptrdiff_t>(length));
    }
    switch (link.kind) {
        case CLink::kIn:
            if (Closing(kControlIn)) return false;
            if (m_bLongControl) {
                m_bLongControl = false;
                Tell("NOTICE VCM/1.0\r\n" + std::string(1100, 'x') + "\r\n\r\n");
            }
            link.output += m_toControlIn;
            m_toControlIn.clear();
            break;
        case CLink::kOut:
            if (Closing(kControlOut)) return false;
            TakeMessages(link);
            break;
        case CLink::kDownstream:
            if (Closing(kVideo)) return false;
            StreamVideo(link);
            break;
        default: break;
    }
    if (!link.output.empty()) {
        const int sent = platform::SendOnSocket(link.socket, link.output.data(), static_cast<int>(link.output.size()));
        if (sent < 0) return platform::LastSocketError() == platform::kSocketWouldBlock;
        link.output.erase(0, static_cast<std::size_t>(sent));
    }
    // A script's link closes once its answer is out.
    return link.kind != CLink::kScript || !link.output.empty();
}

void VivotekCameraSimulator::Poll() {
    const platform::SocketHandle accepted = AcceptWithin(m_hListener, m_links.empty() ? kPollMicroseconds : 0);
    if (accepted != platform::kNoSocket) {
        m_links.push_back(std::make_unique<CLink>());
        m_links.back()->socket = accepted;
    }
    for (auto link = m_links.begin(); link != m_links.end();) {
        if (Serve(**link)) {
            ++link;
            continue;
        }
        platform::CloseSocketHandle((*link)->socket);
        link = m_links.erase(link);
    }
    m_nLinks.store(static_cast<int>(m_links.size()));
    if (!m_links.empty()) platform::WaitForSocket(m_hListener, platform::SocketReady::Readable, kPollMicroseconds);
}

}  // namespace qmtest
