#include "common/memoryfile.h"

#include <algorithm>
#include <cstring>
#include <limits>

CMemoryFile::CMemoryFile(int capacity, int growthStep)
    : CQMFile(CQMString(), 0),
      m_block(static_cast<std::size_t>(std::max(capacity, kMinCapacity))),
      m_nGrowthStep(std::max(growthStep, 1)) {}

int CMemoryFile::Write(const void* bytes, int count) {
    if (count < 0 || (!bytes && count > 0)) return 0;
    long long needed = static_cast<long long>(m_nLength) + count;
    if (needed > std::numeric_limits<int>::max()) return 0;
    long long capacity = static_cast<long long>(m_block.size());
    if (needed > capacity) {
        capacity += (needed - capacity + m_nGrowthStep - 1) / m_nGrowthStep * m_nGrowthStep;
        m_block.resize(static_cast<std::size_t>(capacity));
    }
    if (count > 0) std::memcpy(m_block.data() + m_nLength, bytes, static_cast<std::size_t>(count));
    m_nLength += count;
    return 1;
}

int CMemoryFile::Read(void* bytes, int count) {
    if (count < 0 || (!bytes && count > 0) || m_nLength - m_nReadPosition < count) return 0;
    if (count > 0) std::memcpy(bytes, m_block.data() + m_nReadPosition, static_cast<std::size_t>(count));
    m_nReadPosition += count;
    return 1;
}
