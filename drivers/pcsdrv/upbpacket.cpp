#include "drivers/pcsdrv/upbpacket.h"

namespace upb {

std::uint16_t BuildControlWord(int lnk, int reprq, int dataCount, int ackPulse, int idPulse, int ackMessage,
                               int count, int sequence) {
    unsigned word = 0;
    if (static_cast<std::uint8_t>(lnk)) word |= 0x8000;
    word |= (static_cast<unsigned>(reprq) & 3) << 13;
    word |= (static_cast<unsigned>(dataCount + kHeaderBytes) & 0x1F) << 8;
    if (static_cast<std::uint8_t>(ackMessage)) word |= 0x40;
    if (static_cast<std::uint8_t>(idPulse)) word |= 0x20;
    if (static_cast<std::uint8_t>(ackPulse)) word |= 0x10;
    word |= (static_cast<unsigned>(count) & 3) << 2;
    word |= static_cast<unsigned>(sequence) & 3;
    return static_cast<std::uint16_t>(word);
}

const char* MessageName(int id) {
    switch (id) {
        case 0x00: return "Null";
        case 0x01: return "Write Enable";
        case 0x02: return "Write Protect";
        case 0x03: return "Start Setup Mode";
        case 0x04: return "Stop Setup Mode";
        case 0x05: return "Get Setup Time";
        case 0x06: return "Auto-Address";
        case 0x07: return "Get Device Status";
        case 0x08: return "Set Device Control";
        case 0x0B: return "Add Link";
        case 0x0C: return "Delete Link";
        case 0x0D: return "Transmit This Message";
        case 0x0E: return "Device Reset";
        case 0x0F: return "Get Device Signature";
        case 0x10: return "Get Register Value";
        case 0x11: return "Set Register Value ";
        case 0x20: return "Activate Link";
        case 0x21: return "Deactivate Link";
        case 0x22: return "Goto";
        case 0x23: return "Fade Start";
        case 0x24: return "Fade Stop";
        case 0x25: return "Blink";
        case 0x26: return "Indicate";
        case 0x27: return "Toggle";
        case 0x30: return "Report State";
        case 0x31: return "Store State";
        case 0x80: return "Acknowledgement";
        case 0x85: return "Setup Time";
        case 0x86: return "Device State";
        case 0x87: return "Device Status";
        case 0x8F: return "Device Signature";
        case 0x90: return "Register Values";
        case 0x91: return "RAM Values";
        case 0x92: return "Raw Data";
        case 0x93: return "Heartbeat";
        default: return nullptr;
    }
}

}  // namespace upb
