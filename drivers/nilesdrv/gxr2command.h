#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// One queued command of the GXR2 line: the text and CR, in at most 128 bytes, with the reply
// character that acknowledges it and its pacing.
struct GXR2Command {
    // What a newer command for the same zone replaces: only a queued one of its own kind.
    enum Kind { kPlain, kVolume, kBass, kTreble };
    static constexpr int kMaxBytes = 128;
    static constexpr std::uint32_t kReplyTimeoutMs = 600;

    // A text that would not fit with its CR goes cut, without it.
    static std::unique_ptr<GXR2Command> Make(const std::string& text, char awaited);
    // The tuning command of a satellite channel: two digits, or three from 100.
    static std::string ChannelTuning(int channel) {
        return channel > 99 ? Text("src,11,%d,%3d", 3, channel) : Text("src,11,%d,%02d", 2, channel);
    }
    // A command text from a format of our own.
    template <typename... Args>
    static std::string Text(const char* format, Args... args) {
        char text[kMaxBytes + 1];
        std::snprintf(text, sizeof text, format, args...);
        return text;
    }

    std::string bytes;
    char awaited = 0;  // first character of the acknowledging line; 0 none
    std::uint32_t replyTimeoutMs = kReplyTimeoutMs;
    std::uint32_t gapMs = 0;
    int tag = -1;  // zone logical id of a volume or tone command
    Kind kind = kPlain;
    int zoneTarget = 0;  // the zone a "znc,4" selection makes current
};
