/*
 * Simulates the player in two halves that meet in the fields under m_mutex. Answer handles each
 * page request and only changes the state or sets m_bConnect and m_bDrop; Step, run by the polling
 * thread, picks up those flags and does the socket work. A stream runs from Connect through Read
 * to Take, which splits its bytes into header, audio and title blocks. m_stream has no lock of its
 * own, so the destructor lets the thread go before it closes the stream.
 */
#include "drivers/mp3legacydrv/sim/audiotronsimulator.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>

#include "common/base64.h"

namespace qmtest {
namespace {

constexpr std::int64_t kWaitMicroseconds = 2000;

std::string Page(const std::string& status, const std::string& body) {
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The value of a header line of the request ("" when it has none).
std::string HeaderValue(const std::string& request, const std::string& name) {
    // The line break in front keeps the name from matching inside a longer header name or in the
    // request line. Case and the single space after the colon must match.
    const std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // The 4 covers the line break and the ": ". For "icy-metaint", 11 characters long, the value
    // starts 15 after the match. If no line break follows, the rest of the text is the value.
    const std::size_t start = at + 4 + name.size();
    return request.substr(start, request.find("\r\n", start) - start);
}

}  // namespace

AudioTronSimulator::AudioTronSimulator(std::uint8_t lastByte, const std::string& password)
    : m_server(lastByte), m_nLastByte(lastByte) {
    // The user name is empty, so the login is a colon and the password. Answer compares the whole
    // encoded header value.
    const std::string login = ":" + password;
    m_authorization = "Basic " + Base64(reinterpret_cast<const std::uint8_t*>(login.data()), login.size());
    m_server.Answer([this](const std::string& request) { return Answer(request); });
    // Started last, when everything Step uses has been set up.
    m_pThread = std::make_unique<PollingThread>([this] { Step(); });
}

AudioTronSimulator::~AudioTronSimulator() {
    m_pThread.reset();
    CloseStream();
}

void AudioTronSimulator::SetState(const std::string& state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

void AudioTronSimulator::SetVolume(int decibels) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nVolume = decibels;
}

void AudioTronSimulator::SetStatusPadding(int bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nPadding = bytes;
}

void AudioTronSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void AudioTronSimulator::UserStop() {
    // SetState locks m_mutex itself. The lock below must come after it, as a std::mutex cannot be
    // taken twice by one thread.
    SetState("Stopped");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bDrop = true;
}

std::optional<FakeHttpServer::Reply> AudioTronSimulator::Answer(const std::string& request) {
    // Logged before any check, so silent and refused requests appear in the logs as well.
    m_requests.Add(request);
    const std::string line = request.substr(0, request.find("\r\n"));
    m_lines.Add(line);
    FakeHttpServer::Reply reply;
    reply.close = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bSilent) {
        reply.silent = true;
        return reply;
    }
    if (HeaderValue(request, "Authorization") != m_authorization) {
        ++m_nRefused;
        reply.bytes = Page("401 Unauthorized", "");
        return reply;
    }
    // rfind with position 0 is a test for the start of the line. An empty m_state leaves the
    // "State" line out of the page altogether.
    if (line.rfind("GET apigetstatus.asp", 0) == 0) {
        std::string body = "Version=3.01\r\n";
        if (!m_state.empty()) body += "State=" + m_state + "\r\n";
        body += "CurrVolume=" + std::to_string(m_nVolume) + "\r\n";
        body += std::string(static_cast<std::size_t>(m_nPadding), 'x');
        reply.bytes = Page("200 OK", body);
        return reply;
    }
    const std::string queue = "GET apiqfile.asp?type=file&file=";
    if (line.rfind(queue, 0) == 0) {
        // All that follows "file=" to the end of the request line becomes the URL. The commands
        // below without an argument must match the whole line, so one with anything after it gets
        // the 404.
        m_queued = line.substr(queue.size());
    } else if (line == "GET apicmd.asp?cmd=Clear") {
        m_queued.clear();
    } else if (line == "GET apicmd.asp?cmd=Play") {
        m_state = "Playing";
        // Play with nothing queued only changes the state. Play after a pause sets the flag too,
        // but Step ignores it while a stream is open.
        if (!m_queued.empty()) m_bConnect = true;
    } else if (line == "GET apicmd.asp?cmd=Pause") {
        m_state = "Paused";
    } else if (line == "GET apicmd.asp?cmd=Stop") {
        m_state = "Stopped";
        m_bDrop = true;
    } else if (line.rfind("GET apicmd.asp?cmd=volume&arg=", 0) == 0) {
        // The text before the number is 30 characters long, so "arg=-20" sets the volume to -20.
        m_nVolume = std::atoi(line.c_str() + 30);
    } else {
        reply.bytes = Page("404 Not Found", "");
        return reply;
    }
    reply.bytes = Page("200 OK", "OK\r\n");
    return reply;
}

std::string AudioTronSimulator::StreamAnswer() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answer;
}

// Returns a copy made under the lock, because Take may be appending on the polling thread.
std::vector<std::uint8_t> AudioTronSimulator::Audio() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audio;
}

std::vector<std::string> AudioTronSimulator::Titles() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_titles;
}

std::vector<std::size_t> AudioTronSimulator::BlockOffsets() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blockOffsets;
}

