#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class SimulatedModemLines;

// Line settings of a serial port, in the values the drivers pass (parity 0 none, 1 odd, 2 even;
// flow 0 none, 1 RTS/CTS, 2 XON/XOFF; stop bits 1 or 2). Port modes 1 and 2 are RS-485 lines,
// set in the kernel where the adapter offers it; other modes are the driver's own word, kept.
struct SerialSettings {
    int portMode = 0;
    int baud = 9600;
    int flow = 0;
    int parity = 0;
    int dataBits = 8;
    int stopBits = 1;
};

// A serial line through termios, raw, opened by device path.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device with the settings; on failure false and a readable reason in *error.
    bool Open(const std::string& device, const SerialSettings& settings, std::string* error);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Writes all n bytes; the count written, or -1 when the line fails.
    int Write(const void* bytes, int n);
    // The bytes waiting now, up to cap, without waiting; -1 when the line failed.
    int ReadAvailable(void* buffer, int cap);
    // Reads until n bytes arrived or timeoutMs of the process clock passed; the count read, or -1
    // when the line failed before any byte came.
    int Read(void* buffer, int n, std::uint32_t timeoutMs);
    // Waits up to ms of real time for input (the comm loop between passes), or until wakeFd is
    // readable.
    bool WaitInput(std::uint32_t ms, int wakeFd = -1);

    // The modem lines: CTS as the device drives it (false when it cannot be read), and RTS set
    // (high) or cleared. A pseudo-terminal uses the lines registered for its path, or those shared
    // for it by another process (see modemlines.h).
    bool GetCts(bool* high);
    bool SetRts(bool high);

private:
    int m_fd = -1;
    std::shared_ptr<SimulatedModemLines> m_simulated;
};

}  // namespace platform
