#pragma once
#include <cstdint>
#include <string>

// The UPB packet's control word and message ids, shared by every UPB controller.
namespace upb {

constexpr std::uint8_t kControllerSourceId = 255;
constexpr std::uint8_t kAnyNetwork = 255;
constexpr int kHeaderBytes = 7;  // control word, NID, DID, SID, MDID and the checksum

enum MessageId : std::uint8_t {
    kNull = 0x00,
    kWriteEnable = 0x01,
    kWriteProtect = 0x02,
    kStopSetupMode = 0x04,
    kGetDeviceSignature = 0x0F,
    kGetRegisterValue = 0x10,
    kSetRegisterValue = 0x11,
    kActivateLink = 0x20,
    kDeactivateLink = 0x21,
    kGoto = 0x22,
    kFadeStart = 0x23,
    kFadeStop = 0x24,
    kIndicate = 0x26,
    kReportState = 0x30,
    kStoreState = 0x31,
    kDeviceState = 0x86,
    kDeviceSignature = 0x8F,
    kRegisterValues = 0x90,
};

// Control word bits: LNK 15, REPRQ 14-13, LEN 12-8, ack by message 6, by ID pulse 5, by ACK
// pulse 4, transmit count 3-2, sequence 1-0. Flags count as set when non-zero.
std::uint16_t BuildControlWord(int lnk, int reprq, int dataCount, int ackPulse, int idPulse, int ackMessage,
                               int count, int sequence);
constexpr bool IsLink(std::uint16_t control) { return (control & 0x8000) != 0; }
// The packet length the control word gives (data bytes + 7).
constexpr int PacketLength(std::uint16_t control) { return (control >> 8) & 0x1F; }
// Forces the transmit count field to 1.
constexpr std::uint16_t WithSingleTransmission(std::uint16_t control) {
    return static_cast<std::uint16_t>((control & ~0x000C) | 0x0004);
}

// The message's name; nullptr for an id without one.
const char* MessageName(int id);

}  // namespace upb
