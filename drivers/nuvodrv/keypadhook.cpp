#include "drivers/nuvodrv/keypadhook.h"

#include <cstdlib>
#include <strings.h>

namespace {

constexpr std::size_t kMaxItemText = 64;

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }
int Number(const std::string& field) { return std::max(0, std::atoi(field.c_str())); }

}  // namespace

std::array<std::string, CKeypadHook::kFields> CKeypadHook::Fields(std::string_view line) {
    std::size_t at = std::min<std::size_t>(2, line.size());
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    std::array<std::string, kFields> fields;
    std::size_t f = 0;
    bool quoted = false;
    for (; at < line.size() && f < kFields; ++at) {
        const char c = line[at];
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            if (!fields[f].empty()) ++f;
            continue;
        }
        fields[f] += c;
    }
    for (std::string& field : fields) {
        if (!field.empty() && field.front() == '"') field.erase(0, 1);
        if (!field.empty() && field.back() == '"') field.pop_back();
    }
    return fields;
}

CKeypadHook::Change CKeypadHook::HandleLine(std::string_view line, int& bass, int& treble) {
    const std::array<std::string, kFields> f = Fields(line);
    if (Same(f[0], "MENU")) {
        m_items.clear();
        m_menuId = f[1];
        m_nTotalItems = Number(f[4]);
        m_nFirstItem = Number(f[6]);
        m_nPageItems = std::min(Number(f[7]), kMaxItems);
        m_title = f[8];
        return PageComplete() ? kRedraw : kNone;
    }
    if (Same(f[0], "MENUITEM")) {
        if (static_cast<int>(m_items.size()) < kMaxItems)
            m_items.push_back(Item{f[1], f[4].substr(0, kMaxItemText), std::atoi(f[2].c_str())});
        return PageComplete() ? kRedraw : kNone;
    }
    for (int i = 1; i <= kDisplayLines; ++i) {
        if (Same(f[0], ("DISPLINE" + std::to_string(i)).c_str())) {
            m_displayLines[static_cast<std::size_t>(i - 1)] = f[1];
            return kRedraw;
        }
    }
    if (f[1].rfind("BASS", 0) == 0 && f[2].rfind("TREB", 0) == 0) {
        bass = std::atoi(f[1].c_str() + 4);
        treble = std::atoi(f[2].c_str() + 4);
        return kTone;
    }
    return kNone;
}
