#pragma once
#include <cstdint>

#include "platform/display.h"

// What every window of the programs speaks: the message numbers as the original platform has
// them, and the procedure that takes them.
namespace platform {

inline constexpr std::uint32_t kWmNull = 0x0000;
inline constexpr std::uint32_t kWmCreate = 0x0001;
inline constexpr std::uint32_t kWmDestroy = 0x0002;
inline constexpr std::uint32_t kWmActivate = 0x0006;
inline constexpr std::uint32_t kWmPaint = 0x000F;
inline constexpr std::uint32_t kWmClose = 0x0010;
inline constexpr std::uint32_t kWmQuit = 0x0012;
inline constexpr std::uint32_t kWmEraseBackground = 0x0014;
inline constexpr std::uint32_t kWmSetCursor = 0x0020;
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmChar = 0x0102;
inline constexpr std::uint32_t kWmCommand = 0x0111;
inline constexpr std::uint32_t kWmTimer = 0x0113;
inline constexpr std::uint32_t kWmHScroll = 0x0114;
inline constexpr std::uint32_t kWmVScroll = 0x0115;
inline constexpr std::uint32_t kWmPenMove = 0x0200;
inline constexpr std::uint32_t kWmPenDown = 0x0201;
inline constexpr std::uint32_t kWmPenUp = 0x0202;
inline constexpr std::uint32_t kWmLButtonDown = kWmPenDown;
inline constexpr std::uint32_t kWmLButtonUp = kWmPenUp;
// The key state of pen messages: the pen touches the screen (down and moves while down).
inline constexpr std::uint64_t kPenTouching = 0x0001;

using WindowProcedure = std::int64_t (*)(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                                         std::int64_t lParam);

}  // namespace platform
