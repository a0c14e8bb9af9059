#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qmtest {

// An INSTEON device on the power line, as the modem reaches it: its memory (link records from
// 0x0FF8 down), its level, its category for announcements, and whether it answers at all.
struct InsteonDeviceSim {
    std::array<std::uint8_t, 4096> memory{};
    int level = 0;
    int category = 0x0104;
    bool answering = true;
    int peekAddress = 0;
    int nPeeks = 0;
    int nPokes = 0;
};

// The PowerLinc V2 INSTEON modem from its own side, whatever the wire: commands in, answers
// out. Its memory holds the own address at 0x0201, the link-database image at 0xF800..0xFFFF,
// the outgoing message at 0x01A4 (sent when bit 0x10 is masked into 0x0142) and the X10 byte at
// 0x0165 (sent by a mask of 0x0166). Simulated devices answer direct messages with an
// acknowledgement; peek (0x28, 0x2B) and poke (0x29) reach their memory.
class InsteonModem {
public:
    static constexpr int kOwnAddress = 0x0A0B0C;

    InsteonModem();
    // Bytes the computer sent; the bytes the modem answers.
    std::string Take(const std::string& bytes);

    void AddDevice(int address, int category = 0x0104) { m_devices[address].category = category; }
    InsteonDeviceSim* Device(int address);
    // What the modem hears a device send: a frame 0x4F to the modem (or to another address).
    static std::string FromDevice(int from, std::uint8_t flags, std::uint8_t command1, std::uint8_t command2, int to = kOwnAddress);
    // A device's announcement (command 0x01, its category in the to-field).
    static std::string Announcement(int from, int category);
    // X10 heard on the power line: an address (house · 16 + unit code) or a function.
    static std::string X10Heard(std::uint8_t code, bool function);

    std::uint8_t Memory(int at) const { return m_memory[static_cast<std::size_t>(at & 0xFFFF)]; }
    // The commands as hex ("02 48"), and the INSTEON messages the modem put on the power line.
    const std::vector<std::string>& Commands() const { return m_commands; }
    const std::vector<std::string>& Messages() const { return m_messages; }
    const std::vector<std::string>& X10Sent() const { return m_x10; }
    bool Linking() const { return m_bLinking; }
    void ClearLogs() {
        m_commands.clear();
        m_messages.clear();
    }
    // Writes refused from now on (the sixth answer byte 0x15), n of them.
    void RefuseWrites(int n) { m_nRefusals = n; }
    // A modem that takes every command and answers none.
    void SetSilent(bool on) { m_bSilent = on; }
    // Bytes that reach the computer with the answer to the next command, even a silent one's
    // (a device speaking while the modem is busy).
    void Interject(const std::string& bytes) { m_interject = bytes; }
    int NWrites() const { return m_nWrites; }

private:
    std::string Command(const std::string& frame);
    std::string Transmit();
    std::string DeviceAnswer(int address, std::uint8_t command1, std::uint8_t command2);

    std::array<std::uint8_t, 65536> m_memory{};
    std::map<int, InsteonDeviceSim> m_devices;
    std::string m_pending;
    std::string m_interject;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_x10;
    bool m_bLinking = false;
    bool m_bSilent = false;
    int m_nRefusals = 0;
    int m_nWrites = 0;
};

std::string InsteonHex(const std::string& bytes);

}  // namespace qmtest
