#include "drivers/netaudiodrv/rhapsodyservice.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <cstring>
#include <map>
#include <mutex>

#include "common/safeurl.h"
#include "common/qmmsg.h"
#include "drivers/netaudiodrv/macaddresstext.h"
#include "drivers/netaudiodrv/netaudioservices.h"
#include "drivers/netaudiodrv/rhapsodystream.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/videodecoder.h"
#include "varkel/runtime/serverhost.h"

namespace {

const char* const kInvalidReply = "Invalid server response received";

// The live services by serial, so that a download finished after its service went reaches none.
std::mutex g_servicesLock;
std::map<int, CInternetAudioServiceRhapsody*> g_services;
std::atomic<int> g_nextSerial{1};

// n bytes after their count; nothing when the count is more than the record holds.
std::optional<std::vector<std::uint8_t>> ReadBytes(CQMMSG& reply) {
    std::int32_t n = 0;
    if (!reply.GetInt(&n) || n < 0 || n > reply.DataSize() - reply.Position()) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    if (!reply.GetData(bytes.data(), n)) return std::nullopt;
    return bytes;
}

bool ReadItemTexts(CQMMSG& reply, CRhapsodyItem& item) {
    return reply.GetString(item.text2) && reply.GetString(item.text3) && reply.GetString(item.text4) &&
           reply.GetString(item.text5) && reply.GetInt(&item.value1);
}

}  // namespace

CInternetAudioServiceRhapsody::CInternetAudioServiceRhapsody(CAudioSystem* system)
    : CInternetAudioServiceProxyClient(CQMString("InternetAudioServiceRhapsody"), kRhapsodyService, system),
      m_nSerial(g_nextSerial++) {
    SetStreamProcessor(std::make_unique<CStreamProcessorRhapsody>(this));
    AddStringConfig(std::make_unique<CStringConfig>(CQMString(kLoginSetting)));
    AddStringConfig(std::make_unique<CStringConfig>(CQMString(kPasswordSetting)));
    std::lock_guard lock(g_servicesLock);
    g_services[m_nSerial] = this;
}

CInternetAudioServiceRhapsody::~CInternetAudioServiceRhapsody() {
    m_bClosing = true;
    {
        std::lock_guard lock(g_servicesLock);
        g_services.erase(m_nSerial);
    }
    if (StreamProcessor()) StreamProcessor()->Stop();
    ReleaseAllItems();
    ClearImageRequests();
}

void CInternetAudioServiceRhapsody::WakeStreamRequests() {
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    m_bLoginAnswered = 1;
    m_bDetailsAnswered = 1;
    m_bPlayAnswered = 1;
}

int CInternetAudioServiceRhapsody::LoginId() {
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    return m_loginId;
}

CQMMSG CInternetAudioServiceRhapsody::Request(std::int16_t sender, std::int16_t messageId) {
    CQMMSG request(sender, messageId, 0, 1);
    request.PutInt(1);
    request.PutInt(kRhapsodyService);
    request.PutInt(LoginId());
    return request;
}

bool CInternetAudioServiceRhapsody::Send(CQMMSG& request, int* answerFlag) {
    try {
        if (answerFlag) return AskDwyrnel(&request, &m_lock, answerFlag, kGatewaySeconds) != 0;
        CallDwyrnel(&request, kGatewaySeconds);
        return true;
    } catch (const CDwyrnelError& error) {
        TraceTimed(CQMString((std::string("ERROR: ") + error.what()).c_str()));
        return false;
    }
}

bool CInternetAudioServiceRhapsody::SendCatalogueRequest(CQMMSG& request, int* answerFlag) {
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        m_pLastRequest.reset(request.CreateCopy());
    }
    return Send(request, answerFlag);
}

