/*
 * Plays the projector's end of the connection: bytes go in through Receive, which cuts whole
 * frames out of m_pending, logs each in requests and returns the replies joined together. Answer
 * picks the reply from the public state fields and, for some sets, changes them, so a later get
 * shows the effect of an earlier set. Response builds the frames for both success and error.
 */
#include "drivers/sonydrv/sim/sonyvw100netsim.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::uint8_t kSet = 0x00;
constexpr std::uint8_t kGet = 0x01;
constexpr std::uint8_t kSuccess = 0x01;
constexpr std::uint8_t kError = 0x00;
// Error codes: an unknown item, and a community the projector does not take.
const std::string kUnknownItem = {'\x01', '\x01'};
const std::string kBadCommunity = {'\x01', '\x02'};

// The cast matters where char is signed: a length or item byte of 0x80 or more would otherwise
// come out negative.
std::uint8_t Byte(const std::string& s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

bool IsSettable(std::uint16_t item) {
    return item == 0x0010 || item == 0x0011 || item == 0x001B || item == 0x001E || item == 0x0020 ||
           (item >= 0x1700 && item <= 0x17FF) || (item >= 0x1900 && item <= 0x19FF);
}

}  // namespace

// The item goes high byte first. A get of item 0x0102 with power 3 gives 02 0A, the community, 01,
// 01 02, 02, 00 03. The length is one byte, so data must not exceed 255 bytes.
std::string SonyVW100NetSimulator::Response(const std::string& community, std::uint8_t result, std::uint16_t item,
                                            const std::string& data) {
    std::string frame = {'\x02', '\x0A'};
    frame += community;
    frame += {static_cast<char>(result), static_cast<char>(item >> 8), static_cast<char>(item & 0xFF),
              static_cast<char>(data.size())};
    return frame + data;
}

// Counts refused and unanswered requests too, since Receive logs a frame before it is judged.
int SonyVW100NetSimulator::Count(std::uint8_t kind, std::uint16_t item) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [&](const Request& r) { return r.kind == kind && r.item == item; }));
}

std::string SonyVW100NetSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (true) {
        const std::size_t start = m_pending.find("\x02\x0A");
        if (start == std::string::npos) {
            // A last byte of 02 may be the first half of a frame start whose 0A comes with the
            // next call, so it is kept.
            if (m_pending.empty() || m_pending.back() != '\x02') m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < 10) break;
        // Ten bytes come before the data: start (2), community (4), kind (1), item (2) and length
        // (1). A length byte of 2 makes a frame of 12.
        const std::size_t length = 10 + Byte(m_pending, 9);
        if (m_pending.size() < length) break;
        Request request{m_pending.substr(2, 4), Byte(m_pending, 6),
                        static_cast<std::uint16_t>(Byte(m_pending, 7) << 8 | Byte(m_pending, 8)),
                        std::vector<std::uint8_t>(m_pending.begin() + 10, m_pending.begin() + static_cast<std::ptrdiff_t>(length))};
        m_pending.erase(0, length);
        requests.push_back(request);
        if (answering) out += Answer(request);
    }
    return out;
}

std::string SonyVW100NetSimulator::Answer(const Request& request) {
    const std::uint16_t item = request.item;
    // The reply carries the projector's own community, not the one that was sent.
    if (request.community != community) return Response(community, kError, item, kBadCommunity);
    if (request.kind == kGet) {
        auto value = [&](int v) { return std::string{'\x00', static_cast<char>(v)}; };
        switch (item) {
            case 0x0001: return Response(community, kSuccess, item, value(input));
            case 0x0002: return Response(community, kSuccess, item, value(pictureMode));
            case 0x0102: return Response(community, kSuccess, item, value(power));
            case 0x8001: return Response(community, kSuccess, item, modelName);
            default: return Response(community, kError, item, kUnknownItem);
        }
    }
    // A request that is neither get nor set ends here as well, with the unknown-item error.
    if (request.kind != kSet || !IsSettable(item)) return Response(community, kError, item, kUnknownItem);
    if (item == 0x172E) power = 3;
    if (item == 0x172F) power = 0;
    // Item 0x1953 gives picture mode 2.
    if (item >= 0x1951 && item <= 0x1956) pictureMode = item - 0x1951;
    // The place in this table is the value a get of item 0x0001 returns: 0x172C sets input 3.
    static const std::uint16_t inputs[] = {0x172A, 0x175F, 0x172B, 0x172C, 0x176F, 0x1770};
    for (int i = 0; i < 6; ++i)
        if (item == inputs[i]) input = i;
    // Settable items without an effect above are still acknowledged.
    return Response(community, kSuccess, item, "");
}

}  // namespace qmtest
