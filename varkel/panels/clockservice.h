#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "varkel/house/house.h"
#include "varkel/house/suntimes.h"
#include "varkel/panels/panelservice.h"

// The controller's clock for the panels (8110 → 8111): the present time, 0, and today's sunrise
// and sunset at the house's place as minutes of the day, both 0 without a place or on a day the
// sun does not rise or set there (the pages read 0 as "no time").
class CClockService : public CPanelService {
public:
    void Configure(std::optional<CHouseLocation> location) { m_location = location; }
    // Today's sun times at the house's place, by the controller's local date; none as above.
    std::optional<SunTimes> Today() const;

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;

private:
    std::optional<CHouseLocation> m_location;
};
