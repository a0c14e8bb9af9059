#include "drivers/xperinetdrv/xperinetcommand.h"

#include <cstdio>
#include <cstring>

namespace {

// The record of a formatted text, or null when it would not fit with its terminator.
template <typename... Args>
std::unique_ptr<CXperinetCommand> Formatted(int unit, const char* format, Args... args) {
    auto command = std::make_unique<CXperinetCommand>();
    const int n = std::snprintf(command->text, sizeof command->text, format, args...);
    if (n < 0 || n >= CXperinetCommand::kTextBytes) return nullptr;
    command->length = n;
    command->unit = unit;
    return command;
}

}  // namespace

std::unique_ptr<CXperinetCommand> CXperinetCommand::Unit(int unit, const char* words) {
    if (!words || unit < 0 || unit > 99 || std::strlen(words) > kMaxWords) return nullptr;
    return Formatted(unit, "*%02d/%s\r\n", unit, words);
}

std::unique_ptr<CXperinetCommand> CXperinetCommand::Login(const char* word) {
    if (!word) return nullptr;
    return Formatted(0, "%s\r\n", word);
}
