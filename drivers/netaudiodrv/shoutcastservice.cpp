#include "drivers/netaudiodrv/shoutcastservice.h"

#include <cstring>
#include <vector>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "drivers/netaudiodrv/netaudioservices.h"
#include "drivers/netaudiodrv/shoutcastanswers.h"
#include "varkel/audio/getcdart.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/httpheader.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr int kTypeAllGenres = 1;
constexpr int kTypePrimaryGenre = 2;
constexpr int kTypeGenre = 3;
constexpr int kIdMask = 0xffffff;

CQMString Dictionary(const char* key) { return LoadLocalString(key, "Media", 0); }

std::string Query(const std::string& value) { return CGetCDArt::URLEncode(value, 0); }

}  // namespace

CInternetAudioServiceShoutCast::CInternetAudioServiceShoutCast(CAudioSystem* system)
    : CInternetAudioServiceDirect(CQMString("InternetAudioServiceShoutCast"), kShoutCastService, system) {
    while (NStringConfigs() > 0) RemoveStringConfig(0);
    AddStringConfig(std::make_unique<CStringConfig>(CQMString(kDeveloperIdConfig), CQMString(kDefaultDeveloperId), 1));
    Settings().Declare(kDirectoryHostSetting, "");
    Settings().Declare(kStationHostSetting, "");
    Settings().Declare(kMarkerSetting, kDefaultMarker);
}

// The worker goes before the tree whose nodes it fetches.
CInternetAudioServiceShoutCast::~CInternetAudioServiceShoutCast() {
    if (m_pWorker) m_pWorker->Stop();
    m_pWorker.reset();
    m_pRoot.reset();
}

int CInternetAudioServiceShoutCast::Read(CQMFile* file, int version) {
    const int result = CInternetAudioServiceDirect::Read(file, version);
    if (CStringConfig* key = StringConfig(0); key && key->Value().GetLength() == 0)
        key->SetValue(CQMString(kDefaultDeveloperId));
    return result;
}

std::string CInternetAudioServiceShoutCast::DeveloperId() const {
    std::string key = NarrowText(GetStringConfig(0));
    return key.empty() ? kDefaultDeveloperId : key;
}

void CInternetAudioServiceShoutCast::OnIdle() {
    if (m_lock.QMLockSilent(__FILE__, __LINE__)) {
        if (m_pWorker) {
            for (CShoutcastData* node : m_pWorker->TakeFinished()) {
                // A list that could not be fetched keeps its panels waiting for the next fetch.
                if (!node->IsLoaded()) continue;
                for (const CShoutcastData::CRequest& request : node->TakePending())
                    if (CServerHost::IsExistingClient(request.client)) SendList(*node, request.client, request.sinkId);
            }
            if (!m_pWorker->IsRunning()) m_pWorker.reset();
        }
        m_lock.QMUnlock();
    }
    CInternetAudioServiceDirect::OnIdle();
}

int CInternetAudioServiceShoutCast::BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int,
                                                const CQMString&, int) {
    const int id = itemId ? itemId : listId;
    if (id == 0)
        SendRoot(client, sinkId);
    else
        BrowseDirectory(client, sinkId, id);
    return 1;
}

void CInternetAudioServiceShoutCast::SendRoot(CServerClient* client, std::int16_t sinkId) {
    CQMMSG reply(sinkId, kBrowseReply);
    reply.PutInt(0);
    reply.PutInt(1);
    reply.PutInt(0);
    reply.PutString(CQMString(kRootTitle));
    reply.PutInt(2);
    reply.PutInt(0);
    reply.PutInt(kHeadingKind);
    reply.PutString(Dictionary("SHOUTcast Directory"));
    reply.PutInt(kAllGenres);
    reply.PutInt(1);
    reply.PutString(Dictionary("All Genres"));
    if (client) CServerHost::SendToClient(client, sinkId, reply);
}

