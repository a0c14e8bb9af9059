#include "platform/trayicon.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::mutex g_lock;
std::vector<TrayIconRecord> g_icons;

auto Find(WindowHandle window, std::uint32_t id) {
    return std::find_if(g_icons.begin(), g_icons.end(),
                        [&](const TrayIconRecord& icon) { return icon.window == window && icon.id == id; });
}

}  // namespace

bool NotifyTrayIcon(TrayAction action, const TrayIconRecord& record) {
    if (record.size != TrayIconRecord{}.size) return false;
    std::lock_guard<std::mutex> lock(g_lock);
    auto found = Find(record.window, record.id);
    switch (action) {
        case TrayAction::Add:
            if (found != g_icons.end()) return false;
            g_icons.push_back(record);
            return true;
        case TrayAction::Modify:
            if (found == g_icons.end()) return false;
            if (record.flags & kTrayFlagIcon) found->icon = record.icon;
            if (record.flags & kTrayFlagMessage) found->callbackMessage = record.callbackMessage;
            return true;
        case TrayAction::Delete:
            if (found == g_icons.end()) return false;
            g_icons.erase(found);
            return true;
    }
    return false;
}

std::optional<TrayIconRecord> FindTrayIcon(WindowHandle window, std::uint32_t id) {
    std::lock_guard<std::mutex> lock(g_lock);
    auto found = Find(window, id);
    if (found == g_icons.end()) return std::nullopt;
    return *found;
}

}  // namespace platform
