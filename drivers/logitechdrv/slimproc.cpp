#include "drivers/logitechdrv/slimproc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "common/safeurl.h"
#include "common/qmassert.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezenetwork.h"
#include "drivers/logitechdrv/squeezereplies.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/httpheader.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/htmlpage.h"

namespace {

constexpr int kReplyWait = 10;
constexpr char kUserAgent[] = "iTunes/4.7.1 (Windows; N; Windows XP; 586 EN; cp1252) SqueezeCenter /7.0/17793";
constexpr int kRhapsody = 1000;
constexpr int kPandora = 1001;

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The value after the key up to the first character the test refuses.
std::string ValueAfter(const std::string& text, const std::string& key, bool (*keep)(char)) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    std::size_t end = at + key.size();
    while (end < text.size() && keep(text[end])) ++end;
    return text.substr(at + key.size(), end - at - key.size());
}
bool Alphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool StationIdChar(char c) { return Alphanumeric(c) || c == '.'; }

// "ps.x.rdr" and "sas.x.rdr" without the ".rdr".
std::string CutRdr(std::string id) {
    if (const std::size_t rdr = id.find(".rdr"); rdr != std::string::npos) id.resize(rdr);
    return id;
}

// The API host's answer to a GET with the service's login fields, or null (traced).
std::unique_ptr<CHTMLPage> AskService(CSqueezeNetwork& service, const char* hostSetting, const std::string& path,
                                      const char* metadata = nullptr, const std::string& extraLines = "") {
    const std::string host = service.Host(hostSetting);
    platform::SocketAddress address;
    if (host.empty() || !IsSafeURL(path) || !ResolveAddress(host, address, CSqueezeNetwork::kHttpPort))
        return nullptr;
    CHTTPHeader header;
    service.CommonFields(header);
    header.request = "GET " + path;
    header.host = host;
    if (metadata) {
        header.metadata = metadata;
        header.connection = "close";
        header.cacheControl.clear();
        header.playerMAC.clear();
    }
    header.extraLines = extraLines;
    const std::string text = header.CreateString();
    return std::unique_ptr<CHTMLPage>(DoHTTPExchange(CQMString(DottedAddress(address).c_str()), text.c_str(), nullptr,
                                                     kReplyWait, platform::HostPort(address)));
}

std::string_view PageText(const CHTMLPage& page) { return {page.Data(), static_cast<std::size_t>(page.NBytes())}; }

std::string Field(const CHTMLPage& page, const char* key) {
    std::string value;
    squeezereplies::JSONField(PageText(page), key, value);
    return squeezereplies::CleanField(value);
}

std::string HexUpper(const std::uint8_t* bytes, int count, const char* separator) {
    std::string text;
    char two[3];
    for (int i = 0; i < count; ++i) {
        std::snprintf(two, sizeof two, "%02X", bytes[i]);
        if (i && separator) text += separator;
        text += two;
    }
    return text;
}

// The stream to the player, its "RESP" and the "cont" with its zero bytes.
bool StartDirectStream(CSqueezeBox& player, const std::string& mediaUrl, char format, char fourth, int contZeros) {
    SlimProto::Message strm("strm");
    if (!IsSafeURL(mediaUrl) || !BuildDirectStream(mediaUrl, format, fourth, strm) || !player.SendControl(strm))
        return false;
    std::vector<std::uint8_t> body;
    if (player.WaitReply(body, "RESP", CPlaySqueezeNetTrack::kResponseMs) != 0) return false;
    SlimProto::Message cont("cont");
    for (int i = 0; i < contZeros; ++i) cont.AddByte(0);
    return player.SendControl(cont);
}

}  // namespace

bool BuildDirectStream(const std::string& mediaUrl, char format, char fourth, SlimProto::Message& message) {
    std::string url = mediaUrl;
    if (url.size() >= 7 && std::equal(url.begin(), url.begin() + 7, "HTTP://", [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == b;
        }))
        url.erase(0, 7);
    const std::size_t slash = url.find('/');
    if (slash == std::string::npos || slash == 0) return false;
    const std::string host = url.substr(0, slash);
    platform::SocketAddress address;
    if (!ResolveAddress(host, address, CSqueezeNetwork::kHttpPort)) return false;
    for (const std::uint8_t byte : {std::uint8_t{'s'}, std::uint8_t{'3'}, static_cast<std::uint8_t>(format),
                                    static_cast<std::uint8_t>(fourth), std::uint8_t{'?'}, std::uint8_t{'?'}, std::uint8_t{'?'},
                                    std::uint8_t{20}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0},
                                    std::uint8_t{10}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0},
                                    std::uint8_t{0}})
        message.AddByte(byte);
    message.AddShort(CSqueezeNetwork::kHttpPort);
    // The address as it sits in memory: its first byte first.
    message.AddBytes(&address.address, 4);
    CHTTPHeader request;
    request.request = "GET " + url.substr(slash);
    request.host = host;
    request.accept = "*/*";
    request.userAgent = kUserAgent;
    request.metadata = "1";
    request.connection = "close";
    message.AddText(request.CreateString());
    return true;
}

int CPlaySqueezeNetTrack::Run() {
    if (Cancelled()) return 1;
    if (PlayProc()) return 0;
    return ++m_nAttempts < kMaxAttempts ? kAgain : 1;
}

