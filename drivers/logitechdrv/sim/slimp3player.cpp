/*
 * Plays the part of a network music player over UDP on a thread of its own. Each turn of Serve
 * moves the playback position forward, waits a short while for a datagram and passes it to Take,
 * which logs it and sends it on by its first byte to the audio, I2C or display decoder. Those
 * update the ring buffer and the recorded state, and reply through Answer. One mutex guards that
 * state: the public calls lock it, while Drain, Answer and SendBytes expect it to be held already.
 * The thread starts last and goes first.
 */
#include "drivers/logitechdrv/sim/slimp3player.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/clock.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

namespace {

// 65,536 words, so a 16-bit word address covers the ring exactly and wraps where the buffer ends.
constexpr int kWords = SliMP3Player::kBufferBytes / 2;
constexpr std::uint8_t kDecoderAddress = 0x3a;
constexpr std::uint8_t kDecode = 0;
constexpr int kLineColumns = 40;

std::uint16_t Word(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]); }

void PutWord(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

// Lower case and padded with zeros, since the result becomes part of a map key that callers spell
// out: Hex(0xe6, 2) gives "e6", Hex(0x7f8, 4) gives "07f8".
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

}  // namespace

// Binds to 127.0.0.(2 + index). If that fails the object still exists and its thread still runs,
// but IsOpen is false and sends do nothing, so callers check IsOpen first.
SliMP3Player::SliMP3Player(int index, std::uint16_t port, std::uint8_t deviceCode)
    : m_controller(platform::MakeSocketAddress(127, 0, 0, 1, port)), m_nDeviceCode(deviceCode), m_nIndex(index),
      m_buffer(kBufferBytes, 0) {
    m_socket = platform::OpenDatagramSocket();
    platform::SetSocketReuseAddress(m_socket, true);
    if (m_socket == platform::kNoSocket ||
        !platform::BindSocket(m_socket, platform::MakeSocketAddress(127, 0, 0, static_cast<std::uint8_t>(2 + index), port))) {
        platform::CloseSocketHandle(m_socket);
        m_socket = platform::kNoSocket;
    }
    m_nLastDrainTick = platform::TickCount();
    // Started after the socket and the drain clock are set, because Serve uses both from its first
    // turn.
    m_thread = std::make_unique<PollingThread>([this] { Serve(); });
}

SliMP3Player::~SliMP3Player() {
    // The thread goes before the socket closes, so Serve is not left polling a closed handle.
    m_thread.reset();
    platform::CloseSocketHandle(m_socket);
}

bool SliMP3Player::IsOpen() const { return m_socket != platform::kNoSocket; }

std::string SliMP3Player::Address() const { return "127.0.0." + std::to_string(2 + m_nIndex); }

// Draining comes before the wait, so the read position moves on even when no packet arrives. The
// lock is let go during the wait, or the query methods would stall for its length.
void SliMP3Player::Serve() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Drain();
    }
    if (m_socket == platform::kNoSocket || platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 2000) <= 0)
        return;
    std::uint8_t bytes[2048];
    platform::SocketAddress from;
    const int n = platform::ReceiveDatagram(m_socket, bytes, sizeof bytes, &from);
    if (n > 0) Take(bytes, std::min(n, static_cast<int>(sizeof bytes)));
}

// The buffer plays out at the player's rate on the process clock, up to the end of its data.
void SliMP3Player::Drain() {
    const std::uint32_t now = platform::TickCount();
    // Unsigned subtraction, so the elapsed time stays right when the tick counter wraps past zero.
    const std::uint32_t elapsed = now - m_nLastDrainTick;
    // Moved on even when nothing plays; otherwise the time spent stopped would be played out in
    // one jump at the next decode.
    m_nLastDrainTick = now;
    if (!draining || m_nControl != kDecode) return;
    // Bytes per second over 2000 is words per millisecond: at 16000 that is 8, so 10 ms add 80
    // words.
    m_dDrainCarry += elapsed * (bytesPerSecond.load() / 2000.0);
    int fill = m_nWrite - m_nRead;
    // The write address has wrapped and the read address has not: write 100 and read 65500 give
    // -65400, and adding 65536 leaves 136 words to play. Equal addresses count as empty.
    if (fill < 0) fill += kWords;
    const int words = std::min(fill, static_cast<int>(m_dDrainCarry));
    // The fraction stays for the next call, so frequent short turns do not lose time. Once the
    // data has run out the rest is dropped, or new data would start with a burst.
    m_dDrainCarry -= words;
    if (fill == words) m_dDrainCarry = 0;
    m_nRead = static_cast<std::uint16_t>((m_nRead + words) % kWords);
}

