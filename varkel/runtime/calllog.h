#pragma once
#include <mutex>
#include <string>
#include <vector>

// In test mode every register, notify, broadcast and send call of the core is written here as one
// line ("RegisterVolume(17, 40)"), so a test can see what a driver reported. Off in the gateway.
class CCallLog {
public:
    static void Enable(bool on);
    static bool Enabled();
    // Adds one formatted line when enabled (printf rules of the 8-bit format).
    static void Record(const char* format, ...);

    static std::vector<std::string> Entries();
    static bool Contains(const std::string& text);
    static int Count(const std::string& text);
    static void Clear();
};
