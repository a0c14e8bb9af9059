#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// One command of the AVP700 and DV29 lines: the line's lead text ("PC_", "!"), the command
// characters and CR, in at most a fixed number of bytes; the character its answer names, which
// the line awaits up to the reply time-out; the gap that must pass before the next send.
struct CArcamFramedCommand {
    CArcamFramedCommand(std::string_view lead, std::string_view chars, std::size_t maxBytes,
                        std::size_t awaitedAt, std::uint32_t replyTimeoutMs);
    virtual ~CArcamFramedCommand() = default;

    std::string text;  // the bytes as sent
    int key = -1;      // a volume command carries its zone index
    std::uint32_t replyTimeoutMs;
    std::uint32_t gapMs = 0;
    std::uint8_t awaited = 0;  // 0: none
};

// The AVP700's "PC_" command; its answer repeats the group, the first command character.
struct CArcamAVP700Command : CArcamFramedCommand {
    explicit CArcamAVP700Command(std::string_view chars) : CArcamFramedCommand("PC_", chars, 16, 3, 600) {}
};

// The DV29's "!" command; its answer repeats the first command character.
struct CArcamDVDCommand : CArcamFramedCommand {
    explicit CArcamDVDCommand(std::string_view chars) : CArcamFramedCommand("!", chars, 10, 1, 1000) {}
};
