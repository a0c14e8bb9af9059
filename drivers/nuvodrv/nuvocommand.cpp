/*
 * Builds the records sent to the controller: Zone checks the form and zone number, Text formats
 * the prefix, and Raw cuts the result and ends it with CR. A refused form or zone asserts and
 * yields a record with empty bytes, which QueuePoll drops.
 */
#include "drivers/nuvodrv/nuvocommand.h"

#include <cstdarg>
#include <cstdio>

#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "nuvo";
constexpr int kFormLine = 2316;
constexpr int kZoneLine = 2344;
constexpr int kMaxZone = 20;
}  // namespace

// The CR goes only while there is room, as the controller's records do.
std::unique_ptr<NuvoCommand> NuvoCommand::Raw(const std::string& text) {
    auto command = std::make_unique<NuvoCommand>();
    command->bytes = text.substr(0, kMaxBytes);
    if (command->bytes.size() < kMaxBytes) command->bytes += '\r';
    return command;
}

std::unique_ptr<NuvoCommand> NuvoCommand::Zone(int zone, const std::string& text, Form form) {
    if (form != kPlain && form != kConfig) {
        AssertWrap(kSource, kFormLine);
        return std::make_unique<NuvoCommand>();
    }
    if (zone < 1 || zone > kMaxZone) {
        AssertWrap(kSource, kZoneLine);
        return std::make_unique<NuvoCommand>();
    }
    // Zone 5 with STATUS? gives *Z05STATUS?, or *ZCFG05STATUS? in the configuration form.
    return Raw(Text(form == kConfig ? "*ZCFG%02d%s" : "*Z%02d%s", zone, text.c_str()));
}

std::string NuvoCommand::Text(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the uncut length, so it is limited to the 511 characters stored.
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}
