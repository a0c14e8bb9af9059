#pragma once
#include <string>

namespace platform {

// The folder that holds the state programs share at run time (named events, lock files):
// QM_ROOT/run, with QM_ROOT from the environment (default ./var). Created when missing.
std::string RunFolder();

}  // namespace platform
