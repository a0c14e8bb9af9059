#pragma once
#include <optional>
#include <vector>

#include "varkel/house/house.h"

// The modes of the house and the one it is in, kept once for the whole core: the panels'
// house-mode service sets them from the house file and its saved state and changes the mode; the
// lighting schedules run by the mode in force. Any thread.
class CHouseModes {
public:
    static void Set(std::vector<CHouseMode> modes, int current);
    static std::vector<CHouseMode> Modes();
    static int Current();
    // Makes the mode current; false, and nothing changes, for a mode outside the list.
    static bool Select(int mode);
};
