#include "platform/popupmenu.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_lock;
std::vector<MenuItem> g_lastShown;

}  // namespace

void PopupMenu::AppendItem(std::uint32_t command, std::u16string_view text, bool checked) {
    m_items.push_back({command, std::u16string(text), checked, false});
}

void PopupMenu::AppendSeparator() { m_items.push_back({0, {}, false, true}); }

void PopupMenu::Track(int, int) const {
    std::lock_guard<std::mutex> lock(g_lock);
    g_lastShown = m_items;
}

std::vector<MenuItem> LastShownMenu() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_lastShown;
}

}  // namespace platform
