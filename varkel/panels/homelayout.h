#pragma once
#include <string>
#include <vector>

#include "varkel/panels/panelservice.h"

class CQMMSG;

// The home layout a house gets when its panel folder holds none: the system name across the top,
// the date and time below it, a row of house-mode buttons and one button per area the house
// serves (its tab's name and picture), and below them a film library of covers for each disc
// changer, side by side, or in a house with thermostats and no changer the whole-house climate
// table. The weather indicator is the top bar's own on the home page.
struct HomeLayoutContent {
    std::string systemName;
    std::vector<std::string> houseModes;
    std::vector<PanelTab> areas;  // the tabs but home, in their order
    bool thermostats = false;
    std::vector<int> changers;  // the disc changers' ids
};

// The layout record's data (a count, then each control's definition).
void WriteHomeLayout(CQMMSG& answer, const HomeLayoutContent& content);

// An area button sends its control id, which is the tab's type (5000 + kind); the tab kind of an
// area button's id, or -1 for another id.
int AreaOfCommand(int controlId, const std::vector<PanelTab>& areas);

// The house modes the panels know until the house names its own.
std::vector<std::string> DefaultHouseModes();
