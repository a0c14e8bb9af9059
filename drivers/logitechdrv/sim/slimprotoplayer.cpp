/*
 * Acts as a SlimProto player whose polling thread serves three sockets in turn: discovery
 * datagrams, the control connection and the audio stream. Control messages are cut out of the byte
 * stream and passed to Take, which records them, and a stream start opens the audio connection.
 * ServeStream splits off the HTTP response header there and feeds the rest to the MP3 decoder.
 * m_mutex guards the recorded state and is not recursive, so connecting and dispatching happen
 * after it is released. m_connectMutex keeps two connection attempts from overlapping, and is
 * taken before m_mutex.
 */
#include "drivers/logitechdrv/sim/slimprotoplayer.h"

#include <mpg123.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/support/pollingthread.h"

namespace qmtest {

namespace {

std::uint32_t Big32(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 | static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

// High byte first, whatever the byte order of the machine.
void PutBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// Lower case and zero padded, because the decoder map's keys are built from it: "R:e6" is register
// 0xe6.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

platform::SocketAddress Server(std::uint16_t port) { return platform::MakeSocketAddress(127, 0, 0, 1, port); }

}  // namespace

// The player's MP3 decoder: what arrives is fed in, the samples it gives are counted.
struct SlimProtoPlayer::Decoder {
    // If the library gives no handle the decoder stays inert: Feed returns at once and the sample
    // count remains 0, while the stream's bytes are still counted elsewhere.
    Decoder() {
        handle = mpg123_new(nullptr, nullptr);
        if (!handle) return;
        // What it cannot decode (the pause's padding of zeros) it skips without a word.
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Feed mode: the data is pushed in as it arrives from the socket, not read from a file.
        mpg123_open_feed(handle);
    }
    ~Decoder() {
        if (handle) mpg123_delete(handle);
    }
    void Feed(const std::uint8_t* bytes, std::size_t n) {
        if (!handle) return;
        mpg123_feed(handle, bytes, n);
        std::uint8_t pcm[16384];
        std::size_t done = 0;
        // One feed may complete several frames or none, so reading goes on until the library wants
        // more input or fails. A new-format result only announces the sample format, and stopping
        // there would leave decoded audio waiting.
        for (;;) {
            const int result = mpg123_read(handle, pcm, sizeof pcm, &done);
            // Counts two-byte samples over the channels together: 4608 bytes of stereo output add
            // 2304, not 1152.
            samples += static_cast<long>(done / 2);
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        }
    }
    mpg123_handle* handle = nullptr;
    long samples = 0;
};

// Index 0 listens at 127.0.0.2. A failed bind leaves an object whose IsOpen is false, so callers
// check it before they rely on discovery.
SlimProtoPlayer::SlimProtoPlayer(int index, std::uint16_t serverPort, std::uint16_t playerPort, std::uint8_t deviceId,
                                 const std::array<std::uint8_t, 6>& mac)
    : m_nServerPort(serverPort), m_nPlayerPort(playerPort), m_nDeviceId(deviceId), m_mac(mac), m_nIndex(index),
      m_picture(kWidth * kHeight, false) {
    m_datagrams = platform::OpenDatagramSocket();
    platform::SetSocketReuseAddress(m_datagrams, true);
    if (m_datagrams == platform::kNoSocket ||
        !platform::BindSocket(m_datagrams, platform::MakeSocketAddress(127, 0, 0, static_cast<std::uint8_t>(2 + index), playerPort))) {
        platform::CloseSocketHandle(m_datagrams);
        m_datagrams = platform::kNoSocket;
    }
    // Started last, since Serve uses the sockets and the recorded state straight away.
    m_thread = std::make_unique<PollingThread>([this] { Serve(); });
}

SlimProtoPlayer::~SlimProtoPlayer() {
    // The thread goes first: while it runs, a prompt or a start command could open again what the
    // next lines close.
    m_thread.reset();
    DropStream();
    DropControl();
    platform::CloseSocketHandle(m_datagrams);
}

bool SlimProtoPlayer::IsOpen() const { return m_datagrams != platform::kNoSocket; }

std::string SlimProtoPlayer::Address() const { return "127.0.0." + std::to_string(2 + m_nIndex); }

void SlimProtoPlayer::SendDatagram(const std::vector<std::uint8_t>& bytes) {
    if (m_datagrams != platform::kNoSocket) platform::SendDatagram(m_datagrams, bytes.data(), static_cast<int>(bytes.size()), Server(m_nServerPort));
}

// Sends the request, then watches m_replies, which the polling thread fills. It must therefore be
// called from another thread, or no reply would ever be added while it waits.
std::string SlimProtoPlayer::Discover(char kind, int ms) {
    std::size_t before;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Replies already held are skipped, so an old answer is not taken for the new one.
        before = m_replies.size();
        // Marks a coming "D" as asked for; otherwise ServeDatagrams would treat it as the server's
        // prompt and connect.
        m_bDiscovering = kind == 'd';
    }
    SendDatagram({static_cast<std::uint8_t>(kind)});
    std::string found;
    // The limit adds up the sleeps, so the real wait can be somewhat longer than ms. With nothing
    // found in time the result is empty.
    for (int waited = 0; waited < ms && found.empty(); waited += 5) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = before; i < m_replies.size() && found.empty(); ++i)
            if (!m_replies[i].empty() && m_replies[i][0] == (kind == 'd' ? 'D' : 'E')) found = m_replies[i];
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bDiscovering = false;
    return found;
}

