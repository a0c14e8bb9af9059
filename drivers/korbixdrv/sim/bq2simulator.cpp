/*
 * Plays the device end of a serial link: Receive gathers bytes in m_pending, cuts complete frames
 * out of them, records them and returns the replies that Answer collects from keypads, amplifier
 * or matrix. In boot loader mode the same buffer is read as command letters and raw pages instead.
 * Messages nobody asked for are built from the shared state under Lock() and sent after it is
 * released. Remote turns text lines into these same actions.
 */
#include "drivers/korbixdrv/sim/bq2simulator.h"

#include <sstream>

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0xA4, kEscape = 0x1B, kEscapedStart = 0x53;
constexpr std::uint8_t kAmplifiers = 255, kCommand = 1, kLongWrite = 2;
constexpr std::uint8_t kBusMessage = 8, kToken = 5, kCommandDone = 2, kPowerOn = 0, kPause = 9, kBootLoader = 8;
constexpr std::uint8_t kKeypads = 254, kAllKeypads = 127, kAssignAddress = 126, kUnaddressed = 126;
constexpr std::uint8_t kFirstKeypadSub = 128, kLastDrawingPacket = 0x40;
constexpr std::uint8_t kScreenReport = 0, kAskAddress = 6, kMouseDown = 3, kMouseUp = 5;
constexpr std::uint8_t kMemoryRead = 12, kBlockWrite = 0xE2, kBlockWriteCount = 6;
constexpr std::size_t kBootPage = 256;

// Escaping keeps 0xA4 out of a frame's body, so the byte marks a frame start wherever it appears.
// A plain 0x53 needs no escape because a literal 0x1B is doubled.
void PutEscaped(std::string& out, std::uint8_t byte) {
    if (byte == kStart) {
        out += static_cast<char>(kEscape);
        out += static_cast<char>(kEscapedStart);
        return;
    }
    if (byte == kEscape) out += static_cast<char>(kEscape);
    out += static_cast<char>(byte);
}

// The byte at *at, unescaped; false when the bytes end first.
bool Take(const std::string& bytes, std::size_t* at, std::uint8_t* byte) {
    // On false, *at may already have moved past an escape byte. Callers therefore leave m_pending
    // untouched and parse the frame again from its start when more bytes are in.
    if (*at >= bytes.size()) return false;
    std::uint8_t b = static_cast<std::uint8_t>(bytes[(*at)++]);
    if (b == kEscape) {
        if (*at >= bytes.size()) return false;
        b = static_cast<std::uint8_t>(bytes[(*at)++]);
        if (b == kEscapedStart) b = kStart;
    }
    *byte = b;
    return true;
}

}  // namespace

// m_wire is declared last, so the state that Receive works on is constructed before the wire and
// destroyed after it.
BQ2Simulator::BQ2Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

std::string BQ2Simulator::Encode(std::uint8_t type, const std::vector<std::uint8_t>& payload) {
    std::string out(1, static_cast<char>(kStart));
    // The count includes the checksum, so a payload may have at most 254 bytes. An empty message
    // of type 2 has count 1 and sum 3, which gives the checksum 0xFD and the frame A4 02 01 FD.
    const auto count = static_cast<std::uint8_t>(payload.size() + 1);
    std::uint8_t sum = static_cast<std::uint8_t>(type + count);
    PutEscaped(out, type);
    PutEscaped(out, count);
    for (std::uint8_t byte : payload) {
        sum = static_cast<std::uint8_t>(sum + byte);
        PutEscaped(out, byte);
    }
    PutEscaped(out, static_cast<std::uint8_t>(-sum));
    return out;
}

int BQ2Simulator::Count(std::uint8_t type) const {
    int n = 0;
    for (const Frame& frame : frames) n += frame.type == type ? 1 : 0;
    return n;
}

std::string BQ2Simulator::PowerOnReport() const {
    // The empty string means that nothing is to be sent, unlike a frame with an empty payload,
    // which stands for a report without a version.
    if (!reports) return {};
    return version ? Encode(kPowerOn, {(*version)[0], (*version)[1], (*version)[2], (*version)[3]}) : Encode(kPowerOn, {});
}

std::string BQ2Simulator::Report(const Keypad& keypad) const {
    return Encode(kBusMessage, {kKeypads, static_cast<std::uint8_t>(128 + keypad.address), 0, kScreenReport,
                                static_cast<std::uint8_t>(keypad.configuration), static_cast<std::uint8_t>(keypad.width), 0,
                                static_cast<std::uint8_t>(keypad.height)});
}

