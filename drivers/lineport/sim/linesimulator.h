#pragma once
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A device that takes text lines and keeps them, in order, without their ends. An LF ends a
// line; a CR ends one too on devices that take either, and is dropped on the others. Empty lines
// are not kept.
class LineSimulator : public WireDevice {
public:
    explicit LineSimulator(bool crEndsLine) : m_bCrEndsLine(crEndsLine) {}

    std::string Receive(const std::string& bytes) override;

    // Every line taken; under the wire's lock.
    std::vector<std::string> lines;
    int Count(const std::string& line) const;

protected:
    // The answer to one line, empty when the device stays silent.
    virtual std::string Answer(const std::string& line) = 0;

private:
    const bool m_bCrEndsLine;
    std::string m_pending;
};

}  // namespace qmtest
