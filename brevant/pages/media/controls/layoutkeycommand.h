#pragma once
#include <cstdint>

// What the layout command buttons send for their commands: in normal mode their click (their
// command id, the control ID) as 4626 {control ID, context}; with style flag 0x10 their press
// (1000) and release (1001) as 4640 {context, key value, 16384 or 32768}. All with sender 0.
struct CLayoutKeyCommand {
    static constexpr std::int16_t kMsgClick = 4626;
    static constexpr std::int16_t kMsgKey = 4640;
    static constexpr int kPressCommand = 1000;
    static constexpr int kReleaseCommand = 1001;
    static constexpr std::int32_t kPressed = 16384;
    static constexpr std::int32_t kReleased = 32768;

    bool IsPressAndRelease() const;
    // True when the command was the button's own and went out.
    bool Send(int command) const;

    int context;
    int controlID;
    int styleFlags;
    std::int16_t keyValue;
};