bool CInternetAudioServiceRhapsody::EnsureLogin(std::int16_t sinkId) {
    if (LoginId() != -1) return true;
    bool answered = false;
    try {
        CQMMSG request = Request(sinkId, kLoginRequest);
        request.PutString(GetMACAddressText());
        answered = Send(request, &m_bLoginAnswered);
    } catch (const CQMString& error) {
        TraceTimed(CQMString(("ERROR: " + NarrowText(error)).c_str()));
    }
    if (!answered) {
        TraceTimed(CQMString("ERROR (Dwyrnel): Session request failed"));
        return false;
    }
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    return m_bLoginAccepted != 0;
}

int CInternetAudioServiceRhapsody::BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int,
                                              const CQMString& text, int) {
    SetPendingReply(client, 1);
    ClearImageRequests();
    if (!EnsureLogin(sinkId)) return 1;
    CQMMSG request = Request(sinkId, kBrowseRequest);
    request.PutInt(listId);
    request.PutInt(itemId);
    request.PutString(text);
    SendCatalogueRequest(request, nullptr);
    return 1;
}

int CInternetAudioServiceRhapsody::PlayListItem(int listId, int itemId, CServerClient* client, std::int16_t sinkId) {
    SetPendingReply(client, 0);
    HandlePlaylistCommand(kStopCommand, 0);
    ClearPlaylist();
    if (!EnsureLogin(sinkId)) return 1;
    CQMMSG request = Request(0, kItemsRequest);
    request.PutInt(listId);
    request.PutInt(itemId);
    if (!SendCatalogueRequest(request, &m_bPlayAnswered)) {
        TraceTimed(CQMString("ERROR (Dwyrnel): Play Item request failed"));
        return 1;
    }
    const std::vector<int> order = PlayOrder();
    if (!order.empty()) HandlePlayTrack(order.front());
    return 1;
}

int CInternetAudioServiceRhapsody::HandleAction2(int listId, int itemId, CServerClient* client, std::int16_t sinkId) {
    SetPendingReply(client, 0);
    if (!EnsureLogin(sinkId)) return 1;
    CQMMSG request = Request(0, kItemsRequest);
    request.PutInt(listId);
    request.PutInt(itemId);
    SendCatalogueRequest(request, nullptr);
    return 1;
}

bool CInternetAudioServiceRhapsody::RequestStationTrack(const CQMString& stationText) {
    if (!EnsureLogin(0)) return false;
    CQMMSG request = Request(0, kStationTrackRequest);
    request.PutString(stationText);
    if (SendCatalogueRequest(request, &m_bPlayAnswered)) return true;
    TraceTimed(CQMString("ERROR (Dwyrnel): Station Metadata request failed."));
    return false;
}

void CInternetAudioServiceRhapsody::OnDwyrnelReply(CQMMSG* reply) {
    if (!reply) return;
    reply->ResetRead();
    const std::int16_t sender = reply->SenderID();
    bool valid = true;
    switch (reply->MessageID()) {
        case kErrorReply: {
            CQMString text;
            valid = reply->GetString(text) != 0;
            if (!valid) break;
            if (sender == kImageSender) {
                CQMCriticalLock held(m_lock, __FILE__, __LINE__);
                m_pImageServed.reset();
                break;
            }
            if (sender == kDetailsSender) {
                CQMCriticalLock held(m_lock, __FILE__, __LINE__);
                m_bDetailsAnswered = 1;
            }
            ReportError(sender, text);
            break;
        }
        case kLoginReply: valid = OnLoginReply(*reply); break;
        case kAccountReply: valid = OnAccountReply(*reply); break;
        case kBrowseAnswer: valid = OnBrowseAnswer(*reply); break;
        case kItemsReply: valid = OnItemsReply(*reply); break;
        case kStationItemReply: valid = OnStationItemReply(*reply); break;
        case kImageReply: valid = OnImageReply(*reply); break;
        case kSkipReply: valid = OnSkipReply(*reply); break;
        case kDetailsReply: valid = OnDetailsReply(*reply); break;
        case kPlayReportReply: break;
        default: valid = false; break;
    }
    if (!valid) ReportError(sender, CQMString(kInvalidReply));
}