// The body is the device id, the revision and the 6 MAC bytes, 8 in total, or 24 with the 16-byte
// UUID. The length field counts the body alone, so the whole hello is 16 or 32 bytes.
std::string SlimProtoPlayer::Hello(std::uint8_t revision) const {
    std::string body;
    body += static_cast<char>(m_nDeviceId);
    body += static_cast<char>(revision);
    body.append(reinterpret_cast<const char*>(m_mac.data()), 6);
    if (withUUID)
        for (int i = 0; i < 16; ++i) body += static_cast<char>(0xA0 + i);
    std::string hello = "HELO";
    PutBig32(hello, static_cast<std::uint32_t>(body.size()));
    return hello + body;
}

// Called with m_connectMutex held. The old connection is dropped first, so a failed attempt leaves
// the player disconnected.
bool SlimProtoPlayer::OpenControl() {
    DropControl();
    platform::SocketHandle socket = platform::OpenStreamSocket();
    // Bound to the player's own loopback address with port 0 before connecting, so the server sees
    // each player at a different address while the system picks the port.
    if (socket == platform::kNoSocket ||
        !platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, static_cast<std::uint8_t>(2 + m_nIndex), 0)) ||
        !platform::ConnectSocket(socket, Server(m_nServerPort))) {
        platform::CloseSocketHandle(socket);
        return false;
    }
    platform::SetSocketNoDelay(socket, true);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored once the connection stands, so the polling thread does not read from a socket that is
    // still connecting.
    m_control = socket;
    m_bClosedByServer = false;
    // Half a message left from the old connection would shift the framing of everything on the new
    // one.
    m_controlBytes.clear();
    return true;
}

// Connects without sending a hello, leaving the server with a connection that has not said who it
// is.
bool SlimProtoPlayer::ConnectSilently() {
    std::lock_guard<std::mutex> connecting(m_connectMutex);
    return OpenControl();
}

