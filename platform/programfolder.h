#pragma once
#include <filesystem>

namespace platform {

// The folder of the running program, native form.
std::filesystem::path ProgramFolder();

}  // namespace platform