void CInternetAudioServiceRhapsody::OnDwyrnelTimeout(int sender) {
    if (sender != kImageSender) ReportError(static_cast<std::int16_t>(sender), CQMString("Server timeout"));
    TraceTimed(CQMString("ERROR: Dwyrnel communication timeout"));
}

bool CInternetAudioServiceRhapsody::OnLoginReply(CQMMSG& reply) {
    std::int32_t first = 0;
    std::int32_t login = 0;
    CQMString text;
    if (!reply.GetInt(&first) || !reply.GetInt(&login) || !reply.GetString(text)) return false;
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        m_loginId = login;
    }
    // The account blocks go to the gateway only: this record is never traced.
    CQMMSG request = Request(reply.SenderID(), kAccountRequest);
    try {
        request.PutString(GetMACAddressText());
    } catch (const CQMString& error) {
        TraceTimed(CQMString(("ERROR: " + NarrowText(error)).c_str()));
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::uint8_t> block = LoginBlock(i);
        request.PutInt(static_cast<std::int32_t>(block.size()));
        if (!block.empty()) request.PutData(block.data(), static_cast<int>(block.size()));
    }
    Send(request, nullptr);
    return true;
}

std::vector<std::uint8_t> CInternetAudioServiceRhapsody::LoginBlock(int i) {
    const std::string setting = NarrowText(GetStringConfig(i));
    if (setting.empty()) return AccountBlock(i);
    return std::vector<std::uint8_t>(setting.begin(), setting.end());
}

bool CInternetAudioServiceRhapsody::OnAccountReply(CQMMSG& reply) {
    std::int32_t first = 0;
    std::uint8_t accepted = 0;
    CQMString text;
    std::optional<std::vector<std::uint8_t>> bytes;
    bool valid = reply.GetInt(&first) && reply.GetBYTE(&accepted) && reply.GetString(text);
    if (valid && reply.Position() < reply.DataSize()) {
        bytes = ReadBytes(reply);
        valid = bytes.has_value();
    }
    std::unique_ptr<CQMMSG> resend;
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        m_bLoginAccepted = valid && accepted;
        if (m_bLoginAccepted && m_pLastRequest && m_pLastRequest->DataSize() >= 12) {
            // The login id is every catalogue request's third int.
            resend.reset(m_pLastRequest->CreateCopy());
            std::memcpy(resend->Data() + 8, &m_loginId, sizeof m_loginId);
        }
    }
    if (resend) Send(*resend, nullptr);
    if (valid && !accepted) {
        if (bytes && PendingClient()) {
            CQMMSG list(reply.SenderID(), kBrowseReply);
            list.PutInt(0);
            list.PutData(bytes->data(), static_cast<int>(bytes->size()));
            SendToPending(reply.SenderID(), list);
        } else if (!bytes) {
            ReportError(reply.SenderID(), text);
        }
    }
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    m_bLoginAnswered = 1;
    return valid;
}

void CInternetAudioServiceRhapsody::SendToPending(std::int16_t sender, CQMMSG& message) {
    if (CServerClient* client = PendingClient()) CServerHost::SendToClient(client, sender, message);
    SetPendingReply(nullptr, 0);
}

bool CInternetAudioServiceRhapsody::OnBrowseAnswer(CQMMSG& reply) {
    std::int32_t first = 0;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!reply.GetInt(&first) || !(bytes = ReadBytes(reply))) return false;
    if (!PendingClient()) return true;
    CQMMSG list(reply.SenderID(), kBrowseReply);
    list.PutInt(0);
    if (!bytes->empty()) list.PutData(bytes->data(), static_cast<int>(bytes->size()));
    SendToPending(reply.SenderID(), list);
    return true;
}

