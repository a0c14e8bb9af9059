/*
 * Reads a length-prefixed block into a local buffer first, so a short record cannot leave the
 * stored status half replaced.
 */
#include "brevant/pages/control/pool/chemstatusblock.h"

#include "common/qmmsg.h"

bool ChemStatusBlock::Read(CQMMSG* record) {
    record->ResetRead();
    std::int32_t length = 0;
    if (!record->GetInt(&length) || length != kSize) return false;
    std::array<std::uint8_t, kSize> bytes{};
    if (!record->GetData(bytes.data(), kSize)) return false;
    const bool changed = bytes != m_bytes;
    m_bytes = bytes;
    return changed;
}
