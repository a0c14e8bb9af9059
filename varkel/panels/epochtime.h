#pragma once
#include <chrono>
#include <cstdint>

#include "common/qmtimespan.h"

// The present moment in milliseconds since the Unix epoch, as the services keep times in files.
inline std::int64_t EpochNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A length in milliseconds as the records' time span.
inline CQMTimeSpan TimeSpanOf(std::uint32_t ms) {
    return CQMTimeSpan(static_cast<int>(ms / 86400000), static_cast<int>(ms / 3600000 % 24), static_cast<int>(ms / 60000 % 60),
                       static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
}