bool CInternetAudioServiceRhapsody::OnItemsReply(CQMMSG& reply) {
    std::int32_t first = 0;
    std::int32_t n = 0;
    std::vector<std::unique_ptr<CRhapsodyItem>> items;
    // Each item takes at least five words: a count beyond them is a broken record.
    bool valid = reply.GetInt(&first) && reply.GetInt(&n) && n >= 0 && n <= (reply.DataSize() - reply.Position()) / 20;
    for (int i = 0; valid && i < n; ++i) {
        auto item = std::make_unique<CRhapsodyItem>();
        item->login = LoginId();
        valid = ReadItemTexts(reply, *item);
        items.push_back(std::move(item));
    }
    if (valid) {
        if (CAudioSystem* system = AudioSystem()) system->SetActiveService(this);
        const bool empty = items.empty();
        AppendItems(std::move(items));
        if (empty && PendingClient()) {
            CQMMSG notice(kErrorSender, kErrorNotice);
            notice.PutString(CQMString("Playlist is empty."));
            CServerHost::SendToClient(PendingClient(), kErrorSender, notice);
        }
    }
    // A waiting play goes on either way: with a broken record, on the playlist as it was.
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    m_bPlayAnswered = 1;
    return valid;
}

void CInternetAudioServiceRhapsody::AppendItems(std::vector<std::unique_ptr<CRhapsodyItem>> items) {
    for (auto& item : items) {
        const CQMString text3 = item->text3, text4 = item->text4, text5 = item->text5;
        // The gateway's length in seconds, kept within what milliseconds in an int can say.
        const int seconds = std::clamp(item->value1, 0, std::numeric_limits<int>::max() / 1000);
        AddPlaylistItem(text3, text4, text5, seconds * 1000, std::move(item));
    }
    if (Playlist().IsShuffle()) {
        ShufflePlayOrder();
    } else {
        ResetPlayOrder();
    }
}

bool CInternetAudioServiceRhapsody::OnStationItemReply(CQMMSG& reply) {
    std::int32_t first = 0;
    auto item = std::make_unique<CRhapsodyItem>();
    item->login = LoginId();
    const bool valid = reply.GetInt(&first) && reply.GetString(item->text1) && ReadItemTexts(reply, *item) &&
                       reply.GetString(item->mediaUrl) && reply.GetString(item->reportText) &&
                       reply.GetInt(&item->reportNumber) && reply.GetString(item->imageUrl);
    std::uint8_t flag = 0;
    const bool complete = valid && reply.GetBYTE(&flag);
    if (complete) {
        item->flag = flag;
        if (!IsSafeURL(NarrowText(item->mediaUrl))) {
            TraceTimed(CQMString("ERROR: media URL refused"));
            item->mediaUrl.Empty();
        }
        if (CAudioSystem* system = AudioSystem()) system->SetActiveService(this);
        ClearPlaylist();
        std::vector<std::unique_ptr<CRhapsodyItem>> items;
        items.push_back(std::move(item));
        AppendItems(std::move(items));
    }
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    m_bPlayAnswered = 1;
    return complete;
}

int CInternetAudioServiceRhapsody::HandleAction3(int listId, int itemId, CServerClient* client, std::int16_t sinkId) {
    SetPendingReply(client, 0);
    auto request = std::make_unique<CBrowseRequest>();
    request->listId = listId;
    request->itemId = itemId;
    request->client = client;
    request->sinkId = sinkId;
    CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
    m_imageRequests.push_back(std::move(request));
    return 1;
}

void CInternetAudioServiceRhapsody::OnIdle() {
    CInternetAudioServiceProxyClient::OnIdle();
    ShowPlayedShare();
    SendPlayReport();
    ServeImageRequests();
}

