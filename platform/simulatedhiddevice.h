#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hiddevice.h"

namespace platform {

// The device's side of a simulated HID device, registered with the platform in place of a real
// one: it takes the output reports the computer writes and produces the input reports the
// computer reads. A device can be pulled from the bus and plugged in again, as a cable can.
class SimulatedHidDevice {
public:
    explicit SimulatedHidDevice(HidReportLengths lengths) : m_lengths(lengths) {}
    virtual ~SimulatedHidDevice() = default;
    SimulatedHidDevice(const SimulatedHidDevice&) = delete;
    SimulatedHidDevice& operator=(const SimulatedHidDevice&) = delete;

    HidReportLengths ReportLengths() const { return m_lengths; }
    // The device's state is read and changed under this lock; OnOutputReport runs under it.
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(m_mutex); }

    // Produces an input report (report number first), cut or padded with zeros to the input
    // length. Reports made while nobody has the device open are lost, as on a real bus.
    void SendInputReport(std::vector<std::uint8_t> report);
    // Open handles fail from now on and the device cannot be opened until it is plugged in.
    void Pull();
    void PlugIn();
    bool PluggedIn() const;

    // The computer's side, through the handles OpenSimulatedHidDevice gives.
    int Connect();
    bool HostWrite(int connection, const std::uint8_t* report, std::size_t n);
    int HostRead(int connection, std::uint8_t* buffer, std::size_t n, std::uint32_t waitMs, int* error);

protected:
    // An output report as the computer wrote it, report number first.
    virtual void OnOutputReport(const std::uint8_t* report, std::size_t n) = 0;

private:
    const HidReportLengths m_lengths;
    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_arrived;
    std::deque<std::vector<std::uint8_t>> m_inputs;
    bool m_bPluggedIn = true;
    bool m_bOpen = false;
    int m_nConnection = 0;
};

// The table of simulated devices, by name (what a house may give as the device path) and vendor.
void RegisterHidDevice(std::string_view name, std::uint16_t vendorId, std::shared_ptr<SimulatedHidDevice> device);
void UnregisterHidDevice(std::string_view name);
// The registered device named path, or (no path) the first registered one of the vendor, opened.
// Null when there is none; *found tells whether one was registered at all (plugged in or not).
std::unique_ptr<HidDevice> OpenSimulatedHidDevice(std::uint16_t vendorId, const std::string& path, bool* found);

}  // namespace platform
