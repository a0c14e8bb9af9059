/*
 * Turns command text into the bytes a link sends and derives the key by which the link recognises
 * the reply.
 */
#include "drivers/denondrv/denonavrcommand.h"

CDenonAVRCommand::CDenonAVRCommand(const char* text) {
    int n = 0;
    while (text && n < kTextSize && text[n] != '\0') {
        m_text[static_cast<std::size_t>(n)] = text[n];
        ++n;
    }
    m_nLength = n;
    if (n < kTextSize) m_text[static_cast<std::size_t>(m_nLength++)] = '\r';
}

std::uint16_t CDenonAVRCommand::ReplyKey() const {
    if (m_nLength < 2) return 0;
    // For example, PW? gives 0x5057.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(m_text[0]) << 8 | static_cast<unsigned char>(m_text[1]));
}