void CInternetAudioServiceRhapsody::ShowPlayedShare() {
    CAudioSystem* system = AudioSystem();
    CDBPlaylist& playlist = Playlist();
    if (!system || system->ActiveService() != this || playlist.State() != CDBPlaylist::kPlaying) return;
    // The player thread adds to the played time meanwhile.
    long long percent = -1;
    WithRecord(playlist.ActiveIndex(), [&](CTrackRecord& record) {
        if (record.value1 > 0) percent = static_cast<long long>(record.real) * 100 / record.value1;
    });
    if (percent >= 0) playlist.PlayPCT(static_cast<int>(std::min<long long>(percent, 100)));
}

void CInternetAudioServiceRhapsody::MarkPlaylistTrack(const CTrackRecord& record) {
    CInternetAudioServiceProxyClient::MarkPlaylistTrack(record);
    if (const auto* item = dynamic_cast<const CRhapsodyItem*>(&record)) {
        std::lock_guard lock(m_reportLock);
        m_playReports.push_back(*item);
    }
}

void CInternetAudioServiceRhapsody::SendPlayReport() {
    std::optional<CRhapsodyItem> item;
    {
        std::lock_guard lock(m_reportLock);
        if (m_playReports.empty()) return;
        item = std::move(m_playReports.front());
        m_playReports.pop_front();
    }
    if (item->real <= 0 || !EnsureLogin(0)) return;
    CQMMSG report = Request(0, kPlayReport);
    report.PutString(item->text2);
    report.PutInt(static_cast<int>(item->real));
    report.PutString(item->reportText);
    report.PutInt(item->reportNumber);
    report.PutInt(item->IsFixed() ? 2 : 1);
    SendCatalogueRequest(report, nullptr);
}

int CInternetAudioServiceRhapsody::NQueuedPlayReports() {
    std::lock_guard lock(m_reportLock);
    return static_cast<int>(m_playReports.size());
}

int CInternetAudioServiceRhapsody::HandleNext(CQMMSG** reply) {
    const auto* item = dynamic_cast<const CRhapsodyItem*>(TrackRecord(Playlist().ActiveIndex()));
    if (!item || !item->IsFixed()) return CInternetAudioServiceProxyClient::HandleNext(reply);
    SkipStationTrack(*item, reply);
    return 1;
}

int CInternetAudioServiceRhapsody::HandlePrev() {
    const auto* item = dynamic_cast<const CRhapsodyItem*>(TrackRecord(Playlist().ActiveIndex()));
    if (!item || !item->IsFixed()) return CInternetAudioServiceProxyClient::HandlePrev();
    SkipStationTrack(*item, nullptr);
    return 1;
}

namespace {
void SetNotice(CQMMSG** reply, const char* text) {
    if (!reply || !*reply) return;
    (*reply)->Reinit(CInternetAudioService::kErrorNotice, 0);
    (*reply)->SetSenderID(CInternetAudioService::kErrorSender);
    (*reply)->PutString(CQMString(text));
}
}  // namespace

void CInternetAudioServiceRhapsody::SkipStationTrack(const CRhapsodyItem& active, CQMMSG** reply) {
    // The record goes with the playlist it belongs to: the texts are copied first.
    const CQMString trackId = active.text2, station = active.text1;
    const int login = active.login;
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        m_bSkipAllowed = 0;
    }
    if (!EnsureLogin(0)) {
        SetNotice(reply, "Server error. Please try again.");
        return;
    }
    CQMMSG request(0, kSkipRequest, 0, 1);
    request.PutInt(1);
    request.PutInt(kRhapsodyService);
    request.PutInt(login);
    request.PutString(trackId);
    if (!SendCatalogueRequest(request, &m_bSkipAnswered)) {
        TraceTimed(CQMString("ERROR: Skip Channel Track request failed."));
        SetNotice(reply, "Server timeout");
        return;
    }
    bool allowed = false;
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        allowed = m_bSkipAllowed != 0;
    }
    if (!allowed) {
        SetNotice(reply, "The skip limit has been reached.\nSkipping is temporary unavailable\nfor this channel.");
        return;
    }
    if (StreamProcessor()) StreamProcessor()->Stop();
    if (RequestStationTrack(station)) StartTrack(0);
}

