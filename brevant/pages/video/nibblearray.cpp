#include "brevant/pages/video/nibblearray.h"

#include "common/qmmsg.h"

bool CNibbleArray::Read(CQMMSG* record) {
    m_nCount = 0;
    m_bytes.clear();
    std::int32_t count = 0, bytes = 0;
    if (!record->GetInt(&count) || !record->GetInt(&bytes)) return false;
    if (bytes < 0) return true;
    if (bytes > record->DataSize() - record->Position()) return false;
    m_bytes.resize(static_cast<std::size_t>(bytes));
    if (bytes > 0 && !record->GetData(m_bytes.data(), bytes)) {
        m_bytes.clear();
        return false;
    }
    m_nCount = count;
    return true;
}

int CNibbleArray::Get(int index) const {
    if (index < 0 || index / 2 >= GetByteCount()) return 0;
    return (m_bytes[static_cast<std::size_t>(index / 2)] >> (4 * (index % 2))) & 0xF;
}
