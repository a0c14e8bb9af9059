/*
 * Plays the panel's end of the serial line so that the driver can be run against it. Receive drops
 * bytes until the opening byte starts a session, then unscrambles whole frames, records them in
 * m_lines and returns what Answer makes of them from the image, zone bits, armed areas and log.
 * Due moves the session on by the RTS line and the clock: ready, taken, open, closed and ready
 * again, with CTS high in the ready state alone. The setters prepare what the answers show.
 */
#include "drivers/napcodrv/sim/gemx255simulator.h"

#include <algorithm>
#include <sstream>

#include "tests/support/hexpairs.h"

namespace qmtest {

namespace {

constexpr std::uint8_t kOpenByte = 0x86;
constexpr int kHeaderBytes = 6;
constexpr int kMaxData = 128;
constexpr int kBlockBytes = 128;
// These offsets must equal those the driver's reply code uses, or the two read different images.
constexpr int kUserCodes = 10;
constexpr int kZoneNames = 4096;
constexpr int kZoneGroups = 1204;
constexpr int kZoneAreas = 40;
// The panel is ready again this long after a session ends, and gives up on a computer that took
// the line and never raised RTS.
constexpr auto kReadyAgain = std::chrono::milliseconds(100);
constexpr auto kTakenLimit = std::chrono::milliseconds(2000);

// The panel's key, byte after byte.
struct Scrambler {
    // The sequence CNapcoKey produces: K 0x10 gives 45, 55, 65, wrapping at 256.
    explicit Scrambler(std::uint8_t k) : step(k), key(static_cast<std::uint8_t>(k + 53)) {}
    std::uint8_t Next() {
        const std::uint8_t now = key;
        key = static_cast<std::uint8_t>(key + step);
        return now;
    }
    std::uint8_t step, key;
};

}  // namespace

GemX255Simulator::GemX255Simulator() : m_wire(*this, DeviceWire::Transport::kSerial) { m_wire.ModemLines().SetCts(true); }

bool GemX255Simulator::StatusMessage(int area, int event, int zone) {
    // Sent plain, without key or checksum. The braces list six characters, zeros included, where a
    // C string would end at the first zero.
    return Send(std::string{1, 6, static_cast<char>(area), static_cast<char>(event), static_cast<char>(zone), 0});
}

// Stores up to six digits, low nibble first, with 0 as 10 and unused positions as 0: 1034 becomes
// A1 43 00.
void GemX255Simulator::SetUserCode(int user, const std::string& digits) {
    std::uint8_t nibbles[6] = {};
    for (std::size_t i = 0; i < digits.size() && i < 6; ++i) nibbles[i] = digits[i] == '0' ? 10 : static_cast<std::uint8_t>(digits[i] - '0');
    for (int i = 0; i < 3; ++i)
        m_image[static_cast<std::size_t>(kUserCodes + 5 * user + i)] = static_cast<std::uint8_t>(nibbles[2 * i] | nibbles[2 * i + 1] << 4);
}

// Writes the zone's entries where RebuildFromImage looks for them. The name is cut or padded to 32
// characters; bit a of areas puts the zone in area a. The put helper clears bits as well as
// setting them, so a second call replaces the first.
void GemX255Simulator::SetZone(int zone, const std::string& name, int areas, bool alwaysBypassable, bool readinessExempt) {
    std::string field = name.substr(0, 32);
    field.resize(32, ' ');
    std::copy(field.begin(), field.end(), m_image.begin() + kZoneNames + 32 * zone);
    const std::size_t group = static_cast<std::size_t>(kZoneGroups + 100 * (zone / 8));
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (zone % 8));
    const auto put = [&](std::size_t at, bool on) { m_image[at] = static_cast<std::uint8_t>(on ? m_image[at] | bit : m_image[at] & ~bit); };
    put(group, readinessExempt);
    put(group + 1, alwaysBypassable);
    for (int area = 0; area < 8; ++area) put(group + kZoneAreas + static_cast<std::size_t>(area), (areas >> area & 1) != 0);
}

void GemX255Simulator::SetUpDemoHouse(const std::string& securityCode, const std::string& userCode) {
    const char* names[] = {"FRONT DOOR", "BACK DOOR", "LIVING MOTION", "GARAGE DOOR"};
    for (int zone = 0; zone < 4; ++zone) SetZone(zone, names[zone], 0x01);
    SetUserCode(0, userCode);
    SetSecurityCode(securityCode);
}

// Carries out one text command and answers false for an unknown word or a number out of range.
// Zones and areas count from 1 here: "fault 3" sets zone 2's bit, "arm 2" sets 0x02 in m_armed. A
// fault shows when the driver next polls, while an event is sent at once.
bool GemX255Simulator::Remote(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int first = 0, second = 0, third = 0;
    in >> word;
    auto lock = Lock();
    if ((word == "fault" || word == "restore") && in >> first && first >= 1 && first <= kZones) {
        std::uint8_t& status = ZoneStatus(first - 1);
        status = static_cast<std::uint8_t>(word == "fault" ? status | 1u << kFaultBit : status & ~(1u << kFaultBit));
    } else if ((word == "arm" || word == "disarm") && in >> first && first >= 1 && first <= 8) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << (first - 1));
        m_armed = static_cast<std::uint8_t>(word == "arm" ? m_armed | bit : m_armed & ~bit);
    } else if (word == "event" && in >> first >> second >> third && first >= 0 && first <= 255 && second >= 0 && second <= 255 &&
               third >= 0 && third <= 255) {
        lock.unlock();
        return StatusMessage(first, second, third);
    } else if (word == "silent" || word == "answer") {
        lock.unlock();
        SetAnswering(word == "answer");
    } else {
        return false;
    }
    return true;
}

