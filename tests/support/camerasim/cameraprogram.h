#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qmtest {

// What a camera simulator program is given: "--tcp PORT [--user NAME --password TEXT]" (PORT 0
// picks a free one; without a login the camera has its factory one).
struct CameraProgramArgs {
    std::uint16_t port = 0;
    std::optional<std::string> user, password;
};
// The program's arguments read, or none when they are not of that form.
std::optional<CameraProgramArgs> ReadCameraProgramArgs(const std::vector<std::string>& args);
// The text is 1 to most decimal digits.
bool DecimalDigits(const std::string& text, std::size_t most);

}  // namespace qmtest
