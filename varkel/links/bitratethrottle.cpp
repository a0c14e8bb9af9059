/*
 * Counts received bytes against a per-second allowance, which Roll renews before a query or a
 * count once 1000 ms have passed.
 */
#include "varkel/links/bitratethrottle.h"

#include "common/qmregistry.h"

namespace {
constexpr std::uint32_t kSecondMs = 1000;
}  // namespace

CBitrateThrottle::CBitrateThrottle() : m_nRate(kDefaultBytesPerSecond) {
    int rate = 0;
    if (CQMRegistry(CQMString("Cameras")).ReadInt(CQMString("StreamBytesPerSecond"), rate) && rate > 0) m_nRate = rate;
}

void CBitrateThrottle::Roll() {
    if (m_second.Elapsed() < kSecondMs) return;
    m_second.Restart();
    m_nThisSecond = 0;
}

int CBitrateThrottle::AvailableBytesToRecv() {
    Roll();
    // Can be negative when a read brought more than was left; the excess is not charged to the
    // next second.
    const long long left = m_nRate - m_nThisSecond;
    return left > 0 ? static_cast<int>(left) : 0;
}

void CBitrateThrottle::RegisterBytesReceived(int bytes) {
    Roll();
    if (bytes > 0) m_nThisSecond += bytes;
}
