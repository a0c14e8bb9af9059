#pragma once
#include <cstdint>

// The wake-up of the core's idle loop. Between its passes the loop sleeps until its next pass is
// due or until work that a pass may have to answer came: input a link took, records a panel sent.
// So an idle controller makes a few passes a second, and a reply its driver takes in the idle
// pass is still taken at once.
class CIdleWake {
public:
    // From any thread.
    static void Signal();
    // The idle loop: up to ms of real time, less when signalled; true when it was.
    static bool Wait(std::uint32_t ms);
};
