#include "drivers/oleviadrv/oleviastate.h"

namespace {
constexpr std::uint8_t kSync[] = {0x06, 0x05, 0x90};
constexpr int kSyncLength = 3;
}  // namespace

bool COleviaStateReader::AtSync() const {
    for (int i = 0; i < kSyncLength; ++i)
        if (m_collected[i] != kSync[i]) return false;
    return true;
}

COleviaStateReader::Result COleviaStateReader::Take(const std::uint8_t* bytes, int n) {
    m_dropped.clear();
    if (!bytes || n <= 0) return kMore;
    if (n > m_collected.Room()) return kOverflow;
    m_collected.Append(bytes, n);
    while (m_collected.Size() >= kSyncLength && !AtSync()) {
        m_dropped += static_cast<char>(m_collected[0]);
        m_collected.DropFront(1);
    }
    if (m_collected.Size() < kAnswerLength) return kMore;
    m_nState = 0;
    for (int i = 1; i < kAnswerLength; ++i) m_nState = m_nState << 8 | m_collected[i];
    m_collected.Clear();
    return kState;
}