void GemX255Simulator::SetBusy(bool busy) {
    m_bBusy = busy;
    // Within a session CTS belongs to the handshake, so busy has to wait: Due holds back the
    // return to ready.
    if (m_session == Session::kReady) m_wire.ModemLines().SetCts(!busy);
}

int GemX255Simulator::Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& line) { return line.compare(0, prefix.size(), prefix) == 0; }));
}

// The reverse of Receive's decoding: the sum is taken over the key and the plain bytes, then
// everything but the key byte is scrambled, the sum last.
std::string GemX255Simulator::Frame(std::uint8_t key, int cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> plain{static_cast<std::uint8_t>(cmd), static_cast<std::uint8_t>(data.size()), p[0], p[1], p[2], p[3]};
    plain.insert(plain.end(), data.begin(), data.end());
    std::uint8_t sum = static_cast<std::uint8_t>(key + 1);
    for (std::uint8_t byte : plain) sum = static_cast<std::uint8_t>(sum + byte);
    plain.push_back(sum);
    Scrambler scrambler(key);
    std::string frame(1, static_cast<char>(key));
    for (std::uint8_t byte : plain) frame += static_cast<char>(byte ^ scrambler.Next());
    return frame;
}

std::string GemX255Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (;;) {
        if (m_session == Session::kReady || m_session == Session::kClosed) {
            // Outside a session only the opening byte means anything.
            const std::size_t open = m_session == Session::kReady && !m_bBusy ? m_pending.find(static_cast<char>(kOpenByte)) : std::string::npos;
            if (open == std::string::npos) {
                // While closed or busy, bytes are thrown away, not kept for the next session.
                m_pending.clear();
                return out;
            }
            m_pending.erase(0, open + 1);
            m_lines.push_back("HANDSHAKE");
            m_session = Session::kTaken;
            // In the taken state this time marks the start of the wait for RTS.
            m_closedAt = std::chrono::steady_clock::now();
            m_bSecured = false;
            ++m_nSessions;
            // The fall of CTS is what OpenLink waits for after its handshake byte.
            m_wire.ModemLines().SetCts(false);
            continue;
        }
        if (m_pending.size() < 1 + kHeaderBytes + 1) return out;
        const std::uint8_t key = static_cast<std::uint8_t>(m_pending[0]);
        Scrambler scrambler(key);
        std::vector<std::uint8_t> plain;
        for (int i = 1; i <= kHeaderBytes; ++i) plain.push_back(static_cast<std::uint8_t>(m_pending[static_cast<std::size_t>(i)]) ^ scrambler.Next());
        const std::uint8_t cmd = plain[0];
        // N counts data sent for commands 26 and 27 alone; a memory read's N is the bytes wanted,
        // and waiting for them would leave its eight-byte request unanswered.
        const int nData = cmd == 26 || cmd == 27 ? plain[1] : 0;
        if (nData > kMaxData) {
            m_pending.erase(0, 1);
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(1 + kHeaderBytes + nData + 1);
        if (m_pending.size() < length) return out;
        std::uint8_t sum = static_cast<std::uint8_t>(key + 1);
        for (std::size_t i = 1 + kHeaderBytes; i < length - 1; ++i) plain.push_back(static_cast<std::uint8_t>(m_pending[i]) ^ scrambler.Next());
        for (std::uint8_t byte : plain) sum = static_cast<std::uint8_t>(sum + byte);
        // On a mismatch one byte is dropped and decoding starts again at the next, which can find
        // a frame behind noise.
        if ((static_cast<std::uint8_t>(m_pending[length - 1]) ^ scrambler.Next()) != sum) {
            m_pending.erase(0, 1);
            continue;
        }
        m_pending.erase(0, length);
        m_lines.push_back(HexPairs(plain));
        const std::array<std::uint8_t, 4> p{plain[2], plain[3], plain[4], plain[5]};
        out += Answer(cmd, p, std::vector<std::uint8_t>(plain.begin() + kHeaderBytes, plain.end()));
    }
}

std::string GemX255Simulator::Due() {
    const auto now = std::chrono::steady_clock::now();
    const bool rts = m_wire.ModemLines().Rts();
    if (m_session == Session::kTaken && rts) m_session = Session::kOpen;
    else if (m_session == Session::kTaken && now - m_closedAt > kTakenLimit) m_session = Session::kClosed;
    if (m_session == Session::kOpen && !rts) {
        m_session = Session::kClosed;
        m_closedAt = now;
    }
    if (m_session == Session::kClosed && now - m_closedAt > kReadyAgain && !m_bBusy) {
        m_session = Session::kReady;
        m_wire.ModemLines().SetCts(true);
    }
    return {};
}

