/*
 * Bytes sent to the simulated changer gather in Receive, which cuts them into whole packets,
 * records each one and passes it to Answer. Answer checks the mode and the checksum, and Reply
 * then reads or changes the device state and joins the packets that the builders make from it. The
 * result leaves Receive at once or, in late mode, waits in m_late until Due is called after its
 * time. Disc numbers count from 1, so disc n lies in slots[n - 1].
 */
#include "drivers/sonydrv/sim/sony400sim.h"

#include <algorithm>
#include <chrono>

namespace qmtest {

namespace {

constexpr char kAck = '\xFD';
constexpr char kNack = '\xFE';
constexpr int kSlotsPerBlock = 80;

// Uses the steady clock, so a change of the system time can't shorten or stretch a late answer.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Undoes DiscBCD: bytes 03 99 give 300 + 90 + 9 = 399. The result can lie outside the slots, so
// Reply checks its range before using it as an index.
int FromBCD(std::uint8_t high, std::uint8_t low) {
    return (high >> 4) * 1000 + (high & 15) * 100 + (low >> 4) * 10 + (low & 15);
}

// An eight-digit value in four BCD bytes, high byte first.
void PutBCD32(std::vector<std::uint8_t>& out, int value) {
    // The divisors are 1000000, 10000, 100 and 1, so 12345678 goes out as 12 34 56 78. Digits
    // above the eighth are dropped by the % 100.
    for (int pair = 3; pair >= 0; --pair) {
        int divisor = 1;
        for (int i = 0; i < pair; ++i) divisor *= 100;
        const int two = value / divisor % 100;
        out.push_back(static_cast<std::uint8_t>((two / 10) << 4 | (two % 10)));
    }
}

}  // namespace

std::vector<std::uint8_t> Sony400Simulator::DiscBCD(int disc) {
    const int d[4] = {disc / 1000 % 10, disc / 100 % 10, disc / 10 % 10, disc % 10};
    return {static_cast<std::uint8_t>(d[0] << 4 | d[1]), static_cast<std::uint8_t>(d[2] << 4 | d[3])};
}

std::string Sony400Simulator::Packet(std::uint8_t code, const std::vector<std::uint8_t>& parameters) {
    // The length byte counts D0 and the code as well as the parameters, which leaves room for at
    // most 253 parameters.
    std::string packet = {'\x02', static_cast<char>(parameters.size() + 2), '\xD0', static_cast<char>(code)};
    packet.append(parameters.begin(), parameters.end());
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < packet.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(packet[i]));
    // The negated sum makes all bytes after the 02 add up to 0 modulo 256, which is what Answer
    // tests. Code 82 without parameters becomes 02 02 D0 82 AC.
    packet.push_back(static_cast<char>(-sum));
    return packet;
}

std::string Sony400Simulator::StatusPacket() const {
    std::vector<std::uint8_t> p = DiscBCD(currentDisc);
    // While the power is off the state byte is 00, but playStatus keeps its value and shows again
    // after power on.
    p.insert(p.end(), {0x01, 0x00, 0x01, 0x00, power ? playStatus : std::uint8_t{0x00}, 0x00});
    return Packet(0x82, p);
}

std::string Sony400Simulator::PresencePacket(int block) const {
    std::vector<std::uint8_t> p(11, 0);
    p[0] = static_cast<std::uint8_t>(block);
    // The first slot of each eight takes the lowest bit. Disc 90 has slot index 89, so in block 1
    // it is i = 9 and sets bit 02 of p[2].
    for (int i = 0; i < kSlotsPerBlock; ++i)
        if (slots[static_cast<std::size_t>(block * kSlotsPerBlock + i)].loaded)
            p[static_cast<std::size_t>(1 + i / 8)] |= static_cast<std::uint8_t>(1 << (i % 8));
    return Packet(0x8C, p);
}

std::string Sony400Simulator::TextPacket(int disc) const {
    std::vector<std::uint8_t> p = DiscBCD(disc);
    p.resize(8 + 48, 0);
    const std::string& name = slots[static_cast<std::size_t>(disc - 1)].name;
    // Copies at most 47 of the 48 text bytes, so a longer name is cut and a zero byte still ends
    // it.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 47), p.begin() + 8);
    return Packet(0x90, p);
}

