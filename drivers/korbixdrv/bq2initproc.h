#pragma once
#include <cstdint>

#include "drivers/korbixdrv/korbixproc.h"

// The start of the bus and the keypad census: bus mode, pause, a token to all keypads, then their
// reports until the bus stays quiet for two seconds.
class CBQ2InitProc : public CKORBIXProc {
public:
    static constexpr std::uint32_t kQuietMs = 2000;
    static constexpr std::uint32_t kReadMs = 1000;

    bool Start(CKorbixI* bus) override;
};
