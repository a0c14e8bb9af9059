#include "drivers/requestdrv/requestfilecommand.h"

#include <algorithm>

std::optional<std::string> ShareFilePath(const std::string& networkPath) {
    if (networkPath.rfind("\\\\", 0) != 0) return std::nullopt;
    const std::size_t shareAt = networkPath.find('\\', 2);
    if (shareAt == std::string::npos) return std::nullopt;
    const std::size_t inside = networkPath.find('\\', shareAt + 1);
    if (inside == std::string::npos) return std::nullopt;
    std::string path = "/MP3" + networkPath.substr(inside);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::unique_ptr<CRequestCommand> FileCommand(const std::string& serverPath, int zone, int capacity) {
    constexpr std::size_t kMostInByte = 255;
    const std::size_t trailer = zone >= 0xF1 && zone <= 0xF4 ? 3 : 0;
    if (serverPath.size() > kMostInByte || 2 + serverPath.size() + trailer > static_cast<std::size_t>(capacity))
        return nullptr;
    auto command = std::make_unique<CRequestCommand>(capacity);
    command->AppendText("M");
    command->AppendByte(static_cast<int>(serverPath.size()));
    command->AppendText(serverPath);
    command->AppendZone(zone);
    return command;
}
