/*
 * Simulates a keypad's flash as a sparse map from address to byte, in which a missing entry is
 * erased flash. Command and BlockWrite share the unlocked flag: an unlock sets it, and the next
 * well-formed erase, verify or block write uses it up, whether or not that succeeds. Each
 * successful operation logs its base address, so a caller can check what was done and in what
 * order within each log. An empty reply list means the keypad stays silent.
 */
#include "drivers/korbixdrv/sim/keypadflash.h"

#include <zlib.h>

namespace qmtest {

namespace {

constexpr std::uint8_t kReply = 6, kKeypadMessage = 8, kKeypads = 254, kMemoryDump = 8;
constexpr std::uint8_t kPrepare = 8, kErase = 0xC2, kVerify = 0xC1, kWrite = 0xE2, kReboot = 5;
constexpr std::uint8_t kDone = 1, kRefused = 2, kWritten = 3, kVerified = 4, kErased = 5, kFailed = 7;

// Reads n bytes, at most four, starting from the most significant at the end. Bytes 04 80 00 00
// give 0x8004. The caller must make sure that they exist.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int n) {
    std::uint32_t value = 0;
    for (int i = n - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

std::uint16_t KeypadFlash::Crc16(const std::uint8_t* bytes, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Each byte enters at the top of the register, and the loop below shifts it out bit by
        // bit. A single byte 01 becomes 0x0100, reaches 0x8000 after seven shifts, and the eighth
        // leaves 0x1021. Empty input gives 0.
        crc = static_cast<std::uint16_t>(crc ^ bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1);
    }
    return crc;
}

void KeypadFlash::SetVersion(const std::array<std::uint8_t, 4>& version) {
    for (std::uint32_t i = 0; i < 4; ++i) memory[kVersionAddress + i] = version[i];
}

std::uint8_t KeypadFlash::At(std::uint32_t address) const {
    const auto found = memory.find(address);
    return found == memory.end() ? 0xFF : found->second;
}

BusReply KeypadFlash::MemoryDump(std::uint8_t address, const std::vector<std::uint8_t>& token) const {
    BusReply reply{kKeypadMessage, {kKeypads, static_cast<std::uint8_t>(128 + address), 0, kMemoryDump}};
    // The address bytes are echoed as they came, so the token must hold at least eight bytes.
    // Addresses with no entry are dumped as 0xFF.
    reply.payload.insert(reply.payload.end(), token.begin() + 4, token.begin() + 8);
    reply.payload.push_back(5);
    const std::uint32_t at = Little(token, 4, 4);
    for (std::uint32_t i = 0; i < 4; ++i) reply.payload.push_back(At(at + i));
    return reply;
}

std::vector<BusReply> KeypadFlash::Command(std::uint8_t address, const std::vector<std::uint8_t>& p) {
    const auto answer = [&](std::uint8_t code) { return std::vector<BusReply>{{kReply, {address, code}}}; };
    if (p.size() < 2) return {};
    const std::uint8_t command = p[1];
    if (command == kUnlock) {
        // With busyUnlocks at 2, two unlocks are answered with 7 and the third succeeds.
        if (busyUnlocks > 0) {
            --busyUnlocks;
            return answer(kFailed);
        }
        unlocked = true;
        return answer(kDone);
    }
    if (command == kPrepare) return answer(kDone);
    if (command == kReboot) {
        ++reboots;
        unlocked = false;
        return {};
    }
    // Nine bytes are the destination, the command, four of address and three of length. Anything
    // shorter, or an unknown command, gets no answer and leaves the unlock in place.
    if ((command != kErase && command != kVerify) || p.size() < 9) return {};
    if (!unlocked) return answer(kRefused);
    unlocked = false;
    const std::uint32_t base = Little(p, 2, 4), length = Little(p, 6, 3);
    if (command == kErase) {
        // Removing the entries is enough, as At reads missing ones as 0xFF. A region that covers
        // kVersionAddress takes the version with it.
        for (std::uint32_t i = 0; i < length; ++i) memory.erase(base + i);
        erased.push_back(base);
        return answer(kErased);
    }
    std::vector<std::uint8_t> region(length);
    for (std::uint32_t i = 0; i < length; ++i) region[i] = At(base + i);
    // The length test comes first because length - 2 would wrap round for a shorter region. A
    // region 01 10 21 verifies, since the CRC of the single byte 01 is 0x1021.
    const bool good = length >= 2 && Crc16(region.data(), length - 2) == (region[length - 2] << 8 | region[length - 1]);
    if (good) verified.push_back(base);
    return answer(good ? kVerified : kFailed);
}

std::vector<BusReply> KeypadFlash::BlockWrite(std::uint8_t address, const std::vector<std::uint8_t>& lengthBytes,
                                              const std::vector<std::uint8_t>& data) {
    const auto answer = [&](std::uint8_t code) { return std::vector<BusReply>{{kReply, {address, code}}}; };
    // Seven header bytes and two of CRC make nine the least possible size. A refusal here doesn't
    // use up the unlock; the later ones do.
    if (!unlocked || data.size() < 9) return answer(kRefused);
    unlocked = false;
    // The CRC also covers the command byte and the length bytes, which arrive apart from the data,
    // so they are put back in front before it is computed.
    std::vector<std::uint8_t> checked{kWrite};
    checked.insert(checked.end(), lengthBytes.begin(), lengthBytes.end());
    checked.insert(checked.end(), data.begin(), data.end() - 2);
    if (Crc16(checked.data(), checked.size()) != (data[data.size() - 2] << 8 | data[data.size() - 1])) return answer(kRefused);
    const std::uint32_t base = Little(data, 0, 4), length = Little(data, 4, 3);
    // One byte more than announced lets a stream that is too long show itself, either as a zlib
    // error or as a size other than length.
    std::vector<std::uint8_t> region(length + 1);
    uLongf inflated = static_cast<uLongf>(region.size());
    if (uncompress(region.data(), &inflated, data.data() + 7, static_cast<uLong>(data.size() - 9)) != Z_OK || inflated != length)
        return answer(kRefused);
    // Flash changes only after the CRC and the inflated size have both passed, so a refused write
    // leaves the old contents whole.
    for (std::uint32_t i = 0; i < length; ++i) memory[base + i] = region[i];
    written.push_back(base);
    return answer(kWritten);
}

}  // namespace qmtest
