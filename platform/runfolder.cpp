#include "platform/runfolder.h"

#include <filesystem>
#include <system_error>

#include "platform/rootfolder.h"

namespace platform {

std::string RunFolder() {
    std::filesystem::path folder = RootFolder() / "run";
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open later
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

}  // namespace platform
