#pragma once
#include <string>

// A packet as the ELK M1 panel sends it: length, code, data, "00", checksum, CR LF.
inline std::string ELKPacket(const std::string& code, const std::string& data) {
    static const char* kHex = "0123456789ABCDEF";
    const std::size_t length = code.size() + data.size() + 4;
    std::string text = std::string(1, kHex[length >> 4 & 15]) + kHex[length & 15] + code + data + "00";
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    const unsigned check = (256 - (sum & 0xff)) & 0xff;
    return text + kHex[check >> 4] + kHex[check & 15] + "\r\n";
}
