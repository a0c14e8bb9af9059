#pragma once
#include <string>
#include <utility>
#include <vector>

namespace qmtest {

// The demo's house file with its marks ("@DENON_PTY@", ...) replaced by the simulators' lines.
std::string DemoHouseText(const std::string& path, const std::vector<std::pair<std::string, std::string>>& marks);

}  // namespace qmtest
