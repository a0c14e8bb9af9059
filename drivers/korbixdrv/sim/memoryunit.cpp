/*
 * Simulates a bus unit's configuration memory, with switches that make it busy, refusing, failing
 * or silent. Command and LongWrite share the unlocked flag: each takes its value and clears it on
 * entry, so an unlock serves only the very next message. Both build their replies through Answer,
 * which applies the busy and refused settings. LongWrite keeps a copy of its image, and a later
 * verify compares the memory with it.
 */
#include "drivers/korbixdrv/sim/memoryunit.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::uint8_t kReply = 6;
constexpr std::uint8_t kPresence = 8, kDeviceReport = 2, kRead = 0xC0, kVerify = 0xC1, kWrite = 0xE1;
constexpr std::uint8_t kRefused = 2, kMemoryError = 6, kBusy = 7;
constexpr std::uint32_t kMemoryStart = 0x20000000;
constexpr int kBlock = 128, kHeader = 10, kLine = 16;

// Takes the four bytes from at onwards, least significant first; the caller has checked the size.
std::uint32_t Address(const std::vector<std::uint8_t>& p, std::size_t at) {
    std::uint32_t address = 0;
    for (int i = 3; i >= 0; --i) address = address << 8 | p[at + static_cast<std::size_t>(i)];
    return address;
}

}  // namespace

void MemoryUnit::Seal(std::array<std::uint8_t, kMemoryBytes>& bytes) {
    for (int line = 0; line < kMemoryBytes; line += kLine) {
        std::uint8_t sum = 0;
        for (int i = 0; i < kLine - 1; ++i) sum = static_cast<std::uint8_t>(sum + bytes[static_cast<std::size_t>(line + i)]);
        // The last byte is the negated sum of the other fifteen, modulo 256: a sum of 0x12 gives
        // 0xEE. A line of zeros stays as it is.
        bytes[static_cast<std::size_t>(line + kLine - 1)] = static_cast<std::uint8_t>(-sum);
    }
}

std::vector<BusReply> MemoryUnit::Answer(std::uint8_t destination, std::uint8_t command, std::vector<std::uint8_t> reply) {
    std::vector<BusReply> out;
    // The busy count isn't used up: each matching command gets the same number of busy replies
    // before its real one.
    if (command == busyCommand)
        for (int i = 0; i < busy; ++i) out.push_back({kReply, {destination, kBusy}});
    // Only the reply is replaced. Answer runs after the command has done its work, so changes of
    // state and counters stay.
    if (command == refusedCommand) reply = {destination, kRefused};
    out.push_back({kReply, std::move(reply)});
    return out;
}

std::vector<BusReply> MemoryUnit::Command(const std::vector<std::uint8_t>& p, std::uint8_t deviceCode) {
    if (p.size() < 2 || !answering) return {};
    const std::uint8_t d = p[0], command = p[1];
    // The old value is saved before the flag is cleared, because read and verify still have to
    // test it. Even a presence query between unlock and read therefore makes the read refused.
    const bool wasUnlocked = unlocked;
    unlocked = false;
    switch (command) {
        case kPresence:
            return Answer(d, command, {d, 1});
        case kDeviceReport:
            return Answer(d, command, {d, kDeviceReport, deviceCode});
        case kUnlock:
            unlocked = true;
            return Answer(d, command, {d, 1});
        case kRead: {
            if (p.size() != 10 || !wasUnlocked) return Answer(d, command, {d, kRefused});
            const std::uint32_t address = Address(p, 3);
            if (address < kMemoryStart || address + kBlock > kMemoryStart + kMemoryBytes || failedReads.count(address))
                return Answer(d, command, {d, kMemoryError});
            // The block is always 128 bytes, which is the 0x80 in the header; the length bytes of
            // the request aren't looked at.
            std::vector<std::uint8_t> reply{d, 0xE1, 1, p[3], p[4], p[5], p[6], 0x80, 0};
            const auto from = memory.begin() + (address - kMemoryStart);
            reply.insert(reply.end(), from, from + kBlock);
            ++reads;
            return Answer(d, command, reply);
        }
        case kVerify: {
            // Before the first long write there is nothing to compare with, so verify fails. It
            // fails too once the memory has been changed directly. A missing unlock gives the same
            // code 6 here, not a refusal.
            const bool same = !written.empty() && std::equal(written.begin(), written.end(), memory.begin());
            return Answer(d, command, {d, static_cast<std::uint8_t>(wasUnlocked && same ? 4 : kMemoryError)});
        }
        default:
            return {};
    }
}

std::vector<BusReply> MemoryUnit::LongWrite(const std::vector<std::uint8_t>& p) {
    if (p.size() < 2 || !answering) return {};
    const std::uint8_t d = p[0];
    const bool wasUnlocked = unlocked;
    unlocked = false;
    // The whole memory must come in one message of 2 + 10 + 2048 = 2060 bytes that starts at the
    // first address; partial writes are refused.
    if (p[1] != kWrite || p.size() != 2 + kHeader + kMemoryBytes || !wasUnlocked || Address(p, 5) != kMemoryStart)
        return Answer(d, kWrite, {d, kRefused});
    const auto image = p.begin() + 2 + kHeader;
    for (int line = 0; line < kMemoryBytes; line += kLine) {
        std::uint8_t sum = 0;
        for (int i = 0; i < kLine; ++i) sum = static_cast<std::uint8_t>(sum + image[line + i]);
        // Sixteen bytes of 0xFF sum to 0xF0 modulo 256, so erased lines would fail the checksum
        // without this exception.
        const bool erased = std::all_of(image + line, image + line + kLine, [](std::uint8_t byte) { return byte == 0xFF; });
        if (sum != 0 && !erased) return Answer(d, kWrite, {d, kMemoryError});
    }
    // Reached only when every line has passed, so a bad line leaves both the memory and the last
    // written image untouched.
    std::copy(image, image + kMemoryBytes, memory.begin());
    written.assign(image, image + kMemoryBytes);
    ++writes;
    return Answer(d, kWrite, {d, 3});
}

}  // namespace qmtest
