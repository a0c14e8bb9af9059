/*
 * Moves between browse pages and owns them. NavigatePage picks the next page, Keep puts it into
 * m_pages, and pages outside the current one's chain of parents are then destroyed.
 */
#include "drivers/netaudiodrv/internetaudioservicedirect.h"

#include <algorithm>

CInternetAudioServiceDirect::~CInternetAudioServiceDirect() {
    m_pCurrent = nullptr;
    m_pages.clear();
}

void CInternetAudioServiceDirect::NavigatePage(int listId, int itemId, const CQMString& text) {
    if (!m_pCurrent)
        Keep(m_pCurrent = CreateHomePage(listId));
    else if (m_pCurrent->ID() != itemId)
        Keep(m_pCurrent = m_pCurrent->Open(listId, itemId, text));
    if (!m_pCurrent) Keep(m_pCurrent = CreateErrorPage(CQMString(kServerError)));
    // Only the page shown and the pages above it are reached again.
    std::erase_if(m_pages, [this](const std::unique_ptr<CPageInternetAudio>& page) {
        for (const CPageInternetAudio* kept = m_pCurrent; kept; kept = kept->Parent())
            if (kept == page.get()) return false;
        return true;
    });
}

void CInternetAudioServiceDirect::Keep(CPageInternetAudio* page) {
    if (!page) return;
    const auto same = [page](const std::unique_ptr<CPageInternetAudio>& kept) { return kept.get() == page; };
    // Open may return a page already kept; a second owner would delete it twice.
    if (std::none_of(m_pages.begin(), m_pages.end(), same)) m_pages.emplace_back(page);
}
