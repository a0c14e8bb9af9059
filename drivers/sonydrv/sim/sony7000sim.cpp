/*
 * Receive collects bytes, splits off whole packets, records them and hands each to Answer, which
 * drops what isn't meant for this changer. For the rest, Answer notes the asked category in
 * m_answering while Reply runs, and the packet builders pick it up through Category. Reply works
 * on the shared device state: selecting a disc sets currentDisc, and the later queries for type,
 * chapters, text and identifiers are answered from that disc. Builders that take a disc number
 * expect 1 to 400, since they index slots without a check.
 */
#include "drivers/sonydrv/sim/sony7000sim.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr char kAck = '\xFD';
constexpr int kSlotsPerBlock = 80;
constexpr std::size_t kIdentifierBlock = 63;
constexpr std::size_t kTextBytes = 48;

// Over a whole received packet from byte 1 on, checksum included, the result is 0 when the packet
// is intact. Packet uses the same sum, negated, to make the checksum.
std::uint8_t Sum(const std::string& bytes, std::size_t from) {
    std::uint8_t sum = 0;
    for (std::size_t i = from; i < bytes.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(bytes[i]));
    return sum;
}

}  // namespace

std::uint8_t Sony7000Simulator::Category() const {
    // Zero means that no packet is being answered, which works as a marker because Answer accepts
    // just 80 to 82. Unasked packets fall through to the device number, where anything but 2 or 3
    // gives 80.
    if (m_answering) return m_answering;
    return device == 2 ? 0x81 : device == 3 ? 0x82 : 0x80;
}

std::vector<std::uint8_t> Sony7000Simulator::DiscBCD(int disc) {
    const int d[4] = {disc / 1000 % 10, disc / 100 % 10, disc / 10 % 10, disc % 10};
    return {static_cast<std::uint8_t>(d[0] << 4 | d[1]), static_cast<std::uint8_t>(d[2] << 4 | d[3])};
}

std::string Sony7000Simulator::Packet(std::uint8_t code, const std::vector<std::uint8_t>& parameters) const {
    std::string packet = {'\x02', static_cast<char>(parameters.size() + 2), static_cast<char>(Category()), static_cast<char>(code)};
    packet.append(parameters.begin(), parameters.end());
    packet.push_back(static_cast<char>(-Sum(packet, 1)));
    return packet;
}

// Takes the state from the caller instead of looking at power, so ReloadPackets can report states
// that playStatus doesn't hold. The caller decides what a powered-off changer says.
std::string Sony7000Simulator::StatusPacket(std::uint8_t state) const {
    std::vector<std::uint8_t> p = DiscBCD(currentDisc);
    p.insert(p.end(), {0x01, 0x00, 0x01, 0x00, state, 0x00});
    return Packet(0x82, p);
}

std::string Sony7000Simulator::PresencePacket(int block) const {
    std::vector<std::uint8_t> p(11, 0);
    p[0] = static_cast<std::uint8_t>(block);
    // Here the first slot of each eight takes the highest bit. Disc 90 has slot index 89, so in
    // block 1 it is k = 9 and sets bit 40 of p[2].
    for (int k = 0; k < kSlotsPerBlock; ++k)
        if (slots[static_cast<std::size_t>(block * kSlotsPerBlock + k)].loaded)
            p[static_cast<std::size_t>(1 + k / 8)] |= static_cast<std::uint8_t>(0x80 >> (k % 8));
    return Packet(0x8C, p);
}

std::string Sony7000Simulator::TextPacket(int disc, int kind) const {
    const Slot& slot = slots[static_cast<std::size_t>(disc - 1)];
    // Any kind other than 0 selects the genre, and the kind itself is echoed in the packet.
    const std::string& text = kind == 0 ? slot.title : slot.genre;
    std::vector<std::uint8_t> p = DiscBCD(disc);
    p.insert(p.end(), {static_cast<std::uint8_t>(text.empty() ? 0 : 1), 0x00, 0x00, static_cast<std::uint8_t>(kind), 0x00});
    p.resize(7 + kTextBytes, 0);
    // Seven header bytes come before the text. At most 47 bytes are copied, so the last of the 48
    // stays zero and ends the text.
    std::copy_n(text.begin(), std::min(text.size(), kTextBytes - 1), p.begin() + 7);
    return Packet(0x8D, p);
}

// Splits one identifier into packets that each repeat its total size and carry their own block
// number, both high byte first. An identifier of 100 bytes gives block 0 with 63 bytes and block 1
// with 37 bytes and 26 of padding.
std::vector<std::string> Sony7000Simulator::IdentifierPackets(int disc, int kind) const {
    const Slot& slot = slots[static_cast<std::size_t>(disc - 1)];
    const std::vector<std::uint8_t> id = kind == 1 ? std::vector<std::uint8_t>(slot.id1.begin(), slot.id1.end()) : slot.id2;
    // Blocks are padded with FF, which looks the same as an FF inside the identifier. The closing
    // byte CC says that the identifier itself holds one, in whichever block it lies.
    const bool hasFF = std::find(id.begin(), id.end(), 0xFF) != id.end();
    std::vector<std::string> out;
    // The test for block 0 lets an empty identifier still produce one packet, with size 0 and
    // nothing but padding.
    for (std::size_t at = 0, block = 0; at < id.size() || block == 0; at += kIdentifierBlock, ++block) {
        std::vector<std::uint8_t> p = DiscBCD(disc);
        const auto size = static_cast<std::uint32_t>(id.size());
        p.insert(p.end(), {static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                           static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size),
                           static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block)});
        const std::size_t n = std::min(kIdentifierBlock, id.size() - std::min(at, id.size()));
        p.insert(p.end(), id.begin() + static_cast<long>(at), id.begin() + static_cast<long>(at + n));
        p.resize(9 + kIdentifierBlock, 0xFF);
        p.push_back(hasFF ? 0xCC : 0x00);
        out.push_back(Packet(0x8E, p));
    }
    return out;
}

