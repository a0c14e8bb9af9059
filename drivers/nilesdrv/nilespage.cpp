/*
 * Holds one received page as its raw bytes and the tags read from them.
 */
#include "drivers/nilesdrv/nilespage.h"

#include <algorithm>

CNilesPage::CNilesPage(int cmd, const std::uint8_t* payload, int count, bool abcMode, CTraceProducer& trace)
    : m_nCmd(cmd), m_nType(cmd), m_bytes(payload, payload + std::max(count, 0)) {
    if (m_nType == kListPage) {
        // Added before the tags are read, so it comes first. m_nCmd stays 21 even when the type
        // becomes 20, so SameBytes still recognises the repeat.
        if (abcMode) {
            NilesPageItem abc;
            abc.kind = 111;
            abc.caption = "ABC's";
            m_tags.items.push_back(abc);
        } else {
            m_nType = kPlainList;
        }
    }
    NilesReadPageTags(payload, count, m_tags, trace);
}

bool CNilesPage::SameBytes(int cmd, const std::uint8_t* payload, int count) const {
    return cmd == m_nCmd && count == static_cast<int>(m_bytes.size()) && std::equal(m_bytes.begin(), m_bytes.end(), payload);
}

bool CNilesPage::RefreshDue() {
    // A period of 0 means no refresh.
    if (!m_tags.refreshMs || m_refresh.Elapsed() < m_tags.refreshMs) return false;
    m_refresh.Restart();
    return true;
}
