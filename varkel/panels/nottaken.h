#pragma once
#include <mutex>
#include <set>
#include <tuple>

// The panels' calls into drivers that the device did not take (a tuner, player or controller
// without its link takes nothing), traced once per device and command: a panel that repeats the
// command meanwhile (a held key, a page asking again) adds no line. Once the device takes the
// command again, its next refusal is traced anew. Called from the client server's thread and the
// driver worker.
class CNotTaken {
public:
    // Notes a call's result; the first refusal of the device's command is traced with the format
    // (its place in the code tells the calls apart). Returns taken.
    bool Note(int device, int command, bool taken, const char* format, ...);

private:
    std::mutex m_mutex;
    std::set<std::tuple<int, int, const char*>> m_refused;  // under m_mutex
};
