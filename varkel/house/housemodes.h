#pragma once
#include <optional>
#include <vector>

#include "varkel/house/house.h"

// The modes of the house and the one it is in, kept once for the whole core: the panels'
// house-mode service sets them from the house file and its saved state and changes the mode; the
// lighting schedules run by the mode in force. Any thread.
class CHouseModes {
public:
    // Told of every mode selected (also of the mode already in force), outside the lock.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void ModeSelected(int mode) = 0;
    };
    // One listener at a time; removing another's leaves it.
    static void SetListener(Listener* listener);
    static void RemoveListener(Listener* listener);

    static void Set(std::vector<CHouseMode> modes, int current);
    static std::vector<CHouseMode> Modes();
    static int Current();
    // Makes the mode current; false, and nothing changes, for a mode outside the list.
    static bool Select(int mode);
};
