#include "drivers/panacamdrv/setuppacket.h"

#include <algorithm>
#include <cstring>

namespace panasetup {
namespace {

constexpr std::uint8_t kFixed[] = {0x20, 0x11, 0x1E, 0x11, 0x23, 0x1F, 0x1E, 0x19, 0x13, 0x00};
constexpr std::uint16_t kSearchTags[] = {0xFFF0, 25,  32,  33,  34,  35,  37,  96,  97,  128, 129, 130, 131, 160,
                                         161,    162, 163, 164, 166, 167, 168, 169, 170, 173, 176, 179, 180};

void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

int Get16(const std::uint8_t* at) { return (at[0] << 8) | at[1]; }

}  // namespace

std::uint16_t Checksum(const std::uint8_t* bytes, int n) {
    unsigned sum = 1;
    for (int i = 0; i < n; ++i) sum += bytes[i];
    return static_cast<std::uint16_t>(sum);
}

std::vector<std::uint8_t> Build(const Header& header, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes(kHeaderBytes + payload.size() + kTrailerBytes, 0);
    Put16(&bytes[0], 1);
    Put16(&bytes[2], static_cast<std::uint16_t>(payload.size()));
    Put16(&bytes[4], header.command);
    std::copy(header.camera.begin(), header.camera.end(), bytes.begin() + 6);
    std::copy(header.controller.begin(), header.controller.end(), bytes.begin() + 12);
    // The controller's address goes last octet first.
    std::uint8_t octets[4];
    std::memcpy(octets, &header.controllerAddress, 4);
    for (int i = 0; i < 4; ++i) bytes[18 + i] = octets[3 - i];
    Put16(&bytes[22], header.step);
    std::copy(std::begin(kFixed), std::end(kFixed), bytes.begin() + 24);
    std::copy(payload.begin(), payload.end(), bytes.begin() + kHeaderBytes);
    const std::size_t end = kHeaderBytes + payload.size();
    bytes[end] = 0xFF;
    bytes[end + 1] = 0xFF;
    Put16(&bytes[end + 2], Checksum(bytes.data(), static_cast<int>(end + 2)));
    return bytes;
}

void AddEntry(std::vector<std::uint8_t>& payload, std::uint16_t tag, const std::vector<std::uint8_t>& value) {
    std::uint8_t head[4];
    Put16(head, tag);
    Put16(head + 2, static_cast<std::uint16_t>(value.size()));
    payload.insert(payload.end(), head, head + 4);
    payload.insert(payload.end(), value.begin(), value.end());
}

std::vector<std::uint8_t> SearchPayload() {
    std::vector<std::uint8_t> payload;
    for (std::uint16_t tag : kSearchTags) {
        payload.push_back(static_cast<std::uint8_t>(tag >> 8));
        payload.push_back(static_cast<std::uint8_t>(tag));
    }
    return payload;
}

std::optional<CPacket> CPacket::Read(const std::uint8_t* bytes, int n) {
    if (!bytes || n < kHeaderBytes + kTrailerBytes || n > kMaxDatagram) return std::nullopt;
    if (Get16(bytes + n - 2) != Checksum(bytes, n - 2)) return std::nullopt;
    return CPacket(std::vector<std::uint8_t>(bytes, bytes + n));
}

std::uint16_t CPacket::Command() const { return static_cast<std::uint16_t>(Get16(&m_bytes[4])); }

MAC CPacket::Camera() const {
    MAC mac;
    std::copy(m_bytes.begin() + 6, m_bytes.begin() + 12, mac.begin());
    return mac;
}

std::optional<std::pair<const std::uint8_t*, int>> CPacket::Find(std::uint16_t tag) const {
    const int payload = PayloadBytes();
    const std::uint8_t* entries = m_bytes.data() + kHeaderBytes;
    for (int at = 0; at < payload;) {
        // An entry's head or value running past the payload spoils the answer.
        if (at + 4 > payload) return std::nullopt;
        const int length = Get16(entries + at + 2);
        if (at + 4 + length > payload) return std::nullopt;
        if (Get16(entries + at) == tag) return std::make_pair(entries + at + 4, length);
        at += 4 + length;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> CPacket::Value(std::uint16_t tag, int size) const {
    const auto entry = Find(tag);
    if (!entry || entry->second != size) return std::nullopt;
    return std::vector<std::uint8_t>(entry->first, entry->first + size);
}

std::optional<std::string> CPacket::Text(std::uint16_t tag) const {
    const auto entry = Find(tag);
    if (!entry || entry->second >= kMaxText) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(entry->first);
    return std::string(text, std::find(text, text + entry->second, '\0'));
}

}  // namespace panasetup