bool SlimProtoPlayer::Connect(std::uint8_t revision) {
    // A caller's thread and the polling thread answering a prompt can both get here; the second
    // waits until the first has connected and sent its hello.
    std::lock_guard<std::mutex> connecting(m_connectMutex);
    if (!OpenControl()) return false;
    const std::string hello = Hello(revision);
    if (!helloInPieces) {
        SendAll(m_control, hello);
        return true;
    }
    // Three segments, a little apart, as a slow link delivers them.
    for (std::size_t at = 0; at < hello.size(); at += 10) {
        // Ten bytes at a time: a hello of 16 goes as 10 and 6, one of 32 as 10, 10, 10 and 2.
        SendAll(m_control, hello.substr(at, 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The socket may take part of the data, so the rest is sent from where it stopped. On an error the
// remainder is given up without a report; with no socket nothing happens.
void SlimProtoPlayer::SendAll(platform::SocketHandle socket, const std::string& bytes) {
    for (std::size_t at = 0; socket != platform::kNoSocket && at < bytes.size();) {
        const int n = platform::SendOnSocket(socket, bytes.data() + at, static_cast<int>(bytes.size() - at));
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

// The opcode must have at least four characters, as exactly four are copied. The length is four
// bytes and leaves the opcode out, unlike the server's messages, which ServeControl reads with a
// two-byte length that includes it.
void SlimProtoPlayer::SendMessage(const char* opcode, const std::vector<std::uint8_t>& body) {
    std::string message(opcode, 4);
    PutBig32(message, static_cast<std::uint32_t>(body.size()));
    message.append(body.begin(), body.end());
    SendAll(m_control, message);
}

void SlimProtoPlayer::SendInfrared(std::uint32_t code) {
    // Six fixed bytes come before the code, which follows high byte first: 0x10EF goes out as 00
    // 00 10 EF.
    std::vector<std::uint8_t> body = {0, 0, 0, 0, 0, 32};
    for (int shift = 24; shift >= 0; shift -= 8) body.push_back(static_cast<std::uint8_t>(code >> shift));
    SendMessage("IR  ", body);
}

void SlimProtoPlayer::SendStatus(const std::string& event) {
    std::vector<std::uint8_t> body(event.begin(), event.end());
    // The event code leads and the rest is filled with zeros up to the fixed size.
    body.resize(36, 0);
    SendMessage("STAT", body);
}

void SlimProtoPlayer::SendStatus(const std::string& event, std::uint32_t elapsedSeconds) {
    std::vector<std::uint8_t> body(event.begin(), event.end());
    body.resize(53, 0);
    // The seconds lie in bytes 37 to 40, high byte first: 300 gives 00 00 01 2C. The longer body
    // is what makes room for them.
    for (int i = 0; i < 4; ++i) body[37 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(elapsedSeconds >> (24 - 8 * i));
    SendMessage("STAT", body);
}

int SlimProtoPlayer::DirectStreams() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nDirectStreams;
}

void SlimProtoPlayer::SendBye() { SendMessage("BYE!", {0}); }

// Sends the bytes with no opcode or length added, so malformed messages can be made.
void SlimProtoPlayer::SendRaw(const std::vector<std::uint8_t>& bytes) { SendAll(m_control, std::string(bytes.begin(), bytes.end())); }

// Leaves m_bClosedByServer alone, which is how a connection dropped here is told from one the
// server closed.
void SlimProtoPlayer::DropControl() {
    std::lock_guard<std::mutex> lock(m_mutex);
    platform::CloseSocketHandle(m_control);
    m_control = platform::kNoSocket;
}

void SlimProtoPlayer::DropStream() {
    std::lock_guard<std::mutex> lock(m_mutex);
    platform::CloseSocketHandle(m_stream);
    m_stream = platform::kNoSocket;
}

void SlimProtoPlayer::Serve() {
    ServeDatagrams();
    ServeControl();
    ServeStream();
    std::string response;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken out under the lock but sent after it, so a slow send does not hold up the query
        // methods. The swap empties the member, so a response is reported once.
        response.swap(m_directResponse);
    }
    // The media host answered: the player reports the response, and that its track started.
    if (!response.empty()) {
        SendMessage("RESP", std::vector<std::uint8_t>(response.begin(), response.end()));
        SendStatus("STMs", 0);
    }
    // Paces the loop: the datagram and stream checks do not wait, and without a control connection
    // nothing else would slow it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SlimProtoPlayer::ServeDatagrams() {
    if (m_datagrams == platform::kNoSocket || platform::WaitForSocket(m_datagrams, platform::SocketReady::Readable, 0) <= 0) return;
    std::uint8_t bytes[512];
    platform::SocketAddress from;
    const int n = platform::ReceiveDatagram(m_datagrams, bytes, sizeof bytes, &from);
    if (n <= 0) return;
    const std::string reply(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::min(n, 512)));
    bool prompted;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every datagram received is kept, asked for or not, as Discover searches this list.
        m_replies.push_back(reply);
        // A "D" that came unasked while no control connection is open: the server calls it in.
        prompted = reply[0] == 'D' && !m_bDiscovering && m_control == platform::kNoSocket;
        // Counted before answerPrompts is looked at, so a player that ignores prompts still shows
        // they came.
        if (prompted) ++m_nPrompts;
    }
    // Outside the lock, because connecting locks m_mutex again and would deadlock.
    if (prompted && answerPrompts) Connect();
}

void SlimProtoPlayer::ServeControl() {
    platform::SocketHandle socket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The handle is copied so that the wait below does not hold the lock.
        socket = m_control;
    }
    if (socket == platform::kNoSocket || platform::WaitForSocket(socket, platform::SocketReady::Readable, 1000) <= 0) return;
    char bytes[4096];
    const int n = platform::ReceiveWaiting(socket, bytes, sizeof bytes, false);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (n <= 0) {
            // Zero means the server closed its end. A would-block result is no failure, just a
            // wake-up with nothing to read, and the connection stays.
            if (n == 0 || platform::LastSocketError() != platform::kSocketWouldBlock) {
                platform::CloseSocketHandle(m_control);
                m_control = platform::kNoSocket;
                m_bClosedByServer = true;
            }
            return;
        }
        m_controlBytes.append(bytes, static_cast<std::size_t>(n));
        // TCP keeps no message borders, so one read may hold several messages or part of one; an
        // incomplete tail waits for the next read. The length covers opcode and body: 22 means a
        // 4-byte opcode and 18 bytes of body, 24 bytes taken in all. A length under 4 has no room
        // for an opcode and is skipped.
        while (m_controlBytes.size() >= 2) {
            const std::size_t length = static_cast<std::uint8_t>(m_controlBytes[0]) << 8 | static_cast<std::uint8_t>(m_controlBytes[1]);
            if (m_controlBytes.size() < 2 + length) break;
            if (length >= 4)
                taken.emplace_back(m_controlBytes.substr(2, 4),
                                   std::vector<std::uint8_t>(m_controlBytes.begin() + 6, m_controlBytes.begin() + 2 + static_cast<std::ptrdiff_t>(length)));
            m_controlBytes.erase(0, 2 + length);
        }
    }
    // Dispatched after the lock is released, since Take locks it again and may open a connection.
    for (const auto& [opcode, body] : taken) Take(opcode, body);
}

void SlimProtoPlayer::Take(const std::string& opcode, const std::vector<std::uint8_t>& body) {
    StreamCommand command;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.emplace_back(opcode, body);
        if (opcode == "i2cc") TakeI2C(body);
        if (opcode == "vfdc") TakeDisplay(body);
        if (opcode == "grfe") TakePicture(body);
        // A stream command needs its 24-byte header. A shorter one stays in the message log but is
        // not acted on.
        if (opcode != "strm" || body.size() < 24) return;
        command.command = static_cast<char>(body[0]);
        std::copy(body.begin(), body.begin() + 24, command.header.begin());
        // What follows the header is the HTTP request, sent to the stream's host just as it came.
        command.request.assign(body.begin() + 24, body.end());
        m_streams.push_back(command);
    }
    // With openAudio off a start is recorded but not connected. Commands other than "s" and "q"
    // are recorded and leave the audio connection as it is.
    if (command.command == 's' && openAudio) OpenStream(command);
    if (command.command == 'q') DropStream();
}

