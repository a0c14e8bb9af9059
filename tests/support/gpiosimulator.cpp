/*
 * Stands in for a GPIO device: IoControl checks a set-pin request and logs it, while the test
 * reads the log and switches failure on or off. One mutex guards both, so the two sides may be on
 * different threads.
 */
#include "tests/support/gpiosimulator.h"

#include <cstring>

#include "platform/clock.h"

namespace qmtest {

bool GpioSimulator::IoControl(std::uint32_t code, const void* in, std::size_t inSize, void*, std::size_t,
                              std::size_t* returned) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bFailing || code != platform::kGpioSetPinCode || inSize != sizeof(platform::GpioRequest) || !in)
        return false;
    platform::GpioRequest request;
    // Copied out because a void pointer promises no alignment.
    std::memcpy(&request, in, sizeof request);
    if (request.nOne != 1) return false;
    m_changes.push_back({request.nPin, request.nLevel, platform::TickCount()});
    if (returned) *returned = 0;
    return true;
}

std::vector<GpioSimulator::PinChange> GpioSimulator::Changes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_changes;
}

void GpioSimulator::SetFailing(bool failing) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bFailing = failing;
}

}  // namespace qmtest