void AudioTronSimulator::Step() {
    bool connect;
    bool drop;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connect = m_bConnect;
        drop = m_bDrop;
        // Both flags are taken and cleared in one go, then acted on without the lock, since
        // Connect and Take lock m_mutex themselves.
        m_bConnect = m_bDrop = false;
    }
    // Dropping comes first: a Stop and a Play that arrive between two steps close the old stream
    // and then open the new one.
    if (drop) CloseStream();
    if (connect && m_stream == platform::kNoSocket) Connect();
    // Not reading leaves the connection open while the sender's data backs up. The sleep keeps the
    // polling thread from spinning when Read, which has its own wait, is not called.
    if (m_stream == platform::kNoSocket || m_bStopReading.load()) {
        std::this_thread::sleep_for(std::chrono::microseconds(kWaitMicroseconds));
        return;
    }
    Read();
}

void AudioTronSimulator::Connect() {
    int a = 0, b = 0, c = 0, d = 0, port = 0;
    std::string url;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        url = m_queued;
    }
    // All five numbers are needed; a host name, or a URL without a port, ends the attempt with no
    // retry.
    if (std::sscanf(url.c_str(), "http://%d.%d.%d.%d:%d", &a, &b, &c, &d, &port) != 5) return;
    m_stream = platform::OpenStreamSocket();
    // Port 0 lets the system choose the port, while the bound address tells the controller which
    // device is calling.
    const platform::SocketAddress own = platform::MakeSocketAddress(127, 0, 0, m_nLastByte, 0);
    const platform::SocketAddress peer = platform::MakeSocketAddress(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                                                     static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                                                                     static_cast<std::uint16_t>(port));
    const std::string request = "GET / HTTP/1.0\r\nIcy-MetaData: 1\r\n\r\n";
    if (m_stream == platform::kNoSocket || !platform::BindSocket(m_stream, own) || !platform::ConnectSocket(m_stream, peer) ||
        platform::SendOnSocket(m_stream, request.data(), static_cast<int>(request.size())) != static_cast<int>(request.size())) {
        CloseStream();
        // The controller may not listen yet: the device tries again while it is to play.
        std::lock_guard<std::mutex> lock(m_mutex);
        // A Stop during the attempt has set m_bDrop and a Clear has emptied the URL; either one
        // ends the retries. Otherwise the next step tries again, after the sleep in Step.
        if (!m_bDrop && !m_queued.empty()) m_bConnect = true;
        return;
    }
    platform::SetSocketNonBlocking(m_stream, true);
    // Only the reading state starts afresh. Audio, titles and block offsets carry on across
    // connections.
    m_header.clear();
    m_bHeaderDone = false;
    m_nBlockLeft = -1;
    m_bStreaming.store(true);
}

void AudioTronSimulator::Read() {
    if (platform::WaitForSocket(m_stream, platform::SocketReady::Readable, kWaitMicroseconds) <= 0) return;
    std::uint8_t bytes[8192];
    const int n = platform::ReceiveOnSocket(m_stream, bytes, sizeof bytes);
    if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) return;
    // Zero means the other end closed the connection. Both that and an error end the stream, and
    // only a new Play connects again.
    if (n <= 0) {
        CloseStream();
        return;
    }
    Take(bytes, n);
}

// Works byte by byte with its position kept in members, so header, audio and blocks may be split
// anywhere between two reads.
void AudioTronSimulator::Take(const std::uint8_t* bytes, int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t byte = bytes[i];
        if (!m_bHeaderDone) {
            m_header.push_back(static_cast<char>(byte));
            // The size test comes first because subtracting 4 from a shorter length would wrap
            // around.
            if (m_header.size() >= 4 && m_header.compare(m_header.size() - 4, 4, "\r\n\r\n") == 0) {
                m_bHeaderDone = true;
                m_answer = m_header;
                // Without that header atoi gets an empty text and gives 0, and everything after
                // the header is then taken as audio.
                m_nMetaInterval = std::atoi(HeaderValue(m_header, "icy-metaint").c_str());
                m_nToBlock = m_nMetaInterval;
            }
            continue;
        }
        // With an interval of 4, four bytes bring m_nToBlock to 0 and the fifth is read as a
        // length byte. With no interval the counter keeps falling but is not looked at.
        if (m_nBlockLeft < 0 && (m_nMetaInterval <= 0 || m_nToBlock > 0)) {
            m_audio.push_back(byte);
            --m_nToBlock;
            continue;
        }
        if (m_nBlockLeft < 0) {
            // The length byte counts units of 16: 2 announces 32 bytes. A 0 is a complete empty
            // block, which the check below ends at once with an empty title.
            m_nBlockLeft = 16 * byte;
            m_block.clear();
            // Offsets count audio bytes only: with an interval of 4 the first block is at 4 and
            // the second at 8.
            m_blockOffsets.push_back(m_audio.size());
        } else {
            m_block.push_back(static_cast<char>(byte));
            --m_nBlockLeft;
        }
        if (m_nBlockLeft == 0) {
            // The text, then zeros to the block's end.
            const std::size_t zero = m_block.find('\0');
            // A block is bad when it has no zero at all or when something else follows its first
            // zero. "ab" and 14 zeros passes; "ab", a zero and "c" does not. An empty block is not
            // checked.
            if (!m_block.empty() && (zero == std::string::npos || m_block.find_first_not_of('\0', zero) != std::string::npos)) ++m_nBadBlocks;
            m_titles.push_back(m_block.substr(0, zero));
            m_nBlockLeft = -1;
            m_nToBlock = m_nMetaInterval;
        }
    }
}

void AudioTronSimulator::CloseStream() {
    if (m_stream == platform::kNoSocket) return;
    platform::ShutdownSocketBoth(m_stream);
    platform::CloseSocketHandle(m_stream);
    m_stream = platform::kNoSocket;
    m_bStreaming.store(false);
}

}  // namespace qmtest