// "s" opens a frame, "w" adds the next byte, "p" closes it; a frame opened with ">" takes the
// byte after its "p" as its last.
void SlimProtoPlayer::TakeI2C(const std::vector<std::uint8_t>& body) {
    // Runs under Take's lock, like the display and picture decoders.
    std::vector<std::uint8_t> frame;
    bool open = false, marked = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::uint8_t byte = body[i];
        if (byte == 's') {
            frame.clear();
            open = true;
            marked = false;
        } else if (open && byte == '>' && frame.empty()) {
            marked = true;
        } else if (open && byte == 'w' && i + 1 < body.size()) {
            // The byte after "w" is consumed with it, so data equal to a marker letter is not
            // mistaken for one.
            frame.push_back(body[++i]);
        } else if (open && byte == 'p') {
            if (marked && i + 1 < body.size()) frame.push_back(body[++i]);
            open = false;
            const auto& f = frame;
            // Three frame shapes are kept, told apart by size and first bytes, the marked ones
            // counting the byte after "p". 3a 68 9e 6b 12 34 sets "R:e6" to 0x1234b. A marked
            // frame of 11 starting 68 E0, with 07 f8 in bytes 5 and 6 and 05 12 34 at the end,
            // sets "E0:07f8" to 0x51234. The marked 6C 00 02 12 34 sets "6C:0002" to 0x1234. Other
            // frames are ignored.
            if (f.size() == 6 && f[0] == 0x3a && f[1] == 0x68 && (f[2] & 0xF0) == 0x90)
                m_decoder["R:" + Hex(static_cast<std::uint32_t>((f[2] & 0x0F) << 4 | f[3] >> 4), 2)] =
                    static_cast<std::uint32_t>(f[4] << 12 | f[5] << 4 | (f[3] & 0x0F));
            else if (marked && f.size() == 11 && f[0] == 0x68 && f[1] == 0xE0)
                m_decoder["E0:" + Hex(static_cast<std::uint32_t>(f[5] << 8 | f[6]), 4)] = static_cast<std::uint32_t>((f[8] & 0x0F) << 16 | f[9] << 8 | f[10]);
            else if (marked && f.size() == 5 && f[0] == 0x6C)
                m_decoder["6C:" + Hex(static_cast<std::uint32_t>(f[1] << 8 | f[2]), 4)] = static_cast<std::uint32_t>(f[3] << 8 | f[4]);
        }
    }
}

