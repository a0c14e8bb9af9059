/*
 * Keeps a process-wide table of simulated devices under upper-cased names, so "i2c1:" finds
 * "I2C1:". One mutex guards registering, removing and opening.
 */
#include "platform/devicefile.h"

#include <map>
#include <mutex>

#include "platform/codepage.h"

namespace platform {
namespace {

std::string Key(std::string_view name) {
    std::string key;
    for (char c : name) key += ToUpper(c);
    return key;
}

std::mutex g_mutex;
std::map<std::string, std::shared_ptr<DeviceFile>>& Devices() {
    // Built at first use, so a static initializer elsewhere can already register a device.
    static std::map<std::string, std::shared_ptr<DeviceFile>> devices;
    return devices;
}

}  // namespace

void RegisterDeviceFile(std::string_view name, std::shared_ptr<DeviceFile> device) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A name registered again replaces its device; holders of the old one keep it alive through
    // their shared pointer.
    Devices()[Key(name)] = std::move(device);
}

void UnregisterDeviceFile(std::string_view name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Devices().erase(Key(name));
}

std::shared_ptr<DeviceFile> OpenDeviceFile(std::string_view name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Devices().find(Key(name));
    return it == Devices().end() ? nullptr : it->second;
}

}  // namespace platform
