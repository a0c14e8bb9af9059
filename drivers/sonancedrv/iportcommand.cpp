/*
 * Turns commands into the dock's byte frames and received bytes back into commands. A frame is a
 * start byte, the kind, a two-byte length with the high byte first, three code bytes, the data and
 * a checksum; the third code byte is the command number. For sending, a record is built from its
 * number, given data at most once and serialized by Frame. For receiving, the byte constructor
 * checks the whole frame before it fills in codes and data, which Int and Text then read within
 * bounds.
 */
#include "drivers/sonancedrv/iportcommand.h"

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/utf8toascii.h"

CIPortCommand::CIPortCommand(int command, int waitFlag)
    : waitFlag(waitFlag), valid(1), code0(kCode0), code1(kCode1), code2(static_cast<std::uint8_t>(command)) {}

CIPortCommand::CIPortCommand(const std::uint8_t* bytes, int n) {
    if (n < kOverhead) return;
    const int length = bytes[2] << 8 | bytes[3];
    kind = bytes[1];
    // The length counts the three code bytes and the data; the other 5 are start, kind, length and
    // checksum. Four data bytes give length 7 and n 12. A length of at least 3 keeps the code
    // bytes and the data range below inside the buffer.
    valid = bytes[0] == kStart && (kind == kIPod || kind == kDock) && length >= 3 && length + 5 == n &&
            Checksum(bytes + 1, n - 2) == bytes[n - 1];
    if (!valid) return;
    code0 = bytes[4];
    code1 = bytes[5];
    code2 = bytes[6];
    data.assign(bytes + 7, bytes + n - 1);
    m_bDataSet = true;
}

void CIPortCommand::SetData(const std::uint8_t* bytes, int n) {
    // Data is set once: a second call asserts and keeps the first data. A call with null or no
    // bytes counts too, as does a parsed frame.
    if (m_bDataSet) {
        AssertWrap("iport", __LINE__);
        return;
    }
    m_bDataSet = true;
    if (bytes && n > 0) data.assign(bytes, bytes + n);
}

void CIPortCommand::SetData(std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    SetData(bytes, 4);
}

std::uint8_t CIPortCommand::Checksum(const std::uint8_t* fromKind, int n) {
    std::uint8_t sum = 0;
    for (int i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + fromKind[i]);
    // Makes the covered bytes and the checksum add up to 0 modulo 256: a sum of 0xFE gives 0x02.
    return static_cast<std::uint8_t>(0x100 - sum);
}

std::vector<std::uint8_t> CIPortCommand::Frame() const {
    const int length = DataLength() + 3;
    std::vector<std::uint8_t> frame = {kStart, kind, static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length), code0, code1, code2};
    frame.insert(frame.end(), data.begin(), data.end());
    // Leaves out the start byte, matching the range the byte constructor checks.
    frame.push_back(Checksum(frame.data() + 1, static_cast<int>(frame.size()) - 1));
    return frame;
}

std::optional<std::uint32_t> CIPortCommand::Int(int offset) const {
    // All four bytes must be there: with 6 data bytes, offsets 0 to 2 work.
    if (offset < 0 || offset + 4 > DataLength()) return std::nullopt;
    const std::uint8_t* p = data.data() + offset;
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Reads up to a zero byte or the end of the data, so the text needs no terminator. An offset
// outside the data gives an empty text.
std::string CIPortCommand::Text(int offset) const {
    if (offset < 0 || offset >= DataLength()) return {};
    const auto begin = data.begin() + offset;
    auto end = begin;
    while (end != data.end() && *end != 0) ++end;
    return UTF8toASCII(std::string(begin, end));
}
