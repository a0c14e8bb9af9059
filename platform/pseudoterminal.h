#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A pseudo-terminal pair: the program opens DevicePath() as its serial port, a device simulator
// (in tests) reads and writes the other end here.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Open();
    const std::string& DevicePath() const { return m_devicePath; }

    int Write(const void* bytes, int n);
    int Write(const std::string& text) { return Write(text.data(), static_cast<int>(text.size())); }
    // The bytes waiting now, up to cap; 0 when none.
    int ReadAvailable(void* buffer, int cap);
    // Collects bytes until the collected text ends with terminator or realMs of real time pass.
    std::string ReadUntil(const std::string& terminator, std::uint32_t realMs);
    // Also ends when wakeFd (a wake event; -1: none) becomes readable.
    bool WaitInput(std::uint32_t realMs, int wakeFd = -1);

private:
    int m_master = -1;
    int m_slave = -1;  // kept open so the line stays up while the program reopens its end
    std::string m_devicePath;
};

}  // namespace platform
