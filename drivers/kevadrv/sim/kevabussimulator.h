// Simulated device: the KEVA bus, the serial line the makers' R47/R39 zone controllers and
// K917/K9/K95 switchers share, each box answering the lines that carry its prefix.
// Delays: none, answers go out at once; a test can hold them back after n bytes (a dump that
// arrives in pieces). Echo: none. Garbage: LF and NUL are dropped, empty lines ignored, a line
// over 4096 bytes starts over; a line no box owns gets no answer, a command a box refuses gets its
// "ERROR" line; with answering off the boxes act on every command and answer nothing.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "drivers/kevadrv/sim/kevabus.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// The KEVA bus on a pseudo-terminal: the program opens DevicePath() as its serial port and the
// bus's devices answer on the line's thread, as the real boxes do. The test adds devices, reads
// and changes their state under Lock(), puts stray bytes on the line, holds answers back part
// way (a dump that arrives in pieces), and waits in real time for the lines it expects.
class KevaBusSimulator : private WireDevice {
public:
    static constexpr int kWaitMs = DeviceWire::kWaitMs;

    KevaBusSimulator();

    bool IsOpen() const { return m_wire->IsOpen(); }
    const std::string& DevicePath() const { return m_wire->DevicePath(); }

    template <typename Device, typename... Args>
    Device& Add(Args&&... args) {
        auto lock = Lock();
        return m_bus.Add<Device>(std::forward<Args>(args)...);
    }
    // The devices' state is the line thread's: touch it only while holding this lock.
    std::unique_lock<std::mutex> Lock() { return m_wire->Lock(); }
    void SetAnswering(bool on);

    // Bytes on the line from the devices' side, at once (stray bytes, a report nobody asked for).
    void Send(const std::string& bytes) { m_wire->Send(bytes); }
    // From now on only n more bytes of the devices' answers go out; the rest waits for Release.
    void HoldAfter(int n);
    void Release();

    // The controller's command lines so far (without their CR) and every byte it wrote.
    std::vector<std::string> Lines();
    std::string Received();
    // Waits until the controller has written that line (count times), or until count lines in all.
    bool WaitForLine(const std::string& line, int count = 1, int ms = kWaitMs);
    bool WaitForLineCount(std::size_t count, int ms = kWaitMs);

private:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    // What of these answers may go out now; the rest is held.
    std::string Allow(const std::string& bytes);

    KevaBus m_bus;
    int m_nAllowance = -1;  // bytes that may still go out; -1 no limit
    std::string m_held;
    std::unique_ptr<DeviceWire> m_wire;  // last: its thread stops before the bus goes
};

}  // namespace qmtest