// The text display's packet from its 18th byte: 02 0x80 | column and 02 0xC0 | column place the
// cursor on line 1 or 2, 03 writes a character.
void SlimProtoPlayer::TakeDisplay(const std::vector<std::uint8_t>& body) {
    // Each packet starts from blank lines, so a body of 18 bytes or fewer clears the screen.
    std::string lines[2] = {std::string(40, ' '), std::string(40, ' ')};
    int line = 0, column = 0;
    bool levelNext = false;
    for (std::size_t i = 18; i + 1 < body.size(); i += 2) {
        const std::uint8_t value = body[i + 1];
        if (body[i] == 0x02) {
            levelNext = (value & 0xF0) == 0x30;
            if (value == 0x02) line = column = 0;
            if (value & 0x80) {
                line = (value & 0x40) ? 1 : 0;
                column = value & 0x3F;
            }
        } else if (body[i] == 0x03) {
            // The data byte after a function set is a level, not a character; it is swallowed so
            // that it does not appear in the text.
            if (levelNext)
                levelNext = false;
            else if (column < 40)
                lines[line][static_cast<std::size_t>(column++)] = static_cast<char>(value);
        }
    }
    // For a blank line the search returns npos, and npos + 1 is 0, so the line becomes empty.
    for (std::string& text : lines) text.erase(text.find_last_not_of(' ') + 1);
    m_screen = {lines[0], lines[1]};
}

void SlimProtoPlayer::TakePicture(const std::vector<std::uint8_t>& body) {
    // Short pictures are dropped whole and not counted, so the last good one stays.
    if (body.size() < 4 + kWidth * 4) return;
    // The picture comes column by column, four bytes each, top pixel in the high bit, and is
    // stored row by row. The pixel at x 10, y 9 is bit 6 of byte 4 + 40 + 1 = 45.
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            m_picture[static_cast<std::size_t>(y * kWidth + x)] = (body[static_cast<std::size_t>(4 + x * 4 + y / 8)] >> (7 - y % 8)) & 1;
    ++m_nPictures;
}

void SlimProtoPlayer::OpenStream(const StreamCommand& command) {
    // One audio connection at a time: the old one goes even if the new one then fails to open.
    DropStream();
    const bool direct = command.header[1] == '3';
    // High byte first: 0x23 0x28 is port 9000. A directPort of 0 leaves a direct stream's port as
    // the message gives it.
    std::uint16_t port = static_cast<std::uint16_t>(command.header[18] << 8 | command.header[19]);
    if (direct && directPort) port = directPort;
    // A direct stream goes to the address in header bytes 20 to 23; others go to the music server
    // on loopback, whatever those bytes say.
    const platform::SocketAddress peer =
        direct ? platform::MakeSocketAddress(command.header[20], command.header[21], command.header[22], command.header[23], port)
               : Server(port);
    platform::SocketHandle socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket ||
        !platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, static_cast<std::uint8_t>(2 + m_nIndex), 0)) ||
        !platform::ConnectSocket(socket, peer)) {
        platform::CloseSocketHandle(socket);
        return;
    }
    // The pause makes it likely that the server gets the request in two reads and has to join
    // them.
    if (requestInPieces) {
        const std::size_t half = command.request.size() / 2;
        SendAll(socket, command.request.substr(0, half));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SendAll(socket, command.request.substr(half));
    } else {
        SendAll(socket, command.request);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stream = socket;
    m_bDirect = direct;
    if (direct) ++m_nDirectStreams;
    // Header and decoder start afresh for each stream, so DecodedSamples restarts at 0, while the
    // audio byte count runs on across streams.
    m_response.clear();
    m_bHeaderDone = false;
    m_pDecoder = std::make_unique<Decoder>();
    ++m_nStreamConnections;
}