void SliMP3Player::Take(const std::uint8_t* bytes, int count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Logged ahead of the checks, so Received also shows datagrams that are too short or that
    // arrive while the player is silent.
    m_received.emplace_back(bytes, bytes + count);
    if (count < kHeader) return;
    if (bytes[0] == 'h') ++m_nHelloRequests;
    // A silent player ignores the packet's content as well as giving no answer: audio is not
    // stored and the screen stays as it was. Hello requests are counted above this, so they still
    // show.
    if (silent) return;
    switch (bytes[0]) {
        case 'h': Answer('h', 0, 0, 0); break;
        case 'm': TakeAudio(bytes, count); break;
        case '2': TakeI2C(bytes, count); break;
        case 'l': TakeDisplay(bytes, count); break;
        default: break;
    }
}

void SliMP3Player::TakeAudio(const std::uint8_t* bytes, int count) {
    Chunk chunk;
    chunk.control = bytes[1];
    chunk.address = Word(&bytes[6]);
    chunk.sequence = Word(&bytes[10]);
    chunk.length = count - kHeader;
    m_chunks.push_back(chunk);
    // Drained before the control byte and write address change, so the time up to now is played
    // under the old state. The acknowledgement below then carries an up-to-date read address.
    Drain();
    m_nControl = chunk.control;
    if (chunk.length > 0) {
        // A chunk runs to the buffer's end at most; anything past it is not stored.
        const int at = chunk.address * 2;
        // At word address 65530 the copy starts at byte 131060, leaving room for 12 bytes. Of a
        // 100-byte chunk 12 are stored, and the write address becomes 65530 + 6, which wraps to 0.
        const int stored = std::min(chunk.length, kBufferBytes - at);
        std::copy(bytes + kHeader, bytes + kHeader + stored, m_buffer.begin() + at);
        m_nWrite = static_cast<std::uint16_t>((chunk.address + stored / 2) % kWords);
    }
    // The data is already stored, so this loses the acknowledgement and not the packet. It returns
    // before the stale count is touched, so a lost acknowledgement does not use up a stale one.
    if (loseAcks > 0) {
        --loseAcks;
        return;
    }
    std::uint16_t sequence = chunk.sequence;
    if (staleAcks > 0) {
        --staleAcks;
        // The cast wraps, so a packet numbered 0 is acknowledged as 65535.
        sequence = static_cast<std::uint16_t>(sequence - 1);
    }
    Answer('a', chunk.address, m_nRead, sequence);
}

// The decoder's packet: I2C start ("s"), byte writes ("w" and the byte) and stops ("p").
void SliMP3Player::TakeI2C(const std::uint8_t* bytes, int count) {
    ++m_nI2CPackets;
    std::vector<std::uint8_t> frame;
    bool open = false;
    for (int i = kHeader; i < count; ++i) {
        switch (bytes[i]) {
            case 's':
                frame.clear();
                open = true;
                break;
            case 'w':
                // The data byte is consumed together with its "w", so a value that happens to
                // equal "s" or "p" is not read as a marker.
                if (open && i + 1 < count) frame.push_back(bytes[++i]);
                break;
            case 'p':
                if (open) TakeDecoderWrite(frame);
                open = false;
                break;
            default: break;
        }
    }
    if (answerI2C) Answer('2', 0, 0, 0);
}

// Writes to the decoder: 3a 68, then a register write (9r rv vv vv), a memory write (a0 / b0,
// 00 00 01, address, the value's middle and low bytes, 00, its top nibble) or a run command.
void SliMP3Player::TakeDecoderWrite(const std::vector<std::uint8_t>& f) {
    if (f.size() < 4 || f[0] != kDecoderAddress || f[1] != 0x68) return;
    if ((f[2] & 0xF0) == 0x90 && f.size() == 6) {
        // The register number straddles two bytes: 3a 68 9e 6b 12 34 gives register e6 from the e
        // and the 6, and the value 0x1234b, whose lowest digit is the b.
        const int reg = (f[2] & 0x0F) << 4 | f[3] >> 4;
        m_decoder["R:" + Hex(static_cast<std::uint32_t>(reg), 2)] = static_cast<std::uint32_t>(f[4] << 12 | f[5] << 4 | (f[3] & 0x0F));
    } else if ((f[2] == 0xA0 || f[2] == 0xB0) && f.size() == 12) {
        // With b0 00 00 01 07 f8 12 34 00 05 after the two address bytes, "D1:07f8" becomes
        // 0x51234.
        const std::string memory = f[2] == 0xA0 ? "D0:" : "D1:";
        m_decoder[memory + Hex(static_cast<std::uint32_t>(f[6] << 8 | f[7]), 4)] =
            static_cast<std::uint32_t>((f[11] & 0x0F) << 16 | f[8] << 8 | f[9]);
    } else if (f.size() == 4) {
        // Counted, not stored, so that a command sent twice can be told from one sent once.
        ++m_commands["C:" + Hex(static_cast<std::uint32_t>(f[2] << 8 | f[3]), 4)];
    }
}