std::string BQ2Simulator::Census() {
    std::string out;
    for (const Keypad& keypad : keypads)
        if (keypad.address != 0) out += Report(keypad);
    return out;
}

std::string BQ2Simulator::Answer(const Frame& frame) {
    const std::vector<std::uint8_t>& p = frame.payload;
    // The reply is two bare start bytes and not a frame. Once the flag is set, Receive hands
    // whatever follows to BootLoader.
    if (frame.type == kBootLoader && p.empty()) {
        m_bBootLoader = true;
        return std::string(2, static_cast<char>(kStart));
    }
    // Keypads are asked before the matrix because their addresses, 1 to 125, include the matrix's
    // destinations 0x53 to 0x62. A command to such an address reaches the keypad if there is one.
    if (frame.type == kCommand && !p.empty())
        if (Keypad* keypad = KeypadAt(p[0])) return Encoded(keypad->flash.Command(p[0], p));
    const bool toMatrix = !p.empty() && W3434FMatrix::IsUnit(p[0]);
    // An empty payload names no destination and so goes to the amplifier.
    if (frame.type == kCommand) return Encoded(toMatrix ? matrix.Command(p) : amplifier.Command(p));
    if (frame.type == kLongWrite) return Encoded(toMatrix ? matrix.LongWrite(p) : amplifier.LongWrite(p));
    if (frame.type != kToken || p.size() < 2) return {};
    // Command-done stands first in the reply to a token, before anything the addressed device
    // adds. Tokens too short to hold a destination and a sub-address get no reply at all.
    std::string out = Encode(kCommandDone, {});
    if (p[0] == kAmplifiers) {
        const std::vector<std::uint8_t> payload(p.begin() + 2, p.end());
        return out + Encoded(W3434FMatrix::Takes(p[1], payload) ? matrix.Token(p[1], payload) : amplifier.Token(p[1], payload));
    }
    if (p[0] != kKeypads) return out;
    if (p[1] == kAllKeypads) return out + Census();
    // Memory reads use the keypad's plain address as the sub-address, whereas drawing below uses
    // 128 plus the address. A keypad told not to answer still lets the command-done go out.
    if (Keypad* keypad = KeypadAt(p[1]); keypad && p.size() >= 8 && p[2] == 0 && p[3] == kMemoryRead)
        return keypad->answersMemory ? out + Encoded({keypad->flash.MemoryDump(p[1], p)}) : out;
    // Sub-address 129 reaches the keypad with address 1. Command bytes pile up in drawing over
    // several packets until a header with bit 0x40, such as 0x41, closes the message. Clearing
    // after the move gives the vector a definite empty state for the next one.
    if (p[1] >= kFirstKeypadSub && p.size() > 2)
        for (Keypad& keypad : keypads)
            if (keypad.address != 0 && keypad.address == p[1] - kFirstKeypadSub) {
                keypad.headers.push_back(p[2]);
                keypad.drawing.insert(keypad.drawing.end(), p.begin() + 3, p.end());
                if (p[2] & kLastDrawingPacket) {
                    keypad.messages.push_back(std::move(keypad.drawing));
                    keypad.drawing.clear();
                }
            }
    // The first keypad in the list without an address takes the one in p[6]. Returning at once
    // keeps a second one from taking the same address.
    if (p[1] == kAssignAddress && p.size() == 7 && p[2] == 0 && p[3] == 9 && p[4] == 0 && p[5] == 1)
        for (Keypad& keypad : keypads)
            if (keypad.address == 0) {
                keypad.address = p[6];
                return out + Report(keypad);
            }
    return out;
}

std::string BQ2Simulator::Encoded(const std::vector<BusReply>& replies) const {
    std::string out;
    for (const BusReply& reply : replies) out += Encode(reply.type, reply.payload);
    return out;
}

BQ2Simulator::Keypad* BQ2Simulator::KeypadAt(int address) {
    // Addresses 1 to 125 can match. 0 means no address yet, and without this test it would find
    // the first keypad still waiting for one.
    if (address == 0 || address >= kUnaddressed) return nullptr;
    for (Keypad& keypad : keypads)
        if (keypad.address == address) return &keypad;
    return nullptr;
}

