#include "brevant/core/memreader.h"

#include <cstring>

// A read may end exactly at the block's last byte.
int CMemReader::Read(void* destination, int n) {
    if (n < 0 || !m_pData || m_nPosition < 0 || static_cast<long long>(m_nPosition) + n > m_nSize) return 0;
    if (n > 0) std::memcpy(destination, m_pData + m_nPosition, static_cast<std::size_t>(n));
    m_nPosition += n;
    return 1;
}