std::string GemX255Simulator::Reply(int cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data) {
    std::string reply = Frame(m_key, cmd, p, data);
    // Takes effect once and then resets. The stub has the reply's key and announces 128 data
    // bytes, so the driver sees a partial frame and must skip 20 bytes to the real one.
    if (m_bCut) {
        m_bCut = false;
        // The first bytes of a whole memory block that never comes.
        reply = Frame(m_key, 4, {0, 0, 0, 0}, std::vector<std::uint8_t>(kBlockBytes, 0)).substr(0, 20) + reply;
    }
    return reply;
}

bool GemX255Simulator::HasUser(int user) const {
    if (user < 0 || user >= kZones) return false;
    const auto at = m_image.begin() + kUserCodes + 5 * user;
    return std::any_of(at, at + 3, [](std::uint8_t byte) { return byte != 0; });
}

// p[0] is 1 to arm or 3 to disarm, p[1] the user from 1 and p[2] the area mask. User 0 may arm but
// not disarm. An empty answer sends nothing, leaving the driver to its time-out.
std::string GemX255Simulator::ArmDisarm(const std::array<std::uint8_t, 4>& p) {
    const bool automatic = p[1] == 0 && p[0] == 1;
    if (!automatic && !HasUser(p[1] - 1)) return {};
    if (p[0] == 1) m_armed = static_cast<std::uint8_t>(m_armed | p[2]);
    else if (p[0] == 3) m_armed = static_cast<std::uint8_t>(m_armed & ~p[2]);
    else return {};
    return Reply(25, p, {});
}

std::string GemX255Simulator::Answer(std::uint8_t cmd, const std::array<std::uint8_t, 4>& p, const std::vector<std::uint8_t>& data) {
    if (cmd == 26) {
        // The lengths are tested before the digits are compared, and a failed attempt also
        // withdraws an earlier success.
        m_bSecured = m_securityCode.size() == 6 && data.size() == 6 && [&] {
            for (std::size_t i = 0; i < 6; ++i)
                if (data[i] != (m_securityCode[i] == '0' ? 10 : m_securityCode[i] - '0')) return false;
            return true;
        }();
        return Reply(64, {0, 0, static_cast<std::uint8_t>(m_bSecured ? 0 : 1), 0}, {});
    }
    // With a code set, other commands are refused until packet 26 succeeds in this session.
    if (!m_securityCode.empty() && !m_bSecured) return Reply(64, {0, 0, 1, 0}, {});
    switch (cmd) {
        case 4: {
            const int address = p[0] << 8 | p[1];
            if (address + kBlockBytes > kImageBytes) return {};
            return Reply(4, p, std::vector<std::uint8_t>(m_image.begin() + address, m_image.begin() + address + kBlockBytes));
        }
        case 57: {
            const int kind = p[1];
            if (kind == 8) return Reply(57, p, {m_armed});
            if (kind < 1 || kind > 7) return {};
            std::vector<std::uint8_t> map(12, 0);
            // Gathers bit kind of each zone into a map: zone 9 is bit 1 of byte 1.
            for (int zone = 0; zone < kZones; ++zone)
                if (m_zones[static_cast<std::size_t>(zone)] >> kind & 1) map[static_cast<std::size_t>(zone / 8)] |= static_cast<std::uint8_t>(1u << (zone % 8));
            return Reply(57, p, map);
        }
        case 25: return ArmDisarm(p);
        case 27:
            // The map replaces the bypass of all zones; one beyond the data counts as off.
            for (int zone = 0; zone < kZones; ++zone) {
                std::uint8_t& status = m_zones[static_cast<std::size_t>(zone)];
                const bool on = static_cast<std::size_t>(zone / 8) < data.size() && (data[static_cast<std::size_t>(zone / 8)] >> (zone % 8) & 1);
                status = static_cast<std::uint8_t>(on ? status | 1u << kBypassBit : status & ~(1u << kBypassBit));
            }
            return Reply(27, p, {});
        case 50: {
            // The log's pointer, index then count, low bytes first, as LogReply reads them.
            if (p[0] == 31 && p[1] == 0xFC)
                return Reply(50, p, {static_cast<std::uint8_t>(m_nLogIndex & 0xFF), static_cast<std::uint8_t>(m_nLogIndex >> 8),
                                     static_cast<std::uint8_t>(m_nLogCount & 0xFF), static_cast<std::uint8_t>(m_nLogCount >> 8)});
            const int offset = p[0] * 256 + p[1];
            std::vector<std::uint8_t> block(kBlockBytes, 0);
            for (int i = 0; i < kBlockBytes && offset + i < kLogBytes; ++i) block[static_cast<std::size_t>(i)] = m_log[static_cast<std::size_t>(offset + i)];
            // The zero in p[2] tells LogReply that the block has no run to fill in.
            return Reply(50, {p[0], p[1], 0, 0}, block);
        }
        default: return Reply(cmd, p, {});
    }
}

}  // namespace qmtest
