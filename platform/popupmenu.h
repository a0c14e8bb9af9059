#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Popup menus. Nobody can pick from a menu here: showing one records it as the last menu shown
// and closes it without a choice; a choice reaches the owner as the WM_COMMAND that the original
// menu would post, sent by whoever plays the user.
namespace platform {

struct MenuItem {
    std::uint32_t command = 0;  // 0 for a separator
    std::u16string text;
    bool checked = false;
    bool separator = false;
};

class PopupMenu {
public:
    void AppendItem(std::uint32_t command, std::u16string_view text, bool checked = false);
    void AppendSeparator();
    const std::vector<MenuItem>& Items() const { return m_items; }

    // Shows the menu at the point, right-aligned; returns when it closed.
    void Track(int x, int y) const;

private:
    std::vector<MenuItem> m_items;
};

// The items of the menu shown last in this process; empty before the first.
std::vector<MenuItem> LastShownMenu();

}  // namespace platform
