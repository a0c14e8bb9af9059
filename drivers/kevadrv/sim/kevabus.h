#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drivers/kevadrv/sim/kevabusdevice.h"

namespace qmtest {

// The devices' side of one KEVA serial line. Bytes from the controller are cut into command lines
// at each CR (LF and NUL bytes are line noise to the devices and dropped; empty lines are
// ignored), except for the raw bytes a device asked for (a memory image); each line goes to the device whose prefix it starts with, and what that device answers
// is what the bus sends back. A line no device owns gets no answer, as on the real bus.
class KevaBus {
public:
    static constexpr std::size_t kMaxLine = 4096;

    template <typename Device, typename... Args>
    Device& Add(Args&&... args) {
        auto device = std::make_unique<Device>(std::forward<Args>(args)...);
        Device& ref = *device;
        m_devices.push_back(std::move(device));
        return ref;
    }

    // The controller wrote these bytes; the result is the devices' answer.
    std::string Receive(const std::string& bytes);

    // Every byte the controller wrote, and its command lines without the CR.
    const std::string& Received() const { return m_received; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Off: the devices still take every command but answer nothing (a time-out test).
    void SetAnswering(bool on) { m_bAnswering = on; }

private:
    std::string Dispatch(const std::string& line);
    // Takes one byte for the device that waits for raw bytes; its answer once it has them all.
    std::string TakeRaw(char c);

    std::vector<std::unique_ptr<KevaBusDevice>> m_devices;
    std::string m_received;
    std::string m_partial;
    KevaBusDevice* m_pRawTaker = nullptr;
    std::string m_raw;
    std::vector<std::string> m_lines;
    bool m_bAnswering = true;
};

}  // namespace qmtest
