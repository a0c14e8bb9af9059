#pragma once
#include <memory>
#include <vector>

#include "drivers/netaudiodrv/internetaudioservice.h"
#include "drivers/netaudiodrv/pageinternetaudio.h"

// A service that browses through page objects: it shows one page at a time and moves from page
// to page as the panel chooses. It keeps the page shown and the pages it was reached through;
// the pages left behind on the way go.
class CInternetAudioServiceDirect : public CInternetAudioService {
public:
    static constexpr const char* kServerError = "Server error";

    using CInternetAudioService::CInternetAudioService;
    ~CInternetAudioServiceDirect() override;

    // New pages, which the service then keeps.
    virtual CPageInternetAudio* CreateHomePage(int listId) = 0;
    virtual CPageInternetAudio* CreateErrorPage(const CQMString& text) = 0;

    // The home page when none is shown; else the page the current one opens for the choice,
    // unless the choice is the current page itself; the error page when there is none.
    void NavigatePage(int listId, int itemId, const CQMString& text);
    CPageInternetAudio* CurrentPage() const { return m_pCurrent; }

private:
    void Keep(CPageInternetAudio* page);

    CPageInternetAudio* m_pCurrent = nullptr;
    std::vector<std::unique_ptr<CPageInternetAudio>> m_pages;
};