// The display controller: 02 starts a command (0x02 home to line 1, 0x80 | a and 0xC0 | a the
// cursor, a function set 0x30-0x3F whose next data byte is the brightness), 03 a character.
void SliMP3Player::TakeDisplay(const std::uint8_t* bytes, int count) {
    ++m_nDisplayPackets;
    // Each packet draws on blank lines, so text it does not repeat disappears. Brightness is kept
    // in m_screen and lasts until another packet sets it.
    std::string lines[2] = {std::string(kLineColumns, ' '), std::string(kLineColumns, ' ')};
    int line = 0;
    int column = 0;
    bool brightnessNext = false;
    for (int i = kHeader; i + 1 < count; i += 2) {
        const std::uint8_t value = bytes[i + 1];
        if (bytes[i] == 0x02) {
            brightnessNext = (value & 0xF0) == 0x30;
            if (value == 0x02) line = column = 0;
            // 0x85 puts the cursor at column 5 of the first line and 0xC5 at column 5 of the
            // second. Columns of 40 and more can be addressed, but characters there are dropped
            // below.
            if (value & 0x80) {
                line = (value & 0x40) ? 1 : 0;
                column = value & 0x3F;
            }
        } else if (bytes[i] == 0x03) {
            if (brightnessNext) {
                m_screen.brightness = value;
                brightnessNext = false;
            } else if (column < kLineColumns) {
                lines[line][static_cast<std::size_t>(column++)] = static_cast<char>(value);
            }
        }
    }
    // On a blank line the search finds nothing and returns npos; adding 1 wraps it to 0, so the
    // whole line is erased.
    for (std::string& text : lines) text.erase(text.find_last_not_of(' ') + 1);
    m_screen.line1 = lines[0];
    m_screen.line2 = lines[1];
}

// Bytes not set here stay zero, and the device code goes into a hello alone. The caller holds the
// mutex.
void SliMP3Player::Answer(std::uint8_t type, std::uint16_t writeAddress, std::uint16_t readAddress, std::uint16_t sequence) {
    std::uint8_t packet[kHeader] = {type};
    if (type == 'h') packet[2] = m_nDeviceCode;
    PutWord(&packet[6], writeAddress);
    PutWord(&packet[8], readAddress);
    PutWord(&packet[10], sequence);
    SendBytes(packet, kHeader);
}

void SliMP3Player::SendBytes(const std::uint8_t* bytes, int count) {
    if (m_socket != platform::kNoSocket) platform::SendDatagram(m_socket, bytes, count, m_controller);
}

void SliMP3Player::SendHello() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Answer('h', 0, 0, 0);
}

void SliMP3Player::SendInfrared(std::uint16_t code) {
    std::uint8_t packet[kHeader] = {'i'};
    PutWord(&packet[10], code);
    std::lock_guard<std::mutex> lock(m_mutex);
    SendBytes(packet, kHeader);
}

void SliMP3Player::SendLearnedKey(std::uint8_t key) { SendInfrared(static_cast<std::uint16_t>(0xC000 | key)); }

// Control goes to 1, so nothing drains until an audio packet says decode again. The logs, counters
// and screen are kept, so a test can still compare before and after.
void SliMP3Player::Restart() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    m_nWrite = m_nRead = 0;
    m_nControl = 1;
    std::uint8_t packet[kHeader] = {'d'};
    SendBytes(packet, kHeader);
}

void SliMP3Player::SendRaw(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    SendBytes(bytes.data(), static_cast<int>(bytes.size()));
}

// The address is in words but the count is in bytes, and the range is cut at the buffer's end
// instead of wrapping: address 65530 with count 100 returns 12 bytes.
std::vector<std::uint8_t> SliMP3Player::BufferBytes(int wordAddress, int count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int at = std::clamp(wordAddress * 2, 0, kBufferBytes);
    const int n = std::clamp(count, 0, kBufferBytes - at);
    return std::vector<std::uint8_t>(m_buffer.begin() + at, m_buffer.begin() + at + n);
}

std::uint16_t SliMP3Player::WriteAddress() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nWrite;
}

std::uint16_t SliMP3Player::ReadAddress() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Brings the position up to this moment; without it the answer would be as old as the thread's
    // last turn.
    Drain();
    return m_nRead;
}

std::vector<SliMP3Player::Chunk> SliMP3Player::Chunks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chunks;
}

int SliMP3Player::HelloRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nHelloRequests;
}

int SliMP3Player::I2CPackets() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nI2CPackets;
}

int SliMP3Player::DisplayPackets() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nDisplayPackets;
}

SliMP3Player::Screen SliMP3Player::CurrentScreen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_screen;
}

bool SliMP3Player::DecoderValue(const std::string& name, std::uint32_t* value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_decoder.find(name);
    if (found == m_decoder.end()) return false;
    // A null value pointer is accepted, for callers who want to know only whether the entry was
    // written.
    if (value) *value = found->second;
    return true;
}

int SliMP3Player::DecoderCommands(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_commands.find(name);
    return found == m_commands.end() ? 0 : found->second;
}

std::vector<std::vector<std::uint8_t>> SliMP3Player::Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

}  // namespace qmtest
