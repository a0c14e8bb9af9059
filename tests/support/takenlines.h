#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/remotelines.h"

namespace qmtest {

// What a simulated device took, for a test that looks at it step by step: the lines since the
// last Taken(), and how often one came. The device has Lock(), Lines() and Count(text).
template <typename Device>
class TakenLines {
public:
    explicit TakenLines(Device& device) : m_device(device) {}

    std::vector<std::string> Lines() {
        auto lock = m_device.Lock();
        return LinesFrom(m_device.Lines(), m_nSeen);
    }
    void Taken() {
        auto lock = m_device.Lock();
        m_nSeen = m_device.Lines().size();
    }
    int Count(const std::string& text) {
        auto lock = m_device.Lock();
        return m_device.Count(text);
    }

private:
    Device& m_device;
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
