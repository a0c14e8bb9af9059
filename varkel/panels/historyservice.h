#pragma once
#include <cstdint>
#include <vector>

#include "varkel/panels/panelservice.h"

// The histories of the security, pool and irrigation pages: a partition's states, events and
// zones (1076 → 1077), a pool controller's heater and chemistry series (12534 → 12502,
// 12596 → 12506) and the irrigation controllers' and zones' runs (12049 → 12050), each to the
// asking sink. The core keeps no event log yet, so every answer is the page's empty form (every
// count 0), given at once so that no history view waits on a busy sign.
class CHistoryService : public CPanelService {
public:
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
};
