#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One queued command of the Vaux line: "*", the command text and CR, in at most 16 bytes.
struct VauxCommand {
    // What a newer command of the same kind for the same zone replaces.
    enum Kind { kPlain, kVolume, kTone };
    static constexpr int kMaxBytes = 16;
    static constexpr std::uint32_t kReplyTimeoutMs = 600;

    // A text of 15 characters or more goes cut, and without its CR.
    static std::unique_ptr<VauxCommand> Make(const std::string& text, Kind kind = kPlain, int key = -1);

    std::string bytes;
    Kind kind = kPlain;
    int key = -1;  // the zone number of a volume or tone command
    std::uint32_t replyTimeoutMs = kReplyTimeoutMs;
    std::uint32_t gapMs = 0;
};
