#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The modem lines of a device simulated on a pseudo-terminal, which carries none: the device
// drives CTS, and reads the RTS the computer sets. Registered by the pseudo-terminal's device
// path, they stand in for that port's lines.
class SimulatedModemLines {
public:
    bool Cts() const { return m_bCts; }
    void SetCts(bool high) { m_bCts = high; }
    bool Rts() const { return m_bRts; }
    void SetRts(bool high) { m_bRts = high; }

private:
    std::atomic<bool> m_bCts{false};
    std::atomic<bool> m_bRts{false};
};

void RegisterModemLines(std::string_view devicePath, std::shared_ptr<SimulatedModemLines> lines);
void UnregisterModemLines(std::string_view devicePath);
// The lines registered for the path, or null.
std::shared_ptr<SimulatedModemLines> RegisteredModemLines(std::string_view devicePath);

}  // namespace platform
