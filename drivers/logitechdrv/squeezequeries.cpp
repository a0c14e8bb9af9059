#include "drivers/logitechdrv/squeezequeries.h"

#include <algorithm>
#include <cctype>

#include "common/safeurl.h"
#include "common/memoryfile.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "drivers/logitechdrv/httphandler.h"
#include "drivers/logitechdrv/opml.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezenetwork.h"
#include "drivers/logitechdrv/squeezereplies.h"
#include "platform/clock.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/getcdart.h"
#include "varkel/links/httpheader.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::uint32_t kLoginPauseMs = 5000;
constexpr const char* kPageEnd = "</opml>";
constexpr const char* kHeaderEnd = "\r\n\r\n";

std::string_view PageText(const CHTMLPage& page) { return {page.Data(), static_cast<std::size_t>(page.NBytes())}; }

// The title, " by " artist and " from " album of an entry's text, each cut where another begins.
struct CTrackParts {
    std::string artist, album, title;
};
CTrackParts SplitText(const std::string& text) {
    const std::size_t by = text.find(" by ");
    const std::size_t from = text.find(" from ");
    const auto part = [&](std::size_t at, std::size_t length, std::size_t other) {
        if (at == std::string::npos) return std::string();
        const std::size_t start = at + length;
        return text.substr(start, other != std::string::npos && other > at ? other - start : std::string::npos);
    };
    return {part(by, 4, from), part(from, 6, by), text.substr(0, std::min(by, from))};
}

}  // namespace

COPML* CSqueezeQuery::LiveNode() {
    if (m_pNode && !m_service.InTree(m_pNode)) m_pNode = nullptr;
    return m_pNode;
}

int CLoginQuery::Execute(CHTTPHandler& runner, int socket, std::uint32_t) {
    m_service.Trace("Logging into SqueezeNetwork");
    const std::string email = NarrowText(m_service.GetStringConfig(0));
    const std::string password = NarrowText(m_service.GetStringConfig(1));
    const std::string host = m_service.Host(CSqueezeNetwork::kServiceHostSetting);
    if (email.empty() || password.empty() || host.empty()) {
        if (email.empty() || password.empty()) m_service.Trace("the account's e-mail or password is not set");
        platform::Sleep(kLoginPauseMs);
        return 0;
    }
    CHTTPHeader header;
    header.request = "POST /user/login";
    header.host = host;
    header.contentType = "application/x-www-form-urlencoded";
    header.referer = "http://" + host + "/user/login";
    header.cacheControl = "no-cache";
    header.body = "nextPage=%2FuserHome&email=" + squeezereplies::FormValue(email) +
                  "&password=" + squeezereplies::FormValue(password) + "&login=Sign+in";
    const std::unique_ptr<CHTMLPage> page = runner.Exchange(socket, header.CreateString(), kHeaderEnd,
                                                            CSqueezeNetwork::kServiceHostSetting);
    if (page && squeezereplies::LoginCookie(PageText(*page), m_cookie)) return 1;
    if (page) platform::Sleep(kLoginPauseMs);
    m_service.Trace("the login was refused");
    return 0;
}

void CLoginQuery::Complete() {
    if (!m_cookie.empty()) m_service.SetCookie(m_cookie);
}

int CLoadOPML::Execute(CHTTPHandler& runner, int socket, std::uint32_t) {
    std::string url;
    {
        std::lock_guard lock(m_service.Lock());
        if (!LiveNode()) return 0;
        url = m_pNode->RequestURL();
    }
    m_service.Trace("Loading OPML Page: %s", url.c_str());
    if (!IsSafeURL(url)) {
        m_service.Trace("the page's address holds a space or control character; it is not asked");
        return 0;
    }
    CHTTPHeader header;
    m_service.CommonFields(header);
    header.request = "GET " + url;
    header.host = m_service.Host(CSqueezeNetwork::kServiceHostSetting);
    const std::unique_ptr<CHTMLPage> page = runner.Exchange(socket, header.CreateString(), kPageEnd,
                                                            CSqueezeNetwork::kServiceHostSetting);
    if (!page) {
        m_service.Trace("ERROR: No Response");
        return 0;
    }
    std::lock_guard lock(m_service.Lock());
    if (!LiveNode()) return 0;
    if (PageText(*page).find("Set-Cookie") == std::string_view::npos) {
        m_service.SetCookie("");
        m_service.Trace("Response OK, but bad login");
        return 0;
    }
    m_service.Trace("Response OK");
    m_pNode->Parse(page->Data(), page->NBytes());
    m_pNode->SetLoaded(1);
    return 1;
}

void CLoadOPML::Complete() {
    std::lock_guard lock(m_service.Lock());
    if (!LiveNode()) return;
    for (const CWaiting& waiting : m_waiting) {
        CQMMSG answer(waiting.sink, CSqueezeNetwork::kBrowseReply, 0, 1);
        answer.PutInt(0);
        m_pNode->WriteBrowse(answer);
        CSqueezeNetwork::Answer(waiting.client, waiting.sink, answer);
    }
    m_waiting.clear();
}

