#include "platform/simulatedhiddevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "platform/clock.h"
#include "platform/waitguard.h"

namespace platform {
namespace {

struct Entry {
    std::uint16_t vendorId;
    std::shared_ptr<SimulatedHidDevice> device;
};

std::mutex g_mutex;
std::map<std::string, Entry, std::less<>>& Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

// A handle of one opening: it fails once the device was pulled, even after it is plugged in again.
class SimulatedHidHandle : public HidDevice {
public:
    explicit SimulatedHidHandle(std::shared_ptr<SimulatedHidDevice> device)
        : m_device(std::move(device)), m_nConnection(m_device->Connect()) {}
    HidReportLengths ReportLengths() const override { return m_device->ReportLengths(); }
    bool Write(const std::uint8_t* report, std::size_t n) override { return m_device->HostWrite(m_nConnection, report, n); }
    int Read(std::uint8_t* buffer, std::size_t n, std::uint32_t waitMs, int* error) override {
        return m_device->HostRead(m_nConnection, buffer, n, waitMs, error);
    }

private:
    std::shared_ptr<SimulatedHidDevice> m_device;
    int m_nConnection;
};

}  // namespace

void SimulatedHidDevice::SendInputReport(std::vector<std::uint8_t> report) {
    report.resize(static_cast<std::size_t>(m_lengths.input));
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_bOpen || !m_bPluggedIn) return;
    m_inputs.push_back(std::move(report));
    m_arrived.notify_all();
}

void SimulatedHidDevice::Pull() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_bPluggedIn = false;
    m_bOpen = false;
    ++m_nConnection;
    m_inputs.clear();
    m_arrived.notify_all();
}

void SimulatedHidDevice::PlugIn() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_bPluggedIn = true;
}

bool SimulatedHidDevice::PluggedIn() const {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bPluggedIn;
}

int SimulatedHidDevice::Connect() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_bOpen = true;
    m_inputs.clear();
    return ++m_nConnection;
}

bool SimulatedHidDevice::HostWrite(int connection, const std::uint8_t* report, std::size_t n) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (connection != m_nConnection || !m_bPluggedIn) return false;
    OnOutputReport(report, n);
    return true;
}

// The wait runs on the process clock: when a fake clock stands still the wait moves it on, as
// the serial ports' waits do.
int SimulatedHidDevice::HostRead(int connection, std::uint8_t* buffer, std::size_t n, std::uint32_t waitMs,
                                 int* error) {
    constexpr std::uint32_t kSlice = 10;
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    const std::uint32_t start = TickCount();
    std::uint32_t realSlice = kSlice;
    const WaitGuard guard("HID read");
    for (;;) {
        guard.Check();
        if (connection != m_nConnection) {
            if (error) *error = ENODEV;
            return -1;
        }
        if (!m_inputs.empty()) {
            const std::vector<std::uint8_t> report = std::move(m_inputs.front());
            m_inputs.pop_front();
            const std::size_t got = std::min(n, report.size());
            std::memcpy(buffer, report.data(), got);
            return static_cast<int>(got);
        }
        const std::uint32_t elapsed = TickCount() - start;
        if (elapsed >= waitMs) return 0;
        const std::uint32_t slice = std::min(kSlice, waitMs - elapsed);
        const std::uint32_t before = TickCount();
        m_arrived.wait_for(lock, std::chrono::milliseconds(std::min(slice, realSlice)));
        if (m_inputs.empty() && connection == m_nConnection && TickCount() == before) {
            realSlice = 1;
            lock.unlock();
            PauseInWait(slice);
            lock.lock();
        }
    }
}

void RegisterHidDevice(std::string_view name, std::uint16_t vendorId, std::shared_ptr<SimulatedHidDevice> device) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Table()[std::string(name)] = {vendorId, std::move(device)};
}

void UnregisterHidDevice(std::string_view name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (auto found = Table().find(name); found != Table().end()) Table().erase(found);
}

std::unique_ptr<HidDevice> OpenSimulatedHidDevice(std::uint16_t vendorId, const std::string& path, bool* found) {
    std::shared_ptr<SimulatedHidDevice> device;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (const auto& [name, entry] : Table())
            if (path.empty() ? entry.vendorId == vendorId : name == path) {
                device = entry.device;
                break;
            }
    }
    if (found) *found = device != nullptr;
    if (!device || !device->PluggedIn()) return nullptr;
    return std::make_unique<SimulatedHidHandle>(device);
}

}  // namespace platform
