#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qmtest {

// One device on the simulated KEVA bus: it owns a line prefix ("&R47,", "&K9,") and answers the
// command lines addressed to it. A device keeps its own state, as the real box does.
class KevaBusDevice {
public:
    virtual ~KevaBusDevice() = default;
    virtual const std::string& Prefix() const = 0;
    // The bytes the device puts on the bus for one command (prefix and CR already removed);
    // empty when it stays silent.
    virtual std::string Answer(const std::string& command) = 0;
    // Raw bytes the device takes after its last answer (a memory image), and its answer once they
    // are all there.
    virtual std::size_t RawBytesWanted() const { return 0; }
    virtual std::string TakeRaw(const std::string&) { return {}; }
};

// A command line cut at its commas: "VOL,3,40" gives {"VOL", "3", "40"}. A query ends in "?",
// which is taken off the last field and noted.
struct KevaCommandFields {
    explicit KevaCommandFields(const std::string& command);
    const std::string& Keyword() const { return fields[0]; }
    // Field i as a decimal number (sign allowed); none when it is missing or not a number.
    std::optional<int> Number(std::size_t i) const;
    std::string Text(std::size_t i) const { return i < fields.size() ? fields[i] : std::string(); }

    std::vector<std::string> fields;
    bool query = false;
};

}  // namespace qmtest
