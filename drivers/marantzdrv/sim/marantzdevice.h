#pragma once
#include <string>
#include <vector>

namespace qmtest {

// A device on a Marantz "@" line as the device sees its commands: one command text (without "@"
// and CR) in, the report lines it answers with out; none for a command it refuses (NAK).
class MarantzDevice {
public:
    virtual ~MarantzDevice() = default;
    virtual std::vector<std::string> Handle(const std::string& command) = 0;
};

}  // namespace qmtest
