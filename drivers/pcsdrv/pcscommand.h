#pragma once
#include <cstdint>
#include <string>


// One transmission to the PIM: a UPB packet (0x14) or a register read (0x12) or write (0x17),
// with the reply letter (and, for queries, the message id) that completes it.
class CPCSCommand {
public:
    static constexpr int kMaxData = 32;
    enum Kind : std::uint8_t { kReadRegisters = 0x12, kTransmit = 0x14, kWriteRegisters = 0x17 };

    CPCSCommand(std::uint8_t command = kTransmit, std::uint8_t awaited = 0) : m_command(command), m_awaited(awaited) {}

    // Refused beyond 32 bytes.
    bool Push(std::uint8_t byte);
    void SetHeader(std::uint16_t control, std::uint8_t nid, std::uint8_t did, std::uint8_t sid, std::uint8_t mdid);

    // A UPB transmission's control word with the transmit count field set to 1.
    void ForceSingleTransmission();

    // The frame the PIM takes: the command byte, the data as hex digits, the checksum's hex, CR.
    std::string Frame() const;
    // "PIM - UPB", "PIM - READ REG", "PIM - WRITE REG".
    const char* KindText() const;

    std::uint8_t Command() const { return m_command; }
    std::uint8_t Awaited() const { return m_awaited; }
    std::uint8_t AwaitedMessage() const { return m_awaitedMessage; }
    void AwaitMessage(std::uint8_t mdid) { m_awaitedMessage = mdid; }
    const std::uint8_t* Data() const { return m_data; }
    int Count() const { return m_nCount; }
    std::uint8_t Byte(int i) const { return i >= 0 && i < m_nCount ? m_data[i] : 0; }

    int rampDeviceId = -1;
    int levelDeviceId = -1;
    int acknowledged = 0;

private:
    std::uint8_t m_command;
    std::uint8_t m_awaited;
    std::uint8_t m_awaitedMessage = 0;
    std::uint8_t m_data[kMaxData] = {};
    int m_nCount = 0;
};
