#include "drivers/sonydrv/sonyvw100.h"

#include <array>
#include <vector>

#include "varkel/house/eventserver.h"

namespace {

struct CInput {
    const char* name;
    std::uint16_t item;
};
constexpr std::array<CInput, CSonyVW100::kInputs> kInputTable = {{{"Video", 0x172A},
                                                              {"S Video", 0x175F},
                                                              {"Input-A", 0x172B},
                                                              {"Component", 0x172C},
                                                              {"HDMI", 0x176F},
                                                              {"DVI", 0x1770}}};

std::vector<CSonyVW100::CMode> MakeModes() {
    std::vector<CSonyVW100::CMode> modes;
    const char* pictureModes[] = {"Dynamic", "Standard", "Cinema", "User 1", "User 2", "User 3"};
    for (int n = 0; n < 6; ++n)
        modes.push_back({std::string("mode: ") + pictureModes[n], static_cast<std::uint16_t>(0x1951 + n), 0});
    const std::pair<const char*, std::uint16_t> keys[] = {
        {"Brightness +", 0x171E}, {"Brightness -", 0x171F}, {"Contrast +", 0x1718},       {"Contrast -", 0x1719},
        {"Color +", 0x171A},      {"Color -", 0x171B},      {"Sharpness +", 0x1722},      {"Sharpness -", 0x1723},
        {"Wide Mode toggle", 0x196E}, {"RCP Mode toggle", 0x1908}, {"DRC Mode toggle", 0x194C}, {"Menu", 0x1729},
        {"Cursor Right", 0x1733}, {"Cursor Left", 0x1734},  {"Cursor Up", 0x1735},        {"Cursor Down", 0x1736},
        {"Enter", 0x175A},        {"Reset", 0x177B},        {"Picture Mute toggle", 0x1724}};
    for (const auto& [name, item] : keys) modes.push_back({name, item, 0});
    for (int level = 0; level <= 100; level += 10)
        modes.push_back({"Brightness " + std::to_string(level), 0x0011, static_cast<std::uint8_t>(level)});
    for (int level = 0; level <= 100; level += 10)
        modes.push_back({"Contrast " + std::to_string(level), 0x0010, static_cast<std::uint8_t>(level)});
    const char* rcp[] = {"RCP Off", "RCP User 1", "RCP User 2"};
    for (std::uint8_t v = 0; v < 3; ++v) modes.push_back({rcp[v], 0x001E, v});
    const char* drc[] = {"DRC Off", "DRC Mode 1", "DRC Mode 2"};
    for (std::uint8_t v = 0; v < 3; ++v) modes.push_back({drc[v], 0x001B, v});
    const char* wide[] = {"Wide Mode: Full", "Wide Mode: Normal", "Wide Mode: Wide Zoom", "Wide Mode: Zoom",
                          "Wide Mode: Subtitle"};
    for (std::uint8_t v = 0; v < 5; ++v) modes.push_back({wide[v], 0x0020, v});
    return modes;
}

const char* Pick(const char* const* texts, int count, int value) {
    return value >= 0 && value < count ? texts[value] : nullptr;
}

}  // namespace

const CSonyVW100::CMode* CSonyVW100::Mode(int n) {
    static const std::vector<CMode> modes = MakeModes();
    return n >= 0 && n < static_cast<int>(modes.size()) ? &modes[static_cast<std::size_t>(n)] : nullptr;
}

std::string CSonyVW100::ReplyText(std::uint16_t item, int value) {
    static const char* const inputs[] = {"Video", "S Video", "Input-A", "Component", "HDMI", "DVI"};
    static const char* const modes[] = {"Dynamic", "Standard", "Cinema", "User 1", "User 2", "User 3"};
    static const char* const power[] = {"Standby",  "Startup",          "Startup Lamp",     "Power On",      "Cooling1",
                                        "Cooling2", "Saving Cooling1", "Saving Cooling2", "Saving Standby"};
    const char* text = nullptr;
    const char* label = nullptr;
    switch (item) {
        case kInputItem: label = "Input", text = Pick(inputs, 6, value); break;
        case kModeItem: label = "Picture Mode", text = Pick(modes, 6, value); break;
        case kPowerItem: label = "Power", text = Pick(power, 9, value); break;
        default: break;
    }
    return text ? std::string(". ") + label + ": " + text : std::string();
}

CSonyVW100::CSonyVW100(CSystemComponentDef* def) : CDisplay(def) {
    ResetFlags();
    m_nModes = kModes;
    m_nFeatures = 16;
}

void CSonyVW100::Install() {
    CDisplay::Install();
    for (const CInput& input : kInputTable) AddNewSource(CQMString(input.name));
}

CQMString CSonyVW100::ModeName(int n) {
    const CMode* mode = Mode(n);
    return CQMString(mode ? mode->name.c_str() : "Error");
}

int CSonyVW100::SetMode(int n) {
    const CMode* mode = Mode(n);
    if (!mode) return 0;
    QueueSet(mode->item, mode->value);
    QueueGet(kModeItem);
    return 1;
}

int CSonyVW100::SetDisplaySourceActive(int n) {
    if (n < 0 || n >= kInputs) return 0;
    QueueSet(kInputTable[static_cast<std::size_t>(n)].item, 0);
    QueueGet(kInputItem);
    return 1;
}

int CSonyVW100::SetDisplayActive(int state) {
    QueueSet(state ? 0x172E : 0x172F, 0);
    if (state != State())
        CEventServer::RegisterEvent(ID(), state ? kEventPowerOnRequest : kEventPowerOffRequest, 0);
    SetState(state);
    return 1;
}
