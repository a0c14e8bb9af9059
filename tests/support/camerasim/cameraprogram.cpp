#include "tests/support/camerasim/cameraprogram.h"

#include <cstdlib>

namespace qmtest {

bool DecimalDigits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<CameraProgramArgs> ReadCameraProgramArgs(const std::vector<std::string>& args) {
    const bool login = args.size() == 6 && args[2] == "--user" && args[4] == "--password";
    if ((args.size() != 2 && !login) || args[0] != "--tcp" || !DecimalDigits(args[1], 5) || std::atoi(args[1].c_str()) > 65535)
        return std::nullopt;
    CameraProgramArgs read;
    read.port = static_cast<std::uint16_t>(std::atoi(args[1].c_str()));
    if (login) {
        read.user = args[3];
        read.password = args[5];
    }
    return read;
}

}  // namespace qmtest
