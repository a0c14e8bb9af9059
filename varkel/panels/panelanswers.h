#pragma once
#include <string>

class CClientServer;
class CPanelFolder;

// What the client server answers a panel at start-up and a tablet monitor: the files of the
// panel folder (string table, panel settings, theme, home layout, fonts, the theme's sounds, the
// panel program and its version), the clock, the configuration version and the tab list: home and
// the tabs of the server's services, in the order of their kinds. A file that is missing or does
// not read whole gets the refusal 13, which every asking client takes as "none" at once, and one
// trace line; without a home layout in the folder, it is built from the house (homelayout.h).
// House modes and icons are not kept: the modes are refused (13) and each icon request fails (31)
// at once.
void RegisterPanelAnswers(CClientServer& server, const CPanelFolder& folder, std::string systemName);
