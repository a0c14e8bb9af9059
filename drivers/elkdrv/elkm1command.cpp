/*
 * Builds and checks the panel's text packets. The receiving constructor and Packet share Checksum
 * and the same length rule, so a change to the format must be made in both.
 */
#include "drivers/elkdrv/elkm1command.h"

#include <cstdio>

namespace {

// The outer mask turns 256 into 0 when the sum is a multiple of 256. For "06as00" the sum is 410,
// its low byte 154, and the result 102, sent as "66".
int Checksum(std::string_view text) {
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return static_cast<int>((256 - (sum & 0xff)) & 0xff);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two hexadecimal digits, or -1.
int HexByte(const char* two) {
    const int high = HexDigit(two[0]), low = HexDigit(two[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

CELKM1Command::CELKM1Command(std::string_view code) : m_code(code.substr(0, 2)) {}

CELKM1Command::CELKM1Command(const char* text, int length) : m_bValid(0) {
    if (!text || length < 2) return;
    const int m = HexByte(text);
    // This also rejects the -1 of bad digits. The length m is the data plus 6, and the checksum
    // starts at offset m: in "06as0066" m is 6 and the data is empty.
    if (m <= 5 || length - 2 < m) return;
    if (HexByte(text + m) != Checksum(std::string_view(text, static_cast<std::size_t>(m)))) return;
    m_bValid = 1;
    m_code.assign(text + 2, 2);
    m_data.assign(text + 4, static_cast<std::size_t>(m - 6));
}

bool CELKM1Command::CarriesCode() const {
    return m_code == "zb" || (m_code.size() == 2 && m_code[0] == 'a' && m_code[1] >= '0' && m_code[1] <= '6');
}

std::string CELKM1Command::Packet() const {
    // Longer data is cut here, since 249 plus 6 is 255, the most that two digits can hold.
    const std::string data = m_data.substr(0, kMaxData);
    char head[8];
    std::snprintf(head, sizeof head, "%02X", static_cast<unsigned>(data.size() + 6));
    std::string packet = head + m_code + data + "00";
    char sum[4];
    std::snprintf(sum, sizeof sum, "%02X", static_cast<unsigned>(Checksum(packet)));
    return packet + sum + "\r\n";
}