bool CInternetAudioServiceRhapsody::OnSkipReply(CQMMSG& reply) {
    std::int32_t first = 0;
    std::uint8_t allowed = 0;
    const bool valid = reply.GetInt(&first) && reply.GetBYTE(&allowed);
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    if (valid) m_bSkipAllowed = allowed != 0;
    m_bSkipAnswered = 1;
    return valid;
}

void CInternetAudioServiceRhapsody::ServeImageRequests() {
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        if (m_pImageServed) {
            if (m_imageTimer.Elapsed() <= kImageWaitMs) return;
            CQMString line(CQMSTRING_CHAR);
            line.Format("WAITING_ITEMIMAGE_TIMEOUT (%d sec) expired for SenderID: %d", static_cast<int>(kImageWaitMs / 1000),
                        m_pImageServed->sinkId);
            TraceTimed(line);
            m_pImageServed.reset();
        }
    }
    std::unique_ptr<CBrowseRequest> request;
    {
        CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
        if (m_imageRequests.empty()) return;
        request = std::move(m_imageRequests.front());
        m_imageRequests.pop_front();
    }
    const std::int16_t sinkId = static_cast<std::int16_t>(request->sinkId);
    if (!EnsureLogin(sinkId)) return;
    CQMMSG ask = Request(kImageSender, kImageRequest);
    ask.PutShort(sinkId);
    ask.PutInt(request->listId);
    ask.PutInt(request->itemId);
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        m_pImageServed = std::move(request);
        m_imageTimer.Restart();
    }
    if (!Send(ask, nullptr)) {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        m_pImageServed.reset();
    }
}

void CInternetAudioServiceRhapsody::ClearImageRequests() {
    {
        CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
        m_imageRequests.clear();
    }
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    m_pImageServed.reset();
}

bool CInternetAudioServiceRhapsody::OnImageReply(CQMMSG& reply) {
    std::int32_t first = 0;
    std::int16_t sinkId = 0;
    CQMString url, name1, name2;
    if (!reply.GetInt(&first) || !reply.GetShort(&sinkId) || !reply.GetString(url) || !reply.GetString(name1) ||
        !reply.GetString(name2))
        return false;
    if (!PendingClient()) return true;
    std::unique_ptr<CBrowseRequest> served;
    {
        CQMCriticalLock held(m_lock, __FILE__, __LINE__);
        served = std::move(m_pImageServed);
    }
    if (url.IsEmpty()) {
        CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
        const auto queued = std::find_if(m_imageRequests.begin(), m_imageRequests.end(),
                                         [&](const auto& request) { return request->sinkId == sinkId; });
        if (queued != m_imageRequests.end()) m_imageRequests.erase(queued);
    } else if (!served) {
        CQMString text(CQMSTRING_CHAR);
        text.Format("Unexpected image %s\\%s received for SenderID: %d", NarrowText(name1).c_str(), NarrowText(name2).c_str(), sinkId);
        ReportError(sinkId, text);
    } else if (!IsSafeURL(NarrowText(url))) {
        TraceTimed(CQMString("ERROR: picture URL refused"));
    } else {
        const std::int16_t servedSink = static_cast<std::int16_t>(served->sinkId);
        {
            CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
            m_downloading.push_back(std::move(served));
        }
        DownloadQueue().Enqueue(url, CQMString(""), &OnPictureDownloaded, m_nSerial, servedSink);
    }
    return true;
}

void CInternetAudioServiceRhapsody::OnPictureDownloaded(int serial, short sinkId, std::unique_ptr<std::uint8_t[]> bytes, int size) {
    std::lock_guard lock(g_servicesLock);
    const auto found = g_services.find(serial);
    if (found != g_services.end()) found->second->SendPicture(sinkId, bytes.get(), bytes ? size : 0);
}

