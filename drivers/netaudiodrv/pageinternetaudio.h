#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CInternetAudioServiceDirect;
class CQMMSG;

// One browse list of a service that browses through pages: its id (-1 an error page), title,
// the path shown above its list (the service's root, a "Back to" entry for its parent, itself),
// its entries, which the concrete page fills, and the page it was opened from. Its parent is
// taken from the service's current page when it is made, by where the panel goes: back, home,
// the same page again or deeper.
class CPageInternetAudio {
public:
    static constexpr int kErrorPage = -1;
    static constexpr int kHomePage = 0;
    // How much of the parent's title the "Back to" entry shows.
    static constexpr int kBackTitleLength = 30;

    struct CPathEntry {
        int id;
        CQMString title;
    };
    struct CListEntry {
        int id;
        int kind;
        CQMString title;
    };

    CPageInternetAudio(CInternetAudioServiceDirect* service, int id, const CQMString& title, int rootId,
                       const CQMString& rootTitle);
    virtual ~CPageInternetAudio() = default;
    CPageInternetAudio(const CPageInternetAudio&) = delete;
    CPageInternetAudio& operator=(const CPageInternetAudio&) = delete;

    // The page the panel's choice leads to: the parent for its "Back to" entry (the parent's id
    // with item 0), else none here.
    virtual CPageInternetAudio* Open(int listId, int itemId, const CQMString& text);
    virtual void AddToPlaylist(std::int16_t, int) {}
    virtual CQMString ItemInfo(int, int, CQMString* first, CQMString* second);

    // The path and the entries into a browse reply whose leading int 0 is written already.
    void WriteToReply(CQMMSG* reply) const;
    // Before the entry at position, or last when there is none.
    void InsertPathEntry(int position, const CPathEntry& entry);
    void AddListEntry(int id, int kind, const CQMString& title) { m_list.push_back({id, kind, title}); }

    int ID() const { return m_nID; }
    const CQMString& Title() const { return m_title; }
    CPageInternetAudio* Parent() const { return m_pParent; }
    const std::vector<CPathEntry>& PathEntries() const { return m_path; }
    const std::vector<CListEntry>& ListEntries() const { return m_list; }

protected:
    CInternetAudioServiceDirect* Service() const { return m_pService; }

private:
    bool InPath(int id) const;

    CInternetAudioServiceDirect* const m_pService;
    const int m_nID;
    const CQMString m_title;
    std::vector<CPathEntry> m_path;
    std::vector<CListEntry> m_list;
    CPageInternetAudio* m_pParent = nullptr;
};
