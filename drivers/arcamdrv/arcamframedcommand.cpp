#include "drivers/arcamdrv/arcamframedcommand.h"

// The awaited character is named only by a text long enough to hold it and one more byte.
CArcamFramedCommand::CArcamFramedCommand(std::string_view lead, std::string_view chars, std::size_t maxBytes,
                                         std::size_t awaitedAt, std::uint32_t timeoutMs)
    : replyTimeoutMs(timeoutMs) {
    text.append(lead).append(chars);
    if (text.size() > maxBytes) text.resize(maxBytes);
    if (text.size() < maxBytes) text.push_back('\r');
    if (text.size() >= awaitedAt + 2) awaited = static_cast<std::uint8_t>(text[awaitedAt]);
}