// Makes one packet per title and marks the last with FF, so a reader knows when the list is
// complete. A disc without titles gives no packet, and the query then gets the bare FD.
std::vector<std::string> Sony400Simulator::ChapterPackets(int disc) const {
    std::vector<std::string> out;
    const auto& titles = slots[static_cast<std::size_t>(disc - 1)].titles;
    for (std::size_t t = 0; t < titles.size(); ++t) {
        std::vector<std::uint8_t> p = DiscBCD(disc);
        const int title = static_cast<int>(t) + 1;
        p.push_back(static_cast<std::uint8_t>((title / 10) << 4 | (title % 10)));
        for (int chapter : titles[t]) PutBCD32(p, chapter);
        p.push_back(t + 1 == titles.size() ? 0xFF : 0x00);
        out.push_back(Packet(0x8B, p));
    }
    return out;
}

std::vector<std::uint8_t> Sony400Simulator::Codes() const {
    std::vector<std::uint8_t> codes;
    for (const std::string& packet : packets) codes.push_back(static_cast<std::uint8_t>(packet[3]));
    return codes;
}

int Sony400Simulator::Count(std::uint8_t code) const {
    const std::vector<std::uint8_t> codes = Codes();
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

std::string Sony400Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (m_pending[0] != '\x02') {
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < 2) break;
        // Adds the 02, the length byte itself and the checksum, none of which the length counts. A
        // packet that is still incomplete stays in m_pending for the next call.
        const std::size_t length = static_cast<std::uint8_t>(m_pending[1]) + 3u;
        if (m_pending.size() < length) break;
        const std::string packet = m_pending.substr(0, length);
        m_pending.erase(0, length);
        // Recorded before any check, so Codes and Count also see packets that are refused or left
        // unanswered.
        packets.push_back(packet);
        out += Answer(packet);
    }
    // A further answer joins those already waiting and moves the due time of them all.
    if (mode == Mode::kLate && !out.empty()) {
        m_late += out;
        m_lateDue = NowMs() + lateMs;
        return {};
    }
    return out;
}

std::string Sony400Simulator::Due() {
    if (m_late.empty() || NowMs() < m_lateDue) return {};
    return std::move(m_late);
}

std::string Sony400Simulator::Answer(const std::string& packet) {
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < packet.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(packet[i]));
    // Silence and refusal both return before Reply, so such packets leave the device state
    // unchanged.
    if (mode == Mode::kSilent) return {};
    if (sum != 0 || mode == Mode::kNack) return std::string(1, kNack);
    const auto* p = reinterpret_cast<const std::uint8_t*>(packet.data()) + 4;
    std::string out = std::string(1, kAck) + Reply(static_cast<std::uint8_t>(packet[3]), p, static_cast<int>(packet.size()) - 5);
    // Damages the final byte only, which is the checksum of the last packet in the reply. A bare
    // FD has no checksum and goes out as it is.
    if (mode == Mode::kBadChecksum && out.size() > 1) out.back() = static_cast<char>(out.back() ^ 0x5A);
    return out;
}

std::string Sony400Simulator::Reply(std::uint8_t code, const std::uint8_t* p, int n) {
    // A query without a disc number is about the current disc. The range check guards the slot
    // index in the cases below; an unknown disc yields an empty reply, so just the FD is sent.
    const int disc = n >= 2 ? FromBCD(p[0], p[1]) : currentDisc;
    const bool known = disc >= 1 && disc <= kSlots;
    switch (code) {
        case 0x60: power = n >= 1 && p[0] == 1; return {};
        case 0x82: return StatusPacket();
        case 0x8C: {
            std::string out;
            for (int block = 0; block < kSlots / kSlotsPerBlock; ++block) out += PresencePacket(block);
            return out;
        }
        case 0x8A:
            return known ? Packet(0x8A, {p[0], p[1], static_cast<std::uint8_t>(slots[static_cast<std::size_t>(disc - 1)].type)}) : "";
        case 0x8B: {
            std::string out;
            if (known)
                for (const std::string& packet : ChapterPackets(disc)) out += packet;
            return out;
        }
        case 0x90: return known ? TextPacket(disc) : "";
        case 0x12: playStatus = 0x11; return StatusPacket();
        case 0x13: playStatus = 0x12; return StatusPacket();
        case 0x14: playStatus = 0x10; return StatusPacket();
        // Needs a disc number from 1 to 400 but doesn't look at whether that slot is loaded.
        case 0x4A:
            if (!known) return {};
            currentDisc = disc;
            playStatus = 0x11;
            return StatusPacket();
        default: return {};
    }
}

}  // namespace qmtest
