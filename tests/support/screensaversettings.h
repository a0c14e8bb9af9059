#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/wirerecord.h"

namespace qmtest {

// The panel settings record's data (the panel folder's settings.qmr) for a panel that idles into
// its screen saver soon: the saver after 2 s without a touch, a picture asked every second.
inline std::string QuickScreenSaverSettings() {
    std::vector<std::uint8_t> data;
    for (std::int32_t value : {2000, 300000, 0, 300000, 0, 0, 0, 1000, 0}) AppendInt32(data, value);
    return std::string(data.begin(), data.end());
}

}  // namespace qmtest