bool CPlaySqueezeNetTrack::PlayProc() {
    if (!QM_VERIFY(!m_service.GetCookie().empty())) return false;
    const std::array<std::uint8_t, 6> mac = m_owner.MAC();
    const std::array<std::uint8_t, 16> uuidBytes = m_owner.UUIDBytes();
    std::string lines = "X-Player-DeviceInfo: " + std::to_string(m_owner.DeviceId()) + ":" + std::to_string(m_owner.Revision()) +
                        "\r\nX-Player-MAC: " + HexUpper(mac.data(), 6, ":") + "\r\n";
    // An empty line would end the header early: a player without a UUID sends none.
    if (std::any_of(uuidBytes.begin(), uuidBytes.end(), [](std::uint8_t b) { return b != 0; })) {
        std::string uuid = HexUpper(uuidBytes.data(), 16, nullptr);
        for (char& c : uuid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        lines += "X-Player-UUID: " + uuid + "\r\n";
    }
    const std::unique_ptr<CHTMLPage> page = AskService(
        m_service, CSqueezeNetwork::kPlaybackHostSetting, "/api/rhapsody/v1/playback/getMediaURL?trackId=" + m_trackId, "1", lines);
    std::string mediaUrl, format;
    if (!page || !squeezereplies::PlaybackField(PageText(*page), "mediaUrl", mediaUrl) ||
        !squeezereplies::PlaybackField(PageText(*page), "format", format)) {
        m_owner.Trace("the media address of track %s did not come", m_trackId.c_str());
        return false;
    }
    if (Cancelled()) return true;
    if (!StartDirectStream(m_owner, mediaUrl, Has(format, "MP3") ? 'm' : 'w', '1', 6)) return false;
    m_owner.Trace("PlaySqueezeNetTrackProc() Done");
    m_owner.ShowServiceNowPlaying();
    return true;
}

bool CPlaySqueezeNetRadio::StillListed() const {
    const std::optional<CDBPlaylistItem> item = m_service.Playlist().Item(m_nIndex);
    return item && item->url == m_url;
}

int CPlaySqueezeNetRadio::Run() {
    if (!StillListed() || Cancelled()) return 1;
    int kind = 0;
    if (Has(m_url, "rhapd:") || Has(m_url, "stationId=ps.") || Has(m_url, "stationId=sas.")) kind = kRhapsody;
    else if (Has(m_url, "stationId=") || Has(m_url, "stationToken=")) kind = kPandora;
    if (!QM_VERIFY(kind)) return 1;
    std::string stationId = ValueAfter(m_url, "stationId=", kind == kRhapsody ? StationIdChar : Alphanumeric);
    if (Has(m_url, "stationToken=") && !Has(m_url, "stationId=")) {
        const std::unique_ptr<CHTMLPage> page = AskService(m_service, CSqueezeNetwork::kRadioHostSetting, m_url);
        if (!page) {
            m_service.Trace("ERROR: No Response");
            return 1;
        }
        stationId = ValueAfter(std::string(PageText(*page)), "stationId=", Alphanumeric);
        if (stationId.empty()) return 1;
    }
    std::string path;
    if (kind == kRhapsody) {
        if (Has(m_url, "rhapd:")) {
            const std::size_t at = m_url.find(Has(m_url, "//ps.") ? "//ps." : "//sas.");
            if (at != std::string::npos) stationId = ValueAfter(m_url.substr(at), "//", StationIdChar);
        }
        path = "/api/rhapsody/v1/radio/getNextTrack?stationId=" + CutRdr(stationId);
    } else if (!stationId.empty()) {
        path = "/api/pandora/v1/playback/getNextTrack?stationId=" + stationId;
    } else {
        path = "/api/pandora/v1/playback/getNextTrack?stationToken=" + ValueAfter(m_url, "stationToken=", Alphanumeric);
    }
    const std::unique_ptr<CHTMLPage> page = AskService(m_service, CSqueezeNetwork::kRadioHostSetting, path);
    if (!page) {
        m_service.Trace("ERROR: No Response");
        return 1;
    }
    if (!StillListed() || Cancelled()) return 1;
    const bool rhapsody = kind == kRhapsody;
    std::optional<CDBPlaylistItem> item = m_service.Playlist().Item(m_nIndex);
    item->artworkUrl = Field(*page, rhapsody ? "cover" : "albumArtUrl");
    item->album = Field(*page, rhapsody ? "displayAlbumName" : "albumName");
    item->artist = Field(*page, rhapsody ? "displayArtistName" : "artistName");
    item->title = Field(*page, rhapsody ? "name" : "songName");
    item->timeMs = std::atoi(Field(*page, rhapsody ? "playbackSeconds" : "secs").c_str()) * 1000;
    m_service.SetItem(m_nIndex, *item);
    m_service.Playlist().SetChangeMark(true);
    if (rhapsody) {
        const std::string trackId = Field(*page, "trackId");
        return !trackId.empty() && CPlaySqueezeNetTrack(m_owner, m_service, trackId).PlayProc() ? 0 : 1;
    }
    if (!StartDirectStream(m_owner, Field(*page, "audioUrl"), 'm', '?', 7)) return 1;
    m_owner.ShowServiceNowPlaying();
    return 0;
}
