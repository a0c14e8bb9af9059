#include "drivers/veocamdrv/sim/veocamerasimulator.h"

#include <chrono>

#include "drivers/veocamdrv/sim/veotestdecompressor.h"
#include "tests/support/loopback.h"
#include "tests/support/pollingthread.h"

namespace qmtest {
namespace {

constexpr int kModes[][2] = {{160, 120}, {320, 240}, {640, 480}};
constexpr std::int64_t kPollMicroseconds = 5000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void Put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, static_cast<int>(value >> 16));
    Put16(out, at + 2, static_cast<int>(value & 0xFFFF));
}
std::vector<std::uint8_t> Message(std::vector<std::uint8_t> data) {
    data.insert(data.begin(), 2, 0);
    Put16(data, 0, static_cast<int>(data.size()));
    return data;
}
std::string Text(const std::vector<std::uint8_t>& message, std::size_t at) {
    std::string text;
    for (std::size_t i = at; i < at + 64 && i < message.size() && message[i]; ++i) text += static_cast<char>(message[i]);
    return text;
}

}  // namespace

VeoCameraSimulator::VeoCameraSimulator(std::uint16_t port, const std::string& user, const std::string& password)
    : m_user(user), m_password(password) {
    platform::SocketAddress bound{};
    if (port == 0) {
        m_listener = OpenLoopbackStream(bound);
    } else {
        m_listener = platform::OpenStreamSocket();
        platform::SetSocketReuseAddress(m_listener, true);
        bound = platform::MakeSocketAddress(127, 0, 0, 1, port);
        if (m_listener != platform::kNoSocket &&
            (!platform::BindSocket(m_listener, bound) || !platform::ListenOnSocket(m_listener, 4))) {
            platform::CloseSocketHandle(m_listener);
            m_listener = platform::kNoSocket;
        }
    }
    if (m_listener == platform::kNoSocket) return;
    m_nPort = platform::HostPort(bound);
    m_thread = std::make_unique<PollingThread>([this] { Step(); });
}

VeoCameraSimulator::~VeoCameraSimulator() {
    m_thread.reset();
    if (m_link != platform::kNoSocket) platform::CloseSocketHandle(m_link);
    if (m_listener != platform::kNoSocket) platform::CloseSocketHandle(m_listener);
}

void VeoCameraSimulator::Step() {
    if (m_link == platform::kNoSocket) {
        m_link = AcceptWithin(m_listener, kPollMicroseconds);
        if (m_link == platform::kNoSocket) return;
        ++m_nConnections;
        m_in.clear();
        m_bStreaming = false;
    }
    if (!ReadWithin(m_link, m_in, kPollMicroseconds)) {
        platform::CloseSocketHandle(m_link);
        m_link = platform::kNoSocket;
        return;
    }
    while (m_in.size() >= 2) {
        const std::size_t length = static_cast<std::size_t>(m_in[0] << 8 | m_in[1]);
        if (length < 4) {
            // No message of the controller's is that short: the link is dropped.
            platform::CloseSocketHandle(m_link);
            m_link = platform::kNoSocket;
            return;
        }
        if (m_in.size() < length) break;
        const std::vector<std::uint8_t> message(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(length));
        m_in.erase(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(length));
        Take(message);
    }
    if (m_bStreaming && !m_bSilent.load() && NowMs() >= m_nextFrame) {
        m_nextFrame = NowMs() + kFrameMs;
        SendPicture();
        SendAudio();
    }
}

void VeoCameraSimulator::Take(const std::vector<std::uint8_t>& message) {
    const int code = message[2];
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_received.push_back({code, message});
    }
    if (m_bSilent.load()) return;
    switch (code) {
        case 0: {
            std::vector<std::uint8_t> data(static_cast<std::size_t>(m_nLoginSize.load()), 0);
            if (data.size() < 19 + 12 * std::size(kModes)) break;
            const bool login = message.size() == 132 && Text(message, 4) == m_user && Text(message, 68) == m_password;
            data[0] = static_cast<std::uint8_t>(login ? m_nLoginStatus.load() : 1);
            Put16(data, 7, kConnection);
            data[18] = static_cast<std::uint8_t>(std::size(kModes));
            for (std::size_t i = 0; i < std::size(kModes); ++i) {
                Put16(data, 19 + 12 * i, kModes[i][0]);
                Put16(data, 21 + 12 * i, kModes[i][1]);
                Put32(data, 23 + 12 * i, kDwMax);
                Put32(data, 27 + 12 * i, kDwMin);
            }
            Answer(data);
            break;
        }
        case 1:
            Answer({4, message[3]});
            m_bStreaming = true;
            m_tone.Restart();
            m_nextFrame = NowMs();
            break;
        case 2:
        case 22:
            Answer({4, message[3]});
            if (!m_bStreamAfterStop.load()) m_bStreaming = false;
            break;
        case 20: {
            if (message.size() < 9) break;
            const int mode = message[4];
            if (mode < static_cast<int>(std::size(kModes))) m_nWidth.store(kModes[mode][0]);
            std::vector<std::uint8_t> data(11, 0);
            data[0] = 4;
            Put16(data, 4, kConnection + 1);
            data[6] = static_cast<std::uint8_t>(mode);
            Answer(data);
            break;
        }
        case 21: Answer({4, message[3]}); break;
        default: break;
    }
}

