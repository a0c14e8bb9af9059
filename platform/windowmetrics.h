#pragma once
#include "platform/surface.h"

// The screen and the system metrics that window layouts count with.
namespace platform {

inline constexpr int kCaptionHeight = 20;
inline constexpr int kMenuHeight = 20;
inline constexpr int kDialogFrame = 2;

Rect ScreenRect();
// The part of the screen free for windows (no taskbar here: all of it).
bool WorkArea(Rect& area);
// The client area, at 0,0, of a captioned window with a dialog frame placed at bounds; never
// smaller than one pixel each way.
Rect CaptionedClientRect(const Rect& bounds);

}  // namespace platform
