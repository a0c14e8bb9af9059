#include "drivers/nilesdrv/gxr2command.h"

std::unique_ptr<GXR2Command> GXR2Command::Make(const std::string& text, char awaited) {
    auto command = std::make_unique<GXR2Command>();
    // The text, then CR and NUL, each only while it fits in the 128 bytes.
    command->bytes = text.substr(0, kMaxBytes);
    if (static_cast<int>(command->bytes.size()) < kMaxBytes) command->bytes += '\r';
    command->awaited = awaited;
    return command;
}