void VeoCameraSimulator::Answer(std::vector<std::uint8_t> data) { SendBytes(Message(std::move(data))); }

void VeoCameraSimulator::SendBytes(const std::vector<std::uint8_t>& bytes) {
    if (!SendAll(m_link, std::string(bytes.begin(), bytes.end()))) {
        platform::CloseSocketHandle(m_link);
        m_link = platform::kNoSocket;
    }
}

std::vector<std::uint8_t> VeoCameraSimulator::Payload(int picture) {
    std::vector<std::uint8_t> payload(std::begin(kVeoPayloadMagic), std::end(kVeoPayloadMagic));
    const CameraColour colour = PayloadColour(picture);
    payload.insert(payload.end(), {colour.r, colour.g, colour.b});
    for (int i = static_cast<int>(payload.size()); i < kPayloadBytes; ++i) payload.push_back(static_cast<std::uint8_t>(i * 7 + picture));
    return payload;
}

CameraColour VeoCameraSimulator::PayloadColour(int picture) {
    return {static_cast<std::uint8_t>(40 + picture % 8 * 25), 120, static_cast<std::uint8_t>(200 - picture % 8 * 20)};
}

void VeoCameraSimulator::RegisterTestDecompressor(bool on) { RegisterVeoTestDecompressor(on); }

// The payload goes in three parts: the picture start and two continuations.
void VeoCameraSimulator::SendPicture() {
    const int number = m_nPicture++ & 0xFFFF;
    const std::vector<std::uint8_t> payload = Payload(number);
    const std::size_t part = payload.size() / 3;
    std::vector<std::uint8_t> start(24, 0);
    Put16(start, 1, number);
    const int width = m_nWidth.load();
    Put16(start, 20, width * 3 / 4);
    Put16(start, 22, width);
    start.insert(start.end(), payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(part));
    SendBytes(Message(start));
    for (int i = 1; i < 3 && m_link != platform::kNoSocket; ++i) {
        std::vector<std::uint8_t> more(6, 0);
        more[0] = static_cast<std::uint8_t>(i);
        Put16(more, 1, m_bMismatch.load() ? number + 1 : number);
        const auto from = payload.begin() + static_cast<std::ptrdiff_t>(part * static_cast<std::size_t>(i));
        more.insert(more.end(), from, i == 2 ? payload.end() : from + static_cast<std::ptrdiff_t>(part));
        SendBytes(Message(more));
    }
    ++m_nPictures;
}

void VeoCameraSimulator::SendAudio() {
    if (m_link == platform::kNoSocket) return;
    std::vector<std::uint8_t> audio(10, 0);
    audio[0] = 3;
    std::vector<std::int16_t> samples;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        samples = m_tone.NextSamples(kSamplesPerFrame);
    }
    for (const std::int16_t sample : samples) {
        audio.push_back(static_cast<std::uint8_t>(sample));
        audio.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8));
    }
    SendBytes(Message(audio));
}

std::vector<VeoCameraSimulator::Received> VeoCameraSimulator::Messages() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_received;
}

int VeoCameraSimulator::Count(int code) {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(std::count_if(m_received.begin(), m_received.end(), [&](const Received& r) { return r.code == code; }));
}

std::vector<int> VeoCameraSimulator::Steps() {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<int> steps;
    for (const Received& r : m_received)
        if (r.code == 21 && r.message.size() >= 5) steps.push_back(r.message[4]);
    return steps;
}

std::vector<std::int16_t> VeoCameraSimulator::ToneSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tone.Sent();
}

}  // namespace qmtest
