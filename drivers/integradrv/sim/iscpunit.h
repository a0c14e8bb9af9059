#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qmtest {

// One unit of an ISCP device, known by its unit character ("!1" receiver, "!2" disc player, "!6"
// tuner). It answers a command with its reports, as the device would send them back.
class IscpUnit {
public:
    using Reports = std::vector<std::string>;

    explicit IscpUnit(char unit) : m_unit(unit) {}
    virtual ~IscpUnit() = default;

    char Unit() const { return m_unit; }
    // Answers one command: word and parameter after "!" and the unit character (for "!1PWR01"
    // the word "PWR" and the parameter "01"). Each report is likewise without "!" and the unit.
    virtual Reports Answer(const std::string& word, const std::string& param) = 0;

private:
    char m_unit;
};

// Parameter values as the devices write them: a whole parameter of hexadecimal or decimal digits,
// else none.
std::optional<int> ParseIscpHex(const std::string& param);
std::optional<int> ParseIscpDecimal(const std::string& param);
// "%02X" and "%0*d" of a value.
std::string IscpHex2(int value);
std::string IscpDecimal(int value, int digits);

}  // namespace qmtest