bool BQ2Simulator::TakeBlockWrite(std::size_t* at, std::string& out) {
    // [count, a, 0xE2, L0, L1, L2, checksum], then L raw bytes.
    std::uint8_t head[7] = {};
    // The type byte was already taken by Receive, so the sum starts with it. It covers the seven
    // head bytes and not the data after them.
    std::uint8_t sum = kLongWrite;
    for (std::uint8_t& byte : head) {
        if (!Take(m_pending, at, &byte)) return false;
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    // The length is least significant byte first: 00 01 00 means 256. It counts bytes after
    // unescaping, since the data also go through Take.
    const std::size_t length = head[3] | head[4] << 8 | head[5] << 16;
    std::vector<std::uint8_t> data;
    data.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t byte = 0;
        if (!Take(m_pending, at, &byte)) return false;
        data.push_back(byte);
    }
    m_pending.erase(0, *at);
    // The recorded frame holds the head without the data, and it is recorded whether or not the
    // sum comes to 0. Only the write and its reply depend on the sum.
    Frame frame{kLongWrite, {head[1], head[2], head[3], head[4], head[5]}};
    frames.push_back(frame);
    Keypad* keypad = KeypadAt(head[1]);
    if (sum == 0 && keypad) out += Encoded(keypad->flash.BlockWrite(head[1], {head[3], head[4], head[5]}, data));
    return true;
}

bool BQ2Simulator::BootLoader(std::string& out) {
    // Pages due are handled before letters, or page content would be read as commands. A page is
    // taken whole, without unescaping, once 256 bytes are in. For two pages the replies run "Pc",
    // then "c" after the first page and "a" after the second.
    if (m_nPagesDue > 0) {
        if (m_pending.size() < kBootPage) return false;
        bootImage.insert(bootImage.end(), m_pending.begin(), m_pending.begin() + kBootPage);
        m_pending.erase(0, kBootPage);
        out += --m_nPagesDue > 0 ? "c" : "a";
        return true;
    }
    if (m_pending.empty()) return false;
    const char letter = m_pending[0];
    // These letters carry four more bytes. Waiting for them before the letter is added to raw
    // keeps it from being recorded again on the next try.
    if ((letter == 'P' || letter == 'V') && m_pending.size() < 5) return false;
    raw += letter;
    if (letter == 'E') {
        bootImage.clear();
        m_bImageVerified = false;
        out += "Ea";
    } else if (letter == 'P') {
        // The page count is in the last three of the four bytes, least significant first; the
        // first is skipped.
        m_nPagesDue = static_cast<std::uint8_t>(m_pending[2]) | static_cast<std::uint8_t>(m_pending[3]) << 8 |
                      static_cast<std::uint8_t>(m_pending[4]) << 16;
        out += m_nPagesDue > 0 ? "Pc" : "Pa";
    } else if (letter == 'V') {
        const std::size_t n = bootImage.size();
        // The size test comes first because n - 2 would wrap around for a shorter image. The CRC
        // is stored high byte first, so final bytes 12 34 are compared as 0x1234.
        m_bImageVerified = n >= 2 && KeypadFlash::Crc16(bootImage.data(), n - 2) == (bootImage[n - 2] << 8 | bootImage[n - 1]);
        out += m_bImageVerified ? "Va" : "V";
    } else if (letter == 'R') {
        // Restarted: out of the boot loader, and a power-on report as after any start.
        m_bBootLoader = false;
        ++reboots;
        // The new version takes effect only after a successful 'V'. The mark is then cleared, so a
        // later restart needs a new verification to change the version again.
        if (m_bImageVerified) version = bootVersion;
        m_bImageVerified = false;
        out += "Ra" + PowerOnReport();
    }
    // Any other letter is dropped unanswered, which keeps the loop in Receive moving.
    m_pending.erase(0, letter == 'P' || letter == 'V' ? 5 : 1);
    return true;
}

