#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The modem lines of a device simulated on a pseudo-terminal, which carries none: the device
// drives CTS, and reads the RTS the computer sets. Registered by the pseudo-terminal's device
// path, they stand in for that port's lines in this process; shared, they stand in for them in
// every process of the same root folder.
class SimulatedModemLines {
public:
    SimulatedModemLines() = default;
    ~SimulatedModemLines();
    SimulatedModemLines(const SimulatedModemLines&) = delete;
    SimulatedModemLines& operator=(const SimulatedModemLines&) = delete;

    bool Cts() const { return Line(kCts); }
    // False when a shared line could not be written.
    bool SetCts(bool high) { return SetLine(kCts, high); }
    bool Rts() const { return Line(kRts); }
    bool SetRts(bool high) { return SetLine(kRts, high); }

    // The device's side: from now on the lines live in the lines file of the pseudo-terminal at
    // devicePath (below the root folder's "modemlines"), for a program of another process that
    // opens it; the file goes with this object. False when it cannot be made.
    bool Share(const std::string& devicePath);
    // The computer's side: the lines another process shares for the pseudo-terminal open on fd,
    // or null.
    static std::shared_ptr<SimulatedModemLines> Shared(int fd);

private:
    static constexpr int kCts = 0;
    static constexpr int kRts = 1;
    bool Line(int line) const;
    bool SetLine(int line, bool high);

    std::atomic<bool> m_lines[2] = {false, false};
    // The lines file: one byte a line, '0' or '1', each written on its own so neither side
    // overwrites the other's line.
    int m_fd = -1;
    std::string m_ownedPath;  // the device's side removes the file
};

void RegisterModemLines(std::string_view devicePath, std::shared_ptr<SimulatedModemLines> lines);
void UnregisterModemLines(std::string_view devicePath);
// The lines registered for the path, or null.
std::shared_ptr<SimulatedModemLines> RegisteredModemLines(std::string_view devicePath);

}  // namespace platform
