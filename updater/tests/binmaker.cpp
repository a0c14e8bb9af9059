/*
 * Builds the file as one byte string in call order: the constructor puts down signature, start and
 * length, and the chained calls then append to the end or cut it.
 */
#include "updater/tests/binmaker.h"

BinMaker::BinMaker(std::uint32_t imageStart, std::uint32_t imageLength, const std::string& signature)
    : m_bytes(signature) {
    Word(imageStart);
    Word(imageLength);
}

void BinMaker::Word(std::uint32_t value) {
    // The shifts put the low byte first on any host: 0x1000 becomes 00 10 00 00.
    for (int i = 0; i < 4; ++i) m_bytes += static_cast<char>(value >> (8 * i));
}

std::uint32_t BinMaker::Checksum(const std::string& data) {
    std::uint32_t sum = 0;
    // Without the cast, a signed char of 0xFF would take 1 off the sum instead of adding 255.
    for (char c : data) sum += static_cast<std::uint8_t>(c);
    return sum;
}

BinMaker& BinMaker::Record(std::uint32_t address, const std::string& data, std::optional<std::uint32_t> checksum) {
    RecordHeader(address, static_cast<std::uint32_t>(data.size()), checksum.value_or(Checksum(data)));
    m_bytes += data;
    return *this;
}

BinMaker& BinMaker::RecordHeader(std::uint32_t address, std::uint32_t length, std::uint32_t checksum) {
    Word(address);
    Word(length);
    Word(checksum);
    return *this;
}

BinMaker& BinMaker::End() { return RecordHeader(0, 0, 0); }

BinMaker& BinMaker::CutBy(std::size_t bytes) {
    m_bytes.resize(m_bytes.size() - bytes);
    return *this;
}
