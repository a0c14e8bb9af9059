#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/devicefile.h"

namespace qmtest {

// The GPIO driver's side: logs every set-pin request with the clock's tick. A failing device
// refuses every request.
class GpioSimulator : public platform::DeviceFile {
public:
    struct PinChange {
        std::uint32_t pin;
        std::uint32_t level;
        std::uint32_t tick;
        bool operator==(const PinChange&) const = default;
    };

    bool IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                   std::size_t* returned) override;

    std::vector<PinChange> Changes() const;
    void SetFailing(bool failing);

private:
    mutable std::mutex m_mutex;
    std::vector<PinChange> m_changes;
    bool m_bFailing = false;
};

}  // namespace qmtest