int CExecuteOPML::Execute(CHTTPHandler& runner, int socket, std::uint32_t time) {
    std::unique_lock lock(m_service.Lock());
    if (!LiveNode()) return 0;
    m_service.Trace("EXECUTE OPML");
    if (m_pNode->IsPlaylist()) return ExecutePlaylist(lock, runner, socket, time);
    CDBPlaylist& playlist = m_service.Playlist();
    if (m_nAction == kPlayNow) playlist.SetNItems(0);
    m_service.Trace(m_nAction == kPlayNow ? "PLAYING %s" : "ADDING %s", m_pNode->Text().c_str());
    const CTrackParts parts = SplitText(m_pNode->Text());
    CDBPlaylistItem item;
    item.artist = parts.artist;
    item.album = parts.album;
    item.title = parts.title;
    item.timeMs = m_pNode->Duration();
    item.url = m_pNode->RequestURL();
    const int index = playlist.AddItem(item);
    playlist.SetChangeMark(true);
    if (m_nAction != kPlayNow) return 1;
    playlist.SetActiveIndex(index);
    lock.unlock();
    return m_service.HandlePlayTrack(index);
}

int CExecuteOPML::ExecutePlaylist(std::unique_lock<std::recursive_mutex>& lock, CHTTPHandler& runner, int socket,
                                  std::uint32_t time) {
    m_service.Trace("EXECUTING OPML::Type is Playlist");
    const bool checkAge = m_nAction != kPlayNow && m_nAction != kAdd;
    if (!m_pNode->IsLoaded("", checkAge)) {
        // The page is asked without the service's lock, and the node looked for again after it.
        lock.unlock();
        CLoadOPML load(m_service, m_pNode);
        const int loaded = load.Execute(runner, socket, time);
        lock.lock();
        if (!QM_VERIFY(loaded) || !LiveNode()) return 0;
    }
    std::vector<COPML*> playable;
    for (const auto& child : m_pNode->Children())
        if ((child->Kind() & 2) && child->Heading().empty()) playable.push_back(child.get());
    if (m_nAction == kPlayNow && m_service.Playlist().IsShuffle() && !playable.empty()) {
        // The shuffle's pick goes first: playing an entry now empties the playlist, which would
        // drop the entries added before it.
        const auto picked = playable.begin() + CSqueezeNetwork::PickUniform(static_cast<int>(playable.size()));
        std::rotate(playable.begin(), picked, picked + 1);
    }
    if (m_nAction == kPlayNow) m_service.Playlist().SetNItems(0);
    for (std::size_t i = 0; i < playable.size(); ++i)
        runner.Queue(std::make_unique<CExecuteOPML>(m_service, playable[i], i == 0 ? m_nAction : kAdd));
    return 1;
}

int CGetOPMLImage::Execute(CHTTPHandler&, int, std::uint32_t) {
    std::string url;
    {
        std::lock_guard lock(m_service.Lock());
        if (!LiveNode()) return 1;
        url = m_pNode->Image();
    }
    if (!IsSafeURL(url)) return 1;
    CMemoryFile file(0, 1024);
    if (!CGetCDArt::GetCoverArtFile(url, file, nullptr, &m_service)) {
        m_service.Trace("the picture %s did not come", url.c_str());
        return 0;
    }
    std::lock_guard lock(m_service.Lock());
    if (LiveNode()) m_pNode->SetImage(file.GetData(), file.GetLength());
    return 1;
}

void CGetOPMLImage::Complete() {
    std::lock_guard lock(m_service.Lock());
    if (!CServerHost::IsExistingClient(m_pClient) || !LiveNode()) return;
    CQMMSG answer(m_nSink, CSqueezeNetwork::kBrowseReply, 0, 1);
    m_pNode->WriteImage(answer);
    CSqueezeNetwork::Answer(m_pClient, m_nSink, answer);
}

int CGetArtwork::Execute(CHTTPHandler& runner, int socket, std::uint32_t) {
    std::string artwork = m_source;
    if (!m_bStation) {
        CHTTPHeader header;
        m_service.CommonFields(header);
        header.request = "GET " + m_source.substr(0, m_source.find('&')) + "&json=1";
        header.host = m_service.Host(CSqueezeNetwork::kServiceHostSetting);
        if (!IsSafeURL(m_source)) return 0;
        const std::unique_ptr<CHTMLPage> page =
            runner.Exchange(socket, header.CreateString(), "}", CSqueezeNetwork::kServiceHostSetting);
        if (!page) {
            m_service.Trace("ERROR: No Response");
            return 0;
        }
        if (!squeezereplies::AlbumArtURL(PageText(*page), artwork)) return 0;
    }
    if (!IsSafeURL(artwork) || !CGetCDArt::GetCoverArt(artwork, m_text1, &m_service, nullptr)) return 0;
    CAudioServer::RegisterSearchUpdate(0, 0, m_text2.c_str(), m_text3.c_str(), m_text1.c_str(), 1);
    return 1;
}

void CGetArtwork::Complete() { CAudioServer::RegisterSearchUpdate(0, 0, m_text2.c_str(), m_text3.c_str(), m_text1.c_str(), 1); }