bool BQ2Simulator::TakeLongWrite(std::size_t* at, Frame* frame) {
    std::uint8_t sum = kLongWrite;
    // Each byte is added to the sum as it is taken, the checksum too, so an intact frame ends at
    // 0.
    const auto take = [&](std::uint8_t* byte) {
        if (!Take(m_pending, at, byte)) return false;
        sum = static_cast<std::uint8_t>(sum + *byte);
        return true;
    };
    std::uint8_t head[4] = {};
    for (std::uint8_t& byte : head)
        if (!take(&byte)) return false;
    frame->payload.assign(head, head + 4);
    const int length = head[2] | head[3] << 8;
    // The loop runs once more than the length, to take in the checksum. With length 3 it reads
    // four bytes, and seven remain in the payload after the checksum is removed.
    for (int i = 0; i <= length; ++i) {
        std::uint8_t byte = 0;
        if (!take(&byte)) return false;
        frame->payload.push_back(byte);
    }
    frame->payload.pop_back();  // the checksum
    // An empty payload tells the caller that the frame is damaged; an intact one has at least its
    // four head bytes. The result is still true, so that the caller removes the frame from the
    // buffer.
    if (sum != 0) frame->payload.clear();
    return true;
}

std::string BQ2Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    // One call may bring several frames or just a piece of one. The loop goes on until the rest is
    // incomplete, and checks the mode on each turn because a frame can enter the boot loader and
    // 'R' can leave it.
    for (;;) {
        if (m_bBootLoader) {
            if (!BootLoader(out)) return out;
            continue;
        }
        const std::size_t start = m_pending.find(static_cast<char>(kStart));
        // Without a start byte nothing here can become a frame. Stray bytes in front of a start
        // byte go when that frame is erased.
        if (start == std::string::npos) {
            m_pending.clear();
            return out;
        }
        std::size_t at = start + 1;
        std::uint8_t type = 0;
        if (!Take(m_pending, &at, &type)) return out;
        // Type 2 has two layouts, told apart by looking ahead with a second position while at
        // stays behind the type. If the look ahead runs out of bytes, TakeLongWrite does too,
        // since it needs at least five where this takes three, and the call waits for more.
        std::size_t peek = at;
        std::uint8_t count = 0, first = 0, command = 0;
        if (type == kLongWrite && Take(m_pending, &peek, &count) && Take(m_pending, &peek, &first) && Take(m_pending, &peek, &command) &&
            count == kBlockWriteCount && command == kBlockWrite && KeypadAt(first)) {
            if (!TakeBlockWrite(&at, out)) return out;
            continue;
        }
        if (type == kLongWrite) {
            Frame frame{type, {}};
            if (!TakeLongWrite(&at, &frame)) return out;
            m_pending.erase(0, at);
            if (frame.payload.empty()) continue;  // a damaged frame goes unanswered
            frames.push_back(frame);
            out += Answer(frame);
            continue;
        }
        if (!Take(m_pending, &at, &count)) return out;
        Frame frame{type, {}};
        std::uint8_t sum = static_cast<std::uint8_t>(type + count);
        for (int i = 0; i < count; ++i) {
            std::uint8_t byte = 0;
            if (!Take(m_pending, &at, &byte)) return out;
            sum = static_cast<std::uint8_t>(sum + byte);
            frame.payload.push_back(byte);
        }
        m_pending.erase(0, at);
        // A count of 0 leaves no checksum to remove, yet A4 00 00 sums to 0. The test for an empty
        // payload keeps pop_back from running on an empty vector.
        if (sum != 0 || frame.payload.empty()) continue;  // a damaged frame goes unanswered
        frame.payload.pop_back();                          // the checksum
        frames.push_back(frame);
        out += Answer(frame);
    }
}

void BQ2Simulator::PowerOn() {
    std::string report;
    {
        auto lock = Lock();
        m_bBootLoader = false;
        report = PowerOnReport();
    }
    // The lock is released by now, as Send requires. The report is empty when reporting is off.
    if (!report.empty()) Send(report);
}

void BQ2Simulator::SendReport(int chassis) {
    std::string report;
    {
        auto lock = Lock();
        // A chassis index out of range sends nothing, and the caller is not told.
        if (chassis < 0 || chassis >= static_cast<int>(amplifier.chassis.size())) return;
        const N47BAmplifier::Reply reply = amplifier.Report(chassis);
        report = Encode(reply.type, reply.payload);
    }
    Send(report);
}

void BQ2Simulator::SendMatrixChange(int unit) {
    std::string block;
    {
        auto lock = Lock();
        if (unit < 0 || unit >= static_cast<int>(matrix.units.size())) return;
        block = Encoded({matrix.Changed(unit)});
    }
    Send(block);
}

