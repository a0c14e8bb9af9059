#include "platform/hiddevice.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/fdwait.h"
#include "platform/hidreportdescriptor.h"
#include "platform/simulatedhiddevice.h"

namespace platform {
namespace {

// A hidraw device file. hidraw hands the reports of a device without numbered reports without
// their number byte, so that byte is put back in front on reading.
class HidrawDevice : public HidDevice {
public:
    HidrawDevice(int fd, HidReportLengths lengths, bool numbered) : m_fd(fd), m_lengths(lengths), m_bNumbered(numbered) {}
    ~HidrawDevice() override { ::close(m_fd); }
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;

    HidReportLengths ReportLengths() const override { return m_lengths; }

    bool Write(const std::uint8_t* report, std::size_t n) override {
        for (;;) {
            const ssize_t r = ::write(m_fd, report, n);
            if (r >= 0) return static_cast<std::size_t>(r) == n || (!m_bNumbered && static_cast<std::size_t>(r) + 1 == n);
            if (errno != EINTR) return false;
        }
    }

    int Read(std::uint8_t* buffer, std::size_t n, std::uint32_t waitMs, int* error) override {
        if (n < (m_bNumbered ? 1u : 2u)) return 0;
        if (!WaitReadable(m_fd, waitMs)) return 0;
        std::uint8_t* into = m_bNumbered ? buffer : buffer + 1;
        const std::size_t room = m_bNumbered ? n : n - 1;
        ssize_t r;
        do r = ::read(m_fd, into, room);
        while (r < 0 && errno == EINTR);
        if (r < 0) {
            if (errno == EAGAIN) return 0;
            if (error) *error = errno;
            return -1;
        }
        if (m_bNumbered) return static_cast<int>(r);
        buffer[0] = 0;
        return static_cast<int>(r) + 1;
    }

private:
    int m_fd;
    HidReportLengths m_lengths;
    bool m_bNumbered;
};

std::unique_ptr<HidDevice> OpenHidraw(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    int size = 0;
    hidraw_report_descriptor descriptor{};
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0 || size < 0 || size > HID_MAX_DESCRIPTOR_SIZE) size = 0;
    descriptor.size = static_cast<std::uint32_t>(size);
    if (size > 0 && ::ioctl(fd, HIDIOCGRDESC, &descriptor) < 0) descriptor.size = 0;
    const HidReportLengths lengths = ReportLengthsFromDescriptor(descriptor.value, descriptor.size);
    return std::make_unique<HidrawDevice>(fd, lengths, DescriptorNumbersReports(descriptor.value, descriptor.size));
}

// The vendor id in a hidraw device's uevent line "HID_ID=0003:000010BF:00000001".
bool HasVendor(const std::filesystem::path& uevent, std::uint16_t vendorId) {
    std::ifstream file(uevent);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("HID_ID=", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) return false;
        try {
            return std::stoul(line.substr(colon + 1, 8), nullptr, 16) == vendorId;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<HidDevice> OpenHidDevice(std::uint16_t vendorId, const std::string& path, std::string* error) {
    bool simulated = false;
    if (auto device = OpenSimulatedHidDevice(vendorId, path, &simulated)) return device;
    if (simulated) {
        if (error) *error = "the device is not plugged in";
        return nullptr;
    }
    if (!path.empty()) return OpenHidraw(path, error);
    std::error_code failed;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", failed))
        if (HasVendor(entry.path() / "device" / "uevent", vendorId)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        if (auto device = OpenHidraw("/dev/" + name.string(), error)) return device;
    if (error && names.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "no HID device of vendor %04X", vendorId);
        *error = text;
    }
    return nullptr;
}

}  // namespace platform