void SlimProtoPlayer::ServeStream() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // With readAudio off the data is left in the socket, so its buffers fill and the server's
    // sends back up. The check does not wait, because the lock is held throughout.
    if (m_stream == platform::kNoSocket || !readAudio || platform::WaitForSocket(m_stream, platform::SocketReady::Readable, 0) <= 0) return;
    std::uint8_t bytes[8192];
    const int n = platform::ReceiveWaiting(m_stream, bytes, sizeof bytes, false);
    if (n <= 0) {
        if (n == 0 || platform::LastSocketError() != platform::kSocketWouldBlock) {
            platform::CloseSocketHandle(m_stream);
            m_stream = platform::kNoSocket;
        }
        return;
    }
    std::size_t at = 0;
    if (!m_bHeaderDone) {
        // The response header may be spread over several reads, so it is gathered until its blank
        // line shows up.
        m_response.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
        const std::size_t end = m_response.find("\r\n\r\n");
        if (end == std::string::npos) return;
        m_bHeaderDone = true;
        // Finds where audio begins in this read. With 100 bytes held, 500 new ones and a header of
        // 150, end is 146 and 450 bytes follow it, so at is 500 - 450 = 50.
        at = static_cast<std::size_t>(n) - (m_response.size() - end - 4);
        m_response.resize(end + 4);
        // Left for Serve to report to the server after the lock is released.
        if (m_bDirect) m_directResponse = m_response;
    }
    const std::size_t audio = static_cast<std::size_t>(n) - at;
    m_nAudioBytes += static_cast<long>(audio);
    if (m_pDecoder && audio > 0) m_pDecoder->Feed(bytes + at, audio);
}

bool SlimProtoPlayer::IsConnected() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_control != platform::kNoSocket;
}

bool SlimProtoPlayer::ControlClosedByServer() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stays true until the next control connection succeeds.
    return m_bClosedByServer;
}

std::vector<SlimProtoPlayer::StreamCommand> SlimProtoPlayer::StreamCommands() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_streams;
}

// The commands in order of arrival, so a start, a pause and a stop read "spq".
std::string SlimProtoPlayer::StreamLetters() {
    std::string letters;
    for (const StreamCommand& command : StreamCommands()) letters += command.command;
    return letters;
}

std::vector<std::vector<std::uint8_t>> SlimProtoPlayer::Messages(const std::string& opcode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const auto& [code, body] : m_messages)
        if (code == opcode) bodies.push_back(body);
    return bodies;
}

int SlimProtoPlayer::Count(const std::string& opcode) { return static_cast<int>(Messages(opcode).size()); }

int SlimProtoPlayer::GainLevel() {
    const auto gains = Messages("audg");
    // The latest message decides: if it is too short the answer is -1, even when an earlier one
    // was complete. -1 also means that none came.
    if (gains.empty() || gains.back().size() < 8) return -1;
    return static_cast<int>(Big32(gains.back().data()));
}

bool SlimProtoPlayer::DecoderValue(const std::string& name, std::uint32_t* value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_decoder.find(name);
    if (found == m_decoder.end()) return false;
    // A null pointer is accepted when only the entry's presence matters.
    if (value) *value = found->second;
    return true;
}

int SlimProtoPlayer::LastBrightness() {
    const auto levels = Messages("grfb");
    if (levels.empty() || levels.back().size() < 2) return -1;
    // Two bytes, high first: 01 02 gives 258.
    return levels.back()[0] << 8 | levels.back()[1];
}

SlimProtoPlayer::Screen SlimProtoPlayer::TextScreen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_screen;
}

SlimProtoPlayer::Picture SlimProtoPlayer::LastPicture() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_picture;
}

int SlimProtoPlayer::Pictures() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPictures;
}

int SlimProtoPlayer::Prompts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPrompts;
}

bool SlimProtoPlayer::Streaming() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stream != platform::kNoSocket;
}

std::string SlimProtoPlayer::ResponseHeader() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Empty until the blank line has arrived, so a partial header is not handed out.
    return m_bHeaderDone ? m_response : std::string();
}

long SlimProtoPlayer::AudioBytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nAudioBytes;
}

long SlimProtoPlayer::DecodedSamples() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Covers the latest stream, also after it has closed, since the decoder is kept until the next
    // one opens.
    return m_pDecoder ? m_pDecoder->samples : 0;
}

int SlimProtoPlayer::StreamConnections() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nStreamConnections;
}

}  // namespace qmtest
