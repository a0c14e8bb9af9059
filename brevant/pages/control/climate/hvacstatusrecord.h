#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One thermostat of the controller's compact status reply (2089): whole degrees, the mode and
// state byte, fan and hold.
struct CHVACStatusEntry {
    static constexpr int kBytes = 12;  // six bytes used, two bytes and an int passed over
    static constexpr int kOverrideBit = 0x80;
    static constexpr int kModeNotReady = 5;

    // The cells of the table's columns 1 to 6: heat, temperature, cool, status, fan, hold.
    std::array<CQMString, 6> Texts() const;

    std::int8_t temperature = 0;
    std::int8_t heat = 0;
    std::int8_t cool = 0;
    std::uint8_t modeState = 0;
    std::uint8_t fan = 0;
    std::uint8_t hold = 0;
};

// The reply's count and the entries read whole; a record shorter than its count keeps those
// that were there.
struct CHVACStatusRecord {
    // False when not even the count was there.
    bool Read(CQMMSG& record);

    int count = 0;
    std::vector<CHVACStatusEntry> entries;
};

// The thermostats of the table's list reply (2010 {1}): a count, then a name and an id each, as
// far as they were sent whole.
std::vector<std::pair<CQMString, int>> ReadStatusThermostats(CQMMSG& record);