std::vector<std::string> Sony7000Simulator::ChapterPackets(int disc) const {
    std::vector<std::string> out;
    const auto& titles = slots[static_cast<std::size_t>(disc - 1)].titles;
    for (std::size_t t = 0; t < titles.size(); ++t) {
        std::vector<std::uint8_t> p = DiscBCD(disc);
        const int title = static_cast<int>(t) + 1;
        p.push_back(static_cast<std::uint8_t>((title / 10) << 4 | (title % 10)));
        for (int chapter : titles[t])
            for (int divisor : {1000000, 10000, 100, 1}) {
                const int two = chapter / divisor % 100;
                p.push_back(static_cast<std::uint8_t>((two / 10) << 4 | (two % 10)));
            }
        p.push_back(t + 1 == titles.size() ? 0xFF : 0x00);
        out.push_back(Packet(0x8B, p));
    }
    return out;
}

// The order matters to a listener: loading must be reported before done.
std::string Sony7000Simulator::ReloadPackets() const { return StatusPacket(0x30) + StatusPacket(0x20); }

int Sony7000Simulator::Count(std::uint8_t code) const {
    return static_cast<int>(std::count_if(packets.begin(), packets.end(),
                                          [code](const std::string& packet) { return static_cast<std::uint8_t>(packet[3]) == code; }));
}

std::string Sony7000Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (m_pending[0] != '\x02') {
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < 2) break;
        const std::size_t length = static_cast<std::uint8_t>(m_pending[1]) + 3u;
        if (m_pending.size() < length) break;
        const std::string packet = m_pending.substr(0, length);
        m_pending.erase(0, length);
        // Recorded before Answer judges it, so Count includes damaged packets, those of other
        // categories and those taken while silent.
        packets.push_back(packet);
        out += Answer(packet);
    }
    return out;
}

std::string Sony7000Simulator::Answer(const std::string& packet) {
    const auto category = static_cast<std::uint8_t>(packet[2]);
    // Packets of another category, or damaged ones, are not this changer's.
    if (silent || packet.size() < 5 || category < 0x80 || category > 0x82 || Sum(packet, 1) != 0) return {};
    const auto* p = reinterpret_cast<const std::uint8_t*>(packet.data()) + 4;
    // Must be set before Reply builds any packet and cleared afterwards, or later unasked packets
    // would carry the category of this query.
    m_answering = category;
    std::string out = std::string(1, kAck) + Reply(static_cast<std::uint8_t>(packet[3]), p, static_cast<int>(packet.size()) - 5);
    m_answering = 0;
    return out;
}

std::string Sony7000Simulator::Reply(std::uint8_t code, const std::uint8_t* p, int n) {
    // Queries about a disc need a valid and loaded current disc; otherwise they get the bare FD.
    // The disc number in their parameters is not read.
    const bool current = currentDisc >= 1 && currentDisc <= kSlots && slots[static_cast<std::size_t>(currentDisc - 1)].loaded;
    std::string out;
    switch (code) {
        case 0x60: power = n >= 1 && p[0] == 1; return {};
        // Only this query reports 00 for a changer that is off. The transport keys below report
        // playStatus whatever the power is.
        case 0x82: return StatusPacket(power ? playStatus : std::uint8_t{0x00});
        case 0x8C:
            for (int block = 0; block < kSlots / kSlotsPerBlock; ++block) out += PresencePacket(block);
            return out;
        case 0x8A:
            return current ? Packet(0x8A, {DiscBCD(currentDisc)[0], DiscBCD(currentDisc)[1],
                                           static_cast<std::uint8_t>(slots[static_cast<std::size_t>(currentDisc - 1)].type)})
                           : "";
        case 0x8B:
            if (current)
                for (const std::string& packet : ChapterPackets(currentDisc)) out += packet;
            return out;
        // The first two parameter bytes are passed over and the third is the kind, hence the need
        // for three.
        case 0x8D: return current && n >= 3 ? TextPacket(currentDisc, p[2]) : "";
        case 0x8E:
            if (current && n >= 3)
                for (const std::string& packet : IdentifierPackets(currentDisc, p[2])) out += packet;
            return out;
        case 0x12: playStatus = 0x11; return StatusPacket(playStatus);
        case 0x13: playStatus = 0x12; return StatusPacket(playStatus);
        case 0x14: playStatus = 0x10; return StatusPacket(playStatus);
        case 0x4A: {
            if (n < 2) return {};
            // The upper digit of the first byte is masked off, so 02 05 and 12 05 both select disc
            // 205.
            const int disc = (p[0] & 15) * 100 + (p[1] >> 4) * 10 + (p[1] & 15);
            // The range is tested first because it guards the slot index. An empty slot leaves the
            // current disc and the play state as they were.
            if (disc < 1 || disc > kSlots || !slots[static_cast<std::size_t>(disc - 1)].loaded) return {};
            currentDisc = disc;
            playStatus = 0x11;
            return TextPacket(disc, 0) + StatusPacket(playStatus);
        }
        default: return {};
    }
}

}  // namespace qmtest
