#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/pseudoterminal.h"
#include "tests/support/kevabus.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

// The KEVA bus on a pseudo-terminal: the program opens DevicePath() as its serial port and the
// bus's devices answer on their own thread, as the real boxes do. The test adds devices, reads
// and changes their state under Lock(), puts stray bytes on the line, holds answers back part
// way (a dump that arrives in pieces), and waits in real time for the lines it expects.
class KevaBusSimulator {
public:
    static constexpr int kWaitMs = 5000;

    KevaBusSimulator();
    ~KevaBusSimulator();
    KevaBusSimulator(const KevaBusSimulator&) = delete;
    KevaBusSimulator& operator=(const KevaBusSimulator&) = delete;

    bool IsOpen() const { return m_bOpen; }
    const std::string& DevicePath() const { return m_pty.DevicePath(); }

    template <typename Device, typename... Args>
    Device& Add(Args&&... args) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bus.Add<Device>(std::forward<Args>(args)...);
    }
    // The devices' state is the bus thread's: touch it only while holding this lock.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }
    void SetAnswering(bool on);

    // Bytes on the line from the devices' side, at once (stray bytes, a report nobody asked for).
    void Send(const std::string& bytes);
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
    void Step();
    void Emit(const std::string& bytes);  // with m_mutex held

    platform::PseudoTerminal m_pty;
    bool m_bOpen;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    KevaBus m_bus;
    int m_nAllowance = -1;  // bytes that may still go out; -1 no limit
    std::string m_held;
    std::unique_ptr<PollingThread> m_thread;
};

}  // namespace qmtest
