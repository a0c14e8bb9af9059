#include "brevant/pages/video/streamfifo.h"

#include <cstring>

#include "common/qmassert.h"
#include "platform/clock.h"

CStreamFifo::CStreamFifo() : m_pBytes(std::make_unique<std::uint8_t[]>(kCapacity)) { Reset(); }

void CStreamFifo::Reset() {
    m_nHeld = m_nHanded = 0;
    m_nTotal = 0;
    m_dwResetTick = platform::TickCount();
}

bool CStreamFifo::Append(const std::uint8_t* data, int count) {
    if (count < 0 || count > Free()) {
        QMAssert("videownd", 120, 1);
        return false;
    }
    if (count > 0) std::memcpy(m_pBytes.get() + m_nHeld, data, static_cast<std::size_t>(count));
    m_nHeld += count;
    return true;
}

void CStreamFifo::Consume(int count) {
    m_nHanded = 0;
    if (count < 0) {
        QMAssert("videownd", 156, 1);
        m_nHeld = 0;
        return;
    }
    if (count > m_nHeld) {
        QMAssert("videownd", 163, 1);
        count = m_nHeld;
    }
    m_nTotal += count;
    m_nHeld -= count;
    if (m_nHeld > 0) std::memmove(m_pBytes.get(), m_pBytes.get() + count, static_cast<std::size_t>(m_nHeld));
}
