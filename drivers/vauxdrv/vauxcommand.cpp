#include "drivers/vauxdrv/vauxcommand.h"

std::unique_ptr<VauxCommand> VauxCommand::Make(const std::string& text, Kind kind, int key) {
    auto command = std::make_unique<VauxCommand>();
    command->bytes = "*" + text.substr(0, kMaxBytes - 1);
    if (command->bytes.size() < static_cast<std::size_t>(kMaxBytes)) command->bytes.push_back('\r');
    command->kind = kind;
    command->key = key;
    return command;
}
