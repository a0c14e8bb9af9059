/*
 * Answers a panel's browse, play and picture commands for one radio directory. Browsing moves to a
 * page and sends it back at once, and playing swaps the playlist for the chosen item and starts
 * its first track. A picture request only joins a queue, from which OnIdle moves one request at a
 * time into the served slot. Queue and slot each have their own lock.
 */
#include "drivers/netaudiodrv/tuneinservice.h"

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/netaudioservices.h"
#include "drivers/netaudiodrv/tuneinpages.h"
#include "drivers/netaudiodrv/tuneinstream.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/serverhost.h"

CInternetAudioServiceTuneIn::CInternetAudioServiceTuneIn(CAudioSystem* system)
    : CInternetAudioServiceDirect(CQMString("InternetAudioServiceTuneIn"), kTuneInService, system) {
    Settings().Declare(kHostSetting, "opml.tunein.com");
    Settings().Declare(kPartnerIdSetting, "");
    Settings().Declare(kSerialSetting, "");
    SetStreamProcessor(std::make_unique<CStreamProcessorTuneIn>(this));
}

TuneInDirectory CInternetAudioServiceTuneIn::Directory() const {
    const auto text = [this](const char* name) { return CQMString(Settings().Text(name).c_str()); };
    return {text(kHostSetting), text(kPartnerIdSetting), text(kSerialSetting)};
}

// The stream processor is stopped first, because its listener reads and clears this service's
// playlist while it runs.
CInternetAudioServiceTuneIn::~CInternetAudioServiceTuneIn() {
    if (StreamProcessor()) StreamProcessor()->Stop();
    ReleaseAllItems();
    ClearImageRequests();
}

void CInternetAudioServiceTuneIn::OnIdle() {
    CInternetAudioServiceDirect::OnIdle();
    ServeImageRequests();
}

// A request holds the slot until more than 5000 ms have passed or ClearImageRequests empties it.
// With two requests queued together, the first idle pass takes the first; the first pass after the
// 5000 ms drops it and takes the second at once.
void CInternetAudioServiceTuneIn::ServeImageRequests() {
    CQMCriticalLock served(m_servedLock, __FILE__, __LINE__);
    if (m_pServed && m_servedTimer.Elapsed() > kItemImageWaitMs) {
        CQMString line(CQMSTRING_CHAR);
        line.Format("WAITING_ITEMIMAGE_TIMEOUT (%d sec) expired for SenderID: %d", static_cast<int>(kItemImageWaitMs),
                    m_pServed->sinkId);
        TraceTimed(line);
        m_pServed.reset();
    }
    if (m_pServed) return;
    // Taken while m_servedLock is held. Code that needs both locks at once must keep this order,
    // or two threads can block each other.
    CQMCriticalLock queue(m_queueLock, __FILE__, __LINE__);
    if (m_imageRequests.empty()) return;
    m_pServed = std::move(m_imageRequests.front());
    m_imageRequests.pop_front();
    m_servedTimer.Restart();
}

void CInternetAudioServiceTuneIn::ClearImageRequests() {
    {
        // The queue is emptied before the slot: the other way round, an idle pass in between could
        // move an old request into the slot just cleared. This lock is released before the slot's
        // is taken, so the order of ServeImageRequests is not reversed here.
        CQMCriticalLock queue(m_queueLock, __FILE__, __LINE__);
        m_imageRequests.clear();
    }
    CQMCriticalLock served(m_servedLock, __FILE__, __LINE__);
    m_pServed.reset();
}

int CInternetAudioServiceTuneIn::BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int,
                                            const CQMString& text, int) {
    ClearImageRequests();
    CQMMSG reply(sinkId, kBrowseReply);
    reply.PutInt(0);
    NavigatePage(listId, itemId, text);
    // Without a current page the client still gets a reply, holding just the 0.
    if (CPageInternetAudio* page = CurrentPage()) page->WriteToReply(&reply);
    CServerHost::SendToClient(client, sinkId, reply);
    return 1;
}

int CInternetAudioServiceTuneIn::PlayListItem(int, int itemId, CServerClient*, std::int16_t sinkId) {
    HandlePlaylistCommand(kStopCommand, 0);
    if (CAudioSystem* system = AudioSystem()) system->SetActiveService(this);
    ClearPlaylist();
    if (CPageInternetAudio* page = CurrentPage()) page->AddToPlaylist(sinkId, itemId);
    const std::vector<int> order = PlayOrder();
    // An item that added nothing leaves the order empty, and then no track is started.
    if (!order.empty()) HandlePlayTrack(order.front());
    return 1;
}

int CInternetAudioServiceTuneIn::HandleAction3(int listId, int itemId, CServerClient* client, std::int16_t sinkId) {
    auto request = std::make_unique<CBrowseRequest>();
    request->listId = listId;
    request->itemId = itemId;
    request->client = client;
    request->sinkId = sinkId;
    CQMCriticalLock queue(m_queueLock, __FILE__, __LINE__);
    m_imageRequests.push_back(std::move(request));
    return 1;
}

CPageInternetAudio* CInternetAudioServiceTuneIn::CreateHomePage(int listId) {
    if (listId == CPageInternetAudio::kHomePage) return new CPage_TuneIn_Home(this);
    if (listId == kReportPage) return new CPage_TuneIn_Browse(this, kReportPage, CQMString("Report"), CQMString("Report.ashx?c=wizard"));
    return nullptr;
}

CPageInternetAudio* CInternetAudioServiceTuneIn::CreateErrorPage(const CQMString& text) {
    return new CPage_TuneIn_Error(this, text);
}

int CInternetAudioServiceTuneIn::NQueuedImageRequests() {
    CQMCriticalLock queue(m_queueLock, __FILE__, __LINE__);
    return static_cast<int>(m_imageRequests.size());
}

bool CInternetAudioServiceTuneIn::ServingImageRequest() {
    CQMCriticalLock served(m_servedLock, __FILE__, __LINE__);
    return m_pServed != nullptr;
}
