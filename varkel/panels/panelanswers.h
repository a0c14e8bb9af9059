#pragma once
#include <string>
#include <vector>

class CClientServer;
class CPanelFolder;
class CSystemComponent;

// The tabs of the house's main tab list: their kind (0 home, 1 security, 2 climate, 5 lighting,
// 6 media, ...) and name.
struct PanelTab {
    int kind;
    std::string name;
};

// Home, and the tabs that the house's components call for, in the order of their kinds.
std::vector<PanelTab> HouseTabs(const std::vector<CSystemComponent*>& components);

// What the client server answers a panel at start-up and a tablet monitor: the files of the
// panel folder (string table, panel settings, theme, home layout, fonts, the panel program and
// its version), the clock, the configuration version and the tab list. A file that is missing
// gets the refusal 13, which every asking client takes as "none" at once; without a home layout
// the home page shows the system name. House modes and icons are not kept: the modes are
// refused (13) and each icon request fails (31) at once.
void RegisterPanelAnswers(CClientServer& server, const CPanelFolder& folder, std::vector<PanelTab> tabs,
                          std::string systemName);
