#pragma once
#include <string>
#include <utility>
#include <vector>

namespace qmtest {

// The demo's house file with its marks ("@DENON_PTY@", ...) replaced: by the values given for the
// simulators the test runs, the others by their values in the list of marks beside the house
// file (scripts/demo-ports), where it has one. A mark the list does not hold, given or in the
// file, is refused (std::invalid_argument): a new one goes into the list, which the demo reads too.
std::string DemoHouseText(const std::string& path, const std::vector<std::pair<std::string, std::string>>& marks);

}  // namespace qmtest
