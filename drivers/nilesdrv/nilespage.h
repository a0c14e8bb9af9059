#pragma once
#include <cstdint>
#include <vector>

#include "drivers/nilesdrv/nilespageitem.h"
#include "varkel/runtime/qmtimer.h"

// A page the source device sent (CMD 20, 21 or 22): its raw bytes, to know a repeat, and what
// its tags say. It ages from the moment it was made.
class CNilesPage {
public:
    static constexpr std::uint32_t kLifetimeMs = 120000;
    static constexpr int kListPage = 21;
    static constexpr int kPlainList = 20;

    // abcMode: the device's page mode (status tag 1) is 3, so a list page offers "ABC's".
    CNilesPage(int cmd, const std::uint8_t* payload, int count, bool abcMode, CTraceProducer& trace);

    bool SameBytes(int cmd, const std::uint8_t* payload, int count) const;
    int PageType() const { return m_nType; }
    const NilesPageTags& Tags() const { return m_tags; }
    const std::vector<NilesPageItem>& Items() const { return m_tags.items; }
    std::uint32_t Age() const { return m_age.Elapsed(); }
    // Whether its timer item asks for a query now; the period then starts again.
    bool RefreshDue();

private:
    int m_nCmd;
    int m_nType;
    std::vector<std::uint8_t> m_bytes;
    NilesPageTags m_tags;
    CQMTimer m_age;
    CQMTimer m_refresh;
};