void CInternetAudioServiceShoutCast::BrowseDirectory(CServerClient* client, std::int16_t sinkId, int id) {
    CQMCriticalLock hold(m_lock, __FILE__, __LINE__);
    if (id == kAllGenres && m_pRoot && m_pRoot->AgeMs() > kTreeMaxAgeMs && !m_pWorker) m_pRoot.reset();
    if (!m_pRoot) {
        m_pRoot = std::make_unique<CShoutcastData>(kAllGenres, Dictionary("All Genres"), nullptr);
        QueueNode(m_pRoot.get());
    }
    CShoutcastData* node = m_pRoot->Find(id);
    // Stations and their details are no lists of the directory.
    if (!node || node->Type() > kTypeGenre) return;
    if (node->IsLoaded()) {
        SendList(*node, client, sinkId);
        return;
    }
    QueueNode(node);
    if (client) node->AddPending(client, sinkId);
}

void CInternetAudioServiceShoutCast::SendList(const CShoutcastData& node, CServerClient* client, std::int16_t sinkId) {
    if (!client) return;
    CQMMSG reply(sinkId, kBrowseReply);
    reply.PutInt(0);
    node.WriteList(reply, CQMString(kRootTitle));
    CServerHost::SendToClient(client, sinkId, reply);
}

void CInternetAudioServiceShoutCast::QueueNode(CShoutcastData* node) {
    if (!m_pWorker) m_pWorker = std::make_unique<CShoutcastWorkerThread>(this);
    m_pWorker->Queue(node);
}

std::string CInternetAudioServiceShoutCast::RequestPath(const CShoutcastData& node) const {
    const std::string key = Query(DeveloperId());
    switch (node.Type()) {
        case kTypeAllGenres: return "/genre/primary?k=" + key + "&f=json";
        case kTypePrimaryGenre:
            return "/genre/secondary?parentid=" + std::to_string(node.ID() & kIdMask) + "&k=" + key + "&f=json";
        case kTypeGenre: return "/legacy/genresearch?k=" + key + "&genre=" + Query(NarrowText(node.Name()));
        default: return {};
    }
}

bool CInternetAudioServiceShoutCast::FetchNode(CShoutcastData* node) {
    const std::string path = RequestPath(*node);
    const std::string host = Settings().Text(kDirectoryHostSetting);
    if (path.empty()) return false;
    if (host.empty()) {
        Trace("the setting \"%s\" is empty: nothing is asked of the directory", kDirectoryHostSetting);
        return false;
    }
    CHTTPHeader header;
    header.request = "GET " + path;
    header.host = host;
    header.accept = "*/*";
    header.userAgent = "KEVA QX Controller";
    header.connection = "close";
    std::string traced = path;
    const std::string key = "k=" + Query(DeveloperId());
    if (const std::size_t at = traced.find(key); at != std::string::npos) traced.replace(at, key.size(), "k=****");
    Trace("GET %s", traced.c_str());
    const std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(host.c_str()), header.CreateString().c_str(), nullptr, 80, 80));
    if (!page) return false;
    const std::string_view reply(page->Data(), static_cast<std::size_t>(page->NBytes()));
    const std::size_t blank = reply.find("\r\n\r\n");
    if (blank == std::string_view::npos) return false;
    const std::string_view body = reply.substr(blank + 4);
    std::vector<CShoutcastData::CEntry> entries;
    const int base = (node->Type() + 1) << 24;
    if (node->Type() == kTypeGenre) {
        ParseShoutcastStations(body, Settings().Text(kMarkerSetting), base, &entries);
    } else {
        Trace("%.*s", static_cast<int>(body.size()), body.data());
        if (!ParseShoutcastGenres(body, base, &entries) || entries.empty()) return false;
    }
    // The panels' browses read the tree under the lock.
    CQMCriticalLock hold(m_lock, __FILE__, __LINE__);
    if (!node->IsLoaded()) node->Load(entries);
    return true;
}
