/*
 * Builds a command's bytes; a null text leaves only the start byte.
 */
#include "drivers/sherbourndrv/sherbourncommand.h"

CSherbournCommand::CSherbournCommand(const char* text) {
    m_bytes[m_nLength++] = kStart;
    for (; text && *text && m_nLength < kBufferSize; ++text) m_bytes[m_nLength++] = *text;
}
