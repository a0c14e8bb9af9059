#pragma once
#include <atomic>

// Hands out the ids of components, zones and sources; ids read back from saved data are reserved
// so that no new id repeats one.
class CIDServer {
public:
    static int NewID();
    static void Reserve(int id);
    static void Reset();
};
