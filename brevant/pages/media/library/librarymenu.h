#pragma once
#include <memory>
#include <vector>

#include "brevant/pages/media/kit/audiobrowselist.h"
#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CMenuPageBase;
class CTabStripPanel;

// One entry of the library menu: its button's text and icon, and its page once made.
struct CLibraryMenuItem {
    CQMString name;
    CQMString icon;
    CMenuPageBase* page = nullptr;  // the menu's
    CAudioBrowseEntry* browseView = nullptr;  // in the menu's copy of the browse list
    int kind = 0;
};

// The library of a zone's player source: a strip of entries down the left ("Now Playing", the
// library views or "My Library", the source's own browse views) and the chosen entry's page
// beside it. Pages are made when first chosen and kept while the menu lives.
class CLibraryMenu : public CQMWindow {
public:
    static constexpr int kFirstEntryCommand = 5001;
    static constexpr int kMaxEntries = 100;
    static constexpr int kStripSize = 99;
    enum Kind {
        kArtists = 1,
        kAlbums = 2,
        kTracks = 4,
        kPlaylists = 16,
        kGenres = 32,
        kNowPlaying = 100,
        kMyLibrary = 101,
        kBrowseView = -1,
    };

    CLibraryMenu(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CLibraryMenu() override;

    CQMWindow* SendCommand(int id) override;
    // An entry's command shows its page; others go up the parent chain.
    void SelectEntry(int command, int animate);
    // The entry's page, made on first use; none outside the entries or for an entry without one
    // (the window's own GetPage, its enclosing page, stays).
    using CQMWindow::GetPage;
    CMenuPageBase* GetPage(int index);
    // A new page for the entry in the content area, or none for a kind without a page.
    virtual CMenuPageBase* CreatePage(const CLibraryMenuItem& entry);

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const CLibraryMenuItem* GetEntry(int index) const;
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    CMenuPageBase* GetCurrentPage() const { return m_pCurrentPage; }
    CTabStripPanel* GetPanel() const { return m_pPanel; }

private:
    void AddEntry(const CQMString& name, const CQMString& icon, int kind, CAudioBrowseEntry* browseView);
    void FillStrip();

    CAudioZoneData* m_pZone;
    CMenuPageBase* m_pCurrentPage = nullptr;
    CAudioBrowseList m_browseViews;
    int m_nCurrentIndex = 0;
    std::vector<std::unique_ptr<CLibraryMenuItem>> m_entries;
    CTabStripPanel* m_pPanel = nullptr;  // a child
};
