/*
 * Answers the computer's commands as a modem with simulated devices behind it. Take gathers bytes,
 * cuts out complete commands and passes them to Command, which works on a memory image. Sending to
 * a device also goes through that memory: the message is first written at kMessageAt, then a bit
 * set through kSendControl makes Transmit read it and DeviceAnswer act on the addressed device.
 * Commands, messages and X10 codes are logged as hex text.
 */
#include "drivers/x10drv/sim/insteonmodem.h"

#include <cstdio>

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0x02;
constexpr std::uint8_t kAccept = 0x06;
constexpr std::uint8_t kRefuse = 0x15;
constexpr int kMessageAt = 0x01A4;
constexpr int kSendControl = 0x0142;
constexpr int kX10At = 0x0165;
constexpr int kX10Control = 0x0166;

// Going through an unsigned byte keeps values from 0x80 up from turning negative where char is
// signed.
std::uint8_t U(char c) { return static_cast<std::uint8_t>(c); }
char C(int v) { return static_cast<char>(v & 0xFF); }
std::string Address(int address) { return {C(address >> 16), C(address >> 8), C(address)}; }

// The length of the command at the front (counted from 0x02), 0 while not yet known.
std::size_t CommandLength(const std::string& b) {
    if (b.size() < 2) return 0;
    switch (U(b[1])) {
        // The length field is complete only after six bytes. Eight bytes of header precede the
        // data, so 3 data bytes make a command of 11.
        case 0x40: return b.size() >= 6 ? 8 + (U(b[4]) << 8 | U(b[5])) : 0;
        case 0x42:
        case 0x46: return 6;
        case 0x47: return 4;
        case 0x48: return 2;
        // An unknown command counts as one byte, so Take drops just the 0x02 and searches on from
        // the next byte.
        default: return 1;
    }
}

}  // namespace

