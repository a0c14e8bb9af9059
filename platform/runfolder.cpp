#include "platform/runfolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string RunFolder() {
    const char* root = std::getenv("QM_ROOT");
    std::filesystem::path folder = (root && *root) ? root : "var";
    folder /= "run";
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open later
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

}  // namespace platform
