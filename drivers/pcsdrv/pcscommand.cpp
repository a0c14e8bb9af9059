#include "drivers/pcsdrv/pcscommand.h"

#include <cstdio>

#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/runtime/assertwrap.h"

bool CPCSCommand::Push(std::uint8_t byte) {
    if (m_nCount >= kMaxData) {
        AssertWrap("pcs", 286);
        return false;
    }
    m_data[m_nCount++] = byte;
    return true;
}

void CPCSCommand::SetHeader(std::uint16_t control, std::uint8_t nid, std::uint8_t did, std::uint8_t sid,
                            std::uint8_t mdid) {
    Push(static_cast<std::uint8_t>(control >> 8));
    Push(static_cast<std::uint8_t>(control));
    Push(nid);
    Push(did);
    Push(sid);
    Push(mdid);
}

void CPCSCommand::ForceSingleTransmission() {
    if (m_command == kTransmit && m_nCount >= 2)
        m_data[1] = static_cast<std::uint8_t>(upb::WithSingleTransmission(static_cast<std::uint16_t>(m_data[1])));
}

std::string CPCSCommand::Frame() const {
    std::string frame(1, static_cast<char>(m_command));
    std::uint8_t sum = 0;
    char hex[4];
    for (int i = 0; i < m_nCount; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", m_data[i]);
        frame += hex;
        sum = static_cast<std::uint8_t>(sum + m_data[i]);
    }
    std::snprintf(hex, sizeof hex, "%02X", static_cast<std::uint8_t>(-sum));
    frame += hex;
    frame += '\r';
    return frame;
}

const char* CPCSCommand::KindText() const {
    switch (m_command) {
        case kReadRegisters: return "PIM - READ REG";
        case kTransmit: return "PIM - UPB";
        case kWriteRegisters: return "PIM - WRITE REG";
        default: return "";
    }
}