void BQ2Simulator::SendFromKeypad(std::size_t index, std::vector<std::uint8_t> message) {
    {
        auto lock = Lock();
        // The index is the position in keypads, not the bus address. A keypad without an address
        // cannot send this way because the prefix below is made from its address.
        if (index >= keypads.size() || keypads[index].address == 0) return;
        message.insert(message.begin(), {kKeypads, static_cast<std::uint8_t>(128 + keypads[index].address), 0});
    }
    Send(Encode(kBusMessage, message));
}

void BQ2Simulator::Touch(std::size_t keypad, int x, int y, int screenX, int screenY) {
    std::vector<std::uint8_t> message{kMouseDown};
    // Each coordinate goes out low byte first: 1000 becomes E8 03, and 0xFFFF becomes FF FF.
    for (int value : {x, y, screenX, screenY}) {
        message.push_back(static_cast<std::uint8_t>(value));
        message.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    SendFromKeypad(keypad, message);
}

void BQ2Simulator::Release(std::size_t keypad) { SendFromKeypad(keypad, {kMouseUp}); }

void BQ2Simulator::Pause() { Send(Encode(kPause, {})); }

void BQ2Simulator::Announce(std::size_t index) {
    // The sub-address comes to 254, that is 128 plus 126, the address shared by keypads that have
    // none. The identity tells them apart.
    std::vector<std::uint8_t> payload{kKeypads, static_cast<std::uint8_t>(128 + kUnaddressed), 0, kAskAddress, 0, 0};
    {
        auto lock = Lock();
        if (index >= keypads.size()) return;
        payload.insert(payload.end(), keypads[index].identity.begin(), keypads[index].identity.end());
    }
    Send(Encode(kBusMessage, payload));
}

bool BQ2Simulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    // True means that the line was understood, not that something was sent: "report" with a
    // chassis out of range still returns true. Changes to the state are made in inner scopes, so
    // that the lock is free before a sending method takes it.
    if (word == "poweron") PowerOn();
    else if (word == "pause") Pause();
    else if (word == "silent" || word == "answer") SetAnswering(word == "answer");
    else if (word == "keypad") {
        // A new keypad, its identity numbered after the others.
        auto lock = Lock();
        Keypad keypad;
        // The third keypad, added when two exist, gets the bytes 33 to 48. Identities stay
        // distinct for the first sixteen, after which the 8-bit values wrap.
        for (std::size_t i = 0; i < keypad.identity.size(); ++i) keypad.identity[i] = static_cast<std::uint8_t>(keypads.size() * 16 + i + 1);
        keypads.push_back(keypad);
    } else if (word == "report") {
        int chassis = 0;
        if (!(in >> chassis)) return false;
        SendReport(chassis);
    } else if (word == "matrix") {
        int unit = 0;
        if (!(in >> unit)) return false;
        SendMatrixChange(unit);
    } else if (word == "audio") {
        int unit = 0, input = 0, on = 0;
        if (!(in >> unit >> input >> on)) return false;
        {
            auto lock = Lock();
            if (unit < 0 || unit >= static_cast<int>(matrix.units.size()) || input < 1 || input > 16) return false;
            // Inputs are numbered from 1 on the line and from 0 in the array, so "audio 0 3 1"
            // sets element 2 of unit 0.
            matrix.units[static_cast<std::size_t>(unit)].audio[static_cast<std::size_t>(input - 1)] = on ? 1 : 0;
        }
        SendMatrixChange(unit);
    } else if (word == "sense") {
        int chassis = 0, bits = 0;
        if (!(in >> chassis >> bits)) return false;
        {
            auto lock = Lock();
            if (chassis < 0 || chassis >= static_cast<int>(amplifier.chassis.size())) return false;
            amplifier.chassis[static_cast<std::size_t>(chassis)].senseInputs = static_cast<std::uint8_t>(bits);
        }
        SendReport(chassis);
    } else if (word == "touch") {
        std::size_t index = 0;
        // The screen point is optional. When the line ends after y, the reads below fail without
        // writing, and both values stay 0xFFFF, off the screen.
        int x = 0, y = 0, screenX = 0xFFFF, screenY = 0xFFFF;
        if (!(in >> index >> x >> y)) return false;
        in >> screenX >> screenY;
        Touch(index, x, y, screenX, screenY);
    } else if (word == "release") {
        std::size_t index = 0;
        if (!(in >> index)) return false;
        Release(index);
    } else if (word == "announce") {
        std::size_t index = 0;
        if (!(in >> index)) return false;
        Announce(index);
    } else {
        return false;
    }
    return true;
}

}  // namespace qmtest
