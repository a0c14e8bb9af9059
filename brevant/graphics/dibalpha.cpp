#include <cstring>
#include <new>

#include "brevant/graphics/dibdc.h"
#include "common/qmassert.h"

std::uint8_t* CDIBDC::GetAlphaAddress(int x, int y) {
    if (!m_pAlpha) return nullptr;
    if (x < 0 || x >= m_stride || y < 0 || y >= m_height) QMAssert("dibdc", __LINE__, 1);
    return m_pAlpha.get() + static_cast<std::ptrdiff_t>(m_stride) * y + x;
}

void CDIBDC::FillAlpha(std::uint8_t value) {
    const std::size_t size = static_cast<std::size_t>(m_stride) * m_height;
    if (!m_pAlpha) {
        m_pAlpha.reset(new (std::nothrow) std::uint8_t[size]);
        if (!m_pAlpha) {
            QMAssert("dibdc", __LINE__, 1);
            return;
        }
    }
    std::memset(m_pAlpha.get(), value, size);
}
