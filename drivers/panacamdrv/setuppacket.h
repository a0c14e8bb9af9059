#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The cameras' UDP set-up protocol: a 48-byte header, tagged entries, an end mark and a checksum,
// numbers big-endian. A search asks for a list of bare tags; an answer and an address set-up
// carry tag, length and value entries.
namespace panasetup {

using MAC = std::array<std::uint8_t, 6>;

constexpr int kHeaderBytes = 48;
constexpr int kTrailerBytes = 4;
constexpr int kMaxDatagram = 2048;
constexpr int kMaxText = 256;

enum Command : std::uint16_t { kSearch = 13, kAddressSetUp = 15, kAcknowledge = 17 };
enum Tag : std::uint16_t {
    kAddress = 32,
    kMask = 33,
    kGateway = 34,
    kNameServer = 35,
    kHttpPort = 37,
    kKind = 166,
    kSerial = 167,
    kModel = 168,
    kSetUpMode = 173,
};

// What the header holds besides its fixed bytes.
struct Header {
    std::uint16_t command = kSearch;
    MAC camera{};
    MAC controller{};
    std::uint32_t controllerAddress = 0;  // network order, as a SocketAddress holds it
    std::uint16_t step = 0;               // bytes 22-23: 0 search, 1 set-up, 2 acknowledgement
};

// A whole datagram: the header, the payload as given, the end mark and the checksum.
std::vector<std::uint8_t> Build(const Header& header, const std::vector<std::uint8_t>& payload);
// A payload entry, and the search's list of bare tags.
void AddEntry(std::vector<std::uint8_t>& payload, std::uint16_t tag, const std::vector<std::uint8_t>& value);
std::vector<std::uint8_t> SearchPayload();
// The sum of the bytes before the checksum, plus 1, modulo 65536.
std::uint16_t Checksum(const std::uint8_t* bytes, int n);

// A received datagram, checked: at least a header and trailer long, its checksum right.
class CPacket {
public:
    static std::optional<CPacket> Read(const std::uint8_t* bytes, int n);
    std::uint16_t Command() const;
    MAC Camera() const;
    // The value of the first entry with the tag when it has that size; none when it is missing,
    // has another size or an entry before it runs past the payload.
    std::optional<std::vector<std::uint8_t>> Value(std::uint16_t tag, int size) const;
    // The text of the first entry with the tag when it is shorter than 256 bytes, cut at its first
    // zero byte.
    std::optional<std::string> Text(std::uint16_t tag) const;

private:
    explicit CPacket(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    // The first entry with the tag: its value and length.
    std::optional<std::pair<const std::uint8_t*, int>> Find(std::uint16_t tag) const;
    int PayloadBytes() const { return static_cast<int>(m_bytes.size()) - kHeaderBytes - kTrailerBytes; }
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace panasetup
