#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One command for the Nuvo controller: at most 128 bytes ending in CR, with the zone and kind a
// newer command of the same kind finds it by, the reply time-out and the pause after it.
struct NuvoCommand {
    static constexpr int kMaxBytes = 128;
    static constexpr int kNoKey = -1;
    static constexpr int kReplyTimeoutMs = 600;
    enum Kind { kOther, kVolume, kBass, kTreble, kStatus };
    enum Form { kPlain, kConfig };

    std::string bytes;  // what is sent; empty when the record could not be built
    int key = kNoKey;
    Kind kind = kOther;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;

    // The text as it stands, cut to 128 bytes with the CR.
    static std::unique_ptr<NuvoCommand> Raw(const std::string& text);
    // "*Z" ("*ZCFG" in the configuration form), the zone as two digits and the text.
    static std::unique_ptr<NuvoCommand> Zone(int zone, const std::string& text, Form form = kPlain);
    // printf into a string.
    static std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