std::string InsteonHex(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", U(c));
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

InsteonModem::InsteonModem() {
    // Stored high byte first, so a memory read of these cells gives the same address as the answer
    // to 0x48.
    m_memory[0x0201] = C(kOwnAddress >> 16);
    m_memory[0x0202] = C(kOwnAddress >> 8);
    m_memory[0x0203] = C(kOwnAddress);
}

InsteonDeviceSim* InsteonModem::Device(int address) {
    auto it = m_devices.find(address);
    return it == m_devices.end() ? nullptr : &it->second;
}

std::string InsteonModem::Take(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (;;) {
        const std::size_t start = m_pending.find(C(kStart));
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        const std::size_t n = CommandLength(m_pending);
        // An incomplete command stays in m_pending and is tried again when the next call brings
        // more bytes.
        if (n == 0 || n > m_pending.size()) break;
        const std::string frame = m_pending.substr(0, n);
        m_pending.erase(0, n);
        if (n == 1) continue;
        m_commands.push_back(InsteonHex(frame));
        const std::string answer = Command(frame);
        // A silent modem still carries out and logs the command; only its answer is withheld.
        if (!m_bSilent) out += answer;
        // The interjected bytes follow the first command handled and are sent once, even when the
        // answer is withheld.
        out += m_interject;
        m_interject.clear();
    }
    return out;
}

std::string InsteonModem::Command(const std::string& f) {
    const int at = U(f[2]) << 8 | U(f[3]);
    switch (U(f[1])) {
        case 0x40: {
            const int length = U(f[4]) << 8 | U(f[5]);
            int sum = U(f[2]) + U(f[3]) + U(f[4]) + U(f[5]);
            for (int i = 0; i < length; ++i) sum += U(f[8 + i]);
            // The checksum brings the 16-bit sum to zero. Address 01A4, length 0001 and data 10
            // add up to 0xB6, so it must be 0xFF4A.
            const int checksum = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
            const bool sound = checksum == (U(f[6]) << 8 | U(f[7]));
            const bool refused = !sound || m_nRefusals > 0;
            // Each write uses up one pending refusal, including a write whose checksum is already
            // wrong. A refused write leaves the memory as it was.
            if (m_nRefusals > 0) --m_nRefusals;
            if (!refused) {
                for (int i = 0; i < length; ++i) m_memory[static_cast<std::size_t>((at + i) & 0xFFFF)] = U(f[8 + i]);
                ++m_nWrites;
            }
            return f.substr(0, 6) + C(refused ? kRefuse : kAccept);
        }
        case 0x42: {
            const int length = U(f[4]) << 8 | U(f[5]);
            std::string data;
            int sum = 0;
            for (int i = 0; i < length; ++i) {
                data += C(m_memory[static_cast<std::size_t>((at + i) & 0xFFFF)]);
                sum += U(data.back());
            }
            // Here the sum covers the data alone, not the address and length as in the write
            // command.
            const int checksum = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
            return f + data + C(checksum >> 8) + C(checksum) + C(kAccept);
        }
        case 0x46: {
            auto& cell = m_memory[static_cast<std::size_t>(at)];
            // The first mask sets bits and the second then keeps bits, so a bit missing from the
            // second ends up clear: 10 EF clears 0x10.
            cell = static_cast<std::uint8_t>((cell | U(f[4])) & U(f[5]));
            std::string answer = f + C(kAccept);
            // The mask in the command triggers the sending, not the resulting cell. The device's
            // answer comes after the modem's acceptance.
            if (at == kSendControl && (U(f[4]) & 0x10)) answer += Transmit();
            // The X10 code must already be at kX10At, since writing the control cell logs whatever
            // is there, followed by 01 for a function or 00 otherwise.
            if (at == kX10Control)
                m_x10.push_back(InsteonHex(std::string{C(m_memory[kX10At]), C(U(f[4]) & 0x08 ? 1 : 0)}));
            return answer;
        }
        case 0x47:
            if (U(f[2]) == 0x47) m_bLinking = true;
            if (U(f[2]) == 0x45) m_bLinking = false;
            return f + C(kAccept);
        case 0x48: return f + Address(kOwnAddress) + std::string{0x02, 0x01, 0x30, 0x06};
        default: return {};
    }
}

std::string InsteonModem::Transmit() {
    std::string message;
    // The six bytes are the target address, high byte first, then the flags and the two command
    // bytes.
    for (int i = 0; i < 6; ++i) message += C(m_memory[kMessageAt + i]);
    m_messages.push_back(InsteonHex(message));
    const int to = U(message[0]) << 16 | U(message[1]) << 8 | U(message[2]);
    const std::uint8_t flags = U(message[3]);
    if (flags & 0x40) {
        // A group message: every simulated device follows it, none acknowledges.
        return {};
    }
    return DeviceAnswer(to, U(message[4]), U(message[5]));
}

std::string InsteonModem::DeviceAnswer(int address, std::uint8_t command1, std::uint8_t command2) {
    InsteonDeviceSim* device = Device(address);
    // With no device to reply, the computer gets only the modem's acceptance.
    if (!device || !device->answering) return {};
    std::uint8_t reply = command2;
    switch (command1) {
        case 0x11: device->level = command2; break;
        case 0x13: device->level = 0; break;
        case 0x19: reply = static_cast<std::uint8_t>(device->level); break;
        // 0x28 sets the high byte of the address and 0x2B the low byte, so 28 0F followed by 2B F8
        // reads cell 0x0FF8. 0x29 then writes to that same cell, so the address must be set before
        // it.
        case 0x28: device->peekAddress = command2 << 8 | (device->peekAddress & 0xFF); break;
        case 0x2B:
            device->peekAddress = (device->peekAddress & 0xFF00) | command2;
            reply = device->memory[static_cast<std::size_t>(device->peekAddress & 0x0FFF)];
            ++device->nPeeks;
            break;
        case 0x29:
            device->memory[static_cast<std::size_t>(device->peekAddress & 0x0FFF)] = command2;
            ++device->nPokes;
            break;
        default: break;
    }
    // The reply carries command2 back unchanged, except for 0x19, which gives the level, and 0x2B,
    // which gives the memory byte.
    return FromDevice(address, 0x2F, command1, reply) + std::string{C(kStart), 0x45, 0x04};
}

std::string InsteonModem::FromDevice(int from, std::uint8_t flags, std::uint8_t command1, std::uint8_t command2,
                                     int to) {
    return std::string{C(kStart), 0x4F, 0x04} + Address(from) + Address(to) + C(flags) + C(command1) + C(command2);
}

std::string InsteonModem::Announcement(int from, int category) {
    // The category travels in the target address field: category 1 gives 00 01 30.
    return FromDevice(from, 0x8F, 0x01, 0x00, category << 8 | 0x30);
}

std::string InsteonModem::X10Heard(std::uint8_t code, bool function) {
    return std::string{C(kStart), 0x4A, C(function ? 1 : 0), C(code)};
}

}  // namespace qmtest