void CInternetAudioServiceRhapsody::SendPicture(std::int16_t sinkId, const std::uint8_t* bytes, int size) {
    std::unique_ptr<CBrowseRequest> request;
    {
        CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
        const auto found = std::find_if(m_downloading.begin(), m_downloading.end(),
                                        [&](const auto& waiting) { return waiting->sinkId == sinkId; });
        if (found == m_downloading.end()) return;
        request = std::move(*found);
        m_downloading.erase(found);
    }
    int width = 0, height = 0, components = 0;
    if (!bytes || size <= 0 || !CVideoDecoder::GetJPEGDimensions(bytes, size, width, height, components)) return;
    CQMMSG picture(sinkId, kBrowseReply);
    for (const int value : {size, width, height, 2}) picture.PutInt(value);
    picture.PutData(bytes, size);
    CServerHost::SendToClient(request->client, sinkId, picture);
}

int CInternetAudioServiceRhapsody::NQueuedImageRequests() {
    CQMCriticalLock queue(m_imageLock, __FILE__, __LINE__);
    return static_cast<int>(m_imageRequests.size());
}

bool CInternetAudioServiceRhapsody::ServingImageRequest() {
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    return m_pImageServed != nullptr;
}

bool CInternetAudioServiceRhapsody::RequestTrackDetails(const CQMString& trackId) {
    bool filled = false;
    if (EnsureLogin(0)) {
        {
            CQMCriticalLock held(m_lock, __FILE__, __LINE__);
            m_bDetailsFilled = 0;
        }
        CQMMSG request = Request(kDetailsSender, kDetailsRequest);
        request.PutString(trackId);
        if (SendCatalogueRequest(request, &m_bDetailsAnswered)) {
            CQMCriticalLock held(m_lock, __FILE__, __LINE__);
            filled = m_bDetailsFilled != 0;
        }
    }
    if (!filled) TraceTimed(CQMString("ERROR (Dwyrnel): Track Metadata request failed."));
    return filled;
}

bool CInternetAudioServiceRhapsody::OnDetailsReply(CQMMSG& reply) {
    std::int32_t first = 0;
    CRhapsodyItem details;
    const bool valid = reply.GetInt(&first) && reply.GetString(details.text2) && reply.GetString(details.mediaUrl) &&
                       reply.GetInt(&details.detailNumber) && reply.GetString(details.reportText) &&
                       reply.GetInt(&details.reportNumber) && reply.GetString(details.imageUrl);
    const bool safe = valid && IsSafeURL(NarrowText(details.mediaUrl));
    if (valid && !safe) TraceTimed(CQMString("ERROR: media URL refused"));
    if (safe) {
        UpdateRecords([&](CTrackRecord& record) {
            auto* item = dynamic_cast<CRhapsodyItem*>(&record);
            if (!item || item->text2 != details.text2) return;
            item->mediaUrl = details.mediaUrl;
            item->detailNumber = details.detailNumber;
            item->reportText = details.reportText;
            item->reportNumber = details.reportNumber;
            item->imageUrl = details.imageUrl;
        });
    }
    CQMCriticalLock held(m_lock, __FILE__, __LINE__);
    m_bDetailsFilled = safe ? 1 : 0;
    m_bDetailsAnswered = 1;
    return valid;
}

int CInternetAudioServiceRhapsody::HandleGetAlbumArt(const CQMString& filePath, const CQMString&, const CQMString&, int context,
                                                     int id) {
    const auto* item = dynamic_cast<const CRhapsodyItem*>(TrackRecord(Playlist().ActiveIndex()));
    if (!item || item->imageUrl.GetLength() <= 7) return 0;
    if (!IsSafeURL(NarrowText(item->imageUrl))) {
        TraceTimed(CQMString("ERROR: picture URL refused"));
        return 0;
    }
    DownloadQueue().Enqueue(item->imageUrl, filePath, nullptr, context, static_cast<short>(id));
    return 0;
}
