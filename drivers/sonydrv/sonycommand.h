#pragma once
#include <cstdint>

// One queued packet of the Sony changers: 02, n, category, code, parameters, checksum, where n
// counts the bytes from the category up to the checksum and the checksum makes bytes 1 to n + 2
// sum to 0. It is written again until the changer answers, so it counts its tries.
struct CSonyCommand {
    static constexpr int kMaxBytes = 128;
    static constexpr std::uint8_t kCategory = 0xD0;
    static constexpr std::uint8_t kStart = 0x02;

    // 02 02 D0 code checksum.
    explicit CSonyCommand(std::uint8_t code);
    // 02 03 category code parameter checksum.
    CSonyCommand(std::uint8_t category, std::uint8_t code, std::uint8_t parameter);
    // Prepared bytes, copied unchanged but for the checksum placed after them.
    CSonyCommand(const std::uint8_t* bytes, int length);

    std::uint8_t m_bytes[kMaxBytes] = {};
    int m_nLength = 0;
    int m_nRetries = 0;

private:
    void PlaceChecksum();
};
