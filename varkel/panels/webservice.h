#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "varkel/panels/panelservice.h"

class CPanelFolder;

// The web tab's files from the panel folder: the favourites the browser program starts from
// (panel/favorites/: favorites.html, favorites2.html and their pictures; 8142 lists the plain
// file names, 8144 gives one of them, anything else is refused with 13) and the browser program
// itself ("ZIVU.EXE", a download, 8140). The web tab (kind 12) is listed only when the folder holds
// the browser program, which the project does not ship: without it the web page stays empty.
class CWebService : public CPanelService {
public:
    static constexpr const char* kBrowserProgram = "ZIVU.EXE";

    explicit CWebService(const CPanelFolder& folder) : m_folder(folder) {}

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    std::vector<PanelTab> Tabs() const override;

    // The plain files of panel/favorites/, by name.
    static std::vector<std::string> Favourites();

private:
    const CPanelFolder& m_folder;
};
