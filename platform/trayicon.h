#pragma once
#include <cstdint>
#include <optional>

#include "platform/display.h"

// The notification area of the taskbar. There is no taskbar here: the area is a record of the
// icons the programs of this process put there, which tests and the window read.
namespace platform {

inline constexpr std::uint32_t kTrayFlagMessage = 0x1;
inline constexpr std::uint32_t kTrayFlagIcon = 0x2;
inline constexpr std::uint32_t kTrayFlagTip = 0x4;

// The icon record of the original call; the icon is the number of its resource.
struct TrayIconRecord {
    std::uint32_t size = 152;
    WindowHandle window = nullptr;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    int icon = 0;
};

enum class TrayAction { Add, Modify, Delete };

// False when the record is not of the original size, an added icon exists or a changed or
// removed one does not.
bool NotifyTrayIcon(TrayAction action, const TrayIconRecord& record);
// The icon the area shows for the window and id.
std::optional<TrayIconRecord> FindTrayIcon(WindowHandle window, std::uint32_t id);

}  // namespace platform
