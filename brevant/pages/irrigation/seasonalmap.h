#pragma once
#include <cstdint>

#include "brevant/pages/irrigation/irrigationobject.h"

// The watering percentage of each month, January first. It asks the controller for them as it
// is made; watchers hear (0, 0) when they came and (month, 0) when one month changed.
class CSeasonalMap : public CIrrigationObject {
public:
    static constexpr int kMonths = 12;

    CSeasonalMap();

    // Month 1-12; 0 for any other.
    int GetPercent(int month) const;
    // Stores the month's percentage at the controller, and here once it answered; true then.
    bool SetPercent(int month, int percent);
    void OnMessage(CQMMSG* record) override;
    int IsLoaded() const { return m_bLoaded; }

private:
    std::uint8_t m_percent[kMonths] = {};
    int m_bLoaded = 0;
};
